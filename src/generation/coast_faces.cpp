// Area water from chords. Where the chords' ends follow one another round the border as water
// and land alternate, a walk round the border closes them directly; anything else (loops,
// chords meeting at one place, lines that disagree) goes through an overlay of the faces. Both
// end in one snap to the area's places.
#include "generation/coast_faces.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <boost/geometry.hpp>

#include "core/grid.h"
#include "generation/coast_snap.h"
#include "generation/face_locator.h"
#include "generation/invariants.h"
#include "generation/plane_sides.h"
#include "generation/precision.h"

namespace bg = boost::geometry;

namespace {

using B_Point = bg::model::d2::point_xy<double>;
using B_Poly = bg::model::polygon<B_Point>;
using B_Multi = bg::model::multi_polygon<B_Poly>;

constexpr int32_t Max = Lod13_Local_Max;
constexpr int64_t Round = 4 * int64_t{Max};
const std::array<Coast_Pos, 4> Corners = {Coast_Pos{0, 0}, {Max, 0}, {Max, Max}, {0, Max}};

// Where a place on the border lies, clockwise on the map from the north-west corner.
double Border_At(const Coast_Fine& p) {
    if (p.Y == 0) return p.X;
    if (p.X == Max) return Max + p.Y;
    if (p.Y == Max) return 2 * Max + (Max - p.X);
    return 3 * Max + (Max - p.Y);
}

// The corners passed going clockwise from place a to another place b.
void Corners_Between(double a, double b, std::vector<Coast_Fine>& out) {
    const auto from_a = [&](double at) { return std::fmod(at - a + 2 * Round, double(Round)); };
    const double span = from_a(b);
    std::vector<std::pair<double, size_t>> passed;
    for (size_t c = 0; c < 4; ++c) {
        const double d = from_a(Border_At({double(Corners[c].X), double(Corners[c].Y)}));
        if (d > 0 && d < span) passed.push_back({d, c});
    }
    std::sort(passed.begin(), passed.end());
    for (const auto& [d, c] : passed) out.push_back({double(Corners[c].X), double(Corners[c].Y)});
}

// A ring of places, snapped or not, as a polygon without repeats.
template <class P>
B_Poly To_Poly(const std::vector<P>& ring) {
    B_Poly poly;
    for (const P& p : ring) poly.outer().push_back(B_Point(p.X, p.Y));
    bg::unique(poly);
    bg::correct(poly);
    return poly;
}

B_Poly Square() { return To_Poly(std::vector<Coast_Pos>(Corners.begin(), Corners.end())); }

// The chords closed by walking clockwise along the border from each exit to the next entry;
// false when the ends do not alternate so, or a ring comes out turned against the walk. The
// places are those before the snap: there a single line's ends always alternate, however close
// together the rounding would bring them.
bool Walk(const std::vector<const Coast_Chord*>& chords, std::vector<std::vector<Coast_Fine>>& rings) {
    struct End {
        double At;
        bool Entry;
        size_t Chord;
    };
    std::vector<End> ends;
    for (size_t i = 0; i < chords.size(); ++i) {
        const Coast_Chord& c = *chords[i];
        if (c.Loop || c.Fine.front() == c.Fine.back()) return false;
        ends.push_back({Border_At(c.Fine.front()), true, i});
        ends.push_back({Border_At(c.Fine.back()), false, i});
    }
    std::sort(ends.begin(), ends.end(), [](const End& a, const End& b) { return a.At < b.At; });
    for (size_t k = 0; k < ends.size(); ++k) {
        const End& next = ends[(k + 1) % ends.size()];
        if (next.At == ends[k].At || ends[k].Entry == next.Entry) return false;
    }
    std::vector<size_t> entry_after(chords.size());  // the chord whose entry follows each exit
    for (size_t k = 0; k < ends.size(); ++k)
        if (!ends[k].Entry) entry_after[ends[k].Chord] = ends[(k + 1) % ends.size()].Chord;
    std::vector<bool> used(chords.size(), false);
    for (size_t s0 = 0; s0 < chords.size(); ++s0) {
        if (used[s0]) continue;
        std::vector<Coast_Fine> ring;
        for (size_t s = s0; !used[s]; s = entry_after[s]) {
            used[s] = true;
            const std::vector<Coast_Fine>& pts = chords[s]->Fine;
            ring.insert(ring.end(), pts.begin(), pts.end());
            Corners_Between(Border_At(pts.back()), Border_At(chords[entry_after[s]]->Fine.front()), ring);
        }
        // A ring turned against the walk has chords crossing (a loose end moved onto the
        // border can cross another chord): only the faces can say where the water lies.
        if (ring.size() < 3 || Coast_Twice_Area(ring) <= 0) return false;
        rings.push_back(std::move(ring));
    }
    return true;
}

// A polygon that holds some of the area, not a sliver of no width.
bool Covers(const B_Poly& p) { return p.outer().size() >= 4 && bg::area(p) > precision::Empty_Area_Places; }

// The side of one chord that its water lies on, within the area: `Shape`, or all of the area
// but `Shape` where the chord rings an island. Empty where the chord holds no area.
struct Chord_Side {
    B_Multi Shape;
    bool Water_Inside = true;
};

Chord_Side Water_Side(const Coast_Chord& c) {
    Chord_Side out;
    std::vector<Coast_Fine> ring = c.Fine;
    if (!c.Loop && c.Fine.front() != c.Fine.back()) {
        Corners_Between(Border_At(c.Fine.back()), Border_At(c.Fine.front()), ring);
        const B_Poly side = To_Poly(ring);
        if (Covers(side)) out.Shape.push_back(side);
        return out;
    }
    if (!c.Loop) {
        // A ring that touches the border at one place: the overlay loses a hole that touches its
        // polygon's outline, so the place is held a hair inside.
        ring.pop_back();
        Coast_Fine& p = ring.front();
        constexpr double inset = precision::Touch_Inset_Places;
        p.X = std::clamp(p.X, inset, Max - inset);
        p.Y = std::clamp(p.Y, inset, Max - inset);
    }
    const B_Poly loop = To_Poly(ring);
    if (!Covers(loop)) return out;
    out.Shape.push_back(loop);
    out.Water_Inside = Coast_Twice_Area(ring) > 0;  // a lake; otherwise an island, the water round it
    return out;
}

using B_Box = bg::model::box<B_Point>;

// A face of the overlay and the chords' sides it lies in. Each cut by a chord's side puts the
// face within or beyond it, exactly; the votes take a chord's side from there, as a probe a
// hundredth of a place off a side can land beyond a face thinner than that.
struct Face {
    B_Poly Poly;
    std::vector<uint32_t> Within;  // the chords whose side's shape holds it, ascending
    std::vector<uint32_t> Unknown;  // the chords whose cut left it whole, ascending
};

bool Holds(const std::vector<uint32_t>& chords, uint32_t chord) { return std::binary_search(chords.begin(), chords.end(), chord); }

constexpr uint8_t Wet_Parted = 1, Dry_Parted = 2;

// A side's probes, a point either side of its middle that tells which face lies along it: one
// towards the water, one away from it. Whether each passes over another side before its end:
// a face thinner than a probe's reach lies between, and the face the probe lands in, beyond that
// side, is not one this side borders. Asked of the chords rather than of the faces, whose corners
// the overlay can move a hair.
struct Side_Probes {
    B_Point Wet, Dry;
    double Length = 0;  // a side of no length has no probes
    uint8_t Parted = 0;
};

// The probes of every side of every chord, by chord and side.
std::vector<std::vector<Side_Probes>> Probes_Of(const std::vector<const Coast_Chord*>& chords) {
    struct Side {
        Coast_Fine A, B;
    };
    std::vector<Side> sides;
    for (const Coast_Chord* c : chords) {
        const size_t n = c->Fine.size();
        for (size_t i = 0; i < (c->Loop ? n : n - 1); ++i) sides.push_back({c->Fine[i], c->Fine[(i + 1) % n]});
    }
    // The cells of a grid each side passes, hashed to slots, with cells about as wide as the
    // sides are long: a probe, far shorter, then meets the few sides near its own cell or two.
    double total = 0;
    for (const Side& s : sides) total += std::fabs(s.B.X - s.A.X) + std::fabs(s.B.Y - s.A.Y);
    const double per_cell =
        1 / std::max(total / double(std::max<size_t>(sides.size(), 1)), 4 * precision::Side_Probe_Places);
    const auto cell = [&](double v) { return static_cast<int64_t>(std::floor(v * per_cell)); };
    const size_t slots = std::bit_ceil(2 * sides.size() + 1);
    const auto slot = [&](int64_t col, int64_t row) {
        return static_cast<uint32_t>((static_cast<uint64_t>(col) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(row) * 0xC2B2AE3D27D4EB4Full) &
                                     (slots - 1));
    };
    std::vector<std::pair<uint32_t, int32_t>> marks;  // (slot, side)
    marks.reserve(2 * sides.size());
    for (size_t k = 0; k < sides.size(); ++k) {
        const Coast_Fine& a = sides[k].A.X <= sides[k].B.X ? sides[k].A : sides[k].B;
        const Coast_Fine& b = sides[k].A.X <= sides[k].B.X ? sides[k].B : sides[k].A;
        // Column by column, the rows the side spans within it, a hair widened for the rounding.
        const int64_t c0 = cell(a.X), c1 = cell(b.X);
        for (int64_t col = c0; col <= c1; ++col) {
            double y0 = std::min(a.Y, b.Y), y1 = std::max(a.Y, b.Y);
            if (c0 != c1) {
                const auto y_at = [&](double x) { return a.Y + (std::clamp(x, a.X, b.X) - a.X) * (b.Y - a.Y) / (b.X - a.X); };
                const double ya = y_at(double(col) / per_cell), yb = y_at(double(col + 1) / per_cell);
                y0 = std::min(ya, yb), y1 = std::max(ya, yb);
            }
            for (int64_t row = cell(y0 - precision::On_Edge_Places); row <= cell(y1 + precision::On_Edge_Places); ++row)
                marks.emplace_back(slot(col, row), static_cast<int32_t>(k));
        }
    }
    std::vector<int32_t> first(slots + 1, 0), entry(marks.size());
    for (const auto& [at, k] : marks) ++first[at + 1];
    for (size_t b = 1; b < first.size(); ++b) first[b] += first[b - 1];
    {
        std::vector<int32_t> fill(first.begin(), first.end() - 1);
        for (const auto& [at, k] : marks) entry[static_cast<size_t>(fill[at]++)] = k;
    }
    // A crossing this near a side's middle, as a share of its two probes, is the side itself.
    const double near = precision::On_Edge_Places / (2 * precision::Side_Probe_Places);
    std::vector<std::vector<Side_Probes>> probes(chords.size());
    size_t k = 0;
    for (size_t ci = 0; ci < chords.size(); ++ci) {
        const Coast_Chord& c = *chords[ci];
        const size_t n = c.Fine.size();
        probes[ci].resize(c.Loop ? n : n - 1);
        for (Side_Probes& probe : probes[ci]) {
            const size_t own = k;
            const Side& s = sides[k++];
            const double sx = s.B.X - s.A.X, sy = s.B.Y - s.A.Y, len = std::hypot(sx, sy);
            if (len == 0) continue;
            const double mx = (s.A.X + s.B.X) / 2.0, my = (s.A.Y + s.B.Y) / 2.0;
            const double nx = -sy / len * precision::Side_Probe_Places;  // towards the water
            const double ny = sx / len * precision::Side_Probe_Places;
            probe = {B_Point(mx + nx, my + ny), B_Point(mx - nx, my - ny), len, 0};
            // The two probes as one segment from the dry end to the wet one: a side crossing it,
            // other than at the middle, parts one probe or the other.
            const double ox = probe.Dry.x(), oy = probe.Dry.y(), dx = 2 * nx, dy = 2 * ny;
            for (int64_t row = cell(std::min(oy, oy + dy)); row <= cell(std::max(oy, oy + dy)); ++row)
                for (int64_t col = cell(std::min(ox, ox + dx)); col <= cell(std::max(ox, ox + dx)); ++col) {
                    const size_t at = slot(col, row);
                    for (int32_t e = first[at]; e < first[at + 1]; ++e) {
                        if (static_cast<size_t>(entry[static_cast<size_t>(e)]) == own) continue;
                        const Side& o = sides[static_cast<size_t>(entry[static_cast<size_t>(e)])];
                        const double ax = o.A.X - ox, ay = o.A.Y - oy, bx = o.B.X - ox, by = o.B.Y - oy;
                        const double turn_a = dx * ay - dy * ax, turn_b = dx * by - dy * bx;
                        // Both ends on one side of the probes' line, or the side along it: no crossing.
                        if ((turn_a > 0 && turn_b > 0) || (turn_a < 0 && turn_b < 0) || (turn_a == 0 && turn_b == 0)) continue;
                        const double ex = bx - ax, ey = by - ay, d = dx * ey - dy * ex;
                        if (d == 0) continue;
                        const double t = (ax * ey - ay * ex) / d, u = (ax * dy - ay * dx) / d;
                        if (u < 0 || u > 1 || t < 0 || t > 1) continue;
                        if (t > 0.5 + near) probe.Parted |= Wet_Parted;
                        else if (t < 0.5 - near) probe.Parted |= Dry_Parted;
                    }
                }
        }
    }
    return probes;
}

// The line of the most weight, the first of equals; `line` as it was when none has any.
void Heaviest_Line(const std::map<int32_t, double>& weight, int32_t& line) {
    double best = -1;
    for (const auto& [l, w] : weight)
        if (w > best) best = w, line = l;
}

// Whether the closed sides a-b and c-d come nearer than `reach`.
bool Sides_Within(const Coast_Fine& a, const Coast_Fine& b, const Coast_Fine& c, const Coast_Fine& d, double reach) {
    const double r2 = reach * reach;
    return Sides_Meet(a, b, c, d) || Side_Distance_Squared(a, c, d) < r2 || Side_Distance_Squared(b, c, d) < r2 ||
           Side_Distance_Squared(c, a, b) < r2 || Side_Distance_Squared(d, a, b) < r2;
}

// Whether p lies inside the ring (p far from its sides).
bool Inside(const Coast_Fine& p, const std::vector<Coast_Fine>& ring) {
    bool in = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Coast_Fine &a = ring[i], &b = ring[j];
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < a.X + (p.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y)) in = !in;
    }
    return in;
}

