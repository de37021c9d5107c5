// The check's overlays of two polygons, and of a polygon with a box.
#include <boost/geometry.hpp>

#include "support/scenery_overlay.h"

namespace scenery {

void Intersection(const Poly& a, const Poly& b, Multi& out) { boost::geometry::intersection(a, b, out); }
void Difference(const Poly& a, const Poly& b, Multi& out) { boost::geometry::difference(a, b, out); }
void Intersection(const Poly& a, const Box& b, Multi& out) { boost::geometry::intersection(a, b, out); }

}  // namespace scenery
