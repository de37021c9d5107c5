// Under a window manager on a real X server, each modal dialog a person opens from the main
// window is on screen (mapped, viewable and exposed) every time it opens, before anyone
// answers it: the program never waits on a window nobody can see.
#include "x_session.h"

#include "../demo_app.h"
#include "../qt_input.h"
#include "../qt_test_app.h"

#include "core/project.h"
#include "dialogs/frm_excl.h"
#include "dialogs/frm_ima.h"
#include "dialogs/frm_lc.h"
#include "dialogs/frm_lod.h"
#include "dialogs/frm_lod8.h"
#include "dialogs/frm_mesh.h"
#include "dialogs/frm_ptgrid.h"
#include "dialogs/frm_route.h"
#include "dialogs/frm_wc.h"
#include "editor/editor_globals.h"
#include "editor/frm.h"
#include "editor/frm_startup.h"
#include "editor/object_modes.h"
#include "setup/frm_modcad.h"
#include "setup/frm_pgen.h"
#include "setup/frm_ppro.h"
#include "support/test_env.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <qguiapplication_platform.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

constexpr int kOpenings = 50;
// A window not on screen this long after Qt showed it stays off: nobody can answer it.
constexpr int kOnScreenMs = 2500;
// Enough to show a dialog that fails, within the test's time.
constexpr int kEnoughOffScreen = 5;
// The rows of the table below; each runs as a test of its own.
constexpr int kDialogs = 13;

bool Viewable(QWidget& window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return false;
    xcb_connection_t* c = x11->connection();
    xcb_get_window_attributes_reply_t* r =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, static_cast<xcb_window_t>(window.winId())), nullptr);
    const bool viewable = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(r);
    return viewable;
}

struct Dialog {
    const char* name;
    std::function<QWidget*(qthost::QtHost&)> window;   // the dialog's window once Qt shows it
    std::function<void(Frm&)> prepare;                  // the mode it opens in, once
    std::function<void(Frm&)> open;                     // what a person does; returns once answered
};

QWidget* FormWindow(qthost::QtHost& host, const plat::Form& form) {
    QWidget* w = host.WindowOf(form);
    return w && w->isVisible() ? w : nullptr;
}

QWidget* Box(qthost::QtHost&) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->isVisible() ? box : nullptr;
}

void Click(qthost::QtHost& host, const plat::Control& c) { qttest::Click(*host.WidgetOf(c)); }
void DoubleClickMap(qthost::QtHost& host, Frm& f) { qttest::DoubleClick(*host.WidgetOf(f.Pic), QPoint(180, 140)); }
void ClickMap(qthost::QtHost& host, Frm& f) { qttest::Click(*host.WidgetOf(f.Pic), QPoint(180, 140)); }
void Choose(qthost::QtHost& host, const plat::Menu& entry) { host.ActionOf(entry)->trigger(); }

}  // namespace

// One dialog of the table per test: each runs in its own process, on its own X server, so that
// none comes near the suite's time limit on a busy machine.
class DialogsOnScreen : public testing::TestWithParam<int> {};

