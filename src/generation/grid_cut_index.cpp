// The piece index: the cut work polygons become the piece table the writers read, each piece
// with its cell and its points in cell-local positions. After it the piece table is in the
// exchange sort's order by cell, group and descending ring, and the work tables are empty.
#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/grid.h"
#include "generation/coast_snap.h"
#include "generation/column_marks.h"
#include "generation/exchange_sort.h"
#include "generation/grid_cut.h"
#include "generation/invariants.h"
#include "generation/piece_clean.h"
#include "generation/precision.h"
#include "generation/shoelace.h"
#include "generation/work_tables.h"
#include "generation/world_clip.h"
#include "platform/memory.h"

namespace {

struct Piece_Key {
    int16_t Lod8_Row, Lod8_Col, Lod13_Row, Lod13_Col;
    int32_t Group_Id, Ring_Number;
};

Piece_Key Key_Of(const Cut_Piece_Record& p) {
    return {p.Lod8_Row, p.Lod8_Col, p.Lod13_Row, p.Lod13_Col, p.Group_Id, p.Ring_Number};
}

// True when `l` must stand before `k`.
bool Comes_First(const Piece_Key& l, const Piece_Key& k) {
    if (l.Lod8_Row != k.Lod8_Row) return l.Lod8_Row < k.Lod8_Row;
    if (l.Lod8_Col != k.Lod8_Col) return l.Lod8_Col < k.Lod8_Col;
    if (l.Lod13_Row != k.Lod13_Row) return l.Lod13_Row < k.Lod13_Row;
    if (l.Lod13_Col != k.Lod13_Col) return l.Lod13_Col < k.Lod13_Col;
    if (l.Group_Id != k.Group_Id) return l.Group_Id < k.Group_Id;
    return l.Ring_Number > k.Ring_Number;
}

// What every written piece promises the writers: simple, turned positively, every place in its
// area's range.
[[maybe_unused]] void Check_Piece(std::span<const Cut_Piece_Point> pts, int16_t mode, const Piece_Key& key, int32_t line_id) {
    const int16_t low = mode == 2 ? 4080 : 0, high = mode == 2 ? 12240 : Lod13_Local_Max;
    std::string fault = Rounded_Piece_Fault(pts);
    for (const Cut_Piece_Point& p : pts)
        if (fault.empty() && (p.Local_X < low || p.Local_X > high || p.Local_Y < low || p.Local_Y > high))
            fault = "a place outside its area";
    if (fault.empty()) return;
    Invariant_Broken("polygon piece of line " + std::to_string(line_id) + " in area (" + std::to_string(key.Lod8_Col) +
                     "," + std::to_string(key.Lod8_Row) + "," + std::to_string(key.Lod13_Col) + "," +
                     std::to_string(key.Lod13_Row) + "): " + fault);
}

// A piece's places before the rounding, from every point the cut left it (their latitudes and
// longitudes, as its places rounded alone were taken from them): its places rounded
// alone lose those that round onto a neighbour, and with them the side the piece shares with
// another. Only a place a float's error off the area's edge is put on it: moved further, a place
// can cross a side of a neighbouring piece, and the snap keeps apart only sides that do not
// cross. A place the cut left just beyond the edge stays there, and the snap rounds it onto it.
// The places go at the end of `out`.
void Fine_Places(std::span<const Lat_Lon> points, const Piece_Key& key, precision::Piece_Grid grid, std::vector<Coast_Fine>& out) {
    const double west = key.Lod8_Col * Lod8_Width + key.Lod13_Col * Lod13_Width - 180;
    const double north = 90 - (key.Lod8_Row * Lod8_Height + key.Lod13_Row * Lod13_Height);
    const auto place = [&](double offset, double size) { return precision::Onto_Edge(grid.Max * offset / size, grid.Max); };
    const size_t first = out.size();
    for (const Lat_Lon& p : points) out.push_back({place(p.Lon - west, grid.Width), place(north - p.Lat, grid.Height)});
    const auto ring = std::span(out).subspan(first);
    if (Coast_Twice_Area(ring) < 0) std::reverse(ring.begin(), ring.end());
}

// Twice the area of a work record in square pixels.
double Pixel_Twice_Area(const Work_Poly_Rec& rec) {
    const std::span<const Work_Point_Rec> ring(&Work_Point_Table(rec.First_Point), static_cast<size_t>(rec.Nb_Points));
    return Shoelace<double>(ring, [](const Work_Point_Rec& p) { return std::pair{p.X, p.Y}; });
}

// One buffer of places serves every piece in turn.
std::vector<Coast_Pos>& Round_Scratch() {
    static std::vector<Coast_Pos> places;
    return places;
}

// Whether the snap rounds `fine` to the places the piece has rounded alone: its corners, each
// once, in either turn.
bool Rounds_As_Alone(std::span<const Cut_Piece_Point> alone, std::span<const Coast_Fine> fine, precision::Piece_Grid grid) {
    if (fine.empty()) return alone.empty();
    // The corners once each: a place that repeats the one before, or the first at the end, goes.
    const Coast_Pos front = Coast_Round(fine.front(), grid.Max);
    std::vector<Coast_Pos>& round = Round_Scratch();
    round.clear();
    for (const Coast_Fine& q : fine) {
        const Coast_Pos r = Coast_Round(q, grid.Max);
        if (round.empty() || !(round.back() == r)) round.push_back(r);
    }
    while (round.size() > 1 && round.back() == front) round.pop_back();
    const size_t n = round.size();
    if (n != alone.size()) return false;
    bool forward = true, backward = true;
    for (size_t i = 0; i < n && (forward || backward); ++i) {
        const Coast_Pos at{alone[i].Local_X - grid.Origin, alone[i].Local_Y - grid.Origin};
        forward = forward && at == round[i];
        backward = backward && at == round[(n - i) % n];
    }
    return forward || backward;
}

Cut_Piece_Point Piece_Point(Coast_Pos p, const Piece_Key& key, precision::Piece_Grid grid) {
    const double lat = 90 - (key.Lod8_Row * Lod8_Height + key.Lod13_Row * Lod13_Height + p.Y * grid.Height / grid.Max);
    const double lon = key.Lod8_Col * Lod8_Width + key.Lod13_Col * Lod13_Width + p.X * grid.Width / grid.Max - 180;
    Cut_Piece_Point q{0, 0, static_cast<int16_t>(p.X + grid.Origin), static_cast<int16_t>(p.Y + grid.Origin)};
    Com_LatLon_To_Pixel(lat, lon, q.X, q.Y);
    return q;
}

int64_t Turn(const Cut_Piece_Point& a, const Cut_Piece_Point& b, const Cut_Piece_Point& c) {
    return int64_t{b.Local_X - a.Local_X} * (c.Local_Y - a.Local_Y) - int64_t{b.Local_Y - a.Local_Y} * (c.Local_X - a.Local_X);
}

// Whether side i of the convex piece p has all of q on its outer side, or on the side's line.
inline bool Separates(std::span<const Cut_Piece_Point> p, size_t i, std::span<const Cut_Piece_Point> q) {
    const Cut_Piece_Point& from = p[i];
    const Cut_Piece_Point& to = p[i + 1 < p.size() ? i + 1 : 0];
    return std::all_of(q.begin(), q.end(), [&](const Cut_Piece_Point& r) { return Turn(from, to, r) <= 0; });
}

constexpr size_t No_Side = SIZE_MAX;

// Whether two convex pieces turned positively share more than their outlines: no side of either
// has the other wholly on its outer side. A side of `a` found to part them goes to `a_side`.
bool Overlap(std::span<const Cut_Piece_Point> a, std::span<const Cut_Piece_Point> b, size_t& a_side) {
    for (size_t i = 0; i < a.size(); ++i)
        if (Separates(a, i, b)) {
            a_side = i;
            return false;
        }
    for (size_t i = 0; i < b.size(); ++i)
        if (Separates(b, i, a)) return false;
    return true;
}

// Whether two of the convex pieces lie over one another. Each is tried against those whose
// shadows reach it on a line across the longest side of all, on both axes and on both diagonals:
// the slivers of a polygon's pieces lie side by side along that side, aslant, where their boxes
// all meet. Two pieces whose shadows on a line only touch lie either side of a line across it.
// The sides of a piece that parted it from the last others are tried first: one side of a sliver
// in a fan parts it from every sliver beyond.
bool Any_Laid_Over(std::span<const std::span<const Cut_Piece_Point>> pieces) {
    int64_t across_x = 1, across_y = 0, longest = 0;
    for (const std::span<const Cut_Piece_Point> p : pieces)
        for (size_t i = 0; i < p.size(); ++i) {
            const Cut_Piece_Point& a = p[i];
            const Cut_Piece_Point& b = p[i + 1 < p.size() ? i + 1 : 0];
            const int64_t dx = b.Local_X - a.Local_X, dy = b.Local_Y - a.Local_Y;
            if (dx * dx + dy * dy > longest) longest = dx * dx + dy * dy, across_x = -dy, across_y = dx;
        }
    // The box and the shadows on the diagonals, four bounds to a number, each 16 bits, moved to
    // lie in 0..2^15: a low is below a high where their difference, taken in a lane whose top bit
    // is set, keeps that bit. An area's places lie in 0..12240; a piece beyond is tried alone.
    constexpr uint64_t Top = 0x8000800080008000ull, Ones = 0x0001000100010001ull;
    constexpr int32_t Widest = 12240;
    struct Extent {
        int64_t Lo, Hi;  // the shadow
        uint64_t Lows;   // X0, Y0, S0 and D0, moved
        uint64_t Highs;  // X1, Y1, S1 and D1, moved, each with the top bit set and one less
        size_t Piece;
        bool Wide;       // places beyond an area's
    };
    const auto lanes = [](int32_t a, int32_t b, int32_t c, int32_t d) {
        return uint64_t{static_cast<uint16_t>(a)} | uint64_t{static_cast<uint16_t>(b)} << 16 |
               uint64_t{static_cast<uint16_t>(c)} << 32 | uint64_t{static_cast<uint16_t>(d)} << 48;
    };
    std::vector<Extent> extents;
    extents.reserve(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        int64_t lo = INT64_MAX, hi = INT64_MIN;
        int32_t x0 = INT32_MAX, x1 = INT32_MIN, y0 = INT32_MAX, y1 = INT32_MIN, s0 = INT32_MAX, s1 = INT32_MIN, d0 = INT32_MAX, d1 = INT32_MIN;
        for (const Cut_Piece_Point& q : pieces[i]) {
            const int64_t at = across_x * q.Local_X + across_y * q.Local_Y;
            const int32_t x = q.Local_X, y = q.Local_Y;
            lo = std::min(lo, at), hi = std::max(hi, at);
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            s0 = std::min(s0, x + y), s1 = std::max(s1, x + y), d0 = std::min(d0, x - y), d1 = std::max(d1, x - y);
        }
        const bool wide = x0 < 0 || y0 < 0 || x1 > Widest || y1 > Widest;
        extents.push_back({lo, hi, lanes(x0, y0, s0, d0 + Widest), (lanes(x1, y1, s1, d1 + Widest) | Top) - Ones, i, wide});
    }
    std::sort(extents.begin(), extents.end(), [](const Extent& l, const Extent& r) { return l.Lo < r.Lo; });
    for (size_t x = 0; x < extents.size(); ++x) {
        const Extent& ex = extents[x];
        const std::span<const Cut_Piece_Point> a = pieces[ex.Piece];
        size_t last = No_Side, before = No_Side;
        for (size_t y = x + 1; y < extents.size() && extents[y].Lo < ex.Hi; ++y) {
            const Extent& ey = extents[y];
            if (((ex.Highs - ey.Lows) & (ey.Highs - ex.Lows) & Top) != Top && !ex.Wide && !ey.Wide) continue;
            const std::span<const Cut_Piece_Point> b = pieces[ey.Piece];
            if ((last != No_Side && Separates(a, last, b)) || (before != No_Side && Separates(a, before, b))) continue;
            size_t side = No_Side;
            if (Overlap(a, b, side)) return true;
            if (side != No_Side) before = last, last = side;
        }
    }
    return false;
}

// Whether two places before the rounding are one, within a float's error.
bool Same_Place(const Coast_Fine& p, const Coast_Fine& q) {
    return std::fabs(p.X - q.X) <= precision::On_Edge_Places && std::fabs(p.Y - q.Y) <= precision::On_Edge_Places;
}

// A number that sorts as a signed one does.
uint64_t Sorting_Bits(int16_t v) { return uint64_t{static_cast<uint16_t>(v ^ INT16_MIN)}; }
uint64_t Sorting_Bits(int32_t v) { return uint64_t{static_cast<uint32_t>(v) ^ 0x80000000u}; }

// A key's area, and its group and ring, as two numbers that sort as the fields do in turn.
std::pair<uint64_t, uint64_t> Sorting_Numbers(const Piece_Key& k) {
    return {Sorting_Bits(k.Lod8_Row) << 48 | Sorting_Bits(k.Lod8_Col) << 32 | Sorting_Bits(k.Lod13_Row) << 16 | Sorting_Bits(k.Lod13_Col),
            Sorting_Bits(k.Group_Id) << 32 | Sorting_Bits(k.Ring_Number)};
}

// For each place of the sorted table, the entry (0-based) that goes there.
std::vector<int32_t> Piece_Order(const std::vector<Piece_Key>& keys) {
    // A polygon's pieces in one area share a key: the keys are a hundredth of the pieces.
    const auto hash = [](const Piece_Key& k) {
        const auto [area, group_ring] = Sorting_Numbers(k);
        return area ^ group_ring * 0xD6E8FEB86659FD93ull;
    };
    return Exchange_Sort_Order(Exchange_Sort_Few_Ranks(keys, hash, Comes_First), false);
}

// The parts of the pieces mended, by piece: a table as long as the pieces, most of them never
// mended, costs less than a tree of the mended ones.
class Mended_Parts {
public:
    using Parts = std::vector<std::vector<Cut_Piece_Point>>;
    explicit Mended_Parts(size_t pieces) : slot_(pieces, -1) {}
    Parts* Find(size_t piece) { return slot_[piece] < 0 ? nullptr : &store_[static_cast<size_t>(slot_[piece])]; }
    const Parts* Find(size_t piece) const {
        return slot_[piece] < 0 ? nullptr : &store_[static_cast<size_t>(slot_[piece])];
    }
    Parts& Put(size_t piece, Parts parts) {
        if (slot_[piece] < 0) {
            slot_[piece] = static_cast<int32_t>(store_.size());
            store_.push_back(std::move(parts));
        } else {
            store_[static_cast<size_t>(slot_[piece])] = std::move(parts);
        }
        return store_[static_cast<size_t>(slot_[piece])];
    }

private:
    std::vector<int32_t> slot_;
    std::vector<Parts> store_;
};

}  // namespace

