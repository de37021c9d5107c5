// Tiling benchmark driver for bench/tiling.sh (not a test).
//   bench_tile_map make <map.bmp> <width> <height>   writes a 24-bit map, one row at a time
//   bench_tile_map tile <map.bmp> <program folder>   tiles it into <program folder>/Temp
// "tile" prints the seconds it took and the peak resident memory of the process.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "bench_support.h"
#include "core/project.h"
#include "core/syst.h"
#include "core/tiling.h"
#include "platform/gdi/bmp.h"

namespace {

int Make(const std::string& path, int32_t w, int32_t h) {
    plat::BmpFileHeader file;
    plat::BmpInfoHeader info;
    plat::MakeBmpHeaders(w, h, 24, 2834, file, info);
    const auto headers = plat::EncodeBmpHeaders(file, info);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(headers.data()), static_cast<std::streamsize>(headers.size()));
    // Sized by BmpRowBytes, the row can be longer than 3 * w; the zero fill leaves those trailing
    // bytes zero, since only the first 3 * w are set.
    std::vector<uint8_t> row(static_cast<std::size_t>(plat::BmpRowBytes(static_cast<uint64_t>(w), 24)), 0);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            // The three bytes of each pixel are the low eight bits of x, y and x ^ y, so
            // neighbouring pixels differ.
            row[3 * x] = static_cast<uint8_t>(x);
            row[3 * x + 1] = static_cast<uint8_t>(y);
            row[3 * x + 2] = static_cast<uint8_t>(x ^ y);
        }
        out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size()));
    }
    // A stream stays failed after any failed write, so one test after the loop covers every row.
    Bench_Require(static_cast<bool>(out), "the map " + path + " could not be written");
    return 0;
}

int Tile(const std::string& map, const std::string& folder) {
    App_Dir = folder;
    Tiling_No_Progress window;
    int16_t error = 0;
    // Only the split itself is timed; setting App_Dir and building the window fall outside the
    // measurement.
    const auto start = std::chrono::steady_clock::now();
    Com_Split_Map_Bitmap(window, map, error);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is the process's peak so far, in kilobytes on Linux; the output gives one name and
    // value per line.
    std::printf("tiling_seconds %.3f\npeak_rss_kb %ld\ntiles %d\nerror %d\n", seconds, usage.ru_maxrss,
                static_cast<int>(Tile_Count), static_cast<int>(error));
    Bench_Require(error == 0 && Tile_Count > 0, "the map was not tiled (error " + std::to_string(error) + ")");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    // The argument count must match exactly, and a non-numeric size reads as 0 through atoi.
    if (mode == "make" && argc == 5) return Make(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (mode == "tile" && argc == 4) return Tile(argv[2], argv[3]);
    // Any other call prints the usage and exits with 2, while a finished make or tile returns 0.
    std::fprintf(stderr, "usage: %s make <map.bmp> <width> <height> | tile <map.bmp> <folder>\n", argv[0]);
    return 2;
}
