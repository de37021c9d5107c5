// Random coastlines, islands and polygons drawn on an aligned map (64 pixels to an LOD13 area,
// an LOD8 border through the middle), generated, and read back by the geometric check. A fault
// names its seed and kind and prints its drawing as a case of the coast cases to paste;
// TESSALINE_RANDOM_SEED=<seed> TESSALINE_RANDOM_CASES=1 replays it (with --gtest_filter naming
// the test). TESSALINE_RANDOM_CASES sets the number of cases, TESSALINE_RANDOM_SEED the first
// seed; TESSALINE_RANDOM_TRACE=1 names each case before it runs (for a case that stops the run);
// copies run side by side each take their own TESSALINE_SCRATCH folder.
#include <boost/geometry.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "coast_random_drawings.h"
#include "generation/mask_writer.h"
#include "generation/work_tables.h"
#include "polygon_fixture.h"
#include "support/scenery_check.h"
#include "writer_test_env.h"

namespace {

using namespace gentest;
using namespace coastrand;

namespace bg = boost::geometry;
using Pt = bg::model::d2::point_xy<double>;
using Ring = bg::model::ring<Pt, false, true>;  // as drawn, either way round

struct Case_Result {
    uint64_t Seed = 0;
    Kind What = Smooth_Open;
    bool Made = false;    // a drawing of the kind was found within its tries
    std::string Finding;  // empty when sound
};

long Env_Number(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (!text) return fallback;
    long v = 0;
    const std::string s(text);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && v >= 0 ? v : fallback;
}

class CoastRandom : public Area_Writer_Test {
protected:
    // A compiler that only leaves its output: the stand-in's record of every run, with a copy of
    // each source, would take most of the time of a case.
    void SetUp() override {
        Area_Writer_Test::SetUp();
        Write_File(app / "bglc.exe", "#!/bin/sh\n: > \"$(printf '%s' \"$2\" | tr '\\\\' '/')\"\n");
    }

    Case_Result Run_Case(uint64_t seed, Kind kind, bool verbose, std::string& drawing) {
        Case_Result result;
        result.Seed = seed;
        result.What = kind;
        Random rng(seed * 0x9E3779B97F4A7C15ull + 1);
        Map m;
        std::vector<Drawn> shapes;
        // A mainland's islands lie off it at random, and fifty tries could all put one too near;
        // a drawing made in fewer tries is the same drawing as before.
        for (int attempt = 0; attempt < 500; ++attempt) {
            m = Map{};
            shapes = Drawing(rng, result.What, m);
            Turn(rng, shapes, m);
            if (!shapes.empty() && On_Map(shapes, m) && Apart(shapes, kind == Coarse_Islets)) break;
            shapes.clear();
        }
        if (shapes.empty()) return result;
        result.Made = true;
        Line_Count = 1;
        Work_Tables_Reset_All();
        host().boxes.clear();
        host().strict = false;
        Calibrate(m);
        fs::remove(app / "Tessaline$_Poly_LWM.asm");
        fs::remove(app / "Tessaline$_Lines.ASM");
        drawing = Describe(shapes, m);
        if (verbose) std::printf("seed %llu drawn:%s\n", static_cast<unsigned long long>(seed), drawing.c_str());
        scenery::Draw_Project(shapes);
        API_Write_Lwm_Asm();
        const scenery::Report r = scenery::Check_Scenery(app, shapes);
        std::string fault;
        for (const auto& box : host().boxes) fault += "\n  a box: " + box.prompt.substr(0, 120);
        for (const scenery::Finding& f : r.Findings) fault += "\n  " + f.Text;
        // A polygon thinner than a position (twice its area over its outline) may round to
        // nothing; anything more is written.
        const bool something = std::any_of(shapes.begin(), shapes.end(), [&](const Drawn& d) {
            if (d.What == Drawn::Coastline) return true;
            Ring ring;
            for (const Px& p : d.Points) ring.push_back({p.X, p.Y});
            ring.push_back(ring.front());
            return 2 * std::fabs(bg::area(ring)) > bg::perimeter(ring) * m.Scale / 255;
        });
        if (r.Areas_Compared == 0 && something) fault += "\n  no area compared";
        if (!fault.empty()) {
            std::ostringstream text;
            text << "seed " << seed << " (" << Kind_Names[result.What] << ", map " << m.W() << " x " << m.H()
                 << " px, " << m.Scale << " px an area):" << fault;
            result.Finding = text.str();
        }
        return result;
    }