void API_Piece_Local_Points(const Work_Poly_Rec& rec, int16_t mode, Piece_Area& area, std::vector<Cut_Piece_Point>& pts,
                            std::vector<Lat_Lon>& lat_lon) {
    double centre_x = 0, centre_y = 0;
    Work_Record_Centre(rec, centre_x, centre_y);
    int16_t px = 0, py = 0;
    Com_Pixel_To_Sub_Pos_Clamped(centre_x, centre_y, area.Lod8_Col, area.Lod8_Row, area.Lod13_Col, area.Lod13_Row, px,
                                 py);
    pts.clear();
    lat_lon.clear();
    for (int32_t i = 0; i < rec.Nb_Points; ++i) {
        const Work_Point_Rec& p = Work_Point_Table(rec.First_Point + i);
        Cut_Piece_Point q{p.X, p.Y, 0, 0};
        Lat_Lon& at = lat_lon.emplace_back();
        Com_Pixel_To_LatLon(p.X, p.Y, at.Lat, at.Lon);
        if (mode == 2)
            Com_LatLon_To_Cell_Pos_Clamped(at.Lat, at.Lon, area.Lod8_Col, area.Lod8_Row, q.Local_X, q.Local_Y);
        else
            Com_LatLon_To_Sub_Pos_Rounded(at.Lat, at.Lon, area.Lod8_Col, area.Lod8_Row, area.Lod13_Col, area.Lod13_Row,
                                          q.Local_X, q.Local_Y);
        pts.push_back(q);
    }
    if (pts.empty()) return;
    // The closing copy makes the last and the first neighbours; the place that moves up is not
    // compared again.
    pts.push_back(pts.front());
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        if (pts[i].Local_X == pts[i + 1].Local_X && pts[i].Local_Y == pts[i + 1].Local_Y)
            pts.erase(pts.begin() + static_cast<long>(i));
    }
    pts.pop_back();
}