// Whether the loop comes nearer than the clearance to a side of another chord.
bool Loop_Near(const Coast_Chord& loop, const std::vector<const Coast_Chord*>& chords) {
    constexpr double clear = precision::Loop_Clearance_Places;
    double x0 = Max, y0 = Max, x1 = 0, y1 = 0;
    for (const Coast_Fine& p : loop.Fine) x0 = std::min(x0, p.X), y0 = std::min(y0, p.Y), x1 = std::max(x1, p.X), y1 = std::max(y1, p.Y);
    const size_t n = loop.Fine.size();
    for (const Coast_Chord* c : chords) {
        if (c == &loop) continue;
        const size_t m = c->Fine.size();
        for (size_t i = 0; i < (c->Loop ? m : m - 1); ++i) {
            const Coast_Fine &a = c->Fine[i], &b = c->Fine[(i + 1) % m];
            if (std::max(a.X, b.X) < x0 - clear || std::min(a.X, b.X) > x1 + clear || std::max(a.Y, b.Y) < y0 - clear ||
                std::min(a.Y, b.Y) > y1 + clear)
                continue;
            for (size_t k = 0; k < n; ++k)
                if (Sides_Within(a, b, loop.Fine[k], loop.Fine[(k + 1) % n], clear)) return true;
        }
    }
    return false;
}

