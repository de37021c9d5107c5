// The random drawings of the coast random test, kind by kind.
#include "coast_random_drawings.h"

#include <boost/geometry.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "polygon_fixture.h"

namespace coastrand {

const std::array<const char*, Kind_Count> Kind_Names = {
    "smooth open coastline",   "spiky open coastline",    "islands on the grid",
    "mainland with islands",   "water between two lines", "land between two lines",
    "edge to edge",            "polygons beside a coast", "many points in one or two areas",
    "hooks and necks under a pixel", "polygons alone near grid lines", "polygons alone near grid corners",
    "polygons alone with short sides", "polygons alone under a pixel wide",
    "islets under a position at 2 to 8 px an area", "a vertex on a grid line, the line on through a corner"};

void Calibrate(const Map& m) {
    polytest::Calibrate();
    Proj_Lat_NW = Map_Lat_North = 45 + 3 * Lod13_Height;
    Proj_Lon_NW = Map_Lon_West = -3 * Lod13_Width;
    Proj_Lat_SE = Map_Lat_South = Proj_Lat_NW - m.Rows * Lod13_Height;
    Proj_Lon_SE = Map_Lon_East = Proj_Lon_NW + m.Cols * Lod13_Width;
    Proj_Px_SE_X = static_cast<int32_t>(m.W());
    Proj_Px_SE_Y = static_cast<int32_t>(m.H());
    Map_Px_East = m.W();
    Map_Px_South = m.H();
}

namespace {

namespace bg = boost::geometry;
using Pt = bg::model::d2::point_xy<double>;
using Line = bg::model::linestring<Pt>;
using Ring = bg::model::ring<Pt, false, true>;  // as drawn, either way round

Line Line_Of(const std::vector<Px>& pts) {
    Line l;
    for (const Px& p : pts) l.push_back({p.X, p.Y});
    return l;
}

// Whether an open line's sides cross or touch, but for each side's touch of the next at their
// point. Boost's own test says a line of many close points is not simple where it is.
bool Touches_Itself(const std::vector<Px>& p) {
    const auto turn = [](Px a, Px b, Px c) {
        const double t = (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
        return (t > 0) - (t < 0);
    };
    const auto on = [](Px a, Px b, Px c) {
        return std::min(a.X, b.X) <= c.X && c.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= c.Y && c.Y <= std::max(a.Y, b.Y);
    };
    for (size_t i = 0; i + 1 < p.size(); ++i)
        for (size_t j = i + 1; j + 1 < p.size(); ++j) {
            const Px a = p[i], b = p[i + 1], c = p[j], d = p[j + 1];
            if (std::max(a.X, b.X) < std::min(c.X, d.X) || std::max(c.X, d.X) < std::min(a.X, b.X) ||
                std::max(a.Y, b.Y) < std::min(c.Y, d.Y) || std::max(c.Y, d.Y) < std::min(a.Y, b.Y))
                continue;
            const int d1 = turn(c, d, a), d2 = turn(c, d, b), d3 = turn(a, b, c), d4 = turn(a, b, d);
            if (j == i + 1) {
                if ((d1 == 0 && on(c, d, a)) || (d4 == 0 && on(a, b, d))) return true;  // folds back on itself
                continue;
            }
            if ((d1 * d2 < 0 && d3 * d4 < 0) || (d1 == 0 && on(c, d, a)) || (d2 == 0 && on(c, d, b)) ||
                (d3 == 0 && on(a, b, c)) || (d4 == 0 && on(a, b, d)))
                return true;
        }
    return false;
}

// A line that does not cross or touch itself; a ring that is a valid polygon either way round, of
// at least `least` square pixels.
bool Simple(const Drawn& d, double least) {
    if (d.Points.size() < 2) return false;
    const bool closed = d.Points.front().X == d.Points.back().X && d.Points.front().Y == d.Points.back().Y;
    if (d.What == Drawn::Coastline && !closed) return !Touches_Itself(d.Points);
    Ring r;
    for (const Px& p : d.Points) r.push_back({p.X, p.Y});
    if (!closed) r.push_back(r.front());
    if (r.size() < 4 || std::fabs(bg::area(r)) < least || bg::area(r) == 0) return false;
    if (bg::area(r) < 0) std::reverse(r.begin(), r.end());
    return bg::is_valid(r);
}

}  // namespace

bool Apart(const std::vector<Drawn>& shapes, bool islets) {
    for (const Drawn& d : shapes)
        if (!Simple(d, islets ? 0 : 1)) return false;
    // The outline of a polygon closes back to its first point.
    auto outline = [](const Drawn& d) {
        Line l = Line_Of(d.Points);
        if (d.What != Drawn::Coastline) l.push_back(l.front());
        return l;
    };
    for (size_t i = 0; i < shapes.size(); ++i)
        for (size_t j = i + 1; j < shapes.size(); ++j) {
            if (bg::distance(outline(shapes[i]), outline(shapes[j])) < 1.0) return false;
            // Two lakes do not nest, nor two closed coastlines: one of them would be drawn with
            // its sea on the land of the other.
            const auto ring = [](const Drawn& d) {
                return d.What == Drawn::Water ||
                       (d.What == Drawn::Coastline && d.Points.front().X == d.Points.back().X &&
                        d.Points.front().Y == d.Points.back().Y);
            };
            if (ring(shapes[i]) && ring(shapes[j]) && shapes[i].What == shapes[j].What) {
                const Pt a{shapes[i].Points[0].X, shapes[i].Points[0].Y}, b{shapes[j].Points[0].X, shapes[j].Points[0].Y};
                Ring ri, rj;
                for (const Pt& p : outline(shapes[i])) ri.push_back(p);
                for (const Pt& p : outline(shapes[j])) rj.push_back(p);
                if (bg::area(ri) < 0) std::reverse(ri.begin(), ri.end());
                if (bg::area(rj) < 0) std::reverse(rj.begin(), rj.end());
                if (bg::within(b, ri) || bg::within(a, rj)) return false;
            }
        }
    return true;
}

bool On_Map(const std::vector<Drawn>& shapes, const Map& m) {
    for (const Drawn& d : shapes) {
        const bool closed = d.Points.front().X == d.Points.back().X && d.Points.front().Y == d.Points.back().Y;
        if (d.What == Drawn::Coastline && !closed) continue;
        for (const Px& p : d.Points)
            if (p.X < 0 || p.X > m.W() || p.Y < 0 || p.Y > m.H()) return false;
    }
    return true;
}

namespace {

// A grid line's place, or one within half a position of it.
double Onto_Grid(Random& rng, double v) {
    const double g = std::round(v / Area_Px) * Area_Px;
    return rng.Chance(0.5) ? g : g + rng.Uniform(-0.5, 0.5) * Position_Px;
}

// An x-monotone line across the map from beyond its west edge to beyond its east edge, around
// height y0, a point every `step` pixels give or take, with the sea south of it (on its right).
std::vector<Px> Across(Random& rng, const Map& m, double y0, double step, double wander) {
    std::vector<Px> pts;
    double y = y0;
    for (double x = -rng.Uniform(5, 30);; x += step * rng.Uniform(0.5, 1.5)) {
        pts.push_back({x, std::clamp(y, 4.0, m.H() - 4.0)});
        if (x > m.W()) break;
        y += rng.Uniform(-wander, wander);
    }
    pts.back().X = std::max(pts.back().X, m.W() + 5);
    // Some points moved onto grid lines, or within half a position of them.
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        if (!rng.Chance(0.25)) continue;
        if (rng.Chance(0.5)) {
            pts[i].Y = Onto_Grid(rng, pts[i].Y);
        } else {
            const double x = Onto_Grid(rng, pts[i].X);
            if (x > pts[i - 1].X && x < pts[i + 1].X) pts[i].X = x;
        }
    }
    return pts;
}

// Spikes and inlets on an x-monotone line: narrow triangles out of it, to either side, some
// narrower than a position.
void Add_Spikes(Random& rng, std::vector<Px>& pts, int count) {
    for (int k = 0; k < count; ++k) {
        const size_t i = static_cast<size_t>(rng.Int(0, static_cast<int>(pts.size()) - 2));
        const Px a = pts[i], b = pts[i + 1];
        const double width = rng.Chance(0.5) ? rng.Uniform(0.005, 1.0) * Position_Px : rng.Uniform(0.3, 4);
        if (b.X - a.X <= width * 1.5) continue;
        const double x0 = rng.Uniform(a.X, b.X - width * 1.2);
        auto at = [&](double x) { return Px{x, a.Y + (b.Y - a.Y) * (x - a.X) / (b.X - a.X)}; };
        Px tip = at(x0 + width / 2);
        tip.Y += (rng.Chance(0.5) ? 1 : -1) * rng.Uniform(1, 40);
        pts.insert(pts.begin() + static_cast<long>(i) + 1, {at(x0), tip, at(x0 + width)});
    }
}

// The ring turned so that its inside lies on its left (an island) or on its right (a lake), its
// first point repeated. Clockwise on the map (y down) is a lake, the sea on the right.
std::vector<Px> Turned(std::vector<Px> pts, bool island) {
    double twice = 0;
    for (size_t k = 0; k < pts.size(); ++k) {
        const Px& a = pts[k];
        const Px& b = pts[(k + 1) % pts.size()];
        twice += a.X * b.Y - b.X * a.Y;
    }
    if (island == (twice > 0)) std::reverse(pts.begin(), pts.end());
    pts.push_back(pts.front());
    return pts;
}

// A star-shaped ring round (cx, cy) with n vertices, some moved onto grid lines unless not
// `to_grid`, turned as an island or a lake. Angles grow clockwise, but a small star whose
// vertices moved onto the grid can come out turned the other way round.
std::vector<Px> Star(Random& rng, double cx, double cy, double r0, double r1, int n, bool island,
                     bool to_grid = true) {
    std::vector<Px> pts;
    const double turn = rng.Uniform(0, 6.283185307179586);
    for (int k = 0; k < n; ++k) {
        const double t = turn + (k + rng.Uniform(-0.3, 0.3)) * 6.283185307179586 / n;
        const double r = rng.Uniform(r0, r1);
        Px p{cx + r * std::cos(t), cy + r * std::sin(t)};
        if (!to_grid) {
            pts.push_back(p);
            continue;
        }
        if (rng.Chance(0.4)) {
            double& v = rng.Chance(0.5) ? p.X : p.Y;
            v = Onto_Grid(rng, v);
        }
        if (rng.Chance(0.2)) p.X = Onto_Grid(rng, p.X), p.Y = Onto_Grid(rng, p.Y);
        pts.push_back(p);
    }
    return Turned(std::move(pts), island);
}

// A centre near a grid line, corner or cell border, or anywhere in the map.
Px Centre(Random& rng, const Map& m, double margin) {
    Px c{rng.Uniform(margin, m.W() - margin), rng.Uniform(margin, m.H() - margin)};
    if (rng.Chance(0.6)) c.X = std::round(c.X / Area_Px) * Area_Px + rng.Uniform(-3, 3);
    if (rng.Chance(0.6)) c.Y = std::round(c.Y / Area_Px) * Area_Px + rng.Uniform(-3, 3);
    return c;
}

Drawn Island(Random& rng, const Map& m, bool lake) {
    const bool tiny = rng.Chance(0.4);
    const double r1 = tiny ? rng.Uniform(0.8, 8) : rng.Uniform(8, 70);
    const Px c = Centre(rng, m, r1 + 2);
    return {Drawn::Coastline, Star(rng, c.X, c.Y, r1 * rng.Uniform(0.3, 0.9), r1, rng.Int(3, tiny ? 6 : 14), !lake)};
}

// A random point on one side of the map: 0 north, 1 east, 2 south, 3 west.
Px On_Edge(Random& rng, const Map& m, int side) {
    const double x = rng.Uniform(1, m.W() - 1), y = rng.Uniform(1, m.H() - 1);
    if (rng.Chance(0.15)) return side % 2 ? Px{side == 1 ? m.W() : 0, Onto_Grid(rng, y)}
                                          : Px{Onto_Grid(rng, x), side == 2 ? m.H() : 0};
    return side % 2 ? Px{side == 1 ? m.W() : 0, y} : Px{x, side == 2 ? m.H() : 0};
}

// A value from a to b, as likely in each factor of ten.
double Spread(Random& rng, double a, double b) { return a * std::exp(rng.Uniform(0, 1) * std::log(b / a)); }

// A stretch of an x-monotone line drawn again with many points, as traced from a picture or
// clicked in many times: 4 to 60 pixels long, often round a grid line, each point within the
// jitter of 0.05 to 3 pixels (a walk of that size for the clicks).
void Add_Dense(Random& rng, std::vector<Px>& pts, const Map& m) {
    const double length = rng.Uniform(4, 60);
    double x0 = rng.Uniform(length, m.W() - 2 * length);
    if (rng.Chance(0.6)) x0 = std::max(1.0, std::round(x0 / Area_Px) * Area_Px - length * rng.Uniform(0.2, 0.8));
    const double x1 = x0 + length;
    size_t i = 0;
    while (i + 1 < pts.size() && pts[i + 1].X <= x0) ++i;
    size_t j = i + 1;
    while (j < pts.size() && pts[j].X < x1) ++j;
    if (j >= pts.size()) return;
    const Px a = pts[i], b = pts[j];
    double y0 = a.Y + (b.Y - a.Y) * (x0 - a.X) / (b.X - a.X);
    if (rng.Chance(0.5)) y0 = Onto_Grid(rng, y0);
    const double jitter = Spread(rng, 0.05, 3);
    const double step = Spread(rng, 0.01, 0.5);
    const bool walk = rng.Chance(0.4);
    std::vector<Px> dense;
    double y = y0;
    for (double x = x0; x < x1 && dense.size() < 1500; x += step * rng.Uniform(0.3, 1.7)) {
        y = walk ? std::clamp(y + rng.Uniform(-0.5, 0.5) * jitter, y0 - jitter, y0 + jitter)
                 : y0 + rng.Uniform(-jitter, jitter);
        dense.push_back({x, std::clamp(y, 1.0, m.H() - 1.0)});
    }
    pts.erase(pts.begin() + static_cast<long>(i) + 1, pts.begin() + static_cast<long>(j));
    pts.insert(pts.begin() + static_cast<long>(i) + 1, dense.begin(), dense.end());
}

// A hook out of an x-monotone line: a stem 0.03 to 1 pixel wide rising from the line, often at
// a grid line, turning east or west at its top, often under a pixel long.
void Add_Hook(Random& rng, std::vector<Px>& pts) {
    const size_t i = static_cast<size_t>(rng.Int(0, static_cast<int>(pts.size()) - 2));
    const Px a = pts[i], b = pts[i + 1];
    const double w = Spread(rng, 0.03, 1);
    if (b.X - a.X <= 3 * w) return;
    double x0 = rng.Uniform(a.X + w, b.X - 2 * w);
    const double column = Onto_Grid(rng, x0);
    if (rng.Chance(0.5) && column > a.X + w && column < b.X - 2 * w) x0 = column;
    auto at = [&](double x) { return Px{x, a.Y + (b.Y - a.Y) * (x - a.X) / (b.X - a.X)}; };
    const double up = rng.Chance(0.5) ? 1 : -1;
    const double h = w + Spread(rng, 0.2, 25);
    const double s = (rng.Chance(0.5) ? 1 : -1) * (w + Spread(rng, 0.2, 25));
    const Px foot = at(x0), foot2 = at(x0 + w);
    const double top = foot.Y + up * h, under = top - up * w;
    // The west side of the stem runs to the hook's underside when it turns west, to its top when east.
    const std::vector<Px> hook = s > 0 ? std::vector<Px>{foot, {x0, top}, {x0 + s, top}, {x0 + s, under}, {x0 + w, under}, foot2}
                                       : std::vector<Px>{foot, {x0, under}, {x0 + s, under}, {x0 + s, top}, {x0 + w, top}, foot2};
    pts.insert(pts.begin() + static_cast<long>(i) + 1, hook.begin(), hook.end());
}

// Two lobes joined by a neck 0.05 to 1 pixel wide, turned by a random angle round c; open
// (first point not repeated).
std::vector<Px> Dumbbell(Random& rng, const Px& c) {
    const double w = Spread(rng, 0.03, 1) / 2, neck = Spread(rng, 0.2, 20) / 2;
    const double a1 = rng.Uniform(2, 25), b1 = rng.Uniform(2, 20), a2 = rng.Uniform(2, 25), b2 = rng.Uniform(2, 20);
    const std::vector<Px> local{{-neck, -w},      {neck, -w},  {neck, -b2}, {neck + a2, -b2 * rng.Uniform(0.5, 1)},
                                {neck + a2, b2},  {neck, b2},  {neck, w},   {-neck, w},
                                {-neck, b1},      {-neck - a1, b1 * rng.Uniform(0.5, 1)}, {-neck - a1, -b1}, {-neck, -b1}};
    const double t = rng.Uniform(0, 6.283185307179586), cs = std::cos(t), sn = std::sin(t);
    std::vector<Px> pts;
    for (const Px& p : local) pts.push_back({c.X + p.X * cs - p.Y * sn, c.Y + p.X * sn + p.Y * cs});
    return pts;
}

// An islet 0.2 to 3 positions across, or 0.05 to 2 pixels, its west tip on a grid line or up to
// half a pixel from it, sometimes on a corner.
std::vector<Px> Islet(Random& rng, const Map& m) {
    const double d = rng.Chance(0.5) ? Spread(rng, 0.2, 3) * m.Scale / 255 : Spread(rng, 0.05, 2);
    const double h = d * rng.Uniform(0.3, 1.5);
    const double x = m.Scale * rng.Int(1, m.Cols - 2) + (rng.Chance(0.3) ? 0 : rng.Uniform(-0.5, 0.5));
    double y = m.Scale * rng.Int(m.Rows / 3, m.Rows - 2);
    if (!rng.Chance(0.3)) y += rng.Uniform(-0.5, 0.5) * m.Scale;
    return Turned({{x, y}, {x + d / 2, y + (rng.Chance(0.5) ? h : -h)}, {x + d, y + rng.Uniform(-0.5, 0.5) * h}},
                  true);
}

// The grid line nearest v, or one within `d` of it.
double Near_Grid(Random& rng, double v, double d) {
    const double g = std::round(v / Area_Px) * Area_Px;
    return rng.Chance(0.2) ? g : g + rng.Uniform(-d, d);
}

// Lakes, some with an island: star-shaped, their vertices left as drawn for `shape` to move.
template <class Shape>
std::vector<Drawn> Polygons_Alone(Random& rng, const Map& m, Shape shape) {
    std::vector<Drawn> shapes;
    for (int k = rng.Int(1, 3); k > 0; --k) {
        const double r1 = rng.Uniform(6, 60);
        const Px c = Centre(rng, m, r1 + 2);
        std::vector<Px> lake = Star(rng, c.X, c.Y, r1 * 0.5, r1, rng.Int(4, 16), rng.Chance(0.5), false);
        lake.pop_back();
        shapes.push_back({rng.Chance(0.8) ? Drawn::Water : Drawn::Land, shape(lake)});
        if (r1 > 20 && rng.Chance(0.3)) {
            std::vector<Px> isle = Star(rng, c.X, c.Y, r1 * 0.1, r1 * 0.4, rng.Int(3, 8), rng.Chance(0.5), false);
            isle.pop_back();
            shapes.push_back({Drawn::Land, shape(isle)});
        }
    }
    return shapes;
}

}  // namespace

std::vector<Drawn> Drawing(Random& rng, Kind kind, Map& m) {
    std::vector<Drawn> shapes;
    switch (kind) {
        case Smooth_Open:
            shapes.push_back({Drawn::Coastline, Across(rng, m, rng.Uniform(20, m.H() - 20), 24, 12)});
            break;
        case Spiky_Open: {
            std::vector<Px> line = Across(rng, m, rng.Uniform(40, m.H() - 40), 30, 10);
            Add_Spikes(rng, line, rng.Int(1, 6));
            shapes.push_back({Drawn::Coastline, line});
            break;
        }
        case Islands: {
            // All islands or all lakes: a lake beside an island would be drawn in its sea.
            const bool lakes = rng.Chance(0.2);
            for (int k = rng.Int(1, 3); k > 0; --k) shapes.push_back(Island(rng, m, lakes));
            break;
        }
        case Mainland_With_Islands: {
            shapes.push_back({Drawn::Coastline, Across(rng, m, rng.Uniform(30, m.H() / 2), 25, 8)});
            for (int k = rng.Int(1, 4); k > 0; --k) {
                // South of the coast, a few pixels to an area away.
                const double r1 = rng.Uniform(1, 25);
                const Line coast = Line_Of(shapes.front().Points);
                const double x = rng.Uniform(r1 + 2, m.W() - r1 - 2);
                double y = 0;
                for (size_t i = 0; i + 1 < coast.size(); ++i)
                    if (coast[i].x() <= x && x <= coast[i + 1].x())
                        y = coast[i].y() + (coast[i + 1].y() - coast[i].y()) * (x - coast[i].x()) /
                                               (coast[i + 1].x() - coast[i].x());
                y += r1 + rng.Uniform(1, 40);
                if (y + r1 + 2 > m.H()) continue;
                shapes.push_back({Drawn::Coastline, Star(rng, x, y, r1 * 0.4, r1, rng.Int(3, 10), true)});
            }
            break;
        }
        case Water_Between:
        case Land_Between: {
            const double y0 = rng.Uniform(20, m.H() - 90);
            std::vector<Px> north = Across(rng, m, y0, 30, 6);
            std::vector<Px> south = north;
            const double gap = rng.Chance(0.3) ? rng.Uniform(1.2, 6) : rng.Uniform(6, 70);
            for (Px& p : south) p.Y += gap + rng.Uniform(0, 8);
            for (Px& p : south) p.X += rng.Uniform(-2, 2);
            std::sort(south.begin(), south.end(), [](const Px& a, const Px& b) { return a.X < b.X; });
            // Water between: the northern line has the sea south, the southern one north.
            if (kind == Water_Between) std::reverse(south.begin(), south.end());
            else std::reverse(north.begin(), north.end());
            shapes.push_back({Drawn::Coastline, north});
            shapes.push_back({Drawn::Coastline, south});
            break;
        }
        case Edge_To_Edge: {
            m.Cols = rng.Int(5, 7);
            m.Rows = rng.Int(5, 7);
            const Px from = On_Edge(rng, m, 3);
            const Px to = On_Edge(rng, m, rng.Int(0, 2));
            // Ends on one edge, a corner's two sides within a pixel, would draw a line along the
            // edge, with nothing of the map on either side.
            const auto one_edge = [](double a, double b, double edge) {
                return std::fabs(a - edge) < 1 && std::fabs(b - edge) < 1;
            };
            if (one_edge(from.X, to.X, 0) || one_edge(from.Y, to.Y, 0) || one_edge(from.Y, to.Y, m.H())) break;
            std::vector<Px> line{from};
            for (int k = rng.Int(0, 3); k > 0; --k) {
                const double t = static_cast<double>(k) / 4;
                line.insert(line.begin() + 1,
                            {std::clamp(from.X + (to.X - from.X) * t + rng.Uniform(-8, 8), 1.0, m.W() - 1),
                             std::clamp(from.Y + (to.Y - from.Y) * t + rng.Uniform(-8, 8), 1.0, m.H() - 1)});
            }
            line.push_back(to);
            shapes.push_back({Drawn::Coastline, line});
            break;
        }
        case Polygons_Beside: {
            shapes.push_back({Drawn::Coastline, Across(rng, m, rng.Uniform(20, m.H() - 20), 24, 10)});
            for (int k = rng.Int(1, 2); k > 0; --k) {
                const double r1 = rng.Uniform(6, 50);
                const Px c = Centre(rng, m, r1 + 2);
                std::vector<Px> lake = Star(rng, c.X, c.Y, r1 * 0.6, r1, rng.Int(3, 10), rng.Chance(0.5));
                lake.pop_back();
                shapes.push_back({Drawn::Water, lake});
                if (r1 > 15 && rng.Chance(0.5)) {
                    std::vector<Px> isle = Star(rng, c.X, c.Y, r1 * 0.15, r1 * 0.45, rng.Int(3, 7), rng.Chance(0.5));
                    isle.pop_back();
                    shapes.push_back({Drawn::Land, isle});
                }
            }
            break;
        }
        case Dense: {
            std::vector<Px> line = Across(rng, m, rng.Uniform(20, m.H() - 20), 24, 8);
            for (int k = rng.Int(1, 2); k > 0; --k) Add_Dense(rng, line, m);
            shapes.push_back({Drawn::Coastline, line});
            break;
        }
        case Hooks_And_Necks:
            if (rng.Chance(0.5)) {
                std::vector<Px> line = Across(rng, m, rng.Uniform(40, m.H() - 40), 30, 8);
                for (int k = rng.Int(1, 6); k > 0; --k) Add_Hook(rng, line);
                shapes.push_back({Drawn::Coastline, line});
            } else {
                // Two shapes turned apart, a lake and an island in one sea, contradict each other
                // where both meet an area: whether the water round them is land or sea is not drawn.
                const bool turned = rng.Chance(0.7);
                for (int k = rng.Int(1, 2); k > 0; --k)
                    shapes.push_back({Drawn::Coastline, Turned(Dumbbell(rng, Centre(rng, m, 50)), turned)});
            }
            break;
        case Polygons_Near_Lines:
            shapes = Polygons_Alone(rng, m, [&](std::vector<Px> pts) {
                for (Px& p : pts) {
                    if (!rng.Chance(0.5)) continue;
                    double& v = rng.Chance(0.5) ? p.X : p.Y;
                    v = Near_Grid(rng, v, 0.2);
                }
                return pts;
            });
            break;
        case Polygons_Near_Corners: {
            bool near = false;
            shapes = Polygons_Alone(rng, m, [&](std::vector<Px> pts) {
                for (Px& p : pts) {
                    if (std::hypot(p.X - std::round(p.X / Area_Px) * Area_Px, p.Y - std::round(p.Y / Area_Px) * Area_Px) > 8)
                        continue;
                    p = {Near_Grid(rng, p.X, 0.2), Near_Grid(rng, p.Y, 0.2)};
                    near = true;
                }
                return pts;
            });
            if (!near) shapes.clear();
            break;
        }
        case Polygons_Short_Sides:
            // Vertices drawn again as runs of 2 to 5 points, each side of the run under two positions.
            shapes = Polygons_Alone(rng, m, [&](const std::vector<Px>& pts) {
                std::vector<Px> out;
                for (size_t i = 0; i < pts.size(); ++i) {
                    out.push_back(pts[i]);
                    if (!rng.Chance(0.5)) continue;
                    const Px& next = pts[(i + 1) % pts.size()];
                    const double len = std::hypot(next.X - pts[i].X, next.Y - pts[i].Y);
                    const double ux = (next.X - pts[i].X) / len, uy = (next.Y - pts[i].Y) / len;
                    Px at = pts[i];
                    for (int k = rng.Int(1, 4); k > 0; --k) {
                        const double step = Spread(rng, 0.02, 2 * Position_Px), off = rng.Uniform(-0.1, 0.1);
                        at = {at.X + ux * step - uy * off, at.Y + uy * step + ux * off};
                        out.push_back(at);
                    }
                }
                return out;
            });
            break;
        case Polygons_Thin:
            for (int k = rng.Int(1, 2); k > 0; --k) {
                const Drawn::Kind what = rng.Chance(0.7) ? Drawn::Water : Drawn::Land;
                if (rng.Chance(0.5)) {
                    shapes.push_back({what, Dumbbell(rng, Centre(rng, m, 50))});
                    continue;
                }
                // A sliver: a long triangle or quadrangle under a pixel wide.
                const Px c = Centre(rng, m, 60);
                const double len = rng.Uniform(3, 110), w = Spread(rng, 0.03, 1);
                const double t = rng.Uniform(0, 6.283185307179586), ux = std::cos(t), uy = std::sin(t);
                std::vector<Px> sliver{{c.X - ux * len / 2, c.Y - uy * len / 2},
                                       {c.X + ux * len / 2, c.Y + uy * len / 2},
                                       {c.X - uy * w + ux * len * 0.1, c.Y + ux * w + uy * len * 0.1}};
                if (rng.Chance(0.5)) sliver.push_back({c.X - uy * w - ux * len * 0.3, c.Y + ux * w - uy * len * 0.3});
                shapes.push_back({what, sliver});
            }
            break;
        case Coarse_Islets: {
            m.Scale = rng.Chance(0.2) ? Area_Px : rng.Int(2, 8);
            m.Cols = m.Rows = rng.Int(12, 24);
            if (rng.Chance(0.5)) {
                std::vector<Px> shore;
                for (double x = -5; x < m.W() + 5; x += m.Scale * rng.Uniform(0.5, 3))
                    shore.push_back({x, m.H() * 0.2 + rng.Uniform(-1, 1) * m.Scale});
                shore.push_back({m.W() + 5, m.H() * 0.2});
                shapes.push_back({Drawn::Coastline, shore});
            }
            for (int k = rng.Int(1, 4); k > 0; --k) shapes.push_back({Drawn::Coastline, Islet(rng, m)});
            break;
        }
        case Apex_On_Grid: {
            // From a vertex on the grid line a column west of corner C, on through C exactly: the
            // places are eighths of a pixel, which the project file and the doubles hold exactly.
            const double dx = std::pow(2.0, rng.Int(0, 5)), dy = rng.Int(-16, 16) / 8.0;
            const Px c{Area_Px * rng.Int(2, 4), Area_Px * rng.Int(1, 5)};
            const double u = Area_Px / dx, v = rng.Int(1, static_cast<int>(u)) * (rng.Chance(0.5) ? 1 : 0.5);
            const Px apex{c.X - Area_Px, c.Y - u * dy}, next{c.X + v * dx, c.Y + v * dy};
            const auto height = [&](double y) { return std::clamp(std::round(y * 8) / 8, 2.0, m.H() - 2); };
            shapes.push_back({Drawn::Coastline, {{-10, height(apex.Y + rng.Uniform(-60, 60))}, apex, next,
                                                 {m.W() + 10, height(next.Y + rng.Uniform(-60, 60))}}});
            break;
        }
        case Kind_Count:
            break;
    }
    return shapes;
}

void Turn(Random& rng, std::vector<Drawn>& shapes, const Map& m) {
    const bool swap = m.Cols == m.Rows && rng.Chance(0.5);
    const bool flip_x = rng.Chance(0.5), flip_y = rng.Chance(0.5);
    const bool mirror = swap != (flip_x != flip_y);
    for (Drawn& d : shapes) {
        for (Px& p : d.Points) {
            if (swap) std::swap(p.X, p.Y);
            if (flip_x) p.X = m.W() - p.X;
            if (flip_y) p.Y = m.H() - p.Y;
        }
        if (mirror) std::reverse(d.Points.begin(), d.Points.end());
        if (d.What == Drawn::Coastline && rng.Chance(0.5)) {
            std::reverse(d.Points.begin(), d.Points.end());
            d.Land_On_Right = true;
        }
    }
}

std::string Describe(const std::vector<Drawn>& shapes, const Map& m) {
    auto number = [](double v) {
        char text[32];
        const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
        return ec == std::errc() ? std::string(text, end) : std::string("0");
    };
    std::string out = "\n    Aligned(" + std::to_string(m.Cols) + ", " + std::to_string(m.Rows) +
                      (m.Scale == Area_Px ? "" : ", " + number(m.Scale)) + ");\n    EXPECT_EQ(Faults({";
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Drawn& d = shapes[i];
        out += std::string(i ? ",\n                      " : "") + "Drawn{Drawn::" +
               (d.What == Drawn::Coastline ? "Coastline" : d.What == Drawn::Water ? "Water" : "Land") + ", {";
        for (size_t k = 0; k < d.Points.size(); ++k)
            out += std::string(k ? ", " : "") + "{" + number(d.Points[k].X) + ", " + number(d.Points[k].Y) + "}";
        out += std::string("}") + (d.Land_On_Right ? ", true" : "") + "}";
    }
    return out + "}), \"\");";
}

}  // namespace coastrand