bool API_Piece_Comes_First(const Cut_Piece_Record& l, const Cut_Piece_Record& k) {
    return Comes_First(Key_Of(l), Key_Of(k));
}

void API_Sort_Cut_Pieces() {
    const int32_t n = Cut_Piece_Count;
    if (n < 2) return;
    std::vector<Piece_Key> keys;
    keys.reserve(static_cast<size_t>(n));
    for (int32_t i = 1; i <= n; ++i) keys.push_back(Key_Of(Cut_Piece_Table(i)));
    Exchange_Sort_Apply(Piece_Order(keys), [](int32_t i) -> Cut_Piece_Record& { return Cut_Piece_Table(i + 1); });
}

namespace {

// A side between two places as one number, to find the pieces of a group that share it.
uint64_t Side_Key(const Cut_Piece_Point& a, const Cut_Piece_Point& b) {
    const auto bits = [](int16_t v) { return uint64_t{static_cast<uint16_t>(v)}; };
    return bits(a.Local_X) << 48 | bits(a.Local_Y) << 32 | bits(b.Local_X) << 16 | bits(b.Local_Y);
}

// The box of a piece's places; with none, it meets no other.
struct Place_Box {
    int16_t X0 = INT16_MAX, Y0 = INT16_MAX, X1 = INT16_MIN, Y1 = INT16_MIN;
    static Place_Box Of(std::span<const Cut_Piece_Point> pts) {
        Place_Box b;
        for (const Cut_Piece_Point& p : pts) {
            b.X0 = std::min(b.X0, p.Local_X), b.X1 = std::max(b.X1, p.Local_X);
            b.Y0 = std::min(b.Y0, p.Local_Y), b.Y1 = std::max(b.Y1, p.Local_Y);
        }
        return b;
    }
    bool Meets(const Place_Box& o) const { return X0 <= o.X1 && o.X0 <= X1 && Y0 <= o.Y1 && o.Y0 <= Y1; }
};

// Whether a box meets any of some others.
bool Meets_Any(const Place_Box& box, std::span<const Place_Box> others) {
    return std::any_of(others.begin(), others.end(), [&](const Place_Box& o) { return box.Meets(o); });
}

// The sides and corners of a group's pieces as they stand, to tell its outline. What it tells of
// a ring whose notches are filled depends only on the pieces whose boxes meet the ring's, as a
// side shared and a place in a notch lie there: it is made of those alone.
class Group_Outline {
public:
    void Clear() {
        if (dense_)
            for (const uint32_t key : corners_) {
                Dense_Counts()[Dense_Slot(key >> 16, key & 0xFF)] = 0;
                Dense_Columns().Unmark(key >> 16, key & 0xFF);
            }
        dense_ = false;
        sides_.clear();
        corners_.clear();
    }
    void Add(std::span<const Cut_Piece_Point> pts) {
        for (size_t k = 0; k < pts.size(); ++k) {
            sides_.push_back(Side_Key(pts[k], pts[k + 1 < pts.size() ? k + 1 : 0]));
            corners_.push_back(Corner_Key(pts[k].Local_X, pts[k].Local_Y));
        }
    }
    // The sides only need finding: a table of them hashed, half empty, costs less than their sort.
    // Corners beyond an area's places are sorted for the first notch that needs them, as most
    // outlines ask of none.
    void Added() {
        shift_ = 64 - std::bit_width(2 * sides_.size() + 1);
        table_.assign(size_t{1} << (64 - shift_), No_Side_Key);
        for (const uint64_t key : sides_) table_[Free_Or_Holding(key)] = key;
        corners_sorted_ = false;
        // An area's places (0..255) are counted in a table of the area, which spares the sort.
        dense_ = std::all_of(corners_.begin(), corners_.end(), [](uint32_t key) { return (key & 0xFF00FF00) == 0; });
        if (!dense_) return;
        for (const uint32_t key : corners_) {
            uint8_t& count = Dense_Counts()[Dense_Slot(key >> 16, key & 0xFF)];
            Dense_Columns().Mark(key >> 16, key & 0xFF);
            count = static_cast<uint8_t>(std::min(count + 1, 2));
        }
    }
    // A side no piece runs the other way.
    bool Outer(const Cut_Piece_Point& a, const Cut_Piece_Point& b) const {
        const uint64_t key = Side_Key(b, a);
        return table_[Free_Or_Holding(key)] != key;
    }
    // A notch u-v-w of one piece that holds no other piece's place, and v of no other piece.
    bool Lone(const Cut_Piece_Point& u, const Cut_Piece_Point& v, const Cut_Piece_Point& w) const {
        const int16_t x0 = std::min({u.Local_X, v.Local_X, w.Local_X}), x1 = std::max({u.Local_X, v.Local_X, w.Local_X});
        const int16_t y0 = std::min({u.Local_Y, v.Local_Y, w.Local_Y}), y1 = std::max({u.Local_Y, v.Local_Y, w.Local_Y});
        const auto outside = [&](const Cut_Piece_Point& q) {
            const auto same = [&](const Cut_Piece_Point& p) { return p.Local_X == q.Local_X && p.Local_Y == q.Local_Y; };
            return same(u) || same(v) || same(w) || Turn(u, v, q) > 0 || Turn(v, w, q) > 0 || Turn(w, u, q) > 0;
        };
        if (dense_) {
            const std::vector<uint8_t>& counts = Dense_Counts();
            if (counts[Dense_Slot(v.Local_X, v.Local_Y)] != 1) return false;
            // Most notches are a few places across; a long one looks at every corner instead.
            if ((x1 - x0 + 1) * (y1 - y0 + 1) > 1024)
                return std::all_of(corners_.begin(), corners_.end(), [&](uint32_t key) {
                    return outside({0, 0, static_cast<int16_t>(key >> 16), static_cast<int16_t>(key & 0xFFFF)});
                });
            // Column by column, the rows of the box a word at a time.
            for (int16_t x = x0; x <= x1; ++x)
                for (int32_t from = y0; from <= y1; from = (from | 63) + 1)
                    for (uint64_t held = Dense_Columns().Bits(x, from, std::min<int32_t>(y1, from | 63)); held != 0; held &= held - 1)
                        if (!outside({0, 0, x, static_cast<int16_t>(from + std::countr_zero(held))})) return false;
            return true;
        }
        if (!corners_sorted_) std::sort(corners_.begin(), corners_.end()), corners_sorted_ = true;
        const auto [first, last] = std::equal_range(corners_.begin(), corners_.end(), Corner_Key(v.Local_X, v.Local_Y));
        if (last - first != 1) return false;
        // The corners in the box, column by column (places are never negative, so the keys sort
        // by column, then row): a column's corners outside the box's rows are leapt over.
        const uint32_t last_key = Corner_Key(x1, y1);
        for (auto at = std::lower_bound(corners_.begin(), corners_.end(), Corner_Key(x0, y0)); at != corners_.end() && *at <= last_key;) {
            const Cut_Piece_Point q{0, 0, static_cast<int16_t>(*at >> 16), static_cast<int16_t>(*at & 0xFFFF)};
            if (q.Local_Y < y0 || q.Local_Y > y1) {
                at = std::lower_bound(at, corners_.end(), Corner_Key(q.Local_X + (q.Local_Y > y1), y0));
                continue;
            }
            ++at;
            if (!outside(q)) return false;
        }
        return true;
    }

private:
    // Places are never negative, so no side has this key.
    static constexpr uint64_t No_Side_Key = ~uint64_t{0};
    size_t Free_Or_Holding(uint64_t key) const {
        const size_t mask = table_.size() - 1;
        size_t at = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
        while (table_[at] != No_Side_Key && table_[at] != key) at = (at + 1) & mask;
        return at;
    }
    // A corner as one number, sorting by column, then row.
    static uint32_t Corner_Key(int32_t x, int32_t y) { return uint32_t{static_cast<uint16_t>(x)} << 16 | static_cast<uint16_t>(y); }
    static size_t Dense_Slot(int32_t x, int32_t y) { return static_cast<size_t>(x) << 8 | static_cast<size_t>(y); }
    // The corners by column, put back as the counts are.
    static Column_Marks& Dense_Columns() {
        static Column_Marks columns;
        return columns;
    }
    // By place: 0 no corner, 1 one, 2 more; put back to naught as each group is cleared.
    static std::vector<uint8_t>& Dense_Counts() {
        static std::vector<uint8_t> counts(size_t{1} << 16, 0);
        return counts;
    }
    std::vector<uint64_t> sides_;
    std::vector<uint64_t> table_;
    int shift_ = 63;
    mutable std::vector<uint32_t> corners_;
    mutable bool corners_sorted_ = false;
    bool dense_ = false;
};

// One outline serves every group in turn, its tables kept from the first: made afresh for each,
// they left the heap a few megabytes larger.
Group_Outline& Outline_Scratch() {
    static Group_Outline outline;
    return outline;
}

}  // namespace

