// Generated scenery read back from disk and compared, cell by cell and with Boost.Geometry, with
// the shapes the author drew. All geometry is in global LOD13 units: 255 to an LOD13 cell side
// (8160 to an LOD8 cell), u eastward from 180 W, v southward from 90 N, so that one unit is the
// quantisation of the written positions in either source.
#include "support/scenery_check.h"

#include <boost/geometry.hpp>
#include <boost/geometry/algorithms/point_on_surface.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>

#include "core/grid.h"
#include "generation/invariants.h"
#include "core/project.h"
#include "support/scenery_drawn.h"
#include "support/scenery_index.h"
#include "support/scenery_overlay.h"
#include "support/scenery_read.h"

namespace scenery {
namespace {

namespace bg = boost::geometry;

constexpr double Line_Tolerance = 2.5;  // units between a wide line's written points and the drawn line

// An LOD13 area by its global column and row.
using Area = std::pair<long, long>;

Box Area_Box(const Area& a) {
    return {{a.first * Area_Units, a.second * Area_Units}, {(a.first + 1) * Area_Units, (a.second + 1) * Area_Units}};
}

std::string Area_Name(const Area& a) {
    return "LOD8 " + std::to_string(a.first / 32) + "," + std::to_string(a.second / 32) + " area " +
           std::to_string(a.first % 32) + "," + std::to_string(a.second % 32);
}

// The area in one of a and b and not the other, from their common part.
double Differing(const Multi& a, const Multi& b) {
    Multi both;
    Intersection(a, b, both);
    return std::max(0.0, bg::area(a) + bg::area(b) - 2 * bg::area(both));
}

// The same, overlaying a with each part of b alone; a part's share is at most its own area.
double Differing_By_Part(const Multi& a, const Multi& b) {
    double common = 0;
    for (const Poly& part : b) {
        Multi both;
        Intersection(a, part, both);
        common += std::min(bg::area(both), bg::area(part));
    }
    return std::max(0.0, bg::area(a) + bg::area(b) - 2 * common);
}

// The union of the parts, joined two by two.
Multi Joined(std::vector<Multi> parts) {
    while (parts.size() > 1) {
        std::vector<Multi> next((parts.size() + 1) / 2);
        for (size_t i = 0; i + 1 < parts.size(); i += 2) Union(parts[i], parts[i + 1], next[i / 2]);
        if (parts.size() % 2 == 1) next.back() = std::move(parts.back());
        parts = std::move(next);
    }
    return parts.empty() ? Multi{} : std::move(parts.front());
}

// Held to 1/1024 of a position, the precision the water is compared to.
template <class Geometry>
Geometry Held_To_Grid(Geometry g) {
    bg::for_each_point(g, [](Pt& q) {
        q.x(std::round(q.x() * 1024) / 1024);
        q.y(std::round(q.y() * 1024) / 1024);
    });
    return g;
}

// The area of the polygon's outline within the box, clipped side by side: a clip against a box
// has none of the overlay's choices to get wrong where a spike crosses a side of it.
double Area_Within(const Poly& shape, const Box& box) {
    std::vector<Pt> ring(shape.outer().begin(), shape.outer().end());
    const auto clip = [&](auto inside, auto meet) {
        std::vector<Pt> kept;
        for (size_t i = 0; i < ring.size(); ++i) {
            const Pt& from = ring[i == 0 ? ring.size() - 1 : i - 1];
            const Pt& to = ring[i];
            if (inside(to) != inside(from)) kept.push_back(meet(from, to));
            if (inside(to)) kept.push_back(to);
        }
        ring = std::move(kept);
    };
    const auto at_x = [](double x) {
        return [x](const Pt& p, const Pt& q) { return Pt(x, p.y() + (x - p.x()) * (q.y() - p.y()) / (q.x() - p.x())); };
    };
    const auto at_y = [](double y) {
        return [y](const Pt& p, const Pt& q) { return Pt(p.x() + (y - p.y()) * (q.x() - p.x()) / (q.y() - p.y()), y); };
    };
    const double x0 = box.min_corner().x(), x1 = box.max_corner().x(), y0 = box.min_corner().y(), y1 = box.max_corner().y();
    clip([&](const Pt& p) { return p.x() >= x0; }, at_x(x0));
    clip([&](const Pt& p) { return p.x() <= x1; }, at_x(x1));
    clip([&](const Pt& p) { return p.y() >= y0; }, at_y(y0));
    clip([&](const Pt& p) { return p.y() <= y1; }, at_y(y1));
    return std::fabs(bg::area(bg::model::ring<Pt, true, false>(ring.begin(), ring.end())));  // open: the last side closes it
}

// The parts of `whole` in `cut` and out of it. The overlay now and then leaves out a shape one
// of whose vertices lies a hair across a side of the other: when the two parts do not add up to
// the whole, they are taken again on the outlines held to the grid, which puts such a vertex on
// the side.
template <class Whole, class Cut>
void Split(const Whole& whole, const Cut& cut, Multi& in, Multi& out) {
    const auto take = [&](const auto& w, const auto& c) {
        in.clear();
        out.clear();
        Intersection(w, c, in);
        Difference(w, c, out);
    };
    take(whole, cut);
    if (std::fabs(bg::area(in) + bg::area(out) - bg::area(whole)) > 1e-2) take(Held_To_Grid(whole), Held_To_Grid(cut));
}

// The parts of `face` in the sea and out of it.
void Split_By_Sea(const Poly& face, const Sea& sea, Multi& in, Multi& out) {
    if (sea.Land)
        Split(face, *sea.Land, out, in);
    else
        Split(face, sea.Water, in, out);
}

// The length of the boundary of `water` inside the area, less what runs along the area's border.
double Boundary_Units(const Multi& water, const Box& box) {
    double length = 0;
    const double x0 = box.min_corner().x(), y0 = box.min_corner().y();
    const double x1 = box.max_corner().x(), y1 = box.max_corner().y();
    auto on_border = [&](const Pt& a, const Pt& b) {
        const double e = 1e-6;
        return (std::fabs(a.x() - x0) < e && std::fabs(b.x() - x0) < e) ||
               (std::fabs(a.x() - x1) < e && std::fabs(b.x() - x1) < e) ||
               (std::fabs(a.y() - y0) < e && std::fabs(b.y() - y0) < e) ||
               (std::fabs(a.y() - y1) < e && std::fabs(b.y() - y1) < e);
    };
    auto add = [&](const auto& ring) {
        for (size_t i = 0; i + 1 < ring.size(); ++i)
            if (!on_border(ring[i], ring[i + 1])) length += bg::distance(ring[i], ring[i + 1]);
    };
    for (const Poly& p : water) {
        add(p.outer());
        for (const auto& inner : p.inners()) add(inner);
    }
    return length;
}

Poly Box_Poly(const Box& box) {
    Poly p;
    bg::convert(box, p);
    return p;
}

// A written piece as a region, whichever way it turns (the way it turns is judged apart).
Poly Piece_Region(const Lwm_Piece& p) {
    std::vector<Pt> pts;
    for (auto [x, y] : p.Local)
        pts.push_back({p.Where.first * Area_Units + static_cast<double>(x), p.Where.second * Area_Units + static_cast<double>(y)});
    return Ring_Of(pts);
}

// A face as parts without holes: overlaid again, a face loses a hole that touches its outline.
// Each is cut along a line across its first hole, which leaves the halves one hole fewer.
std::vector<Poly> Without_Holes(const Poly& face) {
    std::vector<Poly> done, todo{face};
    while (!todo.empty()) {
        Poly p = std::move(todo.back());
        todo.pop_back();
        if (bg::area(p) < 1e-9) continue;
        if (p.inners().empty()) {
            done.push_back(std::move(p));
            continue;
        }
        const Box all = bg::return_envelope<Box>(p), hole = bg::return_envelope<Box>(p.inners().front());
        const double across = (hole.min_corner().x() + hole.max_corner().x()) / 2;
        for (const Box& half : {Box{all.min_corner(), {across, all.max_corner().y()}},
                                Box{{across, all.min_corner().y()}, all.max_corner()}}) {
            Multi part;
            Intersection(p, half, part);
            for (Poly& q : part) todo.push_back(std::move(q));
        }
    }
    return done;
}

// The water of an area that several coastlines cross: they cut it into faces, and a face is
// water when it lies on the water side of the line with the longest run along its border (the
// nearest line when none borders it).
Multi Faces_Water(const Box& box, const std::vector<size_t>& through, const std::vector<Sea>& seas,
                  const std::vector<Line_Index>& coasts) {
    struct Face {
        Poly Shape;
        std::vector<bool> In;
    };
    std::vector<Face> faces{{Box_Poly(box), {}}};
    for (size_t k : through) {
        std::vector<Face> next;
        for (const Face& f : faces) {
            Multi in, out;
            Split_By_Sea(f.Shape, seas[k], in, out);
            for (bool wet : {true, false})
                for (const Poly& p : wet ? in : out)
                    for (Poly& part : Without_Holes(p)) {
                        next.push_back({std::move(part), f.In});
                        next.back().In.push_back(wet);
                    }
        }
        faces = std::move(next);
    }
    Multi water;
    for (const Face& f : faces) {
        std::vector<double> run(through.size(), 0);
        auto along = [&](const auto& ring) {
            for (size_t i = 0; i + 1 < ring.size(); ++i) {
                const Pt mid{(ring[i].x() + ring[i + 1].x()) / 2, (ring[i].y() + ring[i + 1].y()) / 2};
                for (size_t j = 0; j < through.size(); ++j)
                    if (coasts[through[j]].Within(mid, 1e-3) < 1e-3) run[j] += bg::distance(ring[i], ring[i + 1]);
            }
        };
        along(f.Shape.outer());
        for (const auto& inner : f.Shape.inners()) along(inner);
        size_t best = static_cast<size_t>(std::max_element(run.begin(), run.end()) - run.begin());
        if (run[best] <= 0) {
            Pt inside;
            bg::point_on_surface(f.Shape, inside);
            double nearest = 1e300;
            for (size_t j = 0; j < through.size(); ++j) {
                const double d = coasts[through[j]].Nearest(inside);
                if (d < nearest) nearest = d, best = j;
            }
        }
        // A face of a thousandth of a square unit holds no water a piece could write, and the
        // union with a sliver so thin can lose the faces it touches.
        if (!f.In[best] || bg::area(f.Shape) < 1e-3) continue;
        // The faces do not overlap, so their areas add up: where the overlay fills a hole that a
        // corner a hair off the area's edge all but closes, it is taken again on the outlines
        // held to the grid, which puts that corner on the edge. Held, an outline can lose more
        // than it mends: the union nearer the sum stands.
        Multi next;
        Union(water, f.Shape, next);
        const double sum = bg::area(water) + bg::area(f.Shape);
        if (std::fabs(bg::area(next) - sum) > 1e-2) {
            Multi held;
            Union(Held_To_Grid(water), Held_To_Grid(f.Shape), held);
            if (std::fabs(bg::area(held) - sum) < std::fabs(bg::area(next) - sum)) next = std::move(held);
        }
        water = std::move(next);
    }
    return water;
}

std::string Points_Text(const Lwm_Piece& p) {
    std::string text;
    for (size_t i = 0; i < p.Local.size() && i < 12; ++i)
        text += " (" + std::to_string(p.Local[i].first) + "," + std::to_string(p.Local[i].second) + ")";
    if (p.Local.size() > 12) text += " ...";
    return text;
}

// The drawn shape a written free text names ("shape 3" is the third), or -1.
long Shape_Named(const std::string& text, size_t shapes) {
    const std::string head = "shape ";
    if (text.compare(0, head.size(), head) != 0) return -1;
    long n = 0;
    const auto [end, ec] = std::from_chars(text.data() + head.size(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 1 || static_cast<size_t>(n) > shapes) return -1;
    return n - 1;
}

}  // namespace

std::string Report::Summary() const {
    std::ostringstream out;
    out << Areas_Compared << " areas, " << Lines_Checked << " wide-line entries, water written " << Water_Written
        << " drawn " << Water_Drawn << " (square units)";
    for (const Finding& f : Findings) out << "\n  " << f.Text;
    return out.str();
}

Report Check_Scenery(const std::filesystem::path& app_dir, const std::vector<Drawn>& drawn) {
    Report report;
    // What a stage promised the next and did not hold, where test builds check it.
    for (std::string& broken : Take_Broken_Invariants()) report.Findings.push_back({std::move(broken)});
    const Box frame = Map_Frame();

    // What the author drew: polygons painted outermost first; the sea of each coastline.
    std::vector<std::pair<double, const Drawn*>> polygons;
    std::vector<Sea> seas;
    std::vector<Line> coasts, kept, wide;  // kept: each coastline as far as the stage keeps it
    std::vector<bool> coast_ring, coast_right;
    std::vector<long> coast_of_shape(drawn.size(), -1);
    const double reach = 100 * Area_Units;
    const Box held{{frame.min_corner().x() - reach, frame.min_corner().y() - reach},
                   {frame.max_corner().x() + reach, frame.max_corner().y() + reach}};
    auto units_of = [&](const Drawn& d) {
        std::vector<Pt> pts;
        for (const Px& p : d.Points) pts.push_back(Units_Of_Pixel(p));
        return Held_To(pts, held, d.What == Drawn::Water || d.What == Drawn::Land);
    };
    for (size_t s = 0; s < drawn.size(); ++s) {
        const Drawn& d = drawn[s];
        const std::vector<Pt> pts = units_of(d);
        if (d.What == Drawn::Water || d.What == Drawn::Land) {
            polygons.push_back({bg::area(Ring_Of(pts)), &d});
        } else if (d.What == Drawn::Coastline) {
            const bool ring = d.Points.size() > 3 && d.Points.front().X == d.Points.back().X &&
                              d.Points.front().Y == d.Points.back().Y;
            if (ring) {
                seas.push_back(Sea_Of_Ring(pts, d.Land_On_Right));
            } else {
                seas.emplace_back();
                seas.back().Water.push_back(Sea_Beside(pts, d.Land_On_Right, frame));
            }
            coast_of_shape[s] = static_cast<long>(coasts.size());
            coasts.push_back(Line(pts.begin(), pts.end()));
            kept.push_back(ring ? coasts.back() : Trimmed(coasts.back(), frame));
            coast_ring.push_back(ring);
            coast_right.push_back(d.Land_On_Right);
        } else {
            wide.push_back(Line(pts.begin(), pts.end()));
        }
    }
    std::stable_sort(polygons.begin(), polygons.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::pair<Poly, bool>> painted;  // the polygons, outermost first, and whether water
    Multi drawn_water;
    for (const auto& [area, d] : polygons) {
        painted.push_back({Ring_Of(units_of(*d)), d->What == Drawn::Water});
        Multi next;
        if (painted.back().second) Union(drawn_water, painted.back().first, next);
        else Difference(drawn_water, painted.back().first, next);
        drawn_water = next;
    }

    // Whether the polygon named `inner` is painted over the one named `outer`, as above.
    std::vector<double> drawn_area(drawn.size(), 0);
    for (const auto& [area, d] : polygons) drawn_area[static_cast<size_t>(d - drawn.data())] = area;
    const auto Painted_Later = [&](const std::string& inner, const std::string& outer) {
        const long a = Shape_Named(inner, drawn.size()), b = Shape_Named(outer, drawn.size());
        return a < 0 || b < 0 || drawn_area[static_cast<size_t>(a)] < drawn_area[static_cast<size_t>(b)];
    };

    // The areas to compare: every area written, every area of the map with drawn water or a
    // coastline through it.
    const std::vector<Lwm_Piece> pieces = Read_Lwm(app_dir / "Tessaline$_Poly_LWM.asm", report.Findings);
    std::map<Area, std::vector<const Lwm_Piece*>> by_area;
    for (const Lwm_Piece& p : pieces)
        if (!p.Fill) by_area[p.Where].push_back(&p);
    auto is_coast = [&](const Lwm_Piece& p) {
        const long s = Shape_Named(p.Text, drawn.size());
        return s >= 0 && coast_of_shape[static_cast<size_t>(s)] >= 0;
    };
    // The coastlines through each area, by their place in `seas`.
    std::map<Area, std::vector<size_t>> coast_areas;
    const long c0 = static_cast<long>(std::floor(frame.min_corner().x() / Area_Units));
    const long c1 = static_cast<long>(std::ceil(frame.max_corner().x() / Area_Units));
    const long r0 = static_cast<long>(std::floor(frame.min_corner().y() / Area_Units));
    const long r1 = static_cast<long>(std::ceil(frame.max_corner().y() / Area_Units));
    Box water_box;
    bg::envelope(drawn_water, water_box);
    for (long r = r0; r < r1; ++r) {
        for (long c = c0; c < c1; ++c) {
            const Box box = Area_Box({c, r});
            if (!drawn_water.empty() && bg::intersects(box, water_box) && bg::intersects(box, drawn_water)) by_area[{c, r}];
        }
    }
    // A coastline's areas on the map (beyond it the coast is trimmed by the stage's own rules).
    for (size_t line = 0; line < coasts.size(); ++line) {
        const Line& l = coasts[line];
        Box line_box;
        Lines on_map;
        bg::intersection(frame, l, on_map);
        if (on_map.empty()) continue;
        bg::envelope(on_map, line_box);
        for (long r = static_cast<long>(std::floor(line_box.min_corner().y() / Area_Units));
             r <= static_cast<long>(line_box.max_corner().y() / Area_Units); ++r) {
            for (long c = static_cast<long>(std::floor(line_box.min_corner().x() / Area_Units));
                 c <= static_cast<long>(line_box.max_corner().x() / Area_Units); ++c) {
                Lines inside;
                bg::intersection(Area_Box({c, r}), on_map, inside);
                if (bg::length(inside) <= 1e-6) continue;
                coast_areas[{c, r}].push_back(line);
                by_area[{c, r}];
            }
        }
    }

    // Beyond the map only areas written are compared, each with the coastlines kept through it.
    for (const auto& [a, list] : by_area) {
        if (a.first >= c0 && a.first < c1 && a.second >= r0 && a.second < r1) continue;
        for (size_t line = 0; line < coasts.size(); ++line) {
            Lines inside;
            if (kept[line].size() > 1) bg::intersection(Area_Box(a), kept[line], inside);
            if (bg::length(inside) > 1e-6) coast_areas[a].push_back(line);
        }
    }

    // The distance searches along each coastline, as drawn and as kept.
    std::vector<Line_Index> coast_index, kept_index;
    for (size_t line = 0; line < coasts.size(); ++line) {
        coast_index.emplace_back(std::vector<Line>{coasts[line]});
        kept_index.emplace_back(std::vector<Line>{kept[line]});
    }

    std::vector<Sea> kept_seas;
    for (size_t line = 0; line < kept.size(); ++line) {
        kept_seas.emplace_back();
        if (kept[line].size() < 2) continue;
        if (coast_ring[line])
            kept_seas.back() = seas[line];
        else
            kept_seas.back().Water.push_back(
                Sea_Beside(std::vector<Pt>(kept[line].begin(), kept[line].end()), coast_right[line], frame, true));
    }

    for (const auto& [a, list] : by_area) {
        const Box box = Area_Box(a);
        const Poly whole = Box_Poly(box);
        const bool has_coast = std::any_of(list.begin(), list.end(), [&](const Lwm_Piece* p) { return is_coast(*p); });

        // The author's: the sea of the one coastline through the area, the faces of several, or
        // where a coast piece is written in an area no coastline enters, the sea of the nearest;
        // then the polygons painted over it.
        // Beyond the map, the coastlines as the stage keeps them.
        const bool beyond = a.first < c0 || a.first >= c1 || a.second < r0 || a.second >= r1;
        const std::vector<Sea>& area_seas = beyond ? kept_seas : seas;
        const std::vector<Line>& area_coasts = beyond ? kept : coasts;
        const std::vector<Line_Index>& area_index = beyond ? kept_index : coast_index;
        // Beyond the map, next to where a line's loose end is dropped, the sea the author meant
        // has no edge to hold it to: the area's pieces are read, its water not compared.
        bool loose_end = false;
        const Box near_box{{box.min_corner().x() - Area_Units, box.min_corner().y() - Area_Units},
                           {box.max_corner().x() + Area_Units, box.max_corner().y() + Area_Units}};
        for (size_t line = 0; beyond && line < kept.size(); ++line)
            for (const Line* l : {&kept[line], &coasts[line]})
                if (!coast_ring[line] && l->size() > 1)
                    loose_end = loose_end || bg::covered_by(l->front(), near_box) || bg::covered_by(l->back(), near_box);
        Multi coast_water;
        const auto through = coast_areas.find(a);
        if (through != coast_areas.end() && through->second.size() > 1) {
            coast_water = Faces_Water(box, through->second, area_seas, area_index);
        } else {
            size_t sea = area_seas.size();
            if (through != coast_areas.end()) {
                sea = through->second.front();
            } else if (has_coast) {
                double nearest = 1e300;
                const Pt centre{(box.min_corner().x() + box.max_corner().x()) / 2,
                                (box.min_corner().y() + box.max_corner().y()) / 2};
                for (size_t k = 0; k < area_coasts.size(); ++k) {
                    if (area_coasts[k].size() < 2) continue;
                    const double d = area_index[k].Nearest(centre);
                    if (d < nearest) nearest = d, sea = k;
                }
            }
            Multi land;
            if (sea < area_seas.size()) Split_By_Sea(whole, area_seas[sea], coast_water, land);
        }
        Multi expected_here = coast_water;
        for (const auto& [shape, water] : painted) {
            if (!bg::intersects(shape, box)) continue;
            Multi next;
            if (water) {
                Multi part;
                Intersection(whole, shape, part);
                Union(expected_here, part, next);
            } else {
                // Land that only grazes the area takes nothing: the overlay can take the whole
                // area for lying inside a land whose spike crosses its side.
                if (Area_Within(shape, box) <= 1e-2) continue;
                Multi taken;
                Split(expected_here, shape, taken, next);
            }
            expected_here = std::move(next);
        }
        // One unit along the drawn boundary, and the snapping at the area's corners.
        const double allowance = Boundary_Units(expected_here, box) + 4.0;

        // The water the source marks: its pieces painted in the order written, over the whole
        // sea where a coastline only grazes the area (once snapped, its pieces would fill it).
        Multi written;
        if (!has_coast && through != coast_areas.end() &&
            bg::area(box) - bg::area(coast_water) <= Boundary_Units(coast_water, box) + 4.0)
            written.push_back(whole);
        const Multi unpainted = written;
        std::vector<std::pair<Poly, bool>> painted_pieces;  // each sound piece, and whether water
        // The pieces are painted in the order written; a run of water pieces, or of land, is
        // joined first, two by two, and laid on at once: the same paint, without laying each
        // piece on all the water before it.
        std::vector<Multi> run;
        bool run_water = true;
        const auto lay_run = [&] {
            if (run.empty()) return;
            const Multi joined = Joined(std::move(run));
            run.clear();
            Multi next;
            if (run_water) Union(written, joined, next);
            else Difference(written, joined, next);
            written = std::move(next);
        };
        for (const Lwm_Piece* p : list) {
            const std::string fault = Outline_Fault(p->Local);
            const std::string name = Piece_Name(*p);
            if (!fault.empty()) {
                report.Findings.push_back({name + ": " + fault + ":" + Points_Text(*p)});
                continue;
            }
            // Turned the other way, water is written as land and land as water.
            const bool reversed = Twice_Area(p->Local) < 0;
            if (reversed)
                report.Findings.push_back({name + " of reversed winding, " + std::to_string(-Twice_Area(p->Local) / 2.0) +
                                           " square units:" + Points_Text(*p)});
            // The polygon records take convex pieces of at most 60 points.
            const std::string concave = Concavity(p->Local);
            if (!concave.empty()) report.Findings.push_back({name + ": " + concave + ":" + Points_Text(*p)});
            if (p->Local.size() > 60)
                report.Findings.push_back({name + ": " + std::to_string(p->Local.size()) + " points, more than 60"});
            const bool water = (p->Type == 0) != reversed;
            if (water != run_water) lay_run();
            run_water = water;
            painted_pieces.push_back({Piece_Region(*p), water});
            run.emplace_back();
            run.back().push_back(painted_pieces.back().first);
        }
        lay_run();

        // What lies in one and not the other. The drawn outline is held to 1/1024 of a position:
        // an edge a hair off its written twin (1e-5 beyond the area's border) makes the overlay
        // of the two lose their common part. A lost part only overstates the difference, so one
        // found is measured again, a part of the drawn water at a time.
        expected_here = Held_To_Grid(std::move(expected_here));
        // The overlay can leave a side that goes a hair along the border and back, which the
        // comparison's own overlay then takes for a crossing and loses the whole part.
        bg::remove_spikes(expected_here);
        if (loose_end) continue;
        double wrong = Differing(written, expected_here);
        if (wrong > allowance) {
            // Where pieces overlap or turn the wrong way, the overlay of joined runs can go astray
            // where one piece at a time does not: what is found is measured on the latter.
            written = unpainted;
            for (const auto& [piece, water] : painted_pieces) {
                Multi next;
                if (water) Union(written, piece, next);
                else Difference(written, piece, next);
                written = std::move(next);
            }
            wrong = Differing(written, expected_here);
        }
        if (wrong > allowance) wrong = std::min(wrong, Differing_By_Part(written, expected_here));
        ++report.Areas_Compared;
        report.Water_Written += bg::area(written);
        report.Water_Drawn += bg::area(expected_here);
        if (wrong > allowance) {
            std::ostringstream text;
            text << Area_Name(a) << ": water written " << bg::area(written) << ", drawn " << bg::area(expected_here)
                 << ", differing " << wrong << " > " << allowance << " square units";
            report.Findings.push_back({text.str()});
        }

        // Pieces of one type do not overlap where they come from the coastlines or from one
        // polygon; a land piece comes after the water it lies in (a lake on an island comes after
        // the island).
        std::vector<size_t> sound;
        std::vector<Poly> regions;
        std::vector<Box> boxes;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!Outline_Fault(list[i]->Local).empty()) continue;
            sound.push_back(i);
            regions.push_back(Piece_Region(*list[i]));
            boxes.push_back(bg::return_envelope<Box>(regions.back()));
        }
        for (const auto& [si, sj] : Meeting_Pairs(boxes)) {
            const size_t i = sound[si], j = sound[sj];
            Multi both;
            Intersection(regions[si], regions[sj], both);
            const double shared = bg::area(both);
            if (shared <= 1.0) continue;
            const bool one_source = list[i]->Text == list[j]->Text || (is_coast(*list[i]) && is_coast(*list[j]));
            if (list[i]->Type == list[j]->Type && one_source) {
                std::ostringstream text;
                text << Area_Name(a) << ": pieces of \"" << list[i]->Text << "\" and \"" << list[j]->Text
                     << "\" overlap by " << shared << " square units";
                report.Findings.push_back({text.str()});
            }
            if (list[i]->Type == 1 && list[j]->Type == 0 && list[i]->Text != list[j]->Text &&
                Painted_Later(list[i]->Text, list[j]->Text))
                report.Findings.push_back({Area_Name(a) + ": land \"" + list[i]->Text + "\" before the water \"" +
                                           list[j]->Text + "\" it lies in"});
        }
    }

