// Snap rounding of an area's water onto its places, 0..255 or 0..8160 on each axis. Rounding the corners alone lets a
// side pass a rounded corner on the wrong side, so rings cross themselves and one another; led
// through every rounded corner within half a position, the sides meet only at places, and what
// the rounding flattens shows as two sides laid one on the other, one each way.
#include "generation/coast_snap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "core/grid.h"
#include "generation/column_marks.h"
#include "generation/shoelace.h"

namespace {

// A place by its number among the places the parts' corners round to, numbered in the order of
// their rows and then their columns: the walk's tables are as long as the corners, not the area.
using Place_Id = uint32_t;

// The whole numbers at or above and at or below v, as std::ceil and std::floor give them, without a
// call for each side and column: a truncation of a place is exact. Beyond any place, the farthest.
int32_t Whole_At_Or_Above(double v) {
    if (!(std::fabs(v) < 0x1p30)) return v > 0 ? INT32_MAX : INT32_MIN;
    const int32_t t = static_cast<int32_t>(v);
    return t + (v > static_cast<double>(t));
}
int32_t Whole_At_Or_Below(double v) {
    if (!(std::fabs(v) < 0x1p30)) return v > 0 ? INT32_MAX : INT32_MIN;
    const int32_t t = static_cast<int32_t>(v);
    return t - (v < static_cast<double>(t));
}

// Where a-b enters the square of place c, [c - 0.5, c + 0.5) on each axis as the rounding
// takes it, as a fraction of a-b; false when it misses it. Half-open, every point of the area
// lies in one square: a side through a corner of four squares passes one of them, not all.
bool Enters(const Coast_Fine& a, const Coast_Fine& b, Coast_Pos c, double& enter) {
    double lo = 0, hi = 1;
    bool lo_open = false, hi_open = false;
    const auto above = [&](double t, bool open) {
        if (t > lo || (t == lo && open)) lo = t, lo_open = open;
    };
    const auto below = [&](double t, bool open) {
        if (t < hi || (t == hi && open)) hi = t, hi_open = open;
    };
    const std::array<std::tuple<double, double, double>, 2> axes = {
        std::tuple{a.X, b.X - a.X, double(c.X)}, std::tuple{a.Y, b.Y - a.Y, double(c.Y)}};
    for (const auto& [from, d, centre] : axes) {
        const double low = centre - 0.5, high = centre + 0.5;
        if (d == 0) {
            if (from < low || from >= high) return false;
        } else if (d > 0) {
            above((low - from) / d, false);
            below((high - from) / d, true);
        } else {
            above((high - from) / d, true);
            below((low - from) / d, false);
        }
    }
    enter = lo;
    return lo < hi || (lo == hi && !lo_open && !hi_open);
}

bool Row_First(const Coast_Pos& p, const Coast_Pos& q) { return std::tie(p.Y, p.X) < std::tie(q.Y, q.X); }
bool Column_First(const Coast_Pos& p, const Coast_Pos& q) { return std::tie(p.X, p.Y) < std::tie(q.X, q.Y); }

// The places the parts' corners round to: the only places a side is led through. An area's are
// marked by column in one table, kept from area to area and put back as it was, and a place's
// number is its slot in the area's places by row; a cell's, too many places for a table, are numbered in a
// sorted list and found by blocks of places, so that a side looks only at the blocks along it.
// Either way the numbers follow the places' rows and then their columns.
class Hot_Places {
public:
    Hot_Places(std::span<const std::span<const Coast_Fine>> parts, int32_t max)
        : max_(max), blocks_across_(max / Block + 1), dense_(max <= Lod13_Local_Max) {
        for (const std::span<const Coast_Fine> ring : parts)
            for (const Coast_Fine& p : ring) {
                const Coast_Pos c = Coast_Round(p, max);
                if (!dense_) {
                    places_.push_back(c);
                } else if (!Columns().Marked(c.X, c.Y)) {
                    Slab_Marks()[static_cast<size_t>(c.X / Slab)] |= uint64_t{1} << (c.Y / Slab);
                    Columns().Mark(c.X, c.Y);
                    places_.push_back(c);
                }
            }
        if (dense_) return;
        std::sort(places_.begin(), places_.end(), Row_First);
        places_.erase(std::unique(places_.begin(), places_.end()), places_.end());
        for (Place_Id id = 0; id < places_.size(); ++id) by_block_.push_back({Block_Of(places_[id].X, places_[id].Y), id});
        std::sort(by_block_.begin(), by_block_.end());
    }
    Hot_Places(const Hot_Places&) = delete;
    Hot_Places& operator=(const Hot_Places&) = delete;
    ~Hot_Places() {
        if (dense_)
            for (const Coast_Pos& p : places_)
                Slab_Marks()[static_cast<size_t>(p.X / Slab)] = 0, Columns().Unmark(p.X, p.Y);
    }