// The index as it fills: the points go in as the pieces come; the records are written once the
// order is known, each straight into its sorted place. The attributes move from the work
// records, which can go before the piece table is made. The counts and capacities run here and
// reach the piece table's globals at the end, each capacity one more than the records or points
// read, as a table sized once to them all. Each piece cut takes one place in the order, whatever
// the rounding leaves of it: none, itself, or parts that stand together in its place, so that
// mending one changes no other.
struct Piece_Index::Fill {
    struct Indexed {
        Shared_Attrib Attr;
        int32_t Line_Id;
        int32_t First_Point;
        int16_t Nb_Points;   // of all its parts
        int16_t Parts;
    };
    std::deque<Indexed> indexed;   // given up from the front as the piece table fills
    std::vector<Piece_Key> keys;
    std::map<int32_t, std::vector<int16_t>> part_sizes;  // by first point, where there are several
    std::vector<Cut_Piece_Point> points;  // becomes Cut_Piece_Points
    std::vector<Cut_Piece_Point> scratch;
    std::vector<Lat_Lon> lat_lon;  // of the points of the record in hand
    std::vector<std::span<const Coast_Fine>> fine_scratch;  // the places before the rounding of a group, in `fine`
    // The pieces of one call as rounded alone, their places one piece after another. A piece
    // rounded to fewer places than a piece holds is kept for its polygon's pieces rounded again.
    struct Rounded {
        Piece_Key Key;
        int32_t Record;
        uint32_t First, Count;
        uint32_t Fine_First, Fine_Count;  // in `fine`
        Place_Box Box;
        bool Collapsed;
        bool As_Alone;  // the snap rounds its places before the rounding to its places
    };
    std::vector<Rounded> rounded;
    std::vector<Cut_Piece_Point> places;
    // Taken as each piece is rounded alone, its points at hand: a group rounded again later
    // found them across the tables.
    std::vector<Coast_Fine> fine;
    std::vector<char> spoilt;
    std::vector<size_t> bent;  // the pieces the rounding left simple but concave
    std::vector<char> filled;  // by piece: a bent one whose notches were filled
    // The pieces of each polygon in each area, each group a run of `by_group`; `run_of` gives a
    // piece's run.
    std::vector<size_t> by_group;
    std::vector<std::pair<uint32_t, uint32_t>> run_of;
    precision::Piece_Grid grid = precision::Grid_Of_Mode(0);
    int32_t slots = 0, slot_points = 0;   // as the pieces were cut
    int32_t count = 0, point_count = 0;   // as they are written
    int64_t capacity = 1, point_capacity = 1;

    std::span<const Cut_Piece_Point> Places_Of(size_t i) const {
        return std::span<const Cut_Piece_Point>(places).subspan(rounded[i].First, rounded[i].Count);
    }
    std::span<const Coast_Fine> Fine_Places_Of(size_t i) const {
        return std::span<const Coast_Fine>(fine).subspan(rounded[i].Fine_First, rounded[i].Fine_Count);
    }
    std::span<const size_t> Members_Of(size_t i) const {
        return std::span<const size_t>(by_group).subspan(run_of[i].first, run_of[i].second - run_of[i].first);
    }

    void Round_Each_Alone(int16_t mode);
    void Part_The_Bent(Mended_Parts& mended);
    void Group_By_Polygon();
    // The pieces of a group as they stand: each member's mended parts, or its places rounded alone.
    std::vector<std::span<const Cut_Piece_Point>> Standing(std::span<const size_t> members, const Mended_Parts& mended) const;
    void Fine_Of(std::span<const size_t> members);
    // A sound piece whose corners round as before and whose sides pass no other place comes out
    // of the snap as it stands, and its neighbours' sides meet it at its corners.
    bool Must_Lead(size_t member) const { return spoilt[member] || !rounded[member].As_Alone; }
    std::vector<std::vector<Cut_Piece_Point>> Rings_Of(size_t member, const std::vector<std::vector<Coast_Pos>>& rings) const;
    Mended_Parts::Parts Parts_Of(size_t member, const std::vector<std::vector<Coast_Pos>>& rings) const;
    // `fine_made`: the places before the rounding of these members are in fine_scratch already.
    void Round_Again(std::span<const size_t> members, Mended_Parts& mended, bool fine_made = false);
    bool Round_Again_Near_Spoilt(std::span<const size_t> members, Mended_Parts& mended);
    // Rounding again only near the spoilt pieces costs a whole group's rounding more where it
    // fails: where the pieces are many to a place (traced shores), it often does. It is tried
    // while it fails less than a time in eight.
    int64_t near_tried = 0, near_failed = 0;
    bool Worth_Rounding_Near_Spoilt() { return ++near_tried <= 32 || 8 * near_failed < near_tried; }
    void Check_Rounded_Again(std::span<const size_t> members, const std::vector<std::span<const Coast_Fine>>& fine,
                             const Mended_Parts& mended) const;
    void Mend_The_Rest(Mended_Parts& mended);
    void Index_Parts(const Mended_Parts& mended, int16_t mode);
};