// The water of an area whose open chords the walk closes and whose loops each lie clear of every
// other line and of the border, an island in the walk's water, a lake in its land: the walk's
// rings with the islands as holes, and the lakes. The overlay's faces give the same at many times
// the cost (a shore's chords cut every face in turn). The line is the one the overlay's votes
// would weigh most: the length of its sides whose water probe no other side parts. False, with
// nothing given, anywhere else.
bool Walk_With_Loops(const std::vector<const Coast_Chord*>& chords, B_Multi& water, int32_t& line) {
    std::vector<const Coast_Chord*> open, loops;
    for (const Coast_Chord* c : chords) {
        if (c->Loop) loops.push_back(c);
        else if (c->Fine.front() == c->Fine.back()) return false;
        else open.push_back(c);
    }
    if (loops.empty()) return false;
    std::vector<std::vector<Coast_Fine>> rings, land;
    if (!open.empty()) {
        // The land's rings are the walk's of the chords turned round; a face the overlay would
        // lose as too thin, water or land, is left to it.
        std::vector<Coast_Chord> turned;
        for (const Coast_Chord* c : open) {
            turned.push_back(*c);
            std::reverse(turned.back().Fine.begin(), turned.back().Fine.end());
        }
        std::vector<const Coast_Chord*> turned_at;
        for (const Coast_Chord& c : turned) turned_at.push_back(&c);
        if (!Walk(open, rings) || !Walk(turned_at, land)) return false;
        for (const auto* faces : {&rings, &land})
            for (const std::vector<Coast_Fine>& r : *faces)
                if (Coast_Twice_Area(r) <= 2 * precision::Lost_Face_Places) return false;
    }
    constexpr double clear = precision::Loop_Clearance_Places;
    std::vector<bool> lake;  // a loop turned positively holds water, as its side in the overlay
    for (const Coast_Chord* l : loops) {
        const double twice = Coast_Twice_Area(l->Fine);
        if (std::fabs(twice) <= 2 * precision::Lost_Face_Places) return false;
        for (const Coast_Fine& p : l->Fine)
            if (p.X < clear || p.X > Max - clear || p.Y < clear || p.Y > Max - clear) return false;
        if (Loop_Near(*l, chords)) return false;
        lake.push_back(twice > 0);
    }
    // Without open chords the area is water round islands, or land round lakes.
    if (open.empty()) {
        if (std::find(lake.begin(), lake.end(), !lake.front()) != lake.end()) return false;
        if (!lake.front()) {
            std::vector<Coast_Fine>& all = rings.emplace_back();
            for (const Coast_Pos& c : Corners) all.push_back({double(c.X), double(c.Y)});
        }
    }
    std::vector<std::vector<const Coast_Chord*>> holes(rings.size());
    for (size_t i = 0; i < loops.size(); ++i) {
        const Coast_Fine& at = loops[i]->Fine.front();
        for (size_t j = 0; j < loops.size(); ++j)
            if (j != i && Inside(at, loops[j]->Fine)) return false;
        size_t in = rings.size();
        for (size_t r = 0; r < rings.size() && in == rings.size(); ++r)
            if (Inside(at, rings[r])) in = r;
        if (lake[i] != (in == rings.size())) return false;
        if (!lake[i]) holes[in].push_back(loops[i]);
    }
    for (size_t r = 0; r < rings.size(); ++r) {
        B_Poly p;
        for (const Coast_Fine& q : rings[r]) p.outer().push_back(B_Point(q.X, q.Y));
        for (const Coast_Chord* h : holes[r]) {
            p.inners().emplace_back();
            for (const Coast_Fine& q : h->Fine) p.inners().back().push_back(B_Point(q.X, q.Y));
        }
        bg::unique(p);
        bg::correct(p);
        water.push_back(std::move(p));
    }
    for (size_t i = 0; i < loops.size(); ++i)
        if (lake[i]) water.push_back(To_Poly(loops[i]->Fine));
    bool one_line = true;
    for (const Coast_Chord* c : chords) one_line = one_line && c->Line == chords.front()->Line;
    if (one_line) {
        line = chords.front()->Line;
        return true;
    }
    const std::vector<std::vector<Side_Probes>> probes = Probes_Of(chords);
    std::map<int32_t, double> weight;
    for (size_t ci = 0; ci < chords.size(); ++ci)
        for (const Side_Probes& probe : probes[ci])
            if (probe.Length > 0 && !(probe.Parted & Wet_Parted) && probe.Wet.x() >= 0 && probe.Wet.x() <= Max &&
                probe.Wet.y() >= 0 && probe.Wet.y() <= Max)
                weight[chords[ci]->Line] += probe.Length;
    Heaviest_Line(weight, line);
    return true;
}

