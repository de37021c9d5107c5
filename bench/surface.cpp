// Drawing-surface figures: fills, a long polyline and a map-tile stretch.
#include "platform/gdi/surface.h"

#include <benchmark/benchmark.h>

#include "bench_support.h"

#include <vector>

using namespace plat;

// Each iteration repaints every pixel of the 1600 x 1000 surface, and the items counted are those
// pixels, so the reported rate is in pixels per second.
static void BM_FillRect_1600x1000(benchmark::State& state) {
    Surface s(1600, 1000);
    int i = 0;
    for (auto _ : state) {
        // The red channel follows the iteration count, so each fill differs from the one before
        // and the check after the loop can tell the last fill apart.
        s.FillRect(0, 0, 1600, 1000, RGB(i & 255, 128, 64));
        ++i;
        benchmark::DoNotOptimize(s.Bits());
    }
    // i was raised after every fill, so the last fill used (i - 1) & 255: after 300 iterations
    // that is 299 & 255 = 43.
    Bench_Require(s.GetPixel(800, 500) == RGB((i - 1) & 255, 128, 64), "the fill left another colour");
    state.SetItemsProcessed(state.iterations() * 1600 * 1000);
}
BENCHMARK(BM_FillRect_1600x1000);

static void BM_Cls_1600x1000(benchmark::State& state) {
    // The surface is made white, so the check after the loop can require Cls to leave it white and
    // undrawn.
    Surface s(1600, 1000, RGB(255, 255, 255));
    for (auto _ : state) {
        s.Cls();
        benchmark::DoNotOptimize(s.Bits());
    }
    Bench_Require(!Bench_Drawn(s) && s.GetPixel(0, 0) == RGB(255, 255, 255), "the clear left another colour");
}
BENCHMARK(BM_Cls_1600x1000);

static void BM_FillRect_XorPen(benchmark::State& state) {
    Surface s(1600, 1000);
    s.DrawMode = DM_XorPen;
    for (auto _ : state) {
        s.FillRect(0, 0, 1600, 1000, RGB(255, 255, 0));
        benchmark::DoNotOptimize(s.Bits());
    }
    // Each fill turns the white back and forth: white after an even number of them, blue after odd.
    Bench_Require(s.GetPixel(800, 500) == (state.iterations() % 2 == 0 ? RGB(255, 255, 255) : RGB(0, 0, 255)),
                  "the xor fill left another colour");
}
BENCHMARK(BM_FillRect_XorPen);

static std::vector<Point> Zigzag(int segments) {
    std::vector<Point> pts;
    pts.reserve(segments + 1);
    // Point i lies at ((7 i) mod 1600, (13 i) mod 1000), which is always inside the surface; point
    // 300, for instance, lands at (500, 900).
    for (int i = 0; i <= segments; ++i) pts.push_back({(i * 7) % 1600, (i * 13) % 1000});
    return pts;
}

static void BM_Polyline_100000(benchmark::State& state) {
    Surface s(1600, 1000);
    // This is the pen width, 1 or 3 by the registration below; each iteration counts as 100 000
    // segments.
    s.DrawWidth = static_cast<int>(state.range(0));
    std::vector<Point> pts = Zigzag(100000);
    for (auto _ : state) {
        s.Polyline(pts);
        benchmark::DoNotOptimize(s.Bits());
    }
    Bench_Require(Bench_Drawn(s), "the polyline drew nothing");
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Polyline_100000)->Arg(1)->Arg(3);

static void BM_StretchBlt_Tile2000(benchmark::State& state) {
    Surface tile(2000, 2000, RGB(10, 200, 30));
    for (int y = 0; y < 2000; y += 50) tile.FillRect(0, y, 2000, y + 25, RGB(200, 10, 30));
    Surface pic(1600, 1000);
    for (auto _ : state) {
        // The whole tile onto the picture at a zoom-out, then a zoomed-in part.
        StretchBlt(pic, 0, 0, 1000, 1000, tile, 0, 0, 2000, 2000);
        // Stretching the 800 x 500 source onto 1600 x 1000 doubles both axes and covers the first
        // draw, so source (500, 500) ends up at picture (0, 0), which the check compares.
        StretchBlt(pic, 0, 0, 1600, 1000, tile, 500, 500, 800, 500);
        benchmark::DoNotOptimize(pic.Bits());
    }
    Bench_Require(pic.GetPixel(0, 0) == tile.GetPixel(500, 500), "the stretch left another colour");
}
BENCHMARK(BM_StretchBlt_Tile2000);

BENCHMARK_MAIN();
