// The check's overlays of a multipolygon with a polygon.
#include <boost/geometry.hpp>

#include "support/scenery_overlay.h"

namespace scenery {

void Intersection(const Multi& a, const Poly& b, Multi& out) { boost::geometry::intersection(a, b, out); }
void Union(const Multi& a, const Poly& b, Multi& out) { boost::geometry::union_(a, b, out); }
void Difference(const Multi& a, const Poly& b, Multi& out) { boost::geometry::difference(a, b, out); }

}  // namespace scenery
