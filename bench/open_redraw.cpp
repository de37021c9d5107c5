// Open and redraw of the demo project through the main window (not a test), next to the same
// project whose frame is the whole world: 16384 LOD13 rows and 24576 columns on an 800 x 600
// map. Prints the time of each Open and the best of several redraws in each object mode.
//   bench_open_redraw <source folder> [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/window_hooks.h"
#include "bench_support.h"
#include "core/project.h"
#include "editor/editor_globals.h"
#include "editor/frm.h"
#include "editor/frm_startup.h"
#include "editor/map_view.h"
#include "editor/object_modes.h"
#include "platform/headless/headless_host.h"
#include "platform/profile.h"

namespace fs = std::filesystem;

namespace {

double Ms_Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Open(const fs::path& project, int runs) {
    plat::HeadlessHost& host = plat::DefaultHeadlessHost();
    Frm& f = Frm_Window();
    // The queued No answers any save question Close asks; clearing the answers afterwards drops it
    // if none was asked, so it cannot answer a later box.
    host.QueueAnswer(plat::ID_NO);
    f.Mnu_File_Close.UserClick();
    host.answers.clear();
    host.QueueFile(plat::FileDialogResult{false, project.string()});
    // The clock starts after the dialog result is queued, so only the Open click is timed.
    const auto start = std::chrono::steady_clock::now();
    f.Mnu_File_Open.UserClick();
    const double open_ms = Ms_Since(start);
    // A failed Open stops the run before its time is printed.
    Bench_Require(Project_Open == 1, "the project " + project.string() + " did not open");
    std::printf("%-14s open %9.2f ms\n", project.filename().c_str(), open_ms);
    const struct {
        const char* name;
        void (*click)();
    } modes[] = {{"lines", Frm_Cmd_Saisie_Routes_Click}, {"areas", Frm_Cmd_TrtArea_Click},
                 {"lod8", Frm_Cmd_TrtCell_Click},        {"exclusions", Frm_Cmd_Excl_Areas_Click},
                 {"land class", Frm_Cmd_LandClass_Click}, {"water class", Frm_Cmd_WaterClass_Click},
                 {"grid points", Frm_Cmd_TrtMesh_Click}};
    // Each mode is entered by its own click handler; the redraw is then repeated and only the
    // fastest run is kept.
    for (const auto& m : modes) {
        m.click();
        double best = 1e300;
        for (int r = 0; r < runs; ++r) {
            const auto t = std::chrono::steady_clock::now();
            PSais_Redraw_Map();
            best = std::min(best, Ms_Since(t));
        }
        // Only the image of the last redraw is checked: it must not be a single colour throughout.
        Bench_Require(Bench_Drawn(f.Pic.Image()), std::string("the redraw in the mode ") + m.name + " drew nothing");
        std::printf("%-14s %-11s redraw %9.2f ms\n", project.filename().c_str(), m.name, best);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_open_redraw <source folder> [runs]\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const fs::path source = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    // The process id in the folder name keeps runs started side by side from sharing files.
    const fs::path root = fs::temp_directory_path() / ("bench_open_redraw_" + std::to_string(::getpid()));
    const fs::path app = root / "app";
    fs::create_directories(app / "Temp");
    fs::copy(source / "Resource", app / "Resource", fs::copy_options::recursive);
    fs::copy_file(source / "examples" / "Demo.bmp", root / "Demo.bmp");
    fs::copy_file(source / "examples" / "Demo.LWM", root / "Demo.LWM");
    // The same project framed on the whole world.
    std::ifstream in(source / "examples" / "Demo.LWM", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string world = text.str();
    // Locates the first "0010 " record and replaces it up to the next carriage return, leaving the
    // rest of the project unchanged.
    const size_t frame = world.find("0010 ");
    world.replace(frame, world.find('\r', frame) - frame,
                  "0010   45.5  5.25  45.2  5.7  45.5  5.25  45.2  5.7  90 -180 -90  180");
    std::ofstream(root / "World.LWM", std::ios::binary) << world;

    const std::string ini = (app / "Resource" / "Tessaline.Ini").string();
    plat::WritePrivateProfileString("Tessaline", "Fl1Fois", "1", ini);
    // The settings are written to the copied Resource ini before the program starts, since it is
    // read from there.
    plat::WritePrivateProfileString("Tessaline", "DirFS", (source / "examples" / "sim").string(), ini);
    plat::DefaultHeadlessHost().strict = false;
    // The program's own wiring of its windows, as at its start.
    Window_Hooks_Connect();
    // Started with an empty project path, so the first project comes from Open.
    Bench_Require(Frm_Start(app.string(), ""), "the program did not start");
    // Sets the picture box's size, which fixes the area each redraw fills.
    Frm_Window().Pic.Move(0, 21, 1600, 1000);
    // Each project is opened twice in turn, so the second pair shows times with files already read
    // once.
    for (const char* name : {"Demo.LWM", "World.LWM", "Demo.LWM", "World.LWM"}) Open(root / name, runs);
    fs::remove_all(root);
    return 0;
}
