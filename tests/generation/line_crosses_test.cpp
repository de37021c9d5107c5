// The self-crossing check of one work line, as a ring and as an open line: which drawings cross,
// and the pixel of the first crossing reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generation/polygon_checks.h"
#include "generation/work_tables.h"

namespace {

struct Xy {
    double x, y;
};

struct Case {
    std::string name;
    std::vector<Xy> points;
    int16_t ring, open;  // answers
    int32_t x, y;        // pixel of the ring's crossing, else of the open line's
};

// A dense jittered stretch drawn twice over itself, back the way it came 0.25 pixels lower.
std::vector<Xy> Retraced() {
    std::vector<Xy> pts;
    for (int k = 0; k <= 400; ++k) pts.push_back({100 + k * 0.1, 50 + (k % 2 ? 0.4 : -0.4)});
    for (int k = 400; k >= 0; --k) pts.push_back({100 + k * 0.1 + 0.05, 49.75});
    return pts;
}

// A long winding line crossed at its far end by a stroke back over its start.
std::vector<Xy> Crossed_Far_Along() {
    std::vector<Xy> pts;
    for (int k = 0; k < 3000; ++k) pts.push_back({k * 1.0, 100 + (k % 2 ? 3.0 : -3.0)});
    pts.push_back({1.5, 200});
    pts.push_back({1.5, 50});
    return pts;
}

TEST(LineCrosses, DrawingsCrossWhereTheFirstPairInLineOrderMeets) {
    const std::vector<Case> cases = {
        {"square", {{10, 10}, {20, 10}, {20, 20}, {10, 20}}, 0, 0, 0, 0},
        {"bow tie", {{100, 100}, {140, 140}, {140, 100}, {100, 140}}, 1, 1, 120, 120},
        // Two crossings: the pair of the earlier edge is reported, not the earlier point.
        {"two crossings",
         {{0, 0}, {40, 0}, {40, 10}, {30, 10}, {30, -10}, {10, -10}, {10, 10}},
         1, 1, 30, 0},
        {"end touching an earlier edge", {{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 0}}, 1, 1, 5, 0},
        {"end on the first point", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 1, 1, 0, 0},
        {"collinear overlap", {{0, 0}, {10, 0}, {12, 3}, {14, 0}, {5, 0}}, 1, 1, 10, 0},
        {"repeated point", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, 1, 1, 10, 0},
        {"only the closing edge crosses", {{5, 8}, {10, 5}, {10, 10}, {0, 10}, {0, 0}, {20, 0}}, 1, 0, 10, 5},
        {"retraced dense stretch", Retraced(), 1, 1, 100, 50},
        {"crossed far along", Crossed_Far_Along(), 1, 1, 2, 100},
    };
    for (const Case& c : cases) {
        Work_Tables_Size(1, static_cast<int32_t>(c.points.size()));
        for (size_t k = 0; k < c.points.size(); ++k)
            Work_Point_Table(static_cast<int32_t>(k) + 1) = {c.points[k].x, c.points[k].y, 0};
        Work_Point_Count = static_cast<int32_t>(c.points.size());
        Work_Poly_Table(1).First_Point = 1;
        Work_Poly_Table(1).Last_Point = Work_Point_Count;
        Work_Poly_Table(1).Nb_Points = Work_Point_Count;
        Work_Poly_Count = 1;
        int32_t line = 1;
        Cross_Point_X = Cross_Point_Y = -1;
        EXPECT_EQ(API_Coast_Crosses_Itself(line), c.open) << c.name;
        if (c.open) {
            EXPECT_EQ(Cross_Point_X, c.x) << c.name;
            EXPECT_EQ(Cross_Point_Y, c.y) << c.name;
        }
        Cross_Point_X = Cross_Point_Y = -1;
        EXPECT_EQ(API_Line_Crosses_Itself(line), c.ring) << c.name;
        if (c.ring) {
            EXPECT_EQ(Cross_Point_X, c.x) << c.name;
            EXPECT_EQ(Cross_Point_Y, c.y) << c.name;
        }
    }
    Work_Tables_Size(0, 0);
}

}  // namespace