// The faces that the chords cut the area into, each taking the side of the lines along its
// border, weighed by the length of their runs along it. A face a side's shape does not reach
// lies wholly on one side of it; most islands of an area reach few of its faces.
B_Multi Overlay(const std::vector<const Coast_Chord*>& chords, int32_t& line) {
    std::vector<Face> faces{{Square(), {}, {}}};
    std::vector<char> water_inside(chords.size()), known(chords.size());
    for (uint32_t i = 0; i < chords.size(); ++i) {
        const Chord_Side side = Water_Side(*chords[i]);
        water_inside[i] = side.Water_Inside;
        known[i] = !side.Shape.empty();
        if (side.Shape.empty()) continue;
        B_Box reach;
        bg::envelope(side.Shape, reach);
        std::vector<Face> next;
        for (Face& f : faces) {
            B_Box box;
            bg::envelope(f.Poly, box);
            if (!bg::intersects(box, reach)) {
                next.push_back(std::move(f));
                continue;
            }
            B_Multi within, beyond;
            bg::intersection(f.Poly, side.Shape, within);
            bg::difference(f.Poly, side.Shape, beyond);
            // A side a hair wide can make the overlay lose both parts of the face: a face whose
            // parts fall short of it by more than the rounding could move stays whole, and the
            // votes below still weigh the line.
            if (std::fabs(bg::area(within) + bg::area(beyond) - bg::area(f.Poly)) > precision::Lost_Face_Places) {
                f.Unknown.push_back(i);
                next.push_back(std::move(f));
                continue;
            }
            // The water's part first, as the faces have always been taken.
            const auto add = [&](const B_Multi& parts, bool inside) {
                for (const B_Poly& p : parts) {
                    if (!Covers(p)) continue;
                    next.push_back({p, f.Within, f.Unknown});
                    if (inside) next.back().Within.push_back(i);
                }
            };
            add(side.Water_Inside ? within : beyond, side.Water_Inside);
            add(side.Water_Inside ? beyond : within, !side.Water_Inside);
        }
        faces = std::move(next);
    }
    struct Chord_Box {
        const Coast_Chord* Chord;
        B_Box Box;
    };
    std::vector<Chord_Box> boxes;
    for (const Coast_Chord* c : chords) {
        B_Box b;
        bg::assign_inverse(b);
        for (const Coast_Fine& p : c->Fine) bg::expand(b, B_Point(p.X, p.Y));
        // As far as the points the votes test beside each side.
        constexpr double probe = precision::Side_Probe_Places;
        boxes.push_back({c, B_Box(B_Point(b.min_corner().x() - probe, b.min_corner().y() - probe),
                                  B_Point(b.max_corner().x() + probe, b.max_corner().y() + probe))});
    }
    const std::vector<std::vector<Side_Probes>> probes = Probes_Of(chords);
    B_Multi water;
    std::map<int32_t, double> weight;
    for (const Face& fc : faces) {
        const B_Poly& f = fc.Poly;
        B_Box box;
        bg::envelope(f, box);
        double vote = 0;
        std::map<int32_t, double> for_water;
        const Face_Locator<B_Poly> face(f);
        for (uint32_t ci = 0; ci < boxes.size(); ++ci) {
            const auto& [c, chord_box] = boxes[ci];
            if (!bg::intersects(box, chord_box)) continue;
            // Which side of the chord the face lies on, when its cut said so.
            std::optional<bool> wet_side;
            if (known[ci] && !Holds(fc.Unknown, ci)) wet_side = Holds(fc.Within, ci) == bool(water_inside[ci]);
            for (const Side_Probes& probe : probes[ci]) {
                if (probe.Length == 0) continue;
                const bool at_wet = bg::covered_by(probe.Wet, box) && face.Within(probe.Wet);
                if (!at_wet && !(bg::covered_by(probe.Dry, box) && face.Within(probe.Dry))) continue;
                if (probe.Parted & (at_wet ? Wet_Parted : Dry_Parted)) continue;
                if (wet_side.value_or(at_wet)) {
                    vote += probe.Length;
                    for_water[c->Line] += probe.Length;
                } else {
                    vote -= probe.Length;
                }
            }
        }
        if (vote <= 0) continue;
        for (const auto& [l, w] : for_water) weight[l] += w;
        B_Multi merged;
        bg::union_(water, f, merged);
        water = std::move(merged);
    }
    Heaviest_Line(weight, line);
    return water;
}