    // Numbers run below this.
    Place_Id Bound() const { return dense_ ? Place_Id{Dense_Slots} : static_cast<Place_Id>(places_.size()); }
    Coast_Pos At(Place_Id id) const {
        if (dense_) return {static_cast<int32_t>(id % (Lod13_Local_Max + 1)), static_cast<int32_t>(id / (Lod13_Local_Max + 1))};
        return places_[id];
    }

    // The places a-b is led through, from a's to b's, in their order along it.
    void Route(const Coast_Fine& a, const Coast_Fine& b, std::vector<Place_Id>& path) const {
        const Coast_Pos ra = Coast_Round(a, max_), rb = Coast_Round(b, max_);
        path.clear();
        path.push_back(Id(ra));
        const double x0 = std::min(a.X, b.X), x1 = std::max(a.X, b.X);
        const int32_t c0 = std::max(0, Whole_At_Or_Above(x0 - 0.5));
        const int32_t c1 = std::min(max_, Whole_At_Or_Below(x1 + 0.5));
        // The rows of a-b between its heights ya and yb at the west and east of a slab of x.
        const bool upright = a.X == b.X;
        const auto y_at = [&](double x) { return a.Y + (std::clamp(x, x0, x1) - a.X) * (b.Y - a.Y) / (b.X - a.X); };
        const auto rows_between = [&](double ya, double yb) {
            const double ylo = upright ? std::min(a.Y, b.Y) : std::min(ya, yb);
            const double yhi = upright ? std::max(a.Y, b.Y) : std::max(ya, yb);
            return std::pair{std::max(0, Whole_At_Or_Above(ylo - 0.5)), std::min(max_, Whole_At_Or_Below(yhi + 0.5))};
        };
        // ... within the slab of columns `from`..`to`.
        const auto rows = [&](int32_t from, int32_t to) {
            return upright ? rows_between(0, 0) : rows_between(y_at(from - 0.5), y_at(to + 0.5));
        };
        std::vector<Place_Id>& near = near_;
        near.clear();
        if (dense_) {
            // A column's east edge is the next one's west: its height is taken once, or again
            // where the columns before were passed over (a column's x - 0.5 is exactly the one
            // before's x + 0.5).
            double west = upright ? 0 : y_at(c0 - 0.5);
            bool west_held = true;
            int32_t slab_r0 = 0, slab_r1 = -1;
            // The marks of rows from..to of a column, within one word, but the side's own ends.
            const auto others = [&](int32_t col, int32_t from, int32_t to) {
                uint64_t held = Columns().Bits(col, from, to);
                for (const Coast_Pos& end : {ra, rb})
                    if (end.X == col && end.Y >= from && end.Y <= to) held &= ~(uint64_t{1} << (end.Y - from));
                return held;
            };
            for (int32_t col = c0; col <= c1; ++col) {
                // Most sides pass no place but their ends: a slab of columns whose squares along
                // the side hold none is leapt over.
                if (col == c0 || col % Slab == 0) {
                    if (!west_held) west = upright ? 0 : y_at(col - 0.5), west_held = true;
                    const int32_t last = std::min(c1, col / Slab * Slab + Slab - 1);
                    const double slab_east = upright ? 0 : y_at(last + 0.5);
                    std::tie(slab_r0, slab_r1) = rows_between(west, slab_east);
                    // The runs r0 / Slab .. r1 / Slab, taken only where the slab has rows.
                    if (slab_r0 > slab_r1 || (Slab_Marks()[static_cast<size_t>(col / Slab)] &
                                              ((uint64_t{2} << (slab_r1 / Slab)) - (uint64_t{1} << (slab_r0 / Slab)))) == 0) {
                        col = last;
                        west = slab_east;
                        continue;
                    }
                }
                // A column's rows lie within its slab's, as the side runs straight: a column with
                // no place there but the side's ends, as the end slabs mostly are, is passed over.
                bool held = false;
                for (int32_t from = slab_r0; from <= slab_r1 && !held; from = (from | 63) + 1)
                    held = others(col, from, std::min(slab_r1, from | 63)) != 0;
                if (!held) {
                    west_held = false;
                    continue;
                }
                if (!west_held) west = upright ? 0 : y_at(col - 0.5), west_held = true;
                const double east = upright ? 0 : y_at(col + 0.5);
                const auto [r0, r1] = rows_between(west, east);
                west = east;
                // The column's rows r0..r1 a word of marks at a time, north to south: a column
                // of the table of marks is a row apart at each place.
                for (int32_t from = r0; from <= r1; from = (from | 63) + 1)
                    for (uint64_t at = others(col, from, std::min(r1, from | 63)); at != 0; at &= at - 1)
                        near.push_back(static_cast<Place_Id>(Slot({col, from + std::countr_zero(at)})));
            }
        }
        for (int32_t bx = c0 / Block; !dense_ && c0 <= c1 && bx <= c1 / Block; ++bx) {
            const auto [r0, r1] = rows(std::max(c0, bx * Block), std::min(c1, bx * Block + Block - 1));
            for (int32_t by = r0 / Block; r0 <= r1 && by <= r1 / Block; ++by) {
                const uint32_t block = static_cast<uint32_t>(by * blocks_across_ + bx);
                for (auto at = std::lower_bound(by_block_.begin(), by_block_.end(), std::pair{block, Place_Id{0}});
                     at != by_block_.end() && at->first == block; ++at) {
                    const Coast_Pos c = places_[at->second];
                    const auto [row0, row1] = rows(c.X, c.X);
                    if (c.X >= c0 && c.X <= c1 && c.Y >= row0 && c.Y <= row1 && !(c == ra) && !(c == rb)) near.push_back(at->second);
                }
            }
        }
        // Tried column by column, each from north to south.
        if (!dense_) std::sort(near.begin(), near.end(), [&](Place_Id l, Place_Id r) { return Column_First(places_[l], places_[r]); });
        std::vector<Hit>& hits = hits_;
        hits.clear();
        for (Place_Id id : near) {
            double enter = 0;
            if (Enters(a, b, At(id), enter)) hits.push_back({enter, id});
        }
        std::sort(hits.begin(), hits.end(), [](const Hit& p, const Hit& q) { return p.Enter < q.Enter; });
        for (const Hit& h : hits) path.push_back(h.At);
        path.push_back(Id(rb));
    }

private:
    static constexpr int32_t Block = 16;  // places on a side of a block
    static constexpr uint32_t Dense_Slots = uint32_t{Lod13_Local_Max + 1} * (Lod13_Local_Max + 1);
    struct Hit {
        double Enter;
        Place_Id At;
    };
    uint32_t Block_Of(int32_t x, int32_t y) const { return static_cast<uint32_t>(y / Block * blocks_across_ + x / Block); }
    static size_t Slot(Coast_Pos p) { return static_cast<size_t>(p.Y) * (Lod13_Local_Max + 1) + static_cast<size_t>(p.X); }
    // By slab of Slab columns, a bit for each run of Slab rows that holds a marked place.
    static constexpr int32_t Slab = 8;
    static std::array<uint64_t, (Lod13_Local_Max + Slab) / Slab>& Slab_Marks() {
        static std::array<uint64_t, (Lod13_Local_Max + Slab) / Slab> marks{};
        return marks;
    }
    // The marked places by column, put back as the marks are.
    static Column_Marks& Columns() {
        static Column_Marks columns;
        return columns;
    }
    Place_Id Id(Coast_Pos p) const {
        if (dense_) return static_cast<Place_Id>(Slot(p));
        return static_cast<Place_Id>(std::lower_bound(places_.begin(), places_.end(), p, Row_First) - places_.begin());
    }
    int32_t max_, blocks_across_;
    bool dense_;
    std::vector<Coast_Pos> places_;                          // marked (dense), or by row then column: a number is the index
    std::vector<std::pair<uint32_t, Place_Id>> by_block_;    // by block, then number
    mutable std::vector<Place_Id> near_;                     // one side's at a time, kept for the next
    mutable std::vector<Hit> hits_;
};

// The sides of one part once rounded; `led` gets the sides that pass a place between their ends.
std::vector<std::pair<Place_Id, Place_Id>> Rounded_Sides(std::span<const Coast_Fine> ring, const Hot_Places& hot,
                                                         std::vector<size_t>& led) {
    std::vector<std::pair<Place_Id, Place_Id>> sides;
    static std::vector<Place_Id> path;  // kept from side to side
    led.clear();
    for (size_t i = 0, n = ring.size(); i < n; ++i) {
        hot.Route(ring[i], ring[i + 1 < n ? i + 1 : 0], path);
        if (path.size() > 2) led.push_back(i);
        for (size_t k = 0; k + 1 < path.size(); ++k)
            if (path[k] != path[k + 1]) sides.push_back({path[k], path[k + 1]});
    }
    std::sort(sides.begin(), sides.end());
    return sides;
}

// Each place has as many sides leaving as arriving, so a walk from a side comes back to where it
// started. A walk that passes one place twice is two rings touching there: the loop since the
// first pass is taken off as it closes. Two sides the rounding laid one on the other, one each
// way, close a loop of two places, which holds nothing and goes with the straight middles.
void Walk_Rings(const std::vector<std::pair<Place_Id, Place_Id>>& sides, const Hot_Places& places,
                std::vector<std::vector<Coast_Pos>>& rings) {
    // By place: where the walk stands on it (none: -1), and its first side maybe unused. Tables
    // kept from part to part, put back as they were, cost no allocation per part.
    static std::vector<int32_t> on_stack;
    static std::vector<uint32_t> first_side;
    if (on_stack.size() < places.Bound()) on_stack.resize(places.Bound(), -1), first_side.resize(places.Bound(), 0);
    static std::vector<char> used;
    used.assign(sides.size(), 0);
    for (size_t i = sides.size(); i-- > 0;) first_side[sides[i].first] = static_cast<uint32_t>(i);
    const auto take_from = [&](Place_Id u) -> std::optional<size_t> {
        uint32_t& i = first_side[u];
        while (i < sides.size() && sides[i].first == u && used[i]) ++i;
        if (i >= sides.size() || sides[i].first != u) return std::nullopt;
        used[i] = 1;
        return i;
    };
    static std::vector<Place_Id> stack;
    for (size_t s = 0; s < sides.size(); ++s) {
        if (used[s]) continue;
        used[s] = 1;
        const Place_Id start = sides[s].first;
        stack.assign(1, start);
        on_stack[start] = 0;
        for (Place_Id at = sides[s].second;;) {
            if (on_stack[at] >= 0) {
                const size_t from = static_cast<size_t>(on_stack[at]);
                std::vector<Coast_Pos> loop;
                for (size_t k = from; k < stack.size(); ++k) loop.push_back(places.At(stack[k]));
                for (size_t k = from + 1; k < stack.size(); ++k) on_stack[stack[k]] = -1;
                stack.resize(from + 1);
                rings.push_back(std::move(loop));
            } else {
                on_stack[at] = static_cast<int32_t>(stack.size());
                stack.push_back(at);
            }
            if (at == start && stack.size() == 1) break;
            const std::optional<size_t> next = take_from(at);
            if (!next) break;  // cannot happen while every place is balanced
            at = sides[*next].second;
        }
        for (Place_Id p : stack) on_stack[p] = -1;
    }
}

// Middle places of three on one line go; the ring's places are distinct and its sides do not lie
// on one another, so each is a straight run, never a spike. The ring is compacted in place.
void Drop_Straight(std::vector<Coast_Pos>& ring) {
    for (bool changed = true; changed && ring.size() >= 3;) {
        changed = false;
        size_t kept = 0;  // ring[0..kept) stand
        for (size_t k = 0; k < ring.size(); ++k) {
            ring[kept++] = ring[k];
            while (kept >= 3 && Coast_Turn(ring[kept - 3], ring[kept - 2], ring[kept - 1]) == 0) {
                ring[kept - 2] = ring[kept - 1];
                --kept;
                changed = true;
            }
        }
        ring.resize(kept);
        while (ring.size() >= 3 && Coast_Turn(ring[ring.size() - 2], ring.back(), ring.front()) == 0) ring.pop_back(), changed = true;
        while (ring.size() >= 3 && Coast_Turn(ring.back(), ring[0], ring[1]) == 0) ring.erase(ring.begin()), changed = true;
    }
    if (ring.size() < 3) ring.clear();
}

}  // namespace