Piece_Index::Piece_Index(int16_t mode, int64_t points) : mode_(mode), fill_(std::make_unique<Fill>()) {
    // Room the pieces are likely to need, taken only as it fills.
    fill_->points.reserve(static_cast<size_t>(std::clamp<int64_t>(points + 1, 1, INT32_MAX)));
}

Piece_Index::~Piece_Index() = default;

void Piece_Index::Add(Work_Part&& part) {
    // The part stands as the work tables while its pieces are taken, its records numbered from 1
    // and their points with them.
    Work_Tables_Adopt_Part(std::move(part));
    Add_Work_Tables();
    plat::Release_Free_Memory();
}

// Each work record's area and its places there, rounded alone; which the rounding spoilt.
void Piece_Index::Fill::Round_Each_Alone(int16_t mode) {
    rounded.clear();
    places.clear();
    fine.clear();
    // A square place of an area (a cell) in square pixels, the map being linear in degrees.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Com_LatLon_To_Pixel(0, 0, x0, y0);
    Com_LatLon_To_Pixel(grid.Height, grid.Width, x1, y1);
    const double square_place = std::fabs((x1 - x0) * (y1 - y0)) / (static_cast<double>(grid.Max) * grid.Max);
    for (int32_t r = 1; r <= Work_Poly_Count; ++r) {
        const Work_Poly_Rec& rec = Work_Poly_Table(r);
        const int32_t n = rec.Nb_Points;
        if (n <= 0) continue;
        Piece_Area area;
        API_Piece_Local_Points(rec, mode, area, scratch, lat_lon);
        const int16_t c8 = area.Lod8_Col, r8 = area.Lod8_Row, c13 = area.Lod13_Col, r13 = area.Lod13_Row;
        const size_t kept = scratch.size();
        const size_t needed = n == 2 ? 2 : 3;
        // A polygon's piece thinner than a position still holds water between its neighbours.
        const bool collapsed = kept < needed && n > 2;
        if ((kept < needed && !collapsed) || kept > INT16_MAX) continue;
        // Shapes are cut at the world's edge; what still lies on it names no cell.
        if (!World_Has_Area(c8, r8, mode == 2 ? 0 : c13, mode == 2 ? 0 : r13)) continue;
        if (!Work_Record_Fits_Area(rec, c8, r8, c13, r13, mode != 2)) continue;
        const Piece_Key key{r8, c8, static_cast<int16_t>(mode == 2 ? 0 : r13), static_cast<int16_t>(mode == 2 ? 0 : c13),
                            rec.Group_Id, rec.Ring_Number};
        // With less water than the rounding keeps, its neighbours' sides lie within a hair.
        if (collapsed && std::fabs(Pixel_Twice_Area(rec)) < 2 * precision::Kept_Water_Places * square_place) continue;
        // A table past what a count can number keeps what it holds.
        if (slots + 1 >= std::min<int64_t>(capacity, INT32_MAX) ||
            slot_points + static_cast<int64_t>(kept) >= std::min<int64_t>(point_capacity, INT32_MAX))
            continue;
        ++slots;
        slot_points += static_cast<int32_t>(kept);
        const size_t fine_first = fine.size();
        Fine_Places(lat_lon, key, grid, fine);
        rounded.push_back({key, r, static_cast<uint32_t>(places.size()), static_cast<uint32_t>(kept), static_cast<uint32_t>(fine_first),
                           static_cast<uint32_t>(fine.size() - fine_first), Place_Box::Of(scratch), collapsed, false});
        places.insert(places.end(), scratch.begin(), scratch.end());
    }
    // A piece rounded alone to a place or a side leaves its neighbours' sides laid on one another:
    // it spoils nothing, unless they are rounded again. One only bent keeps its sides.
    spoilt.assign(rounded.size(), 0);
    bent.clear();
    for (size_t i = 0; i < rounded.size(); ++i) {
        rounded[i].As_Alone = Rounds_As_Alone(Places_Of(i), Fine_Places_Of(i), grid);
        if (rounded[i].Collapsed) continue;
        const Rounded_Shape shape = Rounded_Piece_Shape(Places_Of(i));
        spoilt[i] = shape == Rounded_Shape::Spoilt;
        if (shape == Rounded_Shape::Bent) bent.push_back(i);
    }
}

namespace {

// The notches the rounding cut along a simple ring's outer sides filled: a corner of its own
// turning back between two sides on the group's outline is dropped when no place lies in the
// triangle it leaves, so the ring stays simple, only gains water and covers no other piece.
// A pass gathers the corners that stand at the front of the ring as it goes: a zigzag of many
// teeth, each dropped, no longer moves the rest of the ring once for each.
void Fill_Outer_Notches(std::vector<Cut_Piece_Point>& ring, const Group_Outline& outline) {
    for (bool dropped = true; dropped && ring.size() > 3;) {
        dropped = false;
        const size_t n = ring.size();
        size_t kept = 0, k = 0;  // ring[0..kept) stand; ring[k..n) are yet to be tried
        for (; k < n && kept + (n - k) > 3; ++k) {
            const Cut_Piece_Point& u = kept > 0 ? ring[kept - 1] : ring[n - 1];
            const Cut_Piece_Point& v = ring[k];
            const Cut_Piece_Point& w = ring[k + 1 < n ? k + 1 : 0];
            // The ring's own places are among the outline's, so Lone also keeps them out of the notch.
            if (Turn(u, v, w) < 0 && outline.Outer(u, v) && outline.Outer(v, w) && outline.Lone(u, v, w)) {
                dropped = true;
                continue;
            }
            ring[kept++] = v;
        }
        for (; k < n; ++k) ring[kept++] = ring[k];
        ring.resize(kept);
    }
}

}  // namespace

