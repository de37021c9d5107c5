// The Qt host's modal runs: a form's window mapped once, modal before it maps when the form is
// shown modally, and the nested loop that waits on it only while it is on screen.
#include "qt/qt_host.h"
#include "qt/focus_moves.h"
#include "qt/form_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <string>
#include <utility>

namespace qthost {

namespace {
// How long a modal window may take to be mapped and exposed before the host shows it again,
// and how often it does so. A loaded machine maps a window in well under a second.
constexpr int kOnScreenMs = 1500;
constexpr int kShowAgainTimes = 3;
// Between taking a window off the screen and mapping it again, the window manager must have
// seen the unmap: otherwise it may withdraw the window that maps next.
constexpr int kUnmapSettleMs = 150;

bool OnScreen(QWidget& window) {
    QWindow* handle = window.windowHandle();
    return window.isVisible() && handle && handle->isExposed();
}

// Lets the window system take the window off the screen before it is mapped again.
void WaitUnmapped(QWidget& window) {
    QElapsedTimer clock;
    clock.start();
    QPointer<QWidget> w = &window;
    while (w && w->windowHandle() && w->windowHandle()->isExposed() && clock.elapsed() < 500) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
    const qint64 unmapped = clock.elapsed();
    while (clock.elapsed() < unmapped + kUnmapSettleMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
}
}  // namespace

void QtHost::MapLater(plat::Form& form) {
    Mirror* m = MirrorOf(form);
    if (!m) return;
    m->show_pending = true;
    plat::Form* f = &form;
    // Between the form's Visible and its modal run nothing returns to the event loop.
    QTimer::singleShot(0, m->window, [this, f] {
        Mirror* mm = MirrorOf(*f);
        if (mm && mm->show_pending) MapWindow(*mm);
    });
}

void QtHost::MapPendingWindows(const plat::Form* except) {
    std::vector<Mirror*> pending;
    for (auto& [f, m] : mirrors_)
        if (m->show_pending && f != except) pending.push_back(m.get());
    for (Mirror* m : pending) MapWindow(*m);
}

void QtHost::MapWindow(Mirror& m) {
    plat::Form& form = *m.form;
    m.show_pending = false;
    FormWindow& window = *m.window;
    if (!window.shown_once && form.Left() == 0 && form.Top() == 0 && form.WindowState() == plat::Window_Normal) {
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            window.adjustSize();
            window.move(s->availableGeometry().center() - window.rect().center());
        }
    }
    window.shown_once = true;
    if (form.WindowState() == plat::Window_Maximized) {
        // A screen smaller than the form's client (offscreen, or a size set by hand) would cut
        // it: the window then takes the client's size instead.
        const QSize need = window.sizeHint().expandedTo(window.minimumSizeHint());
        QScreen* s = window.screen();
        if (s && (s->availableSize().width() < need.width() || s->availableSize().height() < need.height())) {
            window.resize(need);
            window.show();
        } else {
            window.showMaximized();
        }
    } else if (form.WindowState() == plat::Window_Minimized) {
        window.showMinimized();
    } else {
        window.show();
    }
    QPointer<QWidget> focus = std::exchange(m.focus_pending, nullptr);
    if (focus && !focus->hasFocus() && focus->isVisible()) focus->setFocus(Qt::OtherFocusReason);
}

void QtHost::RunModal(plat::Form& form) {
    if (!form.Loaded() || !form.Visible()) return;
    Note_Modal_Run();
    Mirror& m = EnsureWindow(form);
    QPointer<FormWindow> window = m.window;
    // Windows shown modeless before it (the main window at start-up) come first, beneath it.
    MapPendingWindows(&form);
    if (window->isVisible() && !window->isModal()) {
        // Already mapped modeless (a box during its Load, or shown before without Modal): Qt
        // makes a window modal only as it maps, so it goes off the screen first, for good.
        window->hide();
        WaitUnmapped(*window);
    }
    if (!window) return;
    window->setWindowModality(Qt::ApplicationModal);
    if (!window->isVisible()) MapWindow(m);
    window->raise();
    window->activateWindow();
    QEventLoop loop;
    modal_.push_back({&form, &loop});
    // The form may have closed itself while it was being shown.
    if (form.Loaded() && form.Visible()) {
        GuardOnScreen(form, loop);
        loop.exec();
    }
    std::erase_if(modal_, [&loop](const ModalRun& r) { return r.loop == &loop; });
    if (window) window->setWindowModality(Qt::NonModal);
}

void QtHost::GuardOnScreen(plat::Form& form, QEventLoop& loop) {
    auto* timer = new QTimer(&loop);
    timer->setSingleShot(true);
    auto tries = std::make_shared<int>(0);
    plat::Form* f = &form;
    QObject::connect(timer, &QTimer::timeout, &loop, [this, f, timer, tries] {
        Mirror* m = MirrorOf(*f);
        if (!m || !f->Loaded() || !f->Visible() || OnScreen(*m->window)) return;
        const std::string what = f->Name() + " [" + f->Caption() + "]";
        unseen_.push_back(what);
#ifdef TESSALINE_CHECKS
        plat::UiError("the modal form " + what + " was not on screen " + std::to_string(kOnScreenMs) +
                      " ms after it was shown");
#endif
        if ((*tries)++ >= kShowAgainTimes) return;
        // A person could answer nothing: the window goes off the screen and maps again.
        QPointer<FormWindow> window = m->window;
        window->hide();
        QTimer::singleShot(kUnmapSettleMs, window, [this, f, window, timer] {
            Mirror* mm = MirrorOf(*f);
            if (!mm || !window || !f->Loaded() || !f->Visible()) return;
            MapWindow(*mm);
            window->raise();
            window->activateWindow();
            timer->start(kOnScreenMs);
        });
    });
    timer->start(kOnScreenMs);
}

void QtHost::EndModal(plat::Form& form) {
    for (ModalRun& r : modal_)
        if (r.form == &form) r.loop->quit();
}

}  // namespace qthost
