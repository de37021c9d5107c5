// The turn test, convexity tests and the two appenders the convex splitting is built from.
#include "polygon_fixture.h"

#include <algorithm>
#include <boost/geometry.hpp>

#include "generation/piece_clean.h"
#include "generation/resplit.h"

using namespace polytest;

TEST(PolygonTurnDirection, SideOfThirdPointAgainstDirectedLine) {
    // Horizontal A->B, then a diagonal one.
    EXPECT_EQ(API_Turn_Direction({0, 0}, {10, 0}, {5, -3}), 1);
    EXPECT_EQ(API_Turn_Direction({0, 0}, {10, 0}, {5, 3}), 2);
    EXPECT_EQ(API_Turn_Direction({0, 0}, {10, 0}, {20, 0}), 0);
    EXPECT_EQ(API_Turn_Direction({0, 0}, {10, 10}, {10, 0}), 1);
    EXPECT_EQ(API_Turn_Direction({0, 0}, {10, 10}, {0, 10}), 2);
    EXPECT_EQ(API_Turn_Direction({0, 0}, {10, 10}, {20, 20}), 0);
    // General slopes agree with the sign of the cross product.
    Plane_Point a{1, 2}, b{7, 5}, c{3, 9}, d{9, -4};
    EXPECT_EQ(API_Turn_Direction(a, b, c), 2);
    EXPECT_EQ(API_Turn_Direction(a, b, d), 1);
    EXPECT_EQ(API_Intersect_Segments(1, 2, 7, 5, 3, 9), 2);
}

TEST(PolygonTurnDirection, PointsBesideASteepLineFallOnTheirOwnSide) {
    // A line far from the origin and almost vertical: 0.001 px across over 1 000 px up.
    const double x0 = 9000.5, y0 = 4000.25;
    for (double dx : {1e-3, 1e-6, -1e-6}) {
        const Plane_Point a{x0, y0}, b{x0 + dx, y0 + 1000};
        for (double off : {0.5, 0.01, 1e-4}) {
            // Halfway up, just left and just right of the line.
            const double mid = x0 + dx / 2;
            EXPECT_EQ(API_Turn_Direction(a, b, {mid - off, y0 + 500}), 2) << dx << " " << off;
            EXPECT_EQ(API_Turn_Direction(a, b, {mid + off, y0 + 500}), 1) << dx << " " << off;
            EXPECT_EQ(API_Turn_Direction(b, a, {mid - off, y0 + 500}), 1) << dx << " " << off;
        }
    }
}

class PolygonPrimitives : public PolygonTest {};

TEST_F(PolygonPrimitives, SquareIsConvexAndLShapeIsNot) {
    Load_Work({Square(0, 0, 10),
               {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}},
               {{5, 5}}});
    int16_t convex = -1;
    API_Is_Convex(1, 4, convex);
    EXPECT_EQ(convex, 1);
    API_Is_Convex(5, 10, convex);
    EXPECT_EQ(convex, 0);
    API_Is_Convex(11, 11, convex);  // a single point counts as convex
    EXPECT_EQ(convex, 1);
}

TEST_F(PolygonPrimitives, ConcaveSplitCutsAlongInsideChordsOnly) {
    namespace bg = boost::geometry;
    using Pt = bg::model::d2::point_xy<double>;
    using Poly = bg::model::polygon<Pt>;
    const auto poly = [](const std::vector<Plane_Point>& pts) {
        Poly p;
        for (const Plane_Point& q : pts) bg::append(p.outer(), Pt(q.X, q.Y));
        bg::append(p.outer(), Pt(pts.front().X, pts.front().Y));
        bg::correct(p);
        return p;
    };
    const struct {
        const char* name;
        std::vector<Plane_Point> ring;
        size_t pieces;
    } cases[] = {
        // A chain over the notch is not convex; the chord (20,10)-(0,20) crosses the notch.
        {"L", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 2},
        // The chord (0,30)-(30,0) crosses the side (30,30)-(15,5).
        {"dart", {{0, 0}, {30, 0}, {30, 30}, {15, 5}, {0, 30}}, 3},
        // A hook round a bay: a piece grown round it would swallow the bay's inner corners.
        {"hook", {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 20}, {30, 20}, {30, 30}, {0, 30}}, 3},
        {"spiral", {{0, 0}, {40, 0}, {40, 40}, {10, 40}, {10, 20}, {25, 20}, {25, 28}, {20, 28}, {20, 25}, {15, 25},
                    {15, 33}, {30, 33}, {30, 10}, {5, 10}, {5, 45}, {0, 45}}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(Area(c.ring), 0);  // the preparation's winding
        Load_Work({c.ring});
        int32_t limit = 60;
        API_Split_Concave(limit);
        const Poly shape = poly(c.ring);
        std::vector<Poly> pieces;
        double area = 0;
        for (int32_t r = 1; r <= Work_Poly_Count; ++r) {
            const Work_Poly_Rec& rec = Work_Poly_Table(r);
            int16_t convex = 0;
            API_Is_Convex(rec.First_Point, rec.Last_Point, convex);
            EXPECT_EQ(convex, 1) << "piece " << r;
            EXPECT_EQ(rec.Line_Id, 2);
            const std::vector<Plane_Point> pts = Work_Points(r);
            EXPECT_GT(Area(pts), 0) << "piece " << r;
            for (const Plane_Point& p : pts)
                EXPECT_TRUE(std::any_of(c.ring.begin(), c.ring.end(), [&](const Plane_Point& q) { return q.X == p.X && q.Y == p.Y; }))
                    << "piece " << r << " holds (" << p.X << "," << p.Y << ")";
            pieces.push_back(poly(pts));
            EXPECT_TRUE(bg::covered_by(pieces.back(), shape)) << "piece " << r;
            area += Area(pts);
        }
        EXPECT_EQ(pieces.size(), c.pieces);
        EXPECT_NEAR(area, Area(c.ring), 1e-9);
        for (size_t i = 0; i < pieces.size(); ++i)
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                std::vector<Poly> common;
                bg::intersection(pieces[i], pieces[j], common);
                double shared = 0;
                for (const Poly& p : common) shared += bg::area(p);
                EXPECT_NEAR(shared, 0, 1e-9) << "pieces " << i + 1 << " and " << j + 1;
            }
        EXPECT_TRUE(host().boxes.empty());
    }
}