// Where a north-south cut parts a hole spanning lo..hi: strictly inside it, so that the hole
// opens onto the cut. A whole place, or a half one for a hole under two places wide, is kept
// where one lies inside, for the rounding to follow; else the middle.
double Cut_Through(double lo, double hi) {
    const double mid = (lo + hi) / 2;
    for (const double at : {std::floor(mid) + (hi - lo >= 2 ? 0 : 0.5), std::round(mid), mid})
        if (at > lo && at < hi) return at;
    return mid;
}

// Where a north-south cut parts a hole the rounding closed again after a cut at its middle:
// through the corner where the hole is widest north to south, so that the mouths the cut opens
// are as wide as the hole gets and stay open once rounded. A whole place beside that corner,
// where one lies inside the hole, for the rounding to follow. A side running north-south at
// the hole's east or west end counts too: a cut along it opens the hole there, where a wedge
// narrower than a place everywhere else is widest.
template <class Ring>
double Cut_At_Widest(const Ring& hole, double lo, double hi) {
    double best = (lo + hi) / 2, widest = -1;
    for (const B_Point& at : hole) {
        const double x = at.x();
        if (x < lo || x > hi) continue;
        double top = Max, bottom = 0;
        for (size_t i = 0; i + 1 < hole.size(); ++i) {
            const B_Point& a = hole[i];
            const B_Point& b = hole[i + 1];
            if ((a.x() < x && b.x() < x) || (a.x() > x && b.x() > x)) continue;
            const double y = a.x() == b.x() ? a.y() : a.y() + (x - a.x()) * (b.y() - a.y()) / (b.x() - a.x());
            top = std::min(top, a.x() == b.x() ? std::min(a.y(), b.y()) : y);
            bottom = std::max(bottom, a.x() == b.x() ? std::max(a.y(), b.y()) : y);
        }
        if (bottom - top > widest) widest = bottom - top, best = x;
    }
    const double whole = std::round(best);
    return whole > lo && whole < hi ? whole : best;
}

