#pragma once
// Random drawings for the coast random test: coastlines, islands and polygons on an aligned map
// (64 pixels to an LOD13 area, an LOD8 border through the middle), each kind from a seed.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/scenery_check.h"

namespace coastrand {

using scenery::Drawn;
using scenery::Px;

constexpr double Area_Px = 64;
constexpr double Position_Px = Area_Px / 255;


enum Kind {
    Smooth_Open,
    Spiky_Open,
    Islands,
    Mainland_With_Islands,
    Water_Between,
    Land_Between,
    Edge_To_Edge,
    Polygons_Beside,
    First_Hard,  // the kinds of the second test, on seeds of their own
    Dense = First_Hard,
    Hooks_And_Necks,
    Polygons_Near_Lines,
    Polygons_Near_Corners,
    Polygons_Short_Sides,
    Polygons_Thin,
    First_Grid,  // the kinds of the third test
    Coarse_Islets = First_Grid,
    Apex_On_Grid,
    Kind_Count
};

extern const std::array<const char*, Kind_Count> Kind_Names;

class Random {
public:
    explicit Random(uint64_t seed) : engine_(seed) {}
    double Uniform(double a, double b) { return a + (b - a) * static_cast<double>(engine_() >> 11) * 0x1p-53; }
    int Int(int a, int b) { return a + static_cast<int>(engine_() % static_cast<uint64_t>(b - a + 1)); }
    bool Chance(double p) { return Uniform(0, 1) < p; }

private:
    std::mt19937_64 engine_;
};

struct Map {
    int Cols = 6, Rows = 6;  // LOD13 areas
    double Scale = Area_Px;  // pixels to an area
    double W() const { return Cols * Scale; }
    double H() const { return Rows * Scale; }
};

// The map's north-west corner three areas west and north of the corner of LOD8 cell 384, 128.
void Calibrate(const Map& m);

// Islands, lakes and polygons lie on the map, their points on its edges at most.
bool On_Map(const std::vector<Drawn>& shapes, const Map& m);

// Shapes of one drawing keep a pixel (four positions) from each other; islets under a pixel are
// let in only where asked for.
bool Apart(const std::vector<Drawn>& shapes, bool islets);

// A drawing of `kind`; the kind may set the map's size and scale.
std::vector<Drawn> Drawing(Random& rng, Kind kind, Map& m);

// The drawing turned by one of the map's symmetries (every shape's winding kept by reversing it
// under a mirror), and some shapes drawn backwards with their land on the right.
void Turn(Random& rng, std::vector<Drawn>& shapes, const Map& m);

// The drawing as a case of the coast cases: the map, then the shapes as Drawn initializers.
std::string Describe(const std::vector<Drawn>& shapes, const Map& m);

}  // namespace coastrand
