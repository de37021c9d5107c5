#pragma once
// How near is "on" for Generate's geometry. Two units only: places of an LOD13 area (0..255 on
// each axis, x eastward, y southward; a grid line is an exact multiple of 255 over the whole
// grid) and map pixels. Every tolerance and exact test of the cut, the coast stage and the piece
// index is named here, with the reason for its value; a stage that tests "on an area's edge" or
// "on a corner" asks the functions below, so that no two stages disagree about one point.
#include <cmath>
#include <cstdint>

#include "core/grid.h"

// A place of an area, on its 0..255 grid: what a written piece holds.
struct Area_Place {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const Area_Place&) const = default;
};

// A place of an area before the rounding, in the same units: not pixels.
struct Fine_Place {
    double X = 0;
    double Y = 0;
    bool operator==(const Fine_Place&) const = default;
};

namespace precision {

// Places across an area: its east (south) edge, as a place.
inline constexpr double Area_Side = Lod13_Local_Max;

// Places: a value this near an edge of its area is on it. Pixels go to the grid through degrees;
// a point the author put on a grid line comes back up to some 1e-9 places off it (6.3e6 places
// across the world, a few roundings of 2.2e-16 each). Far below what any stage moves a point on
// purpose (the cut's 1/512 of an area, the rounding's half place), so only float error is undone.
inline constexpr double On_Edge_Places = 1e-6;

// Places: an open coastline's loose end this near its area's edge is taken to meet it there. An
// author ends a line "at" the border by eye; one place is under a pixel at every usual scale and
// the rounding would put the end there anyway.
inline constexpr double Loose_End_Reach_Places = 1;

// The cut's tolerance across a grid line is the cell's size in pixels over these: just under
// half a place of an LOD13 area (255 places, 510 half places) and of an LOD8 cell's 0..8160
// positions, so that a point the cut moves onto a line never rounds to another place.
inline constexpr double Lod13_Cut_Divisor = 512.1;
inline constexpr double Lod8_Cut_Divisor = 16321.1;

// Square places: a polygon of less holds nothing the rounding to places could keep; it is an
// overlay's float residue (the smallest kept water is half a square place).
inline constexpr double Empty_Area_Places = 1e-6;

// Places: a ring that touches its area's edge at one place is held this far inside, as the
// overlay loses a hole that touches its polygon's outline; a thousandth of a place never changes
// what the rounding gives.
inline constexpr double Touch_Inset_Places = 1e-3;

// Places: a face's side is tested this far off its middle for the water side of the line along
// it; far under the half place between two sides the rounding keeps apart.
inline constexpr double Side_Probe_Places = 0.01;

// Places: a loop (an island or a lake) this far from every other line and from its area's edge
// is taken whole into the water the border walk gives; nearer, the overlay's votes decide. Four
// probes' reach, so that no probe of the overlay could have passed between.
inline constexpr double Loop_Clearance_Places = 4 * Side_Probe_Places;

// Places: how far an overlay can move a corner it makes off the line it lies on (Boost.Geometry
// rescales to integers, some 1e-5 places across an area). Far under the half place of the
// rounding.
inline constexpr double Overlay_Drift_Places = 1e-3;

// Square places: an overlay whose two parts of a face fall short of the face by more than this
// lost one of them (a side a hair wide); it is a whole rounding square, so float residue never
// reaches it.
inline constexpr double Lost_Face_Places = 0.5;

// Twice square places: a hole the rounding closes to the least a triangle of places can hold
// (half a square place) is filled, not cut: a cut through it closes the same hole again once
// rounded, and its land is within the rounding.
inline constexpr int64_t Filled_Hole_Twice_Places = 1;

// Rounds of the snap: each parts the holes the rounding closed and rounds again. A hole left
// after them is a bay each cut closes anew; the author then gets its land filled as water.
inline constexpr int Snap_Passes = 4;

// A value of one axis, in places over the whole grid (or in an area): the nearest grid line when
// it is on it, else itself. Exact grid lines stay exact.
inline double Onto_Grid_Line(double v) {
    const double line = std::round(v / Area_Side) * Area_Side;
    return std::fabs(v - line) <= On_Edge_Places ? line : v;
}

// One axis of a place within its area: on the edge at 0 or `side`.
inline bool On_Edge(double v, double side = Area_Side) {
    return std::fabs(v) <= On_Edge_Places || std::fabs(v - side) <= On_Edge_Places;
}

// A place on its area's edge, or on one of its corners.
inline bool On_Edge(const Fine_Place& p) { return On_Edge(p.X) || On_Edge(p.Y); }
inline bool On_Corner(const Fine_Place& p) { return On_Edge(p.X) && On_Edge(p.Y); }

// One axis of a place within its area, put exactly on the edge it is on.
inline double Onto_Edge(double v, double side = Area_Side) {
    if (std::fabs(v) <= On_Edge_Places) return 0;
    if (std::fabs(v - side) <= On_Edge_Places) return side;
    return v;
}

// One axis within reach of a loose end: 0 or 255 when the end is taken to meet that edge.
inline bool Within_Reach(double v) { return v < Loose_End_Reach_Places || v > Area_Side - Loose_End_Reach_Places; }

}  // namespace precision

// The polygon pieces.
namespace precision {

// Square places: the least water a polygon's piece holds for the rounding to keep, half a square
// place; a piece the rounding alone leaves no area with less lies within a hair of its neighbours.
inline constexpr double Kept_Water_Places = 0.5;

}  // namespace precision

// The VTP2 pieces: the places of an LOD8 cell, 32 areas' worth on each axis, written from 4080.
// The same rules and tolerances hold for them in their own places: a float's error off a grid
// line is still far below one of them.
namespace precision {

// The area (or cell) of the pieces of a mode (2: VTP2): its last place on each axis, the value
// written for its first, and its size in degrees.
struct Piece_Grid {
    int32_t Max;
    int16_t Origin;
    double Width, Height;
};
inline constexpr Piece_Grid Grid_Of_Mode(int16_t mode) {
    return mode == 2 ? Piece_Grid{Lod8_Local_Span, Lod8_Local_Origin, Lod8_Width, Lod8_Height}
                     : Piece_Grid{Lod13_Local_Max, 0, Lod13_Width, Lod13_Height};
}

}  // namespace precision