size_t Holes(const B_Multi& m) {
    size_t n = 0;
    for (const B_Poly& p : m) n += p.inners().size();
    return n;
}

// Holes cannot be written: a polygon with one is parted by a north-south line through it. Each
// cut leaves at least one hole fewer, and a hole a cut fails to part (narrower than the overlay
// can tell apart) is filled: the loop ends within the polygons plus twice the holes.
void Without_Holes(B_Multi water, std::vector<B_Poly>& out, bool at_widest = false) {
    while (!water.empty()) {
        B_Poly p = std::move(water.back());
        water.pop_back();
        if (p.inners().empty()) {
            out.push_back(std::move(p));
            continue;
        }
        const auto& hole = p.inners().front();
        double lo = Max, hi = 0;
        for (const B_Point& q : hole) lo = std::min(lo, q.x()), hi = std::max(hi, q.x());
        const double cut = at_widest ? Cut_At_Widest(hole, lo, hi) : Cut_Through(lo, hi);
        // The overlay can put the corners it makes on the cut a hair either side of it; at a
        // half place, where the rounding parts two columns, the cut's side would then round to
        // a slant across a column rather than to one column. Its own corners stay where they are.
        std::vector<B_Point> own;  // those a hair from the cut
        bg::for_each_point(p, [&](const B_Point& q) {
            if (std::fabs(q.x() - cut) <= precision::Overlay_Drift_Places) own.push_back(q);
        });
        const auto onto_cut = [&](B_Point& q) {
            if (std::fabs(q.x() - cut) <= precision::Overlay_Drift_Places &&
                std::none_of(own.begin(), own.end(), [&](const B_Point& o) { return o.x() == q.x() && o.y() == q.y(); }))
                q.x(cut);
        };
        B_Multi parts;
        for (const auto& [x0, x1] : {std::pair{0.0, cut}, std::pair{cut, double(Max)}}) {
            B_Poly half;
            for (const B_Point& q : {B_Point(x0, 0), B_Point(x1, 0), B_Point(x1, Max), B_Point(x0, Max)})
                half.outer().push_back(q);
            bg::correct(half);
            B_Multi part;
            bg::intersection(p, half, part);
            bg::for_each_point(part, onto_cut);
            for (B_Poly& q : part)
                if (bg::area(q) > precision::Empty_Area_Places) parts.push_back(std::move(q));
        }
        if (Holes(parts) >= p.inners().size()) {
            p.inners().erase(p.inners().begin());
            water.push_back(std::move(p));
            continue;
        }
        for (B_Poly& q : parts) water.push_back(std::move(q));
    }
}

