// Self-crossing and crossing checks of work polygons, nesting groups by the ray test, and the
// vertex sorts and ring primitives of the ring tree.
#include "generation/polygon_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "core/geometry.h"
#include "core/syst.h"
#include "generation/work_tables.h"

Vb_Array<Srf_Poly_Rec> Srf_Poly_Table;
int32_t Srf_Poly_Count = 0;
Vb_Array<Srf_Vertex_Index_Rec> Srf_Vertex_Index;
int32_t Srf_Vertex_Count = 0;
Vb_Array<Srf_Vertex_Rec> Srf_Vertex_Table;
Vb_Array<Touch_Group_Rec> Touch_Group_Table;
int32_t Touch_Group_Count = 0;
Vb_Array<int32_t> Touch_Group_Members;
int32_t Touch_Group_Member_Count = 0;

Vb_Array<Srf_Ring_Rec> Srf_Ring_Table;
int32_t Srf_Ring_Count = 0;
Vb_Array<Srf_Vertex_Rec> Srf_Ring_Points;
int32_t Srf_Ring_Point_Count = 0;
Vb_Array<Ring_Tree_Node> Srf_Ring_Tree;
int32_t Srf_Ring_Node_Count = 0;

void Nesting_Tables_Erase() {
    Srf_Poly_Table.Erase();
    Srf_Poly_Count = 0;
    Srf_Vertex_Index.Erase();
    Srf_Vertex_Count = 0;
    Srf_Vertex_Table.Erase();
    Touch_Group_Table.Erase();
    Touch_Group_Count = 0;
    Touch_Group_Members.Erase();
    Touch_Group_Member_Count = 0;
}

void Ring_Tables_Erase() {
    Srf_Ring_Table.Erase();
    Srf_Ring_Count = 0;
    Srf_Ring_Points.Erase();
    Srf_Ring_Point_Count = 0;
    Srf_Ring_Tree.Erase();
    Srf_Ring_Node_Count = 0;
}

// ---------------------------------------------------------------------------------------------
// Self-crossing