// A piece the rounding only bent is written as its convex parts: every side it shares stays, so
// its neighbours meet it as before. Where it bends between sides on its polygon's outline, with no
// piece of the polygon beyond, the notch is filled first: an arc of places a position apart
// rounds to a zigzag that would take a part for each tooth, and the rounding moves the outline
// as far anyway.
void Piece_Index::Fill::Part_The_Bent(Mended_Parts& mended) {
    filled.assign(rounded.size(), 0);
    std::vector<size_t> by_group = bent;
    std::sort(by_group.begin(), by_group.end(), [&](size_t l, size_t r) { return run_of[l].first < run_of[r].first; });
    Group_Outline& outline = Outline_Scratch();
    std::vector<Place_Box> boxes;  // of a group's bent pieces
    for (size_t b = 0, e = 0; b < by_group.size(); b = e) {
        boxes.clear();
        for (e = b; e < by_group.size() && run_of[by_group[e]].first == run_of[by_group[b]].first; ++e)
            boxes.push_back(rounded[by_group[e]].Box);
        outline.Clear();
        for (size_t m : Members_Of(by_group[b]))
            if (Meets_Any(rounded[m].Box, boxes)) outline.Add(Places_Of(m));
        outline.Added();
        for (size_t k = b; k < e; ++k) {
            const size_t i = by_group[k];
            const std::span<const Cut_Piece_Point> pts = Places_Of(i);
            std::vector<Cut_Piece_Point> ring(pts.begin(), pts.end());
            Fill_Outer_Notches(ring, outline);
            filled[i] = ring.size() != pts.size();
            mended.Put(i, Simple_Ring_Convex_Parts(std::move(ring)));
        }
    }
}
void Piece_Index::Fill::Group_By_Polygon() {
    // Area, group and ring, and line as numbers that sort as they do. A part's pieces fall in
    // some tens of groups: only those are sorted, and the pieces counted into their runs in the
    // order they came.
    struct Group {
        uint64_t Area, Ring;
        uint64_t Line;
        auto operator<=>(const Group&) const = default;
    };
    std::vector<Group> groups;
    groups.reserve(rounded.size());
    for (const Rounded& r : rounded) {
        const auto [area, group_ring] = Sorting_Numbers(r.Key);
        groups.push_back({area, group_ring, Sorting_Bits(Work_Poly_Table(r.Record).Line_Id)});
    }
    const auto hash = [](const Group& g) { return g.Area ^ (g.Ring * 0xD6E8FEB86659FD93ull) ^ (g.Line << 17); };
    const std::vector<int64_t> ranks = Exchange_Sort_Few_Ranks(groups, hash, std::less<Group>());
    const size_t count = ranks.empty() ? 0 : static_cast<size_t>(*std::max_element(ranks.begin(), ranks.end())) + 1;
    const Counted_Runs runs = Count_Into_Runs(ranks, 0, count);
    by_group.assign(runs.Order.begin(), runs.Order.end());
    run_of.assign(by_group.size(), {0, 0});
    for (size_t g = 0; g < count; ++g)
        for (int32_t k = runs.Start[g]; k < runs.Start[g + 1]; ++k)
            run_of[by_group[static_cast<size_t>(k)]] = {static_cast<uint32_t>(runs.Start[g]), static_cast<uint32_t>(runs.Start[g + 1])};
}

std::vector<std::span<const Cut_Piece_Point>> Piece_Index::Fill::Standing(std::span<const size_t> members,
                                                                         const Mended_Parts& mended) const {
    std::vector<std::span<const Cut_Piece_Point>> pieces;
    pieces.reserve(members.size());
    for (size_t i : members) {
        if (const Mended_Parts::Parts* parts = mended.Find(i)) pieces.insert(pieces.end(), parts->begin(), parts->end());
        else pieces.push_back(Places_Of(i));
    }
    return pieces;
}

// The pieces of one polygon in one area rounded again together from their places before the
// rounding: each side is led through the places it passes near, so that none crosses another and
// sides the pieces share stay shared.
void Piece_Index::Fill::Fine_Of(std::span<const size_t> members) {
    fine_scratch.clear();
    for (const size_t m : members) fine_scratch.push_back(Fine_Places_Of(m));
}

std::vector<std::vector<Cut_Piece_Point>> Piece_Index::Fill::Rings_Of(size_t member,
                                                                      const std::vector<std::vector<Coast_Pos>>& rings) const {
    std::vector<std::vector<Cut_Piece_Point>> out;
    for (const std::vector<Coast_Pos>& ring : rings) {
        if (Coast_Twice_Area(ring) <= 0) continue;
        std::vector<Cut_Piece_Point>& pts = out.emplace_back();
        pts.reserve(ring.size());
        for (const Coast_Pos& q : ring) pts.push_back(Piece_Point(q, rounded[member].Key, grid));
    }
    return out;
}

Mended_Parts::Parts Piece_Index::Fill::Parts_Of(size_t member, const std::vector<std::vector<Coast_Pos>>& rings) const {
    Mended_Parts::Parts parts;
    for (std::vector<Cut_Piece_Point>& ring : Rings_Of(member, rings))
        for (std::vector<Cut_Piece_Point>& part : Simple_Ring_Convex_Parts(std::move(ring))) parts.push_back(std::move(part));
    return parts;
}

void Piece_Index::Fill::Round_Again(std::span<const size_t> members, Mended_Parts& mended, bool fine_made) {
    if (!fine_made) Fine_Of(members);
    const std::vector<std::span<const Coast_Fine>>& fine = fine_scratch;
    std::vector<char> led(members.size(), 0);
    for (size_t m = 0; m < members.size(); ++m) led[m] = Must_Lead(members[m]);
    const auto snapped = Coast_Snap_Parts(fine, &led, grid.Max);
    for (size_t m = 0; m < members.size(); ++m) {
        // A filled notch can lie over a piece beyond a side the rounding moved: the places stand.
        if (!led[m] && filled[members[m]]) {
            const std::span<const Cut_Piece_Point> pts = Places_Of(members[m]);
            mended.Put(members[m], Simple_Ring_Convex_Parts({pts.begin(), pts.end()}));
        }
        if (!led[m]) continue;
        mended.Put(members[m], Parts_Of(members[m], snapped[m]));
        spoilt[members[m]] = 0;
    }
    if constexpr (Checked_Build) Check_Rounded_Again(members, fine, mended);
}