std::string Coast_Snap_Fault(const std::vector<std::vector<Coast_Pos>>& rings) {
    for (const std::vector<Coast_Pos>& r : rings) {
        const size_t n = r.size();
        if (n < 3) return "a ring of " + std::to_string(n) + " places";
        std::vector<Coast_Pos> sorted = r;
        std::sort(sorted.begin(), sorted.end(), Row_First);
        if (const auto at = std::adjacent_find(sorted.begin(), sorted.end()); at != sorted.end())
            return "the place (" + std::to_string(at->X) + "," + std::to_string(at->Y) + ") twice";
        for (size_t i = 0; i < n; ++i)
            if (Coast_Turn(r[i], r[(i + 1) % n], r[(i + 2) % n]) == 0)
                return "three places in a row at (" + std::to_string(r[(i + 1) % n].X) + "," +
                       std::to_string(r[(i + 1) % n].Y) + ")";
    }
    return {};
}

int64_t Coast_Twice_Area(const std::vector<Coast_Pos>& ring) {
    return Shoelace<int64_t>(std::span(ring), [](const Coast_Pos& p) { return std::pair{p.X, p.Y}; });
}

double Coast_Twice_Area(std::span<const Coast_Fine> ring) {
    return Shoelace<double>(ring, [](const Coast_Fine& p) { return std::pair{p.X, p.Y}; });
}