// A polygon of Boost.Geometry as a ring of places turned positively.
std::vector<Coast_Fine> Fine_Ring(const B_Poly& p) {
    std::vector<Coast_Fine> ring;
    for (const B_Point& q : p.outer()) ring.push_back({q.x(), q.y()});
    if (ring.size() > 1 && ring.front().X == ring.back().X && ring.front().Y == ring.back().Y) ring.pop_back();
    if (Coast_Twice_Area(ring) < 0) std::reverse(ring.begin(), ring.end());
    return ring;
}

std::string Area_Label(int64_t col, int64_t row) { return "coast water of area " + Coast_Area_Name(col, row) + ": "; }

// The water on the 0..255 grid: simple rings turned positively, no two overlapping. A hole of half
// a square place at once, and any left after the last pass, is dropped, its land written as water.
std::vector<std::vector<Coast_Pos>> Snapped_Water(std::vector<std::vector<Coast_Fine>> parts, int64_t col,
                                                  int64_t row) {
    const auto holed = [](const std::vector<std::vector<Coast_Pos>>& part) {
        return std::any_of(part.begin(), part.end(),
                           [](const auto& r) { return Coast_Twice_Area(r) < -precision::Filled_Hole_Twice_Places; });
    };
    for (int pass = 1;; ++pass) {
        const auto snapped = Coast_Snap_Parts(parts);
        if (Checked_Build)
            for (const auto& part : snapped)
                if (const std::string fault = Coast_Snap_Fault(part); !fault.empty())
                    Invariant_Broken(Area_Label(col, row) + "the snap made " + fault);
        const bool holes_left = std::any_of(snapped.begin(), snapped.end(), holed);
        if (pass == precision::Snap_Passes || !holes_left) {
            if (Checked_Build && holes_left)
                Invariant_Broken(Area_Label(col, row) + "a hole left after " + std::to_string(pass) +
                                 " rounds of the snap, its land filled as water");
            std::vector<std::vector<Coast_Pos>> rings;
            for (const auto& part : snapped)
                for (const std::vector<Coast_Pos>& r : part)
                    if (Coast_Twice_Area(r) > 0) rings.push_back(r);
            return rings;
        }
        std::vector<std::vector<Coast_Fine>> next;
        for (const auto& part : snapped) {
            if (!holed(part)) {
                for (const std::vector<Coast_Pos>& r : part)
                    if (Coast_Twice_Area(r) > 0) next.push_back(Fine_Ring(To_Poly(r)));
                continue;
            }
            B_Multi water;
            for (const std::vector<Coast_Pos>& r : part) {
                if (Coast_Twice_Area(r) < 0) continue;
                B_Multi merged;
                bg::union_(water, To_Poly(r), merged);
                water = std::move(merged);
            }
            for (const std::vector<Coast_Pos>& r : part) {
                if (Coast_Twice_Area(r) > 0) continue;
                B_Multi cut;
                bg::difference(water, To_Poly(r), cut);
                water = std::move(cut);
            }
            std::vector<B_Poly> cut_parts;
            Without_Holes(std::move(water), cut_parts, pass > 1);
            for (const B_Poly& p : cut_parts) next.push_back(Fine_Ring(p));
        }
        parts = std::move(next);
    }
}

