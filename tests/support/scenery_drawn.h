#pragma once
// The author's shapes in the check's units, global LOD13 units: 255 to an LOD13 cell side (8160
// to an LOD8 cell), u eastward from 180 W, v southward from 90 N. A coastline's sea, and the
// line as the coast stage keeps it, are taken from the drawing alone, not from what is written.
#include <boost/geometry.hpp>

#include <optional>
#include <vector>

#include "support/scenery_check.h"

namespace scenery {

using Pt = boost::geometry::model::d2::point_xy<double>;
using Poly = boost::geometry::model::polygon<Pt>;
using Multi = boost::geometry::model::multi_polygon<Poly>;
using Line = boost::geometry::model::linestring<Pt>;
using Lines = boost::geometry::model::multi_linestring<Line>;
using Box = boost::geometry::model::box<Pt>;

constexpr double Area_Units = 255;  // an LOD13 cell side

Pt Units_Of_LatLon(double lat, double lon);
Pt Units_Of_Pixel(const Px& p);
// The ring closed and turned the way Boost takes it.
Poly Ring_Of(const std::vector<Pt>& pts);
// The map frame in units.
Box Map_Frame();

// The sea beside an open coastline: the line, carried on straight from its ends to a box around
// everything, closed along that box on the side of the sea. `kept`: the line as the stage keeps
// it, whose ends on a grid line beyond the map go on along that line.
Poly Sea_Beside(const std::vector<Pt>& line, bool land_on_right, const Box& frame, bool kept = false);

// A coastline's sea: `Water`, or where the line rings an island, all but `Land`. A face cut by
// a sea with a hole loses or doubles a part where a vertex of the hole lies on the face's side;
// cut by the island itself it does not.
struct Sea {
    Multi Water;
    std::optional<Poly> Land;
};

// The sea of a closed coastline: outside the ring where the ring turns so that its inside lies
// on its left (an island), inside it otherwise (a lake); drawn with the land on its right, the
// other way round.
Sea Sea_Of_Ring(const std::vector<Pt>& ring, bool land_on_right);

// Far values a damaged file may hold are beyond what the overlay arithmetic takes: the drawn
// shapes are first held to a box some areas around the map (with a plain Sutherland-Hodgman cut,
// the parameter form of which cannot overflow), which changes nothing within the map.
std::vector<Pt> Held_To(const std::vector<Pt>& pts, const Box& box, bool closed);

// An open coastline as the stage keeps it: from its first border point on the grid lines it cuts
// at (within the map's LOD8 cells and two more on every side) to its last; what lies beyond is
// dropped. Empty where it has none.
Line Trimmed(const Line& line, const Box& frame);

}  // namespace scenery
