#pragma once
// A bench prints the time of work that succeeded. Work that did not (a refused file, a failure
// box, an empty result) stops the run, named on stderr, with exit status 1: the time of a
// refusal is no figure. The outside tools a bench runs are stand-ins that succeed at once.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gdi/surface.h"
#include "platform/headless/headless_host.h"

inline void Bench_Require(bool done, const std::string& what) {
    if (done) return;
    std::fprintf(stderr, "bench stopped: %s\n", what.c_str());
    std::exit(1);
}

// No message box was shown since the host's boxes were last cleared.
inline void Bench_Require_No_Box(const plat::HeadlessHost& host, const std::string& what) {
    if (host.boxes.empty()) return;
    Bench_Require(false, what + ": it showed \"" + host.boxes.front().prompt + "\"");
}

// Something was drawn: not every pixel of the picture is the colour of its first.
inline bool Bench_Drawn(const plat::Surface& picture) {
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.GetPixel(x, y) != picture.GetPixel(0, 0)) return true;
    return false;
}

// A stand-in for an outside tool: it writes the output the real tool would write, empty, and
// exits 0 (a tool that writes nothing is a failure to the program). The compilers take their
// output as the second argument, the resamplers name it in the description they are handed.
inline void Bench_Write_Stand_In(const std::filesystem::path& path) {
    std::ofstream(path) << R"sh(#!/bin/sh
unix_path() { printf '%s' "$1" | tr '\\' '/'; }
case $(basename "$0") in
Resample*)
    inf=$(unix_path "$1")
    field() { sed -n "s/^$1 = \"\(.*\)\"\r\{0,1\}\$/\1/p" "$inf"; }
    ext=tmf; [ "$(basename "$0")" = Resample.exe ] && ext=bgl
    : > "$(unix_path "$(field DestDir)")/$(field DestBaseFileName).$ext" ;;
*) : > "$(unix_path "$2")" ;;
esac
)sh";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
}