namespace {

struct Seg {
    double X1, Y1, X2, Y2;
};

bool Within(double v, double a, double b) { return std::min(a, b) <= v && v <= std::max(a, b); }

// The meeting point of the two edges' lines, when it lies in both edges' boxes.
bool Edges_Cross(const Seg& e, const Seg& f, double& x, double& y) {
    int16_t flag = 0;
    x = y = 0;
    SYST_Segment_Intersection(e.X1, e.Y1, e.X2, e.Y2, f.X1, f.Y1, f.X2, f.Y2, flag, x, y);
    if (flag == 0) return false;
    return Within(x, e.X1, e.X2) && Within(y, e.Y1, e.Y2) && Within(x, f.X1, f.X2) &&
           Within(y, f.Y1, f.Y2);
}

bool Boxes_Meet(const Seg& e, const Seg& f) {
    return std::max(std::min(e.X1, e.X2), std::min(f.X1, f.X2)) <= std::min(std::max(e.X1, e.X2), std::max(f.X1, f.X2)) &&
           std::max(std::min(e.Y1, e.Y2), std::min(f.Y1, f.Y2)) <= std::min(std::max(e.Y1, e.Y2), std::max(f.Y1, f.Y2));
}

// The place of an edge pair in the order the pairs are examined: all pairs of open edges by
// (i, j), then the closing edge against j. Edges are numbered 0..count-1 from the first point;
// edge count-1 is the closing edge of a ring. Pairs never examined give no rank.
bool Pair_Rank(int32_t i, int32_t j, int32_t points, bool ring, int64_t& rank) {
    if (i > j) std::swap(i, j);
    const int32_t open_edges = points - 1;  // edges 0..points-2
    if (j - i < 2) return false;
    if (j < open_edges) {
        rank = static_cast<int64_t>(i) * points + j;
        return true;
    }
    if (!ring || j != open_edges) return false;
    // The closing edge against edges 1..points-3.
    if (i < 1 || i > points - 3) return false;
    rank = static_cast<int64_t>(points) * points + i;
    return true;
}

// The first crossing pair in rank order, by testing every pair: for edges whose coordinates
// an index cannot order.
bool First_Crossing_All_Pairs(const std::vector<Seg>& edges, int32_t points, bool ring, double& x, double& y) {
    const int32_t count = static_cast<int32_t>(edges.size());
    int64_t best = std::numeric_limits<int64_t>::max();
    for (int32_t a = 0; a < count; ++a)
        for (int32_t b = a + 2; b < count; ++b) {
            int64_t rank = 0;
            if (!Pair_Rank(a, b, points, ring, rank) || rank >= best) continue;
            const bool closing = ring && b == points - 1;
            const Seg& first = edges[static_cast<size_t>(closing ? b : a)];
            const Seg& second = edges[static_cast<size_t>(closing ? a : b)];
            double cx = 0, cy = 0;
            if (Boxes_Meet(first, second) && Edges_Cross(first, second, cx, cy)) {
                best = rank;
                x = cx;
                y = cy;
            }
        }
    return best != std::numeric_limits<int64_t>::max();
}

int16_t Line_Crosses(int32_t line, bool ring) {
    const Work_Poly_Rec& rec = Work_Poly_Table(line);
    const int32_t f = rec.First_Point;
    const int32_t l = rec.Last_Point;
    if (l - f < 3) return 0;
    const int32_t points = l - f + 1;
    // The points stand together in the table, which checks both ends here: the edges are read
    // from it, not copied.
    const Work_Point_Rec* pts = &Work_Point_Table(f);
    static_cast<void>(Work_Point_Table(l));
    auto edge = [&](int32_t e) {
        const Work_Point_Rec& p = pts[e];
        const Work_Point_Rec& q = pts[e + 1 < points ? e + 1 : 0];
        return Seg{p.X, p.Y, q.X, q.Y};
    };
    bool finite = true;
    for (int32_t k = 0; k < points && finite; ++k) finite = std::isfinite(pts[k].X) && std::isfinite(pts[k].Y);

    // The pair reported is the first in rank order: the open edges by (i, j), then the closing
    // edge of a ring against edges 1..points-3.
    double x = 0, y = 0;
    bool found = false;
    if (!finite) {
        std::vector<Seg> edges;
        for (int32_t e = 0; e < (ring ? points : points - 1); ++e) edges.push_back(edge(e));
        found = First_Crossing_All_Pairs(edges, points, ring, x, y);
    } else {
        // Only edges whose boxes meet can cross, and only runs of consecutive edges whose boxes
        // meet hold such edges: an index of the runs' boxes gives, run by run in edge order, the
        // later runs to test against.
        namespace bg = boost::geometry;
        namespace bgi = boost::geometry::index;
        using Point = bg::model::point<double, 2, bg::cs::cartesian>;
        using Box = bg::model::box<Point>;
        using Entry = std::pair<Box, int32_t>;
        constexpr int32_t kRun = 8;
        const int32_t open_edges = points - 1;
        const int32_t runs = (open_edges + kRun - 1) / kRun;
        std::vector<Entry> entries;
        entries.reserve(static_cast<size_t>(runs));
        for (int32_t r = 0; r < runs; ++r) {
            Box box(Point(pts[r * kRun].X, pts[r * kRun].Y), Point(pts[r * kRun].X, pts[r * kRun].Y));
            for (int32_t k = r * kRun + 1; k <= std::min(open_edges, (r + 1) * kRun); ++k) bg::expand(box, Point(pts[k].X, pts[k].Y));
            entries.emplace_back(box, r);
        }
        const bgi::rtree<Entry, bgi::rstar<16>> index(entries.begin(), entries.end());
        std::vector<Entry> hits;
        int64_t best = std::numeric_limits<int64_t>::max();
        for (int32_t r = 0; r < runs && !found; ++r) {
            hits.clear();
            index.query(bgi::intersects(entries[static_cast<size_t>(r)].first) &&
                            bgi::satisfies([r](const Entry& h) { return h.second >= r; }),
                        std::back_inserter(hits));
            const int32_t i_end = std::min(open_edges, (r + 1) * kRun);
            for (const Entry& h : hits) {
                const int32_t j_end = std::min(open_edges, (h.second + 1) * kRun);
                const Box& other = h.first;
                for (int32_t i = r * kRun; i < i_end; ++i) {
                    const Seg first = edge(i);
                    if (std::max(first.X1, first.X2) < other.min_corner().get<0>() ||
                        std::min(first.X1, first.X2) > other.max_corner().get<0>() ||
                        std::max(first.Y1, first.Y2) < other.min_corner().get<1>() ||
                        std::min(first.Y1, first.Y2) > other.max_corner().get<1>())
                        continue;
                    for (int32_t j = std::max(i + 2, h.second * kRun); j < j_end; ++j) {
                        const int64_t rank = static_cast<int64_t>(i) * points + j;
                        if (rank >= best) break;
                        const Seg second = edge(j);
                        double cx = 0, cy = 0;
                        if (Boxes_Meet(first, second) && Edges_Cross(first, second, cx, cy)) {
                            best = rank;
                            x = cx;
                            y = cy;
                        }
                    }
                }
            }
            found = best != std::numeric_limits<int64_t>::max();
        }
        if (ring) {
            const Seg closing = edge(open_edges);
            for (int32_t i = 1; i <= points - 3 && !found; ++i) {
                const Seg other = edge(i);
                found = Boxes_Meet(closing, other) && Edges_Cross(closing, other, x, y);
            }
        }
    }
    if (!found) return 0;
    Cross_Point_X = SYST_Round(x);
    Cross_Point_Y = SYST_Round(y);
    return 1;
}

}  // namespace

