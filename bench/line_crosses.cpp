// The self-crossing check of one dense line of 8 k, 32 k, 128 k and 512 k points: a shore
// winding in bays 600 pixels apart across a 10 000 pixel map, half its points in eight
// stretches of 40 pixels traced again with points jittered by a pixel, closed below it. Prints
// per size the best processor time of several rounds, checked as a ring and as an open line,
// and the growth per doubling of points over the whole range, which must stay at or below 2.3.
// The same shore with a last stroke straight down through it must be found crossing at that
// stroke's pixel. Exits 1, saying why, on a wrong answer or a steeper growth.
//   bench_line_crosses [rounds]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

#include "core/syst.h"
#include "generation/polygon_checks.h"
#include "generation/work_tables.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kWidth = 10000;

double Shore_Y(double x) {
    return 2500 + 1200 * std::sin(2 * kPi * x / 600) * (0.6 + 0.4 * std::sin(x / 1700)) + 60 * std::sin(x / 37);
}

struct Pt {
    double x, y;
};

std::vector<Pt> Shore(int points) {
    constexpr int kStretches = 8;
    constexpr double kStretch = 40;
    const int dense = points / 2 / kStretches, plain = points - dense * kStretches;
    std::vector<double> xs;
    for (int k = 0; k < plain; ++k) xs.push_back(kWidth * k / (plain - 1));
    for (int s = 0; s < kStretches; ++s)
        for (int k = 0; k < dense; ++k) xs.push_back(kWidth * (s + 0.5) / kStretches + kStretch * (k + 0.5) / dense);
    std::sort(xs.begin(), xs.end());
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> jitter(-1, 1);
    std::vector<Pt> line;
    for (double x : xs) {
        const double in_stretch = std::fmod(x / kWidth * kStretches, 1.0) - 0.5;
        const bool traced = in_stretch >= 0 && in_stretch <= kStretch * kStretches / kWidth;
        if (line.empty() || x > line.back().x) line.push_back({x, Shore_Y(x) + (traced ? jitter(rng) : 0)});
    }
    return line;
}

// The lines as work records 1, 2, ...
void Load(const std::vector<std::vector<Pt>>& lines) {
    int32_t total = 0;
    for (const auto& line : lines) total += static_cast<int32_t>(line.size());
    Work_Tables_Size(static_cast<int32_t>(lines.size()), total);
    Work_Point_Count = Work_Poly_Count = 0;
    for (const auto& line : lines) {
        Work_Poly_Rec& rec = Work_Poly_Table(++Work_Poly_Count);
        rec.First_Point = Work_Point_Count + 1;
        for (const Pt& p : line) Work_Point_Table(++Work_Point_Count) = {p.x, p.y, 0};
        rec.Last_Point = Work_Point_Count;
        rec.Nb_Points = rec.Last_Point - rec.First_Point + 1;
    }
}

[[noreturn]] void Fail(const char* what, int points) {
    std::fprintf(stderr, "WRONG: %s at %d points\n", what, points);
    std::exit(1);
}

double Cpu_Seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Processor seconds per call of `check` on work record `line` over `calls` calls, each of
// which must answer `expected`.
template <class Check>
double Seconds(int32_t line, int calls, int points, int16_t expected, const char* what, Check check) {
    const double start = Cpu_Seconds();
    for (int c = 0; c < calls; ++c) {
        int32_t l = line;
        if (check(l) != expected) Fail(what, points);
    }
    return (Cpu_Seconds() - start) / calls;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const std::vector<int> sizes = {8000, 32000, 128000, 512000};
    const size_t n = sizes.size();

    // Down through the shore at x0, within one of its edges.
    for (int points : sizes) {
        std::vector<Pt> crossed = Shore(points - 3);
        const double x0 = kWidth * 0.7 + 0.123;
        const size_t k = static_cast<size_t>(std::lower_bound(crossed.begin(), crossed.end(), x0,
                                                              [](const Pt& p, double x) { return p.x < x; }) - crossed.begin()) - 1;
        const double y0 = crossed[k].y + (x0 - crossed[k].x) * (crossed[k + 1].y - crossed[k].y) / (crossed[k + 1].x - crossed[k].x);
        crossed.push_back({kWidth + 10, -1000});
        crossed.push_back({x0, -1000});
        crossed.push_back({x0, 6000});
        Load({crossed});
        Seconds(1, 1, points, 1, "crossed shore found clear", API_Coast_Crosses_Itself);
        if (Cross_Point_X != SYST_Round(x0) || std::abs(Cross_Point_Y - y0) > 1) Fail("crossing pixel of the crossed shore", points);
    }

    std::vector<std::vector<Pt>> lines;
    for (int points : sizes) {
        lines.push_back(Shore(points - 2));
        lines.back().push_back({kWidth, 6000});
        lines.back().push_back({0, 6000});
    }
    Load(lines);
    // Rounds over every size, as many points checked per timing at every size: a busy spell
    // of the machine falls on all sizes alike.
    std::vector<double> ring_s(n, 1e300), open_s(n, 1e300);
    for (int r = 0; r < rounds; ++r)
        for (size_t s = 0; s < n; ++s) {
            const int32_t line = static_cast<int32_t>(s) + 1;
            const int calls = sizes.back() / sizes[s];
            ring_s[s] = std::min(ring_s[s], Seconds(line, calls, sizes[s], 0, "closed shore found crossing", API_Line_Crosses_Itself));
            open_s[s] = std::min(open_s[s], Seconds(line, calls, sizes[s], 0, "open shore found crossing", API_Coast_Crosses_Itself));
        }
    for (size_t s = 0; s < n; ++s) {
        std::printf("points %d: ring %.4f s, open %.4f s\n", sizes[s], ring_s[s], open_s[s]);
        if (s > 0)
            std::printf("growth per doubling %d -> %d: %.2f\n", sizes[s - 1], sizes[s],
                        std::sqrt(std::max(ring_s[s] / ring_s[s - 1], open_s[s] / open_s[s - 1])));
    }
    // Judged over the whole range: one step alone can cross a cache size and jump.
    const double doublings = std::log2(static_cast<double>(sizes.back()) / sizes.front());
    const double growth = std::pow(std::max(ring_s.back() / ring_s.front(), open_s.back() / open_s.front()), 1 / doublings);
    std::printf("growth per doubling %d -> %d: %.2f\n", sizes.front(), sizes.back(), growth);
    if (growth > 2.3) {
        std::fprintf(stderr, "WRONG: growth per doubling %.2f above 2.3\n", growth);
        return 1;
    }
    return 0;
}
