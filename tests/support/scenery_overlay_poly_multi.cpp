// The check's overlays of a polygon with a multipolygon.
#include <boost/geometry.hpp>

#include "support/scenery_overlay.h"

namespace scenery {

void Intersection(const Poly& a, const Multi& b, Multi& out) { boost::geometry::intersection(a, b, out); }
void Difference(const Poly& a, const Multi& b, Multi& out) { boost::geometry::difference(a, b, out); }

}  // namespace scenery
