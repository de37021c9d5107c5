// Points against a face through its index of edges: the answers of Boost.Geometry's within(),
// on its edges, its corners, its vertical sides and a hair beside them too.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <boost/geometry.hpp>

#include "generation/face_locator.h"

namespace {

namespace bg = boost::geometry;
using Point = bg::model::d2::point_xy<double>;
using Poly = bg::model::polygon<Point>;

Poly Face(const std::string& wkt) {
    Poly p;
    bg::read_wkt(wkt, p);
    bg::correct(p);
    return p;
}

TEST(FaceLocator, AnswersAsWithinOnEdgesCornersAndBesideThem) {
    const std::vector<Poly> faces = {
        Face("POLYGON((0 0,0 10,10 10,10 0,0 0),(3 3,7 3,7 7,3 7,3 3))"),  // a square with a hole
        Face("POLYGON((0 0,0 8,2 8,2 2,4 2,4 8,6 8,6 2,8 2,8 8,10 8,10 0,0 0))"),  // a comb of vertical sides
        Face("POLYGON((100.25 0.5,255 0,255 255,100.25 200.75,130.5 100.125,100.25 0.5))"),
        Face("POLYGON((0 0,1 1,0 0))"),  // too few points to hold anything
    };
    std::vector<double> places;
    for (double v = -1; v <= 256; v += 0.125) places.push_back(v);
    for (double v : {100.25, 130.5, 200.75, 2.0, 4.0, 10.0}) {
        for (double d : {-1e-9, -1e-13, 0.0, 1e-13, 1e-9}) places.push_back(v + d * std::max(1.0, v));
        places.push_back(std::nextafter(v, -1e300));  // within the rounding within() allows
        places.push_back(std::nextafter(v, 1e300));
    }
    for (size_t f = 0; f < faces.size(); ++f) {
        const Face_Locator<Poly> locator(faces[f]);
        int differ = 0;
        for (double x : places)
            for (double y : {0.0, 0.5, 2.0, 3.0, 5.0, 7.0, 8.0, 100.125, 180.0, 200.75, 255.0})
                differ += locator.Within(Point(x, y)) != bg::within(Point(x, y), faces[f]);
        EXPECT_EQ(differ, 0) << "face " << f;
    }
}

}  // namespace
