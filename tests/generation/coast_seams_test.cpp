// The coast stage's seams alone: an area's chords in, its water out; an area's water in, its
// rounded rings out. Places are written "(x,y)", rings apart by "; ", each ring from its least
// place (by row, then column) on, as the stage turns it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generation/coast_faces.h"
#include "generation/coast_snap.h"

namespace {

template <class P>
std::string Text(std::vector<std::vector<P>> rings) {
    std::string out;
    for (std::vector<P>& r : rings) {
        std::rotate(r.begin(), std::min_element(r.begin(), r.end(), [](const P& a, const P& b) {
                        return a.Y != b.Y ? a.Y < b.Y : a.X < b.X;
                    }), r.end());
        out += out.empty() ? "" : "; ";
        for (size_t k = 0; k < r.size(); ++k)
            out += (k ? " (" : "(") + std::to_string(r[k].X) + "," + std::to_string(r[k].Y) + ")";
    }
    return out;
}

// An area of LOD8 cell (384, 128), its chords drawn in its places.
std::string Water_Of(const std::vector<Coast_Chord>& area) {
    std::vector<Coast_Chord> chords = area;
    for (Coast_Chord& c : chords) c.Col = 384 * 32 + 3, c.Row = 128 * 32 + 5, c.Line = 1;
    std::string out;
    for (const Coast_Water& w : Coast_Area_Water(chords)) out += (out.empty() ? "" : " | ") + Text(w.Rings);
    return out;
}

TEST(CoastSeams, AnAreasChordsGiveItsWater) {
    struct Case {
        const char* what;
        std::vector<Coast_Chord> chords;
        const char* water;  // "" when the area is all water or all land
    };
    const Case cases[] = {
        {"a line from the east border to the south, the water on its right",
         {{0, 0, 0, false, {{255, 87.65625}, {87.65625, 255}}}},
         "(0,0) (255,0) (255,88) (88,255) (0,255)"},
        // No north-south cut through a whole or half place parts its hole: the sea round it.
        {"an islet 0.8 of a place wide beside the west border, under a position once rounded",
         {{0, 0, 0, true, {{0.59765625, 0.3984375}, {0.99609375, 1.1953125}, {1.39453125, 0.3984375}}}},
         ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Water_Of(c.chords), c.water) << c.what;
}

TEST(CoastSeams, AnAreasWaterRoundsToItsPlaces) {
    struct Case {
        const char* what;
        std::vector<std::vector<Coast_Fine>> parts;
        const char* rings;
    };
    const Case cases[] = {
        {"a sliver a third of a place wide", {{{10, 10}, {100, 10.3}, {10, 10.3}}}, ""},
        {"two lobes joined by a neck a third of a place wide",
         {{{0, 0}, {40, 0}, {40, 20}, {20.2, 20}, {20.2, 60}, {40, 60}, {40, 80}, {0, 80}, {0, 60}, {19.9, 60},
           {19.9, 20}, {0, 20}}},
         "(0,0) (40,0) (40,20) (0,20); (0,60) (40,60) (40,80) (0,80)"},
        {"a bay whose mouth is narrower than a place",
         {{{0, 0}, {60, 0}, {60, 60}, {30.3, 60}, {30.3, 40}, {50, 40}, {50, 10}, {10, 10}, {10, 40}, {30, 40},
           {30, 60}, {0, 60}}},
         "(10,10) (10,40) (50,40) (50,10); (0,0) (60,0) (60,60) (0,60)"},
    };
    for (const Case& c : cases) {
        std::string out;
        for (const auto& part : Coast_Snap_Parts(c.parts)) out += (out.empty() ? "" : " | ") + Text(part);
        EXPECT_EQ(out, c.rings) << c.what;
    }
}

}  // namespace