    // Cases from a seed on, each seed giving the kind first + seed % count; counts per kind.
    void Run_Seeds(long default_cases, uint64_t default_seed, int first, int count) {
        const long cases = Env_Number("TESSALINE_RANDOM_CASES", default_cases);
        const uint64_t from = static_cast<uint64_t>(Env_Number("TESSALINE_RANDOM_SEED", static_cast<long>(default_seed)));
        const auto start = std::chrono::steady_clock::now();
        std::array<int, Kind_Count> runs{}, faults{}, made{};
        std::array<double, Kind_Count> spent{};
        std::vector<std::string> shown;
        std::array<std::string, Kind_Count> seeds;
        const bool trace = Env_Number("TESSALINE_RANDOM_TRACE", 0) == 1;
        for (long i = 0; i < cases; ++i) {
            const uint64_t seed = from + static_cast<uint64_t>(i);
            const Kind kind = static_cast<Kind>(first + static_cast<int>(seed % static_cast<uint64_t>(count)));
            if (trace) std::fprintf(stderr, "case seed %llu\n", static_cast<unsigned long long>(seed));
            std::string drawing;
            const auto began = std::chrono::steady_clock::now();
            const Case_Result r = Run_Case(seed, kind, cases <= 5, drawing);
            spent[kind] += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            ++runs[r.What];
            made[r.What] += r.Made;
            if (r.Finding.empty()) continue;
            ++faults[r.What];
            if (faults[r.What] <= 40) seeds[r.What] += " " + std::to_string(r.Seed);
            // The first two of a kind with their drawings, to paste as cases.
            if (faults[r.What] <= 2) shown.push_back(r.Finding + "\n  drawn:" + drawing);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::ostringstream counts;
        int total = 0;
        for (int k = first; k < first + count; ++k) {
            const size_t i = static_cast<size_t>(k);
            counts << "  " << Kind_Names[i] << ": " << faults[i] << " of " << runs[i] << " (" << std::fixed
                   << std::setprecision(1) << spent[i] << " s)\n";
            if (faults[i] > 0) counts << "    seeds" << seeds[i] << (faults[i] > 40 ? " ..." : "") << "\n";
            // A kind whose drawings cannot be made tests nothing.
            EXPECT_EQ(made[i], runs[i]) << Kind_Names[i];
            total += faults[i];
        }
        std::printf("%ld cases from seed %llu in %.1f s, faults per kind:\n%s", cases,
                    static_cast<unsigned long long>(from), seconds, counts.str().c_str());
        std::string examples;
        for (const std::string& s : shown) examples += s + "\n";
        EXPECT_EQ(total, 0) << examples;
    }
};

TEST_F(CoastRandom, GeneratedCoastsGiveTheWaterDrawn) { Run_Seeds(320, 33000, 0, First_Hard); }

// Many points close together: the check of each takes a second or more.
TEST_F(CoastRandom, DenseLinesGiveTheWaterDrawn) { Run_Seeds(36, 900000, Dense, 1); }

// Hooks and necks under a pixel, and polygons alone on the grid.
TEST_F(CoastRandom, ThinShapesAndPolygonsAloneGiveTheWaterDrawn) {
    Run_Seeds(250, 910000, Hooks_And_Necks, First_Grid - Hooks_And_Necks);
}

// Islets under a position at coarse scales, beside or on grid lines; vertices on grid lines with
// the line on through an area's corner.
TEST_F(CoastRandom, IsletsUnderAPositionAndVerticesOnTheGridGiveTheWaterDrawn) {
    Run_Seeds(200, 7100000, First_Grid, Kind_Count - First_Grid);
}

}  // namespace