int16_t API_Line_Crosses_Itself(int32_t& line) { return Line_Crosses(line, true); }
int16_t API_Coast_Crosses_Itself(int32_t& line) { return Line_Crosses(line, false); }

int16_t API_Check_Self_Crossings() {
    for (int32_t line = 1; line <= Work_Poly_Count; ++line)
        if (API_Line_Crosses_Itself(line) == 1) return 3;
    return 0;
}

int16_t API_Check_Coast_Crossings() {
    for (int32_t line = 1; line <= Work_Poly_Count; ++line)
        if (API_Coast_Crosses_Itself(line) == 1) return 3;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Nesting groups

void Srf_Exchange_Sort(Vb_Array<Srf_Vertex_Rec>& table, int32_t n, int32_t (*position)(const Srf_Vertex_Rec&)) {
    if (n < 2) return;
    // Exchanging equal entries too leaves them in reverse table order. Sorted in place, by value:
    // an order of places, followed into a table larger than the cache, costs a miss a look.
    const auto at = [&](const Srf_Vertex_Rec& v) { return position ? position(v) : v.Index_Entry; };
    std::sort(table.begin(), table.begin() + n, [&](const Srf_Vertex_Rec& p, const Srf_Vertex_Rec& q) {
        if (p.X < q.X || (p.X == q.X && p.Y < q.Y)) return true;
        if (q.X < p.X || (q.X == p.X && q.Y < p.Y)) return false;
        return at(p) > at(q);
    });
}

namespace {

void Separate(Vb_Array<Srf_Vertex_Rec>& table, int32_t n, double step, bool along_x) {
    auto value = [&](int32_t i) -> double& { return along_x ? table(i).X : table(i).Y; };
    int32_t i = 1;
    while (i <= n - 1) {
        const double base = value(i);
        if (value(i + 1) != base) {
            ++i;
            continue;
        }
        int32_t j = i + 1;
        while (j <= n && value(j) == base) ++j;
        for (int32_t t = i + 1; t < j; ++t) value(t) = base + (t - i) * step;
        i = j;
    }
}

// Crossings of the downward ray from p with the ring whose vertices are given by `vertex`
// (cyclic); the smallest crossing y in `nearest`.
template <class Vertex_At>
int32_t Ray_Crossings(double px, double py, int32_t count, Vertex_At vertex, double& nearest) {
    nearest = 1e10;
    int32_t crossings = 0;
    for (int32_t i = 0; i < count; ++i) {
        const Srf_Vertex_Rec& e1 = vertex(i);
        const Srf_Vertex_Rec& e2 = vertex(i + 1 < count ? i + 1 : 0);
        if (!(std::min(e1.X, e2.X) <= px && px <= std::max(e1.X, e2.X))) continue;
        double ye;
        if (e1.Y == e2.Y) {
            ye = e1.Y;
        } else {
            if (e1.X == e2.X) continue;  // the separation keeps this from happening
            ye = e1.Y + (px - e1.X) * ((e2.Y - e1.Y) / (e2.X - e1.X));
        }
        if (ye > py) {
            ++crossings;
            nearest = std::min(nearest, ye);
        }
    }
    return crossings;
}

const Srf_Vertex_Rec& Sorted_Vertex(int32_t vertex_entry) {
    return Srf_Vertex_Table(Srf_Vertex_Index(vertex_entry).Sorted_Pos);
}

}  // namespace

void Srf_Separate_X() { Separate(Srf_Vertex_Table, Srf_Vertex_Count, 0.00001, true); }
void Srf_Separate_Y() { Separate(Srf_Vertex_Table, Srf_Vertex_Count, 0.00001, false); }

void Srf_Find_Crossing(uint8_t& found) {
    found = 0;
    if (Srf_Poly_Count < 2) return;
    // Only the boxes are kept for every polygon: the edges of the two polygons of a pair whose
    // boxes meet are taken when the pair comes, so that the check holds two polygons' edges
    // rather than every one of them.
    struct Poly_Box {
        bool has_edges = false;
        double min_x = 1e300, min_y = 1e300, max_x = -1e300, max_y = -1e300;
    };
    std::vector<Poly_Box> boxes(static_cast<size_t>(Srf_Poly_Count));
    for (int32_t i = 1; i <= Srf_Poly_Count; ++i) {
        const Srf_Poly_Rec& p = Srf_Poly_Table(i);
        Poly_Box& box = boxes[static_cast<size_t>(i - 1)];
        if (p.Last_Vertex - p.First_Vertex < 1) continue;
        box.has_edges = true;
        for (int32_t d = p.First_Vertex; d <= p.Last_Vertex; ++d) {
            const Srf_Vertex_Rec& a = Sorted_Vertex(d);
            box.min_x = std::min(box.min_x, a.X);
            box.max_x = std::max(box.max_x, a.X);
            box.min_y = std::min(box.min_y, a.Y);
            box.max_y = std::max(box.max_y, a.Y);
        }
    }
    auto edges_of = [](size_t entry, std::vector<Seg>& edges) {
        const Srf_Poly_Rec& p = Srf_Poly_Table(static_cast<int64_t>(entry) + 1);
        edges.clear();
        for (int32_t d = p.First_Vertex; d <= p.Last_Vertex; ++d) {
            const Srf_Vertex_Rec& a = Sorted_Vertex(d);
            const Srf_Vertex_Rec& b = Sorted_Vertex(d < p.Last_Vertex ? d + 1 : p.First_Vertex);
            edges.push_back({a.X, a.Y, b.X, b.Y});
        }
    };
    std::vector<Seg> a_edges, b_edges;
    for (size_t i = 0; i + 1 < boxes.size(); ++i) {
        const Poly_Box& a = boxes[i];
        if (!a.has_edges) continue;
        bool a_taken = false;
        for (size_t m = i + 1; m < boxes.size(); ++m) {
            const Poly_Box& b = boxes[m];
            // Segments meet only where their boxes do, and so do the polygons' boxes.
            if (!b.has_edges || b.min_x > a.max_x || b.max_x < a.min_x || b.min_y > a.max_y || b.max_y < a.min_y)
                continue;
            if (!a_taken) {
                edges_of(i, a_edges);
                a_taken = true;
            }
            edges_of(m, b_edges);
            for (const Seg& e : a_edges) {
                for (const Seg& f : b_edges) {
                    if (!Boxes_Meet(e, f)) continue;
                    int16_t code = 0;
                    double x = 0, y = 0;
                    SYST_Classify_Segments(e.X1, e.Y1, e.X2, e.Y2, f.X1, f.Y1, f.X2, f.Y2, code, x, y);
                    if (code == 2 || code == 3) {
                        found = 1;
                        return;
                    }
                }
            }
        }
    }
}

int16_t Srf_Check_Polygons() {
    uint8_t found = 0;
    Srf_Find_Crossing(found);
    if (found) return 4;
    Srf_Separate_Y();
    Srf_Separate_X();
    return 0;
}

void Srf_Point_In_Polygon(int32_t a, int32_t b, int16_t& inside) {
    inside = 0;
    const Srf_Poly_Rec& pa = Srf_Poly_Table(a);
    const Srf_Poly_Rec& pb = Srf_Poly_Table(b);
    const int32_t count = pb.Last_Vertex - pb.First_Vertex + 1;
    if (count < 3 || pa.Last_Vertex < pa.First_Vertex) return;
    const Srf_Vertex_Rec p = Sorted_Vertex(pa.First_Vertex);
    double nearest = 0;
    int32_t crossings = Ray_Crossings(p.X, p.Y, count,
                                      [&](int32_t i) -> const Srf_Vertex_Rec& { return Sorted_Vertex(pb.First_Vertex + i); },
                                      nearest);
    inside = (crossings % 2 == 1 && nearest < 1e10) ? 1 : 0;
}

void Com_Group_Touching_Polys(int16_t& found, int16_t& error) {
    found = 0;
    error = 0;
    Nesting_Tables_Erase();
    int32_t capacity = 20;
    Srf_Poly_Table.ReDim(capacity);
    int32_t total = 0;
    for (int32_t w = 1; w <= Work_Poly_Count; ++w) {
        const Work_Poly_Rec& rec = Work_Poly_Table(w);
        if (!rec.Attr->Imbrication.empty()) continue;
        if (Srf_Poly_Count >= capacity) {
            capacity += 10;
            Srf_Poly_Table.ReDim_Preserve(capacity);
        }
        Srf_Poly_Rec& entry = Srf_Poly_Table(++Srf_Poly_Count);
        entry = Srf_Poly_Rec{rec.Line_Id, 0, w, 0, 0};
        found = 1;
        total += rec.Nb_Points;
    }
    if (found == 0) {
        Nesting_Tables_Erase();
        return;
    }

    Srf_Vertex_Index.ReDim(total);
    Srf_Vertex_Table.ReDim(total + 1);
    Srf_Vertex_Count = total;
    int32_t j = 0;
    for (int32_t i = 1; i <= Srf_Poly_Count; ++i) {
        Srf_Poly_Rec& entry = Srf_Poly_Table(i);
        const Work_Poly_Rec& rec = Work_Poly_Table(entry.Work_Index);
        entry.First_Vertex = j + 1;
        for (int32_t k = 0; k < rec.Nb_Points; ++k) {
            ++j;
            const Work_Point_Rec& p = Work_Point_Table(rec.First_Point + k);
            Srf_Vertex_Index(j) = {i, rec.First_Point + k, j};
            Srf_Vertex_Table(j) = {p.X, p.Y, j};
        }
        entry.Last_Vertex = j;
    }
    Srf_Exchange_Sort(Srf_Vertex_Table, total);
    for (int32_t pos = 1; pos <= total; ++pos) Srf_Vertex_Index(Srf_Vertex_Table(pos).Index_Entry).Sorted_Pos = pos;

    if (Srf_Check_Polygons() == 4) {
        error = 4;
        Nesting_Tables_Erase();
        return;
    }

    int32_t group_capacity = 10;
    Touch_Group_Table.ReDim(group_capacity);
    Touch_Group_Members.ReDim(Srf_Poly_Count);
    std::vector<uint8_t> taken(static_cast<size_t>(Srf_Poly_Count) + 1, 0);  // outer or member
    auto owner = [](int32_t pos) { return Srf_Vertex_Index(Srf_Vertex_Table(pos).Index_Entry).Poly_Entry; };

    // The polygons by the x of their first vertex, which a member's lies within its head's box
    // by; one whose x is no number is tried under every head, as the box test would let it by.
    std::vector<std::pair<double, int32_t>> by_first_x;
    std::vector<int32_t> unplaced, candidates;
    for (int32_t v = 1; v <= Srf_Poly_Count; ++v) {
        const Srf_Poly_Rec& vp = Srf_Poly_Table(v);
        if (vp.Last_Vertex < vp.First_Vertex) continue;
        const double x = Sorted_Vertex(vp.First_Vertex).X;
        if (std::isnan(x)) unplaced.push_back(v);
        else by_first_x.emplace_back(x, v);
    }
    std::sort(by_first_x.begin(), by_first_x.end());

    int32_t head = total >= 1 ? owner(1) : 0;
    int32_t pos = 1;
    while (head != 0) {
        Srf_Poly_Table(head).Grouped = 1;
        taken[static_cast<size_t>(head)] = 1;
        if (Touch_Group_Count >= group_capacity) {
            group_capacity += 10;
            Touch_Group_Table.ReDim_Preserve(group_capacity);
        }
        Touch_Group_Rec& group = Touch_Group_Table(++Touch_Group_Count);
        group = Touch_Group_Rec{head, 0, 0, 0};
        if (Work_Poly_Table(Srf_Poly_Table(head).Work_Index).Nb_Points > 2) {
            // A first vertex outside the head's box meets no edge on its ray: not inside.
            double min_x = 1e300, max_x = -1e300, max_y = -1e300;
            const Srf_Poly_Rec& hp = Srf_Poly_Table(head);
            for (int32_t d = hp.First_Vertex; d <= hp.Last_Vertex; ++d) {
                min_x = std::min(min_x, Sorted_Vertex(d).X);
                max_x = std::max(max_x, Sorted_Vertex(d).X);
                max_y = std::max(max_y, Sorted_Vertex(d).Y);
            }
            // Taken in the table's order, as a walk over the whole table would.
            candidates = unplaced;
            for (auto at = std::lower_bound(by_first_x.begin(), by_first_x.end(), std::pair{min_x, INT32_MIN});
                 at != by_first_x.end() && at->first <= max_x; ++at)
                candidates.push_back(at->second);
            std::sort(candidates.begin(), candidates.end());
            for (const int32_t v : candidates) {
                if (v == head || Srf_Poly_Table(v).Grouped) continue;
                const Srf_Poly_Rec& vp = Srf_Poly_Table(v);
                const Srf_Vertex_Rec& first = Sorted_Vertex(vp.First_Vertex);
                if (first.Y > max_y) continue;
                int16_t inside = 0;
                Srf_Point_In_Polygon(v, head, inside);
                if (!inside) continue;
                Srf_Poly_Table(v).Grouped = 1;
                taken[static_cast<size_t>(v)] = 1;
                Touch_Group_Members(++Touch_Group_Member_Count) = v;
                Touch_Group_Rec& g = Touch_Group_Table(Touch_Group_Count);
                if (!g.Has_Members) g.First_Member = Touch_Group_Member_Count;
                g.Last_Member = Touch_Group_Member_Count;
                g.Has_Members = 1;
            }
        }
        head = 0;
        for (pos = std::max(pos, 2); pos <= total; ++pos) {
            int32_t candidate = owner(pos);
            if (!taken[static_cast<size_t>(candidate)]) {
                head = candidate;
                break;
            }
        }
    }
    Srf_Vertex_Table.Erase();
}

// ---------------------------------------------------------------------------------------------
// Ring points of one group

void Srf_Sort_Points() {
    // A ring point names its vertex, not its place in the table: the place goes with the vertex
    // until the sort, and the caller then takes each vertex's new one.
    for (int32_t pos = 1; pos <= Srf_Ring_Point_Count; ++pos)
        Srf_Vertex_Index(Srf_Ring_Points(pos).Index_Entry).Sorted_Pos = pos;
    Srf_Exchange_Sort(Srf_Ring_Points, Srf_Ring_Point_Count,
                      [](const Srf_Vertex_Rec& v) { return Srf_Vertex_Index(v.Index_Entry).Sorted_Pos; });
}
void Srf_Separate_Points_X() { Separate(Srf_Ring_Points, Srf_Ring_Point_Count, 0.0001, true); }
void Srf_Separate_Points_Y() { Separate(Srf_Ring_Points, Srf_Ring_Point_Count, 0.0001, false); }

namespace {

int32_t Ring_Of_Vertex(int32_t vertex_entry) {
    for (int32_t r = 1; r <= Srf_Ring_Count; ++r) {
        const Srf_Ring_Rec& ring = Srf_Ring_Table(r);
        if (vertex_entry >= ring.First_Vertex && vertex_entry <= ring.Last_Vertex) return r;
    }
    return 0;
}

}  // namespace

void Srf_Innermost_Polygon(int32_t p, int32_t nodes, int32_t& enclosing) {
    enclosing = 0;
    double best = 1e10;
    const Srf_Vertex_Rec point = Srf_Ring_Points(p);
    for (int32_t node = 1; node <= nodes; ++node) {
        const Srf_Ring_Rec& ring = Srf_Ring_Table(Srf_Ring_Tree(node).Ring);
        const int32_t count = ring.Last_Vertex - ring.First_Vertex + 1;
        if (count < 3) continue;
        double nearest = 0;
        int32_t crossings = Ray_Crossings(
            point.X, point.Y, count,
            [&](int32_t i) -> const Srf_Vertex_Rec& {
                return Srf_Ring_Points(Srf_Vertex_Index(ring.First_Vertex + i).Sorted_Pos);
            },
            nearest);
        if (crossings % 2 == 1 && nearest < best) {
            best = nearest;
            enclosing = Srf_Ring_Tree(node).Ring;
        }
    }
}

void Srf_Find_Polygon_Of_Point(int32_t p, int32_t nodes, uint8_t& skip, int32_t& ring,
                               int32_t& enclosing) {
    skip = 0;
    ring = 0;
    enclosing = 0;
    const int32_t r = Ring_Of_Vertex(Srf_Ring_Points(p).Index_Entry);
    if (r == 0) {
        skip = 1;
        return;
    }
    for (int32_t node = 1; node <= nodes; ++node) {
        if (Srf_Ring_Tree(node).Ring == r) {
            skip = 1;
            return;
        }
    }
    ring = r;
    Srf_Innermost_Polygon(p, nodes, enclosing);
}
