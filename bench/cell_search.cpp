// Cell search over 1 000 000 random positions: the rate at which positions are placed in their
// LOD8/LOD13 cells, and the same through a map pixel with its cell-local position.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench_support.h"
#include "core/grid.h"
#include "core/project.h"

namespace {

// The count of generated positions, and the number of items credited to each timed iteration.
constexpr int Positions = 1000000;

struct Position { double a, b; };

const std::vector<Position>& World_Positions() {
    // Built once on first call and kept, with a fixed seed, so every run and every iteration times
    // the same million positions; building them is not timed.
    static const std::vector<Position> positions = [] {
        std::mt19937_64 rng(1);
        std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
        std::vector<Position> p(Positions);
        for (auto& q : p) q = {lat(rng), lon(rng)};
        return p;
    }();
    return positions;
}

// Every cell and position found lies in the world's grid.
bool In_Grid(int16_t c8, int16_t r8, int16_t c13, int16_t r13) {
    // The ranges the code accepts: LOD8 columns 0 to 767, rows 0 to 511, LOD13 column and row 0 to
    // 31.
    return c8 >= 0 && c8 <= 767 && r8 >= 0 && r8 <= 511 && c13 >= 0 && c13 <= 31 && r13 >= 0 && r13 <= 31;
}

void BM_LatLon_To_Cell(benchmark::State& state) {
    const auto& positions = World_Positions();
    // Every position is checked once before timing starts, so a misplaced one stops the bench
    // before any time is printed.
    for (const Position& p : positions) {
        int16_t r8, r13, c8, c13;
        Com_LatLon_To_Cell(p.a, p.b, r8, r13, c8, c13);
        Bench_Require(In_Grid(c8, r8, c13, r13), "a position was placed outside the world's grid");
    }
    for (auto _ : state) {
        int64_t sum = 0;
        for (const Position& p : positions) {
            int16_t r8, r13, c8, c13;
            Com_LatLon_To_Cell(p.a, p.b, r8, r13, c8, c13);
            // Summing the results and passing the sum to DoNotOptimize keeps the calls from being
            // dropped as unused.
            sum += r8 + r13 + c8 + c13;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Positions);
    // kIsRate divides the count by elapsed time, giving positions per second.
    state.counters["positions_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Positions,
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LatLon_To_Cell)->Unit(benchmark::kMillisecond);

void BM_Pixel_To_Sub_Pos_Clamped(benchmark::State& state) {
    // A map of 20 000 x 20 000 pixels over two degrees.
    Proj_Px_NW_X = 0;
    // These frame globals are shared state that Com_Pixel_To_Sub_Pos_Clamped reads, so they must
    // be set before the check and timing loops.
    Proj_Px_NW_Y = 0;
    Proj_Px_SE_X = 20000;
    Proj_Px_SE_Y = 20000;
    Proj_Lat_NW = 46;
    Proj_Lon_NW = 4;
    Proj_Lat_SE = 44;
    Proj_Lon_SE = 6;
    // A separate seed and vector, rebuilt on each call of this bench but outside the timed loop.
    std::mt19937_64 rng(2);
    std::uniform_real_distribution<double> px(0, 20000);
    std::vector<Position> pixels(Positions);
    for (auto& q : pixels) q = {px(rng), px(rng)};
    for (const Position& p : pixels) {
        int16_t c8, r8, c13, r13, x, y;
        Com_Pixel_To_Sub_Pos_Clamped(p.a, p.b, c8, r8, c13, r13, x, y);
        // The cell-local position must also fall within 0 to 255 on each axis.
        Bench_Require(In_Grid(c8, r8, c13, r13) && x >= 0 && x <= 255 && y >= 0 && y <= 255,
                      "a pixel was placed outside the world's grid");
    }
    for (auto _ : state) {
        int64_t sum = 0;
        for (const Position& p : pixels) {
            int16_t c8, r8, c13, r13, x, y;
            Com_Pixel_To_Sub_Pos_Clamped(p.a, p.b, c8, r8, c13, r13, x, y);
            sum += c8 + r8 + c13 + r13 + x + y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Positions);
    state.counters["positions_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Positions,
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Pixel_To_Sub_Pos_Clamped)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
