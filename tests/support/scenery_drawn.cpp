// The author's shapes in units, a coastline's sea, and the shapes drawn into the project.
#include "support/scenery_drawn.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/grid.h"
#include "core/project.h"

namespace scenery {

namespace bg = boost::geometry;

Pt Units_Of_LatLon(double lat, double lon) {
    return {(lon + 180) / Lod13_Width * Area_Units, (90 - lat) / Lod13_Height * Area_Units};
}

Pt Units_Of_Pixel(const Px& p) {
    double lat = 0, lon = 0;
    Com_Pixel_To_LatLon(p.X, p.Y, lat, lon);
    return Units_Of_LatLon(lat, lon);
}

Poly Ring_Of(const std::vector<Pt>& pts) {
    Poly p;
    for (const Pt& q : pts) bg::append(p.outer(), q);
    bg::correct(p);
    return p;
}

Box Map_Frame() {
    const Pt nw = Units_Of_LatLon(Map_Lat_North, Map_Lon_West);
    const Pt se = Units_Of_LatLon(Map_Lat_South, Map_Lon_East);
    return {{std::min(nw.x(), se.x()), std::min(nw.y(), se.y())}, {std::max(nw.x(), se.x()), std::max(nw.y(), se.y())}};
}

Poly Sea_Beside(const std::vector<Pt>& line, bool land_on_right, const Box& frame, bool kept) {
    Box big = frame;
    for (const Pt& p : line) bg::expand(big, p);
    const double margin = 10 * Area_Units;
    big = {{big.min_corner().x() - margin, big.min_corner().y() - margin},
           {big.max_corner().x() + margin, big.max_corner().y() + margin}};
    auto to_box = [&](const Pt& from, const Pt& toward) {
        double dx = from.x() - toward.x(), dy = from.y() - toward.y();
        // An end on the map's edge goes straight out of the map: its last leg may come back in,
        // and led on it would cross the map (the program drops what follows the last border).
        const double e = 1e-6;
        // An end the stage kept, on a grid line beyond the map, goes on along that line away
        // from the map (where the closing runs), or straight away from it.
        const bool on_u = std::fabs(from.x() / Area_Units - std::round(from.x() / Area_Units)) < e;
        const bool on_v = std::fabs(from.y() / Area_Units - std::round(from.y() / Area_Units)) < e;
        const bool west = from.x() < frame.min_corner().x(), east = from.x() > frame.max_corner().x();
        const bool north = from.y() < frame.min_corner().y(), south = from.y() > frame.max_corner().y();
        if (kept && (on_u || on_v) && (west || east || north || south)) {
            if (on_u && (north || south)) dx = 0, dy = north ? -1 : 1;
            else if (on_v && (west || east)) dx = west ? -1 : 1, dy = 0;
            else if (on_u) dx = west ? -1 : 1, dy = 0;
            else dx = 0, dy = north ? -1 : 1;
        } else if (std::fabs(from.x() - frame.min_corner().x()) < e) dx = -1, dy = 0;
        else if (std::fabs(from.x() - frame.max_corner().x()) < e) dx = 1, dy = 0;
        else if (std::fabs(from.y() - frame.min_corner().y()) < e) dx = 0, dy = -1;
        else if (std::fabs(from.y() - frame.max_corner().y()) < e) dx = 0, dy = 1;
        double t = 1e300;
        if (dx > 0) t = std::min(t, (big.max_corner().x() - from.x()) / dx);
        if (dx < 0) t = std::min(t, (big.min_corner().x() - from.x()) / dx);
        if (dy > 0) t = std::min(t, (big.max_corner().y() - from.y()) / dy);
        if (dy < 0) t = std::min(t, (big.min_corner().y() - from.y()) / dy);
        return Pt{from.x() + t * dx, from.y() + t * dy};
    };
    const size_t n = line.size();
    std::vector<Pt> path{to_box(line[0], line[1])};
    path.insert(path.end(), line.begin(), line.end());
    path.push_back(to_box(line[n - 1], line[n - 2]));
    // Perimeter position along the box, clockwise on the map (v down) from its north-west corner.
    const double w = big.max_corner().x() - big.min_corner().x(), h = big.max_corner().y() - big.min_corner().y();
    auto along = [&](const Pt& p) {
        const double x = p.x() - big.min_corner().x(), y = p.y() - big.min_corner().y();
        if (std::fabs(y) < 1e-6) return x;
        if (std::fabs(x - w) < 1e-6) return w + y;
        if (std::fabs(y - h) < 1e-6) return 2 * w + h - x;
        return 2 * w + 2 * h - y;
    };
    const Pt corners[4] = {big.min_corner(), {big.max_corner().x(), big.min_corner().y()}, big.max_corner(),
                           {big.min_corner().x(), big.max_corner().y()}};
    const double corner_at[4] = {0, w, w + h, 2 * w + h};
    const double perimeter = 2 * (w + h);
    // From the end back to the start, the way that keeps the sea on the line's right (on the map):
    // clockwise when the sea is on the right, else counter-clockwise.
    const bool clockwise = !land_on_right;
    std::vector<Pt> ring = path;
    const double s = along(path.back()), e = along(path.front());
    double span = clockwise ? e - s : s - e;
    if (span < 0) span += perimeter;
    std::vector<std::pair<double, Pt>> passed;
    for (int k = 0; k < 4; ++k) {
        double d = clockwise ? corner_at[k] - s : s - corner_at[k];
        if (d < 0) d += perimeter;
        if (d > 0 && d < span) passed.push_back({d, corners[k]});
    }
    std::sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [d, c] : passed) ring.push_back(c);
    return Ring_Of(ring);
}

