#pragma once
// An area's water rounded to its places without changing its shape beyond the rounding:
// every side is led through each place it passes within half a position of, where a corner or
// another side also lies, so that sides meet only at places. Two sides that the rounding lays
// on one another, one each way, enclose nothing and go: a part narrower than a position there
// vanishes and a neck narrower than a position parts the water in two, touching at one place.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/grid.h"
#include "generation/coast_chords.h"

// `parts`: rings of water without holes, turned positively (Coast_Twice_Area > 0), no two
// overlapping, whose sides meet only at their points. For each part, the rings it rounds to:
// simple, with no repeated place and no three places in a row on one line; a positive ring is
// water, a negative one a hole in that part's water (the rounding can close a bay).
// The work is a search of the places for each column a side crosses, plus sorting what it passes.
// With `led`, one entry per part: a part marked 0 whose sides pass no other part's place is not
// walked, as its corners rounded alone are already what the snap makes of it; it stays 0 with no
// rings. Every other part is marked 1.
// `max`: the last place of each axis, the area's far edge (an LOD8 cell's VTP2 pieces take
// 0..8160); the work and the storage grow with the parts' corners, not with the places.
std::vector<std::vector<std::vector<Coast_Pos>>> Coast_Snap_Parts(const std::vector<std::vector<Coast_Fine>>& parts,
                                                                  std::vector<char>* led = nullptr,
                                                                  int32_t max = Lod13_Local_Max);
std::vector<std::vector<std::vector<Coast_Pos>>> Coast_Snap_Parts(std::span<const std::span<const Coast_Fine>> parts,
                                                                  std::vector<char>* led, int32_t max);

// The snap of Coast_Snap_Parts taken one part at a time, for a caller that chooses the parts to
// round from what the snap of others shows: the places the sides are led through are those of
// every part given.
class Coast_Snapper {
public:
    struct Part {
        std::vector<size_t> Led_Sides;  // the sides (by their first corner) led through a place between their ends
        std::vector<std::vector<Coast_Pos>> Rings;  // as Coast_Snap_Parts gives them
    };
    // `parts` must outlive the snapper.
    explicit Coast_Snapper(std::span<const std::span<const Coast_Fine>> parts, int32_t max = Lod13_Local_Max);
    ~Coast_Snapper();
    // Part `i` snapped; its rings are walked only when a side is led or `rings` asks for them.
    Part Snap(size_t i, bool rings) const;

private:
    struct Places;
    std::span<const std::span<const Coast_Fine>> parts_;
    std::unique_ptr<Places> places_;
};

// What is wrong with the rings the snap made of one part, empty when they keep its promise: each
// of three places or more, none repeated, no three in a row on one line. For the stage that knows
// the area to name it in checked builds.
std::string Coast_Snap_Fault(const std::vector<std::vector<Coast_Pos>>& rings);

// The nearest whole number, halves away from zero, as std::lround gives it, without a call for each
// place: what a truncation leaves of a place is exact, so the halves compare as they are.
inline int64_t Coast_Round_Half_Away(double v) {
    if (!(std::fabs(v) < 0x1p52)) return std::lround(v);
    const int64_t whole = static_cast<int64_t>(v);
    const double left = v - static_cast<double>(whole);
    return whole + (left >= 0.5) - (left <= -0.5);
}

// The place a point rounds to, as the snap takes it.
inline Coast_Pos Coast_Round(const Coast_Fine& p, int32_t max = Lod13_Local_Max) {
    const auto axis = [max](double v) { return static_cast<int32_t>(std::clamp<int64_t>(Coast_Round_Half_Away(v), 0, max)); };
    return {axis(p.X), axis(p.Y)};
}

// Twice the area of a ring, positive clockwise on the map.
int64_t Coast_Twice_Area(const std::vector<Coast_Pos>& ring);
double Coast_Twice_Area(std::span<const Coast_Fine> ring);