// The pieces of a polygon's group that a spoilt piece needs rounded again, and no more: the spoilt
// ones, then across every side the snap leads through another place the pieces that share it or
// a stretch of it, for their copies of the side to bend alike. The rest keep their places rounded
// alone, as sound pieces of groups with none spoilt do. False, with nothing changed, where that
// leaves pieces lying over one another.
bool Piece_Index::Fill::Round_Again_Near_Spoilt(std::span<const size_t> members, Mended_Parts& mended) {
    Fine_Of(members);
    const std::vector<std::span<const Coast_Fine>>& fine = fine_scratch;
    struct Side {
        Coast_Fine From, To;
        uint32_t Member;
    };
    std::vector<Side> sides;
    sides.reserve(std::accumulate(fine.begin(), fine.end(), size_t{0}, [](size_t n, std::span<const Coast_Fine> ring) { return n + ring.size(); }));
    for (uint32_t m = 0; m < members.size(); ++m)
        for (size_t k = 0, n = fine[m].size(); k < n; ++k) sides.push_back({fine[m][k], fine[m][k + 1 < n ? k + 1 : 0], m});
    // The sides by the strip of columns their first place lies in, as many strips as sides: a
    // group looks up the sides along a few of its own, which a sort of them all costs more than.
    const size_t strips = std::bit_ceil(std::max<size_t>(sides.size(), 1));
    const double per_place = static_cast<double>(strips) / (grid.Max + 1.0);
    const auto strip = [&](double x) { return static_cast<size_t>(std::clamp(x * per_place, 0.0, strips - 1.0)); };
    std::vector<int64_t> strip_of;
    strip_of.reserve(sides.size());
    for (const Side& side : sides) strip_of.push_back(static_cast<int64_t>(strip(side.From.X)));
    const Counted_Runs by_strip = Count_Into_Runs(strip_of, 0, strips);
    // Each side whose first place lies from x0 to x1.
    const auto each_from = [&](double x0, double x1, auto&& visit) {
        for (size_t c = strip(x0), last = strip(x1); c <= last; ++c)
            for (int32_t k = by_strip.Start[c]; k < by_strip.Start[c + 1]; ++k) {
                const Side& side = sides[static_cast<size_t>(by_strip.Order[static_cast<size_t>(k)])];
                if (side.From.X >= x0 && side.From.X <= x1) visit(side);
            }
    };
    constexpr double on = precision::On_Edge_Places;
    // The piece whose side runs from `from` to `to`, if any; of two, the one whose side starts
    // further west.
    const auto across = [&](const Coast_Fine& from, const Coast_Fine& to) {
        const Side* found = nullptr;
        each_from(from.X - on, from.X + on, [&](const Side& side) {
            if (Same_Place(side.From, from) && Same_Place(side.To, to) && (!found || side.From.X < found->From.X)) found = &side;
        });
        return found ? std::optional<uint32_t>(found->Member) : std::nullopt;
    };
    std::vector<char> led(members.size(), 0);
    std::vector<uint32_t> queue;
    const auto lead = [&](uint32_t m) {
        if (!led[m]) led[m] = 1, queue.push_back(m);
    };
    // Every other piece with a side along a stretch of a-b, which meets it at places of the side
    // other than its ends.
    const auto lead_along = [&](const Coast_Fine& a, const Coast_Fine& b, uint32_t member) {
        const double dx = b.X - a.X, dy = b.Y - a.Y, len = std::hypot(dx, dy);
        const auto off = [&](const Coast_Fine& p) { return std::fabs((p.X - a.X) * dy - (p.Y - a.Y) * dx) / len; };
        const auto at = [&](const Coast_Fine& p) { return ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / len; };
        const double x0 = std::min(a.X, b.X) - on, x1 = std::max(a.X, b.X) + on;
        each_from(x0, x1, [&](const Side& s) {
            if (s.Member == member || s.To.X < x0 || s.To.X > x1 || off(s.From) > on || off(s.To) > on) return;
            const double lo = std::max(0.0, std::min(at(s.From), at(s.To))), hi = std::min(len, std::max(at(s.From), at(s.To)));
            if (hi - lo > on) lead(s.Member);
        });
    };
    for (uint32_t m = 0; m < members.size(); ++m)
        if (Must_Lead(members[m])) lead(m);
    std::vector<std::vector<std::vector<Coast_Pos>>> rings(members.size());
    {
        const Coast_Snapper snapper(fine, grid.Max);
        for (size_t q = 0; q < queue.size(); ++q) {
            const uint32_t m = queue[q];
            Coast_Snapper::Part part = snapper.Snap(m, true);
            for (size_t k : part.Led_Sides) {
                const Coast_Fine& a = fine[m][k];
                const Coast_Fine& b = fine[m][(k + 1) % fine[m].size()];
                if (const std::optional<uint32_t> other = across(b, a)) lead(*other);
                else lead_along(a, b, m);
            }
            rings[m] = std::move(part.Rings);
        }
    }
    // As a bent piece's, the notches the snap left along the outline are filled before the
    // parting: the sides every piece now has tell the outline.
    std::vector<std::vector<std::vector<Cut_Piece_Point>>> led_rings(members.size());
    std::vector<Place_Box> boxes;  // of the led rings
    for (size_t m = 0; m < members.size(); ++m) {
        if (!led[m]) continue;
        led_rings[m] = Rings_Of(members[m], rings[m]);
        for (const std::vector<Cut_Piece_Point>& r : led_rings[m]) boxes.push_back(Place_Box::Of(r));
    }
    Group_Outline& outline = Outline_Scratch();
    outline.Clear();
    for (size_t m = 0; m < members.size(); ++m) {
        if (led[m]) {
            for (const std::vector<Cut_Piece_Point>& r : led_rings[m]) outline.Add(r);
        } else if (!Meets_Any(rounded[members[m]].Box, boxes)) {
            continue;  // its parts lie within its places' box, which meets no led ring
        } else if (const Mended_Parts::Parts* kept = mended.Find(members[m])) {
            for (const std::vector<Cut_Piece_Point>& r : *kept) outline.Add(r);
        } else {
            outline.Add(Places_Of(members[m]));
        }
    }
    outline.Added();
    std::vector<Mended_Parts::Parts> parts(members.size());
    std::vector<std::span<const Cut_Piece_Point>> all;
    for (size_t m = 0; m < members.size(); ++m) {
        if (led[m]) {
            for (std::vector<Cut_Piece_Point>& ring : led_rings[m]) {
                Fill_Outer_Notches(ring, outline);
                for (std::vector<Cut_Piece_Point>& part : Simple_Ring_Convex_Parts(std::move(ring))) parts[m].push_back(std::move(part));
            }
            all.insert(all.end(), parts[m].begin(), parts[m].end());
        } else if (const Mended_Parts::Parts* kept = mended.Find(members[m])) {
            all.insert(all.end(), kept->begin(), kept->end());
        } else {
            all.push_back(Places_Of(members[m]));
        }
    }
    if (Any_Laid_Over(all)) return false;
    for (size_t m = 0; m < members.size(); ++m) {
        if (!led[m]) continue;
        mended.Put(members[m], std::move(parts[m]));
        spoilt[members[m]] = 0;
    }
    if constexpr (Checked_Build) Check_Rounded_Again(members, fine, mended);
    return true;
}

// What the pieces of one polygon rounded again together promise: no two lie over one another, and
// together they hold the water they held before within what the rounding moves their outline:
// half a position's diagonal along every side that neither two of them share nor lies on the
// area's edge, where it is led through places within that reach.
void Piece_Index::Fill::Check_Rounded_Again(std::span<const size_t> members,
                                            const std::vector<std::span<const Coast_Fine>>& fine,
                                            const Mended_Parts& mended) const {
    const std::vector<std::span<const Cut_Piece_Point>> parts = Standing(members, mended);
    std::string fault = Any_Laid_Over(parts) ? "two pieces laid over one another" : "";
    struct Side {
        Coast_Fine From, To;
        bool Shared = false;
    };
    std::vector<Side> sides;
    double drawn = 0;
    for (const std::span<const Coast_Fine> ring : fine) {
        drawn += Coast_Twice_Area(ring) / 2;
        for (size_t k = 0; k < ring.size(); ++k) {
            Side s{ring[k], ring[(k + 1) % ring.size()]};
            if (s.To.X < s.From.X) std::swap(s.From, s.To);
            sides.push_back(s);
        }
    }
    std::sort(sides.begin(), sides.end(), [](const Side& l, const Side& r) { return l.From.X < r.From.X; });
    for (size_t a = 0; a < sides.size(); ++a)
        for (size_t b = a + 1; b < sides.size() && sides[b].From.X - sides[a].From.X <= precision::On_Edge_Places; ++b)
            if ((Same_Place(sides[a].From, sides[b].From) && Same_Place(sides[a].To, sides[b].To)) ||
                (Same_Place(sides[a].From, sides[b].To) && Same_Place(sides[a].To, sides[b].From)))
                sides[a].Shared = sides[b].Shared = true;
    // Places: the farthest the rounding moves a point, half a place's diagonal.
    const double reach = std::sqrt(0.5);
    double allowance = 0;
    for (const Side& s : sides) {
        const bool on_edge = (precision::On_Edge(s.From.X, grid.Max) && s.From.X == s.To.X) ||
                             (precision::On_Edge(s.From.Y, grid.Max) && s.From.Y == s.To.Y);
        if (!s.Shared && !on_edge) allowance += (std::hypot(s.To.X - s.From.X, s.To.Y - s.From.Y) + 2 * reach) * reach;
    }
    int64_t twice_written = 0;
    for (std::span<const Cut_Piece_Point> part : parts) twice_written += API_Piece_Twice_Area(part);
    const double written = static_cast<double>(twice_written) / 2;
    if (fault.empty() && std::fabs(written - drawn) > allowance)
        fault = "water " + std::to_string(written) + " written for " + std::to_string(drawn) + " drawn";
    if (fault.empty()) return;
    const Piece_Key& key = rounded[members.front()].Key;
    Invariant_Broken("pieces of line " + std::to_string(Work_Poly_Table(rounded[members.front()].Record).Line_Id) +
                     " rounded again in area (" + std::to_string(key.Lod8_Col) + "," + std::to_string(key.Lod8_Row) + "," +
                     std::to_string(key.Lod13_Col) + "," + std::to_string(key.Lod13_Row) + "): " + fault);
}