// What the walk with loops promises: the overlay's water, within what it loses to a face a hair
// wide, and the overlay's line.
void Check_Walked_Loops(const std::vector<const Coast_Chord*>& area, const B_Multi& water, const Coast_Water& w) {
    int32_t line = area.front()->Line;
    const B_Multi faces = Overlay(area, line);
    B_Multi apart;
    bg::sym_difference(water, faces, apart);
    std::string fault;
    if (bg::area(apart) > precision::Lost_Face_Places)
        fault = "the walk with loops gave water " + std::to_string(bg::area(water)) + ", the overlay " + std::to_string(bg::area(faces));
    else if (line != w.Line)
        fault = "the walk with loops took line " + std::to_string(w.Line) + ", the overlay " + std::to_string(line);
    if (!fault.empty()) Invariant_Broken(Area_Label(w.Col, w.Row) + fault);
}

// What the area's water promises the split: simple rings turned positively, none overlapping.
void Check_Water(const Coast_Water& w) {
    const auto name = [&] { return Area_Label(w.Col, w.Row); };
    for (const std::vector<Coast_Pos>& r : w.Rings) {
        const size_t n = r.size();
        if (n < 3 || Coast_Twice_Area(r) <= 0) Invariant_Broken(name() + "a ring turned the wrong way or of no area");
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) {
                const bool next = j == i + 1 || (i == 0 && j == n - 1);
                if (next ? Coast_Turn(r[i], r[(i + 1) % n], r[(i + 2) % n]) == 0 && j == i + 1
                         : Sides_Meet(r[i], r[(i + 1) % n], r[j], r[(j + 1) % n]))
                    return Invariant_Broken(name() + "a ring touches itself at (" + std::to_string(r[i].X) + "," +
                                            std::to_string(r[i].Y) + ")");
            }
    }
    for (size_t i = 0; i < w.Rings.size(); ++i)
        for (size_t j = i + 1; j < w.Rings.size(); ++j) {
            B_Multi both;
            bg::intersection(To_Poly(w.Rings[i]), To_Poly(w.Rings[j]), both);
            if (bg::area(both) > 0) return Invariant_Broken(name() + "two rings overlap");
        }
}

}  // namespace

std::vector<Coast_Water> Coast_Area_Water(std::vector<Coast_Chord> chords) {
    std::stable_sort(chords.begin(), chords.end(), [](const Coast_Chord& a, const Coast_Chord& b) {
        return std::pair(a.Row, a.Col) < std::pair(b.Row, b.Col);
    });
    std::vector<Coast_Water> out;
    for (size_t from = 0; from < chords.size();) {
        size_t to = from;
        std::vector<const Coast_Chord*> area;
        while (to < chords.size() && chords[to].Row == chords[from].Row && chords[to].Col == chords[from].Col)
            area.push_back(&chords[to++]);
        Coast_Water w{chords[from].Col, chords[from].Row, chords[from].Line, {}};
        from = to;
        std::vector<std::vector<Coast_Fine>> parts;
        if (!Walk(area, parts)) {
            parts.clear();
            B_Multi water;
            if (!Walk_With_Loops(area, water, w.Line)) water = Overlay(area, w.Line);
            else if (Checked_Build) Check_Walked_Loops(area, water, w);
            std::vector<B_Poly> polys;
            Without_Holes(std::move(water), polys);
            for (const B_Poly& p : polys) parts.push_back(Fine_Ring(p));
        }
        w.Rings = Snapped_Water(std::move(parts), w.Col, w.Row);
        int64_t total = 0;
        for (const std::vector<Coast_Pos>& r : w.Rings) total += Coast_Twice_Area(r);
        if (w.Rings.empty() || total >= 2 * int64_t{Max} * Max) continue;
        if (Checked_Build) Check_Water(w);
        out.push_back(std::move(w));
    }
    return out;
}