    // Wide lines: every written point near the drawn line, its width the drawn width, and the
    // drawn line inside the map covered by what is written, across cell borders.
    const std::vector<Wide_Entry> entries = Read_Wide_Lines(app_dir / "Tessaline$_Lines.ASM", report.Findings);
    Lines written_lines;
    Lines drawn_lines;
    drawn_lines.insert(drawn_lines.end(), wide.begin(), wide.end());
    drawn_lines.insert(drawn_lines.end(), coasts.begin(), coasts.end());
    const Line_Index drawn_index(drawn_lines);
    for (const Wide_Entry& e : entries) {
        ++report.Lines_Checked;
        const std::string where = "a wide line of \"" + e.Text + "\" in cell " + std::to_string(e.Cell.first) + "," +
                                  std::to_string(e.Cell.second);
        const long s = Shape_Named(e.Text, drawn.size());
        if (s < 0) {
            report.Findings.push_back({where + " names no drawn shape"});
        } else if (e.Widths.size() != 3 || e.Widths[0] != 1 || e.Widths[1] != drawn[static_cast<size_t>(s)].Width ||
                   e.Widths[2] != 0) {
            std::string widths;
            for (long w : e.Widths) widths += " " + std::to_string(w);
            report.Findings.push_back({where + " has the widths" + widths + ", drawn " +
                                       std::to_string(drawn[static_cast<size_t>(s)].Width)});
        }
        Line points;
        for (const auto& [u, v] : e.Points) points.push_back({u, v});
        written_lines.push_back(points);
        for (const Pt& p : points) {
            if (drawn_index.Within(p, Line_Tolerance) > Line_Tolerance) {
                std::ostringstream text;
                text << where << ": a point " << p.x() << "," << p.y() << " away from every drawn line";
                report.Findings.push_back({text.str()});
                break;
            }
        }
    }
    const Line_Index written_index(written_lines);
    for (const Line& l : wide) {
        Lines inside;
        bg::intersection(frame, l, inside);
        for (const Line& part : inside) {
            for (size_t i = 0; i + 1 < part.size(); ++i) {
                const double len = bg::distance(part[i], part[i + 1]);
                const int steps = std::max(1, static_cast<int>(len / 5));
                for (int k = 0; k <= steps; ++k) {
                    const double t = static_cast<double>(k) / steps;
                    const Pt q{part[i].x() + t * (part[i + 1].x() - part[i].x()),
                               part[i].y() + t * (part[i + 1].y() - part[i].y())};
                    if (written_index.Within(q, Line_Tolerance) > Line_Tolerance) {
                        std::ostringstream text;
                        text << "the drawn line at " << q.x() << "," << q.y() << " has no wide line written";
                        report.Findings.push_back({text.str()});
                        i = part.size();
                        break;
                    }
                }
            }
        }
    }
    return report;
}

}  // namespace scenery
