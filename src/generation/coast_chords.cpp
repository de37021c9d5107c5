// Coastlines into area chords: clipped to where coasts are written, cut at every LOD13 grid
// line in grid units (255 to an area, so a grid line is an exact multiple), trimmed to their
// first and last border place, and split where they touch a border.
#include "generation/coast_chords.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/grid.h"
#include "core/project.h"
#include "generation/invariants.h"
#include "generation/plane_sides.h"
#include "generation/precision.h"
#include "generation/work_tables.h"
#include "generation/world_clip.h"

namespace {

constexpr double Side = precision::Area_Side;
constexpr int64_t Areas_Per_Lod8 = 32;
constexpr int64_t World_Lod8_Cols = 768;
constexpr int64_t World_Lod8_Rows = 512;
// Coasts are written this many LOD8 cells beyond the map at most, as polygons are.
constexpr int64_t Lod8_Margin = 2;

struct Grid_Pt {
    double X = 0, Y = 0;  // grid units, eastward and southward
    bool operator==(const Grid_Pt&) const = default;
};

struct Px_Box {
    double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    bool Inside(const Work_Point_Rec& p) const { return p.X >= X0 && p.X <= X1 && p.Y >= Y0 && p.Y <= Y1; }
};

// A point the author put on a grid line stays on it, though the degrees bring it back a float's
// error off.
Grid_Pt To_Grid(double x, double y) {
    double lat = 0, lon = 0;
    Com_Pixel_To_LatLon(x, y, lat, lon);
    return {precision::Onto_Grid_Line((lon + 180) / Lod13_Width * Side),
            precision::Onto_Grid_Line((90 - lat) / Lod13_Height * Side)};
}

// The map's LOD8 cells with their margin, within the world, as pixels.
Px_Box Coast_Box() {
    const auto cell = [](double v, double size) { return static_cast<int64_t>(std::floor(v / size)); };
    const int64_t w = std::clamp<int64_t>(cell(Map_Lon_West + 180, Lod8_Width) - Lod8_Margin, 0, World_Lod8_Cols - 1);
    const int64_t e = std::clamp<int64_t>(cell(Map_Lon_East + 180, Lod8_Width) + Lod8_Margin, 0, World_Lod8_Cols - 1);
    const int64_t n = std::clamp<int64_t>(cell(90 - Map_Lat_North, Lod8_Height) - Lod8_Margin, 0, World_Lod8_Rows - 1);
    const int64_t s = std::clamp<int64_t>(cell(90 - Map_Lat_South, Lod8_Height) + Lod8_Margin, 0, World_Lod8_Rows - 1);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Com_LatLon_To_Pixel(90 - n * Lod8_Height, w * Lod8_Width - 180, x0, y0);
    Com_LatLon_To_Pixel(90 - (s + 1) * Lod8_Height, (e + 1) * Lod8_Width - 180, x1, y1);
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// The stretches of a line inside the box, cut at its edges as polygons are; a ring wholly inside
// stays one closed stretch. A point however far beyond the world gives no cut but the edge's.
std::vector<std::vector<Work_Point_Rec>> Clip_Line(std::vector<Work_Point_Rec> pts, bool ring, const Px_Box& box,
                                                   bool& stays_ring) {
    stays_ring = ring && std::all_of(pts.begin(), pts.end(), [&](const Work_Point_Rec& p) { return box.Inside(p); });
    if (stays_ring) return {pts};
    if (ring) {
        // Start at a point outside, so that no stretch is cut in two by the start.
        const auto out = std::find_if(pts.begin(), pts.end(), [&](const Work_Point_Rec& p) { return !box.Inside(p); });
        std::rotate(pts.begin(), out, pts.end());
        pts.push_back(pts.front());
    }
    return World_Clip_Line(pts, World_Box{box.X0, box.X1, box.Y0, box.Y1});
}

int64_t Floor_Area(double v) { return static_cast<int64_t>(std::floor(v / Side)); }

// A stretch of a line in one area, in grid units.
struct Run {
    int64_t Col = 0, Row = 0;
    std::vector<Grid_Pt> Points;
};

// The area of a piece of segment between grid lines; along a grid line, the area on its right,
// where its water lies.
std::pair<int64_t, int64_t> Area_Of(const Grid_Pt& a, const Grid_Pt& b) {
    const double mx = (a.X + b.X) / 2, my = (a.Y + b.Y) / 2;
    int64_t col = Floor_Area(mx), row = Floor_Area(my);
    if (mx == col * Side && a.X == b.X) col = (b.Y > a.Y) ? col - 1 : col;  // southward: water west
    if (my == row * Side && a.Y == b.Y) row = (b.X > a.X) ? row : row - 1;  // eastward: water south
    return {col, row};
}

// Appends to `out` the crossings of a-b with the grid lines strictly between its ends, in order
// along it, then b: at most the grid lines of the box round the map, which the line was cut to.
void Cut_Segment(const Grid_Pt& a, const Grid_Pt& b, std::vector<Grid_Pt>& out) {
    std::vector<std::pair<double, Grid_Pt>> cuts;
    const auto lines = [&](double u, double v, bool vertical) {
        const double lo = std::min(u, v), hi = std::max(u, v);
        for (int64_t k = Floor_Area(lo) + 1; k * Side < hi; ++k) {
            const double at = k * Side;
            if (at <= lo) continue;
            const double t = (at - u) / (v - u);
            const double across = vertical ? a.Y + t * (b.Y - a.Y) : a.X + t * (b.X - a.X);
            const Grid_Pt p = vertical ? Grid_Pt{at, precision::Onto_Grid_Line(across)}
                                       : Grid_Pt{precision::Onto_Grid_Line(across), at};
            cuts.push_back({t, p});
        }
    };
    lines(a.X, b.X, true);
    lines(a.Y, b.Y, false);
    std::sort(cuts.begin(), cuts.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    for (size_t i = 0; i < cuts.size(); ++i) {
        // A crossing at a corner is met by both lines at one place: it takes both exact values.
        if (i + 1 < cuts.size() && cuts[i + 1].first == cuts[i].first) {
            const Grid_Pt& c = cuts[i].second;
            out.push_back({std::round(c.X / Side) * Side, std::round(c.Y / Side) * Side});
            ++i;
            continue;
        }
        out.push_back(cuts[i].second);
    }
    out.push_back(b);
}

// The runs of a stretch, cut at the grid lines; `closed`: its last point joins its first.
std::vector<Run> Runs_Of(const std::vector<Work_Point_Rec>& stretch, bool closed) {
    std::vector<Grid_Pt> g;
    for (const Work_Point_Rec& p : stretch) g.push_back(To_Grid(p.X, p.Y));
    if (closed) g.push_back(g.front());
    std::vector<Grid_Pt> pts{g.front()};
    for (size_t k = 0; k + 1 < g.size(); ++k)
        if (!(g[k] == g[k + 1])) Cut_Segment(g[k], g[k + 1], pts);
    std::vector<Run> runs;
    for (size_t k = 0; k + 1 < pts.size(); ++k) {
        if (pts[k] == pts[k + 1]) continue;
        const auto [col, row] = Area_Of(pts[k], pts[k + 1]);
        if (runs.empty() || runs.back().Col != col || runs.back().Row != row) runs.push_back({col, row, {pts[k]}});
        runs.back().Points.push_back(pts[k + 1]);
    }
    // A ring's first and last runs are one when it starts inside an area.
    if (closed && runs.size() > 1 && runs.front().Col == runs.back().Col && runs.front().Row == runs.back().Row) {
        runs.back().Points.insert(runs.back().Points.end(), runs.front().Points.begin() + 1, runs.front().Points.end());
        runs.erase(runs.begin());
    }
    return runs;
}

// A place on the border is on it exactly, as the walk round the border takes it.
Coast_Fine Local(const Grid_Pt& g, int64_t col, int64_t row) {
    return {precision::Onto_Edge(std::clamp(g.X - col * Side, 0.0, Side)),
            precision::Onto_Edge(std::clamp(g.Y - row * Side, 0.0, Side))};
}

bool On_Border(const Coast_Fine& p) { return precision::On_Edge(p); }

// Where an open line's loose end is taken to meet the border.
bool Near_Border(const Coast_Fine& p) { return precision::Within_Reach(p.X) || precision::Within_Reach(p.Y); }

// Two places on one side of the area: the segment between them runs along the border.
bool Along_Border(const Coast_Fine& a, const Coast_Fine& b) {
    return (a.X == b.X && (a.X == 0 || a.X == Side)) || (a.Y == b.Y && (a.Y == 0 || a.Y == Side));
}

// A run into chords: split at every place on the border, so that each chord meets the border
// only at its ends; stretches along the border itself divide nothing and go. The places are
// kept as they are: the snap comes once the water is made, for all of an area's lines at once.
void Add_Chords(const Run& run, int32_t line, bool loop, std::vector<Coast_Chord>& out) {
    std::vector<Coast_Fine> pts;
    for (const Grid_Pt& g : run.Points) pts.push_back(Local(g, run.Col, run.Row));
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    while (loop && pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
    if (pts.size() < (loop ? 3u : 2u)) return;
    if (loop) {
        const auto at = std::find_if(pts.begin(), pts.end(), On_Border);
        if (at == pts.end()) {
            out.push_back({run.Col, run.Row, line, true, pts});
            return;
        }
        std::rotate(pts.begin(), at, pts.end());
        pts.push_back(pts.front());
    }
    size_t from = 0;
    for (size_t k = 1; k < pts.size(); ++k) {
        if (!On_Border(pts[k]) && k + 1 < pts.size()) continue;
        const bool ends_on_border = On_Border(pts[from]) && On_Border(pts[k]);
        if (ends_on_border && !(k == from + 1 && Along_Border(pts[from], pts[k])))
            out.push_back({run.Col, run.Row, line, false,
                           {pts.begin() + static_cast<long>(from), pts.begin() + static_cast<long>(k) + 1}});
        // Trimmed and cut at the grid lines, every stretch runs from border to border.
        if (!ends_on_border && Checked_Build)
            Invariant_Broken("coast line " + std::to_string(line) + " in area " + Coast_Area_Name(run.Col, run.Row) +
                             ": a stretch with an end off the border, its water lost");
        from = k;
    }
}

// A loose end taken to meet the border there is moved onto it.
void Onto_Border(const Run& r, Grid_Pt& g) {
    const Coast_Fine p = Local(g, r.Col, r.Row);
    if (precision::Within_Reach(p.X)) g.X = (r.Col + (p.X < Side / 2 ? 0 : 1)) * Side;
    if (precision::Within_Reach(p.Y)) g.Y = (r.Row + (p.Y < Side / 2 ? 0 : 1)) * Side;
}

// Whether moving place `at` of run r onto the border, to `moved`, lays its side from the place
// `kept` beside it over another side of the line in that area: a hook of the line within reach of
// the border can lie between the end and the border. The sides beyond `at` go with the trim.
bool Move_Crosses(const std::vector<Run>& runs, size_t r, size_t at, size_t kept, const Grid_Pt& moved) {
    const Grid_Pt& from = runs[r].Points[kept];
    for (size_t o = 0; o < runs.size(); ++o) {
        if (runs[o].Col != runs[r].Col || runs[o].Row != runs[r].Row) continue;
        const std::vector<Grid_Pt>& pts = runs[o].Points;
        // Sides j0 .. j1 - 1, each from place j to j + 1.
        size_t j0 = 0, j1 = pts.size() - 1;
        if (o == r) (kept < at ? j1 : j0) = kept;
        for (size_t j = j0; j < j1; ++j) {
            if (o == r && (j == kept || j + 1 == kept)) {
                // The side it follows shares `from`: it meets it elsewhere only folded back along it.
                const Grid_Pt& other = pts[j == kept ? j + 1 : j];
                if (Side_Turn_Sign(from, other, moved) == 0 &&
                    (other.X - from.X) * (moved.X - from.X) + (other.Y - from.Y) * (moved.Y - from.Y) > 0)
                    return true;
                continue;
            }
            if (Sides_Meet(from, moved, pts[j], pts[j + 1])) return true;
        }
    }
    return false;
}

// The place a loose end of run r is cut at, from its front or its back: of the places within
// reach of the border, the first that is on it or whose move onto it crosses no other side of the
// line; where every one would, the first. The run holds one.
size_t Loose_End_At(const std::vector<Run>& runs, size_t r, bool front) {
    const Run& run = runs[r];
    const size_t n = run.Points.size();
    size_t first = n;
    for (size_t i = 0; i < n; ++i) {
        const size_t k = front ? i : n - 1 - i;
        const Grid_Pt& at = run.Points[k];
        if (!Near_Border(Local(at, run.Col, run.Row))) continue;
        if (first == n) first = k;
        Grid_Pt to = at;
        Onto_Border(run, to);
        if (i + 1 == n || to == at || !Move_Crosses(runs, r, k, front ? k + 1 : k - 1, to)) return k;
    }
    return first;
}

// An open stretch starts at its first place on a border and ends at its last: what lies before
// and after is a loose end, with no water to give. False when it has no such place.
bool Trim(std::vector<Run>& runs) {
    const auto reaches = [](const Run& r) {
        return std::any_of(r.Points.begin(), r.Points.end(), [&](const Grid_Pt& g) { return Near_Border(Local(g, r.Col, r.Row)); });
    };
    while (!runs.empty() && !reaches(runs.front())) runs.erase(runs.begin());
    if (runs.empty()) return false;
    std::vector<Grid_Pt>& head = runs.front().Points;
    head.erase(head.begin(), head.begin() + static_cast<long>(Loose_End_At(runs, 0, true)));
    Onto_Border(runs.front(), head.front());
    // The front run now starts on the border, so the back is found at the latest there.
    while (!reaches(runs.back())) runs.pop_back();
    std::vector<Grid_Pt>& tail = runs.back().Points;
    tail.erase(tail.begin() + static_cast<long>(Loose_End_At(runs, runs.size() - 1, false)) + 1, tail.end());
    Onto_Border(runs.back(), tail.back());
    return true;
}

// What a chord promises the faces: its ends on the border, exactly, and every place between
// strictly inside; a loop nowhere on it.
void Check_Chord(const Coast_Chord& c) {
    const auto exact = [](const Coast_Fine& p) { return p.X == 0 || p.Y == 0 || p.X == Side || p.Y == Side; };
    const size_t n = c.Fine.size();
    std::string fault;
    if (n < 2) fault = "fewer than two places";
    else if (!c.Loop && !(exact(c.Fine.front()) && exact(c.Fine.back()))) fault = "an end off the border";
    for (size_t k = c.Loop ? 0 : 1; fault.empty() && k < (c.Loop ? n : n - 1); ++k)
        if (On_Border(c.Fine[k]) || c.Fine[k].X < 0 || c.Fine[k].X > Side || c.Fine[k].Y < 0 || c.Fine[k].Y > Side)
            fault = "a place between its ends on or beyond the border";
    if (!fault.empty())
        Invariant_Broken("coast chord of line " + std::to_string(c.Line) + " in area " + Coast_Area_Name(c.Col, c.Row) +
                         ": " + fault);
}

}  // namespace

std::string Coast_Area_Name(int64_t col, int64_t row) {
    return "(" + std::to_string(col / Areas_Per_Lod8) + "," + std::to_string(row / Areas_Per_Lod8) + "," +
           std::to_string(col % Areas_Per_Lod8) + "," + std::to_string(row % Areas_Per_Lod8) + ")";
}

void Coast_Pos_To_Pixel(int64_t col, int64_t row, Coast_Pos p, double& x, double& y) {
    const int64_t c8 = col / Areas_Per_Lod8, c13 = col % Areas_Per_Lod8;
    const int64_t r8 = row / Areas_Per_Lod8, r13 = row % Areas_Per_Lod8;
    const double lat = 90 - (r8 * Lod8_Height + r13 * Lod13_Height + p.Y * Lod13_Height / 255);
    const double lon = c8 * Lod8_Width + c13 * Lod13_Width + p.X * Lod13_Width / 255 - 180;
    Com_LatLon_To_Pixel(lat, lon, x, y);
}

bool Coast_Make_Chords(const std::vector<bool>& ring, std::vector<Coast_Chord>& chords) {
    const Px_Box box = Coast_Box();
    bool all_reach = true;
    for (int32_t r = 1; r <= Work_Poly_Count; ++r) {
        const Work_Poly_Rec& rec = Work_Poly_Table(r);
        if (rec.Nb_Points < 2) continue;
        std::vector<Work_Point_Rec> pts;
        for (int32_t k = rec.First_Point; k <= rec.Last_Point; ++k) pts.push_back(Work_Point_Table(k));
        const bool closed = static_cast<size_t>(r) < ring.size() && ring[static_cast<size_t>(r)];
        bool stays_ring = false;
        for (const std::vector<Work_Point_Rec>& stretch : Clip_Line(pts, closed, box, stays_ring)) {
            if (stretch.size() < 2) continue;
            std::vector<Run> runs = Runs_Of(stretch, stays_ring);
            if (stays_ring) {
                // A ring inside one area is a loop; one that crosses its borders gives chords.
                const bool one_area = runs.size() == 1;
                for (const Run& run : runs) Add_Chords(run, r, one_area, chords);
                continue;
            }
            if (!Trim(runs)) {
                all_reach = false;
                continue;
            }
            for (const Run& run : runs) Add_Chords(run, r, false, chords);
        }
    }
    if (Checked_Build)
        for (const Coast_Chord& c : chords) Check_Chord(c);
    return all_reach;
}