TEST_P(DialogsOnScreen, EachModalDialogIsMappedAndExposedEachTimeItOpens) {
    qttest::XSession x;
    std::string why;
    if (!x.Start(why)) {
        const char* ci = std::getenv("CI");
        if (ci && std::string(ci) == "true") FAIL() << "no X server with a window manager in CI: " << why;
        std::fprintf(stderr, "\n*** SKIPPED: dialogs on screen under a window manager: %s ***\n\n", why.c_str());
        GTEST_SKIP() << "SKIPPED: no X server with a window manager: " << why;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    std::optional<qttest::HostScope> scope;
    scope.emplace();
    qthost::QtHost& host = **scope;
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");

    const auto root = testenv::ScratchDir("qt_wm_dialogs");
    const auto app = qttest::MakeApp(root);
    const auto project = qttest::CopyDemo(root / "demo");
    Frm& f = Frm_Window();
    host.SetMainForm(&f);
    ASSERT_TRUE(Frm_Start(app.string(), "\"" + project.string() + "\""));
    qttest::Settle();
    ASSERT_EQ(Project_Open, 1);
    QApplication::setActiveWindow(host.WindowOf(f));

    auto form = [](auto get) { return [get](qthost::QtHost& h) { return FormWindow(h, get()); }; };
    auto mode = [&host](plat::CommandButton Frm::*button) { return [&host, button](Frm& m) { Click(host, m.*button); }; };
    auto map_dbl = [&host](Frm& m) { DoubleClickMap(host, m); };
    auto menu = [&host](plat::Menu Frm::*entry) { return [&host, entry](Frm& m) { Choose(host, m.*entry); }; };
    auto nothing = [](Frm&) {};
    const std::vector<Dialog> dialogs = {
        // A cancelled new line ends the tool: each opening arms it again.
        {"line", form(Frm_Route_Window), mode(&Frm::Cmd_Saisie_Routes),
         [&host](Frm& m) { Click(host, m.Cmd_New_Route); ClickMap(host, m); }},
        {"textured area", form(Frm_LOD_Window), mode(&Frm::Cmd_TrtArea), map_dbl},
        {"LOD8 cell", form(Frm_LOD8_Window), mode(&Frm::Cmd_TrtCell), map_dbl},
        {"exclusion", form(Frm_Excl_Window), mode(&Frm::Cmd_Excl_Areas), map_dbl},
        {"land class", form(Frm_LC_Window), mode(&Frm::Cmd_LandClass), map_dbl},
        {"water class", form(Frm_WC_Window), mode(&Frm::Cmd_WaterClass), map_dbl},
        // No button of this build arms a new image: the state it would leave is set here.
        {"texture image", form(Frm_Ima_Window), [&host](Frm& m) { Click(host, m.Cmd_TrtIma); New_Image_Armed = 1; },
         [&host](Frm& m) { ClickMap(host, m); }},
        {"re-mesh level", form(Frm_Mesh_Window), nothing, menu(&Frm::Mnu_par_Remesh)},
        {"grid point", form(Frm_PtGrid_Window), [&host](Frm& m) {
             // The first entry into the mode asks for the level, which OK takes.
             qttest::WhenReady("the re-mesh level dialog", [&host] { return FormWindow(host, Frm_Mesh_Window()) != nullptr; },
                               [&host] {
                                   Click(host, Frm_Mesh_Window().Opt_LodMesh(0));
                                   Click(host, Frm_Mesh_Window().Cmd_Ok);
                               });
             Click(host, m.Cmd_TrtMesh);
         }, [&host](Frm& m) { ClickMap(host, m); }},
        {"project parameters", form(Frm_PPro_Window), nothing, menu(&Frm::Mnu_Param_File)},
        {"general parameters", form(Frm_PGen_Window), nothing, menu(&Frm::Mnu_Param_Gene)},
        {"calibration", form(Frm_ModCad_Window), nothing, menu(&Frm::Mnu_ModCad)},
        {"message box", Box, nothing, menu(&Frm::Mnu_File_Close)},
    };

    ASSERT_EQ(dialogs.size(), static_cast<std::size_t>(kDialogs));
    {
        const Dialog& d = dialogs[static_cast<std::size_t>(GetParam())];
        d.prepare(f);
        qttest::Settle();
        int opened = 0, off_screen = 0;
        for (int i = 0; i < kOpenings && off_screen < kEnoughOffScreen; ++i) {
            const std::size_t unseen_before = host.Unseen().size();
            bool seen = false, answered = false;
            QElapsedTimer clock;
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (answered) return;
                QWidget* w = d.window(host);
                if (!w) return;
                if (!clock.isValid()) clock.start();
                const bool on_screen = Viewable(*w) && w->windowHandle() && w->windowHandle()->isExposed();
                if (!on_screen && clock.elapsed() < kOnScreenMs) return;
                seen = on_screen;
                answered = true;
                if (auto* box = qobject_cast<QMessageBox*>(w)) box->button(QMessageBox::Cancel)->click();
                else w->close();
            });
            watch.start(5);
            d.open(f);
            watch.stop();
            qttest::Settle();
            if (!answered) continue;
            ++opened;
            if (!seen || host.Unseen().size() != unseen_before) ++off_screen;
            // A person's next opening comes after the last has gone.
            QTest::qWait(QApplication::doubleClickInterval() / 10);
        }
        EXPECT_TRUE(opened == kOpenings || off_screen == kEnoughOffScreen) << "the " << d.name << " dialog did not open every time";
        EXPECT_EQ(off_screen, 0) << "the " << d.name << " dialog was not on screen " << off_screen << " times of " << opened;
        std::printf("%s: %d openings, %d not on screen\n", d.name, opened, off_screen);
    }
    EXPECT_EQ(Project_Open, 1);
    f.ForceUnload();
    qttest::Settle();
}

INSTANTIATE_TEST_SUITE_P(Table, DialogsOnScreen, testing::Range(0, kDialogs));