TEST_F(PolygonPrimitives, SplitPieceTakesARangeAndClosesIt) {
    std::vector<Plane_Point> ten;
    for (int i = 0; i < 10; ++i) ten.push_back({double(i), double(i * i)});
    Load_Work({ten});
    Cut_Tables_Size(1, 1);  // the appender grows the tables itself
    API_Add_Split_Piece(1, 4, 3);
    API_Add_Split_Piece(1, 1, 9);
    ASSERT_EQ(Cut_Poly_Count, 2);
    auto cut_points = [](int32_t r) {
        std::vector<double> xs;
        for (int32_t i = Cut_Poly_Table(r).First_Point; i <= Cut_Poly_Table(r).Last_Point; ++i)
            xs.push_back(Cut_Point_Table(i).X);
        return xs;
    };
    EXPECT_EQ(cut_points(1), (std::vector<double>{3, 4, 5, 0}));
    EXPECT_EQ(cut_points(2), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_GE(Cut_Point_Capacity, Cut_Point_Count);
}

// Rounded places as the coast stage and the piece index hand them on, and what is written of them.
TEST(RoundedPieceCleaning, WritesSimplePositivePiecesOfTheWaterOnly) {
    using Ring = std::vector<std::pair<int16_t, int16_t>>;
    const auto clean = [](const Ring& ring) {
        std::vector<Cut_Piece_Point> pts;
        for (auto [x, y] : ring) pts.push_back({0, 0, x, y});
        std::vector<Ring> out;
        for (const std::vector<Cut_Piece_Point>& piece : Clean_Rounded_Piece(pts)) {
            EXPECT_EQ(Rounded_Piece_Fault(piece), "");
            out.emplace_back();
            for (const Cut_Piece_Point& p : piece) out.back().push_back({p.Local_X, p.Local_Y});
        }
        return out;
    };
    const struct {
        Ring in;
        std::vector<Ring> out;
    } cases[] = {
        // Sound, with a straight middle place: as it came; bent concave by the rounding: parted
        // along a diagonal.
        {{{10, 10}, {20, 10}, {30, 10}, {30, 40}}, {{{10, 10}, {20, 10}, {30, 10}, {30, 40}}}},
        {{{0, 0}, {40, 0}, {20, 5}, {20, 30}}, {{{0, 0}, {40, 0}, {20, 5}}, {{0, 0}, {20, 5}, {20, 30}}}},
        // One place up the border and back, a place repeated at a corner.
        {{{173, 217}, {255, 173}, {255, 172}, {255, 238}}, {{{173, 217}, {255, 173}, {255, 238}}}},
        {{{255, 255}, {255, 255}, {111, 255}, {130, 206}, {255, 88}}, {{{255, 255}, {111, 255}, {130, 206}, {255, 88}}}},
        // A spike out and back, then no area at all, then reversed.
        {{{0, 0}, {50, 0}, {50, 9}, {50, 3}, {50, 50}}, {{{0, 0}, {50, 0}, {50, 3}, {50, 50}}}},
        {{{0, 0}, {20, 20}, {10, 10}}, {}},
        {{{217, 255}, {209, 253}, {216, 255}}, {}},
        // A bow-tie: its positive half, closed at the rounded crossing.
        {{{0, 0}, {255, 255}, {255, 0}, {0, 255}}, {{{128, 128}, {0, 255}, {0, 0}}}},
        // Two loops through one place, the second turned the other way.
        {{{0, 0}, {10, 0}, {10, 10}, {0, 0}, {-10, 10}, {0, 10}}, {{{0, 0}, {10, 0}, {10, 10}}}},
    };
    for (const auto& c : cases) EXPECT_EQ(clean(c.in), c.out) << testing::PrintToString(c.in);
}