Sea Sea_Of_Ring(const std::vector<Pt>& ring, bool land_on_right) {
    Poly inside;
    for (const Pt& q : ring) bg::append(inside.outer(), q);
    // Twice the area, positive when the ring turns clockwise on the map (v down).
    double twice = 0;
    for (size_t i = 0; i + 1 < ring.size(); ++i) twice += ring[i].x() * ring[i + 1].y() - ring[i + 1].x() * ring[i].y();
    bg::correct(inside);
    const bool lake = (twice > 0) != land_on_right;
    Sea sea;
    if (lake)
        sea.Water.push_back(inside);
    else
        sea.Land = inside;
    return sea;
}

std::vector<Pt> Held_To(const std::vector<Pt>& pts, const Box& box, bool closed) {
    std::vector<Pt> out = pts;
    for (int side = 0; side < 4; ++side) {
        const bool on_x = side < 2;
        const double at = side == 0 ? box.min_corner().x() : side == 1 ? box.max_corner().x()
                        : side == 2 ? box.min_corner().y() : box.max_corner().y();
        auto value = [&](const Pt& p) { return on_x ? p.x() : p.y(); };
        auto inside = [&](const Pt& p) { return side % 2 == 0 ? value(p) >= at : value(p) <= at; };
        auto meet = [&](const Pt& a, const Pt& b) {
            // Measured from the end nearer the edge: from a far end the fraction rounds to 1.
            const double da = std::fabs(value(a) - at), db = std::fabs(value(b) - at);
            const Pt& near = da <= db ? a : b;
            const Pt& far = da <= db ? b : a;
            const double t = std::min(da, db) / (da + db);
            Pt q{near.x() + (far.x() - near.x()) * t, near.y() + (far.y() - near.y()) * t};
            (on_x ? q.x(at) : q.y(at));
            return q;
        };
        std::vector<Pt> in;
        in.swap(out);
        const size_t n = in.size();
        for (size_t i = 0; i < n; ++i) {
            if (!closed && i + 1 == n) {
                if (inside(in[i])) out.push_back(in[i]);
                break;
            }
            const Pt& a = in[i];
            const Pt& b = in[(i + 1) % n];
            if (inside(a)) out.push_back(a);
            if (inside(a) != inside(b)) out.push_back(meet(a, b));
        }
    }
    return out;
}

Line Trimmed(const Line& line, const Box& frame) {
    // The stage cuts within the map's LOD8 cells and two more on every side.
    const double cell = 32 * Area_Units;
    const double first_u = (std::floor(frame.min_corner().x() / cell) - 2) * cell;
    const double first_v = (std::floor(frame.min_corner().y() / cell) - 2) * cell;
    const double last_u = (std::floor(frame.max_corner().x() / cell) + 3) * cell;
    const double last_v = (std::floor(frame.max_corner().y() / cell) + 3) * cell;
    // The fractions along a-b where it meets a cut line, in order.
    auto meets = [&](const Pt& a, const Pt& b) {
        std::vector<double> at;
        auto along = [&](double p, double q, double first, double last) {
            const double lo = std::max(first, std::ceil(std::min(p, q) / Area_Units) * Area_Units);
            for (double g = lo; g <= std::min(last, std::max(p, q)); g += Area_Units)
                at.push_back(p == q ? 0 : (g - p) / (q - p));
        };
        along(a.x(), b.x(), first_u, last_u);
        along(a.y(), b.y(), first_v, last_v);
        std::sort(at.begin(), at.end());
        return at;
    };
    // A vertex within a position of a cut line snaps onto it: a border point of its own.
    auto near = [&](const Pt& p) {
        auto close = [](double w, double first, double last) {
            const double g = std::round(w / Area_Units) * Area_Units;
            return g >= first && g <= last && std::fabs(w - g) <= 1;
        };
        return close(p.x(), first_u, last_u) || close(p.y(), first_v, last_v);
    };
    auto point = [](const Pt& a, const Pt& b, double t) { return Pt{a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t}; };
    size_t i = 0, j = line.size() - 1;
    double ti = 0, tj = 1;
    for (; i + 1 < line.size(); ++i) {
        const std::vector<double> at = near(line[i]) ? std::vector<double>{0} : meets(line[i], line[i + 1]);
        if (!at.empty()) {
            ti = at.front();
            break;
        }
    }
    for (; j > i; --j) {
        const std::vector<double> at = near(line[j]) ? std::vector<double>{1} : meets(line[j - 1], line[j]);
        if (!at.empty()) {
            tj = at.back();
            break;
        }
    }
    Line out;
    if (i + 1 >= line.size() || j <= i) return out;
    out.push_back(point(line[i], line[i + 1], ti));
    for (size_t k = i + 1; k < j; ++k) out.push_back(line[k]);
    out.push_back(point(line[j - 1], line[j], tj));
    return out;
}

void Draw_Project(const std::vector<Drawn>& drawn) {
    int n = 0;
    for (const Drawn& d : drawn) {
        Route_Attrib a;
        a.Text_Rt = "shape " + std::to_string(++n);
        a.SurfShore = d.What == Drawn::Coastline ? 3 : d.What == Drawn::Wide_Line ? 2 : 0;
        a.Attrib = d.What == Drawn::Land ? 1 : 0;
        a.LandOnRight = d.Land_On_Right ? 1 : 0;
        a.Largeur = static_cast<int16_t>(d.Width);
        a.Type_Code = 1026;
        const int32_t line = Project_Append_Line(a);
        for (const Px& p : d.Points) Project_Append_Point(line, p.X, p.Y);
    }
}

}  // namespace scenery