// What the rounding left of the pieces it spoilt that were not rounded again. A part it turned
// the wrong way is a sliver folded over a neighbour of the same polygon in the area: it is taken
// out of that one.
void Piece_Index::Fill::Mend_The_Rest(Mended_Parts& mended) {
    std::vector<std::pair<size_t, std::vector<Cut_Piece_Point>>> folds;
    for (size_t i = 0; i < rounded.size(); ++i) {
        if (!spoilt[i]) continue;
        const std::span<const Cut_Piece_Point> pts = Places_Of(i);
        Mended_Parts::Parts reversed;
        mended.Put(i, Clean_Rounded_Piece({pts.begin(), pts.end()}, &reversed));
        for (std::vector<Cut_Piece_Point>& fold : reversed) folds.emplace_back(i, std::move(fold));
    }
    for (const auto& [from, fold] : folds) {
        bool taken = false;
        for (size_t j : Members_Of(from)) {
            if (taken) break;
            if (j == from) continue;
            Mended_Parts::Parts* found = mended.Find(j);
            if (!found) {
                const std::span<const Cut_Piece_Point> pts = Places_Of(j);
                found = &mended.Put(j, Mended_Parts::Parts{{pts.begin(), pts.end()}});
            }
            Mended_Parts::Parts& parts = *found;
            for (size_t k = 0; k < parts.size() && !taken; ++k) {
                std::optional<Mended_Parts::Parts> left = Fold_Taken_Out(parts[k], fold);
                if (!left) continue;
                parts.erase(parts.begin() + static_cast<long>(k));
                parts.insert(parts.begin() + static_cast<long>(k), left->begin(), left->end());
                taken = true;
            }
        }
    }
}

// Each piece's parts into the index, in the order the pieces were cut.
void Piece_Index::Fill::Index_Parts(const Mended_Parts& mended, int16_t mode) {
    for (size_t i = 0; i < rounded.size(); ++i) {
        const Rounded& p = rounded[i];
        const Work_Poly_Rec& rec = Work_Poly_Table(p.Record);
        Indexed entry{rec.Attr, rec.Line_Id, point_count + 1, 0, 0};
        const auto add = [&](std::span<const Cut_Piece_Point> pts) {
            if (pts.size() + static_cast<size_t>(entry.Nb_Points) > INT16_MAX) return;
            if constexpr (Checked_Build) Check_Piece(pts, mode, p.Key, rec.Line_Id);
            ++count;
            ++entry.Parts;
            entry.Nb_Points = static_cast<int16_t>(entry.Nb_Points + static_cast<int16_t>(pts.size()));
            points.insert(points.end(), pts.begin(), pts.end());
            point_count += static_cast<int32_t>(pts.size());
        };
        const Mended_Parts::Parts* kept = mended.Find(i);
        if (!kept) {
            if (!p.Collapsed) add(Places_Of(i));
        } else {
            std::vector<int16_t> sizes;
            for (const std::vector<Cut_Piece_Point>& part : *kept) {
                const int16_t before = entry.Parts;
                add(part);
                if (entry.Parts != before) sizes.push_back(static_cast<int16_t>(part.size()));
            }
            if (sizes.size() > 1) part_sizes[entry.First_Point] = std::move(sizes);
        }
        // A piece that the rounding alone left no place takes none in the order unless rounding
        // it again gave it water.
        if (p.Collapsed && entry.Parts == 0) continue;
        keys.push_back(p.Key);
        indexed.push_back(std::move(entry));
    }
}

void Piece_Index::Add_Work_Tables() {
    Fill& f = *fill_;
    f.capacity += std::max(Work_Poly_Count, 0);
    f.point_capacity += std::max(Work_Point_Count, 0);
    f.grid = precision::Grid_Of_Mode(mode_);
    f.Round_Each_Alone(mode_);
    f.Group_By_Polygon();
    Mended_Parts mended(f.rounded.size());
    f.Part_The_Bent(mended);
    for (size_t b = 0; b < f.by_group.size(); b = f.run_of[f.by_group[b]].second) {
        const std::span<const size_t> members = f.Members_Of(f.by_group[b]);
        if (members.size() < 2) continue;
        const bool again = std::any_of(members.begin(), members.end(), [&](size_t i) { return f.spoilt[i] != 0; });
        if (!again) {
            // None spoilt, each piece is convex or in convex parts.
            if (Any_Laid_Over(f.Standing(members, mended))) f.Round_Again(members, mended);
        } else if (!f.Worth_Rounding_Near_Spoilt()) {
            f.Round_Again(members, mended);
        } else if (!f.Round_Again_Near_Spoilt(members, mended)) {
            ++f.near_failed;
            f.Round_Again(members, mended, true);
        }
    }
    f.Mend_The_Rest(mended);
    f.Index_Parts(mended, mode_);
    // Every point and attribute the pieces keep is in the index now.
    Work_Tables_Erase();
}

// The tables keep room for their capacity, but only the entries filled are made: the rest,
// never touched, costs no resident memory (most of a large project's capacity goes unused).
void Piece_Index::End() {
    Fill& f = *fill_;
    Cut_Piece_Count = f.count;
    Cut_Piece_Point_Count = f.point_count;
    // Parts of a mended piece can number more than the pieces cut.
    Cut_Piece_Capacity = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(f.capacity, f.count + 1), INT32_MAX));
    Cut_Piece_Point_Capacity =
        static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(f.point_capacity, f.point_count + 1), INT32_MAX));
    Cut_Piece_Points.Adopt(std::move(f.points));
    const std::vector<int32_t> order = Piece_Order(f.keys);
    // The entries put in their sorted places first, so that the table fills from the front as
    // they go.
    Exchange_Sort_Apply(order, [&](int32_t i) -> Fill::Indexed& { return f.indexed[static_cast<size_t>(i)]; });
    std::vector<Cut_Piece_Record> table;
    table.reserve(static_cast<size_t>(Cut_Piece_Capacity));
    for (size_t i = 0; i < order.size(); ++i) {
        Fill::Indexed& from = f.indexed.front();
        const Piece_Key& key = f.keys[static_cast<size_t>(order[i])];
        const auto several = from.Parts > 1 ? f.part_sizes.find(from.First_Point) : f.part_sizes.end();
        int32_t first = from.First_Point;
        for (int16_t k = 0; k < from.Parts; ++k) {
            Cut_Piece_Record& piece = table.emplace_back();
            piece.Nb_Points = several == f.part_sizes.end() ? from.Nb_Points : several->second[static_cast<size_t>(k)];
            piece.First_Point = first;
            piece.Last_Point = first + piece.Nb_Points - 1;
            first += piece.Nb_Points;
            piece.Lod8_Col = key.Lod8_Col;
            piece.Lod8_Row = key.Lod8_Row;
            piece.Lod13_Col = key.Lod13_Col;
            piece.Lod13_Row = key.Lod13_Row;
            piece.Line_Id = from.Line_Id;
            piece.Attr = k + 1 == from.Parts ? std::move(from.Attr) : from.Attr;
            piece.Ring_Number = key.Ring_Number;
            piece.Group_Id = key.Group_Id;
        }
        f.indexed.pop_front();
        if (i % 65536 == 65535) plat::Release_Free_Memory();
    }
    Cut_Piece_Table.Adopt(std::move(table));
    fill_ = std::make_unique<Fill>();
}