struct Coast_Snapper::Places {
    Places(std::span<const std::span<const Coast_Fine>> parts, int32_t max) : Hot(parts, max) {}
    Hot_Places Hot;
};

Coast_Snapper::Coast_Snapper(std::span<const std::span<const Coast_Fine>> parts, int32_t max)
    : parts_(parts), places_(std::make_unique<Places>(parts, max)) {}

Coast_Snapper::~Coast_Snapper() = default;

Coast_Snapper::Part Coast_Snapper::Snap(size_t i, bool rings) const {
    Part out;
    const std::vector<std::pair<Place_Id, Place_Id>> sides = Rounded_Sides(parts_[i], places_->Hot, out.Led_Sides);
    if (!rings && out.Led_Sides.empty()) return out;
    std::vector<std::vector<Coast_Pos>> walked;
    Walk_Rings(sides, places_->Hot, walked);
    for (std::vector<Coast_Pos>& r : walked) {
        Drop_Straight(r);
        if (!r.empty()) out.Rings.push_back(std::move(r));
    }
    return out;
}

std::vector<std::vector<std::vector<Coast_Pos>>> Coast_Snap_Parts(const std::vector<std::vector<Coast_Fine>>& parts,
                                                                  std::vector<char>* led, int32_t max) {
    return Coast_Snap_Parts(std::vector<std::span<const Coast_Fine>>(parts.begin(), parts.end()), led, max);
}

std::vector<std::vector<std::vector<Coast_Pos>>> Coast_Snap_Parts(std::span<const std::span<const Coast_Fine>> parts,
                                                                  std::vector<char>* led, int32_t max) {
    const Coast_Snapper snapper(parts, max);
    std::vector<std::vector<std::vector<Coast_Pos>>> out(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        Coast_Snapper::Part part = snapper.Snap(i, !led || (*led)[i]);
        if (led) {
            if (!(*led)[i] && part.Led_Sides.empty()) continue;
            (*led)[i] = 1;
        }
        out[i] = std::move(part.Rings);
    }
    return out;
}
