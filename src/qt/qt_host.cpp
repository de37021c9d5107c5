// The Qt host: language, cursor, instance lock, the notices of the control model and timers.
#include "qt/qt_host.h"
#include "qt/form_window.h"

#include "qt/control_widgets.h"
#include "qt/qt_convert.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QLocale>
#include <QLockFile>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <string_view>

namespace qthost {

namespace {
// Debian's French Qt translation lacks the words of the file icon provider, which the file
// dialog's type column shows for folders and drives.
class IconProviderFrench : public QTranslator {
public:
    // Reports itself non-empty: no file is ever loaded into it, yet it answers lookups.
    bool isEmpty() const override { return false; }
    // An empty result means no translation here, so Qt asks the next translator or keeps the
    // source text.
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (std::string_view(context) != "QAbstractFileIconProvider") return {};
        if (std::string_view(source) == "Folder") return QStringLiteral("Dossier");
        if (std::string_view(source) == "Drive") return QStringLiteral("Lecteur");
        return {};
    }
};
}  // namespace


// The maximised size leaves out the work area's menu bar. On the offscreen and minimal platforms
// the frame allowance is also left out; e.g. a framed area of 1920 x 1040 with a 30-pixel bar
// gives 1912 x 974.
QtHost::QtHost() {
    // A maximised form gets the screen's work area less the window frame and the menu bar.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // A bar holding one menu measures the height that a real form's menu bar takes.
        QMenuBar probe;
        probe.addMenu("Files");
        const int bar = probe.sizeHint().height();
        const bool framed = QGuiApplication::platformName() != "offscreen" && QGuiApplication::platformName() != "minimal";
        plat::Form::SetMaximizedSize(area.width() - (framed ? 8 : 0), area.height() - bar - (framed ? 36 : 0));
    }
}

// Stops being the current host first so the model no longer notifies it. Then it frees the timers
// and windows it owns, pops every override cursor it pushed, and removes the translators before
// the unique_ptrs free them.
QtHost::~QtHost() {
    if (&plat::CurrentHost() == this) plat::SetHost(nullptr);
    for (auto& [c, t] : timers_) delete t;
    timers_.clear();
    for (auto& [f, m] : mirrors_) delete m->window;
    mirrors_.clear();
    while (override_cursors_-- > 0) QApplication::restoreOverrideCursor();
    if (french_on_) {
        QCoreApplication::removeTranslator(icon_words_.get());
        QCoreApplication::removeTranslator(translator_.get());
    }
}

// Does nothing while the language is unchanged. The Qt translation is loaded once, on the first
// switch, and a failed load is not retried; then french_on_ keeps its value and the locale is left
// as it was.
void QtHost::FollowLanguage() {
    const bool french = french_ && french_();
    if (french == french_on_) return;
    if (!translator_) {
        translator_ = std::make_unique<QTranslator>();
        translator_loaded_ = translator_->load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    // Without the translation files installed, Qt's parts stay in English.
    if (!translator_loaded_) return;
    if (!icon_words_) icon_words_ = std::make_unique<IconProviderFrench>();
    if (french) {
        QCoreApplication::installTranslator(translator_.get());
        QCoreApplication::installTranslator(icon_words_.get());
    } else {
        QCoreApplication::removeTranslator(icon_words_.get());
        QCoreApplication::removeTranslator(translator_.get());
    }
    // The file dialog names file types in the default locale's language.
    QLocale::setDefault(french ? QLocale(QLocale::French, QLocale::France) : QLocale(QLocale::English, QLocale::UnitedStates));
    // Recorded only after the switch, so an early return above leaves the next call to compare
    // against the old state.
    french_on_ = french;
}

// Example: a main window whose client area starts at global (100, 200) puts a form with Left 10
// and Top 20 at (110, 220). The main form itself, or any form while the main window is hidden,
// uses Left and Top as they are.
QPoint QtHost::ScreenPosition(const plat::Form& form) const {
    const QPoint at(form.Left(), form.Top());
    // The designs place their small windows from the main window's controls (under a button,
    // beside the mouse), in the pixels of its client area.
    if (!main_form_ || &form == main_form_) return at;
    Mirror* main = MirrorOf(*main_form_);
    if (!main || !main->window->isVisible()) return at;
    return main->client->mapToGlobal(at);
}

// Excluding user input lets pending paints and layouts run during a long task without the user
// clicking into it.
void QtHost::Refresh(plat::Form& form) {
    if (Mirror* m = MirrorOf(form); m && m->window->isVisible()) m->window->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// This host holds at most one override cursor of its own and only changes its shape afterwards;
// Default pops every one it counts.
void QtHost::SetMousePointer(int pointer) {
    if (pointer == plat::Pointer_Default) {
        while (override_cursors_ > 0) {
            QApplication::restoreOverrideCursor();
            --override_cursors_;
        }
        return;
    }
    const Qt::CursorShape shape = pointer == plat::Pointer_Hourglass ? Qt::WaitCursor
                                  : pointer == plat::Pointer_Cross   ? Qt::CrossCursor
                                                                     : Qt::ArrowCursor;
    if (override_cursors_ > 0) {
        QApplication::changeOverrideCursor(shape);
    } else {
        QApplication::setOverrideCursor(shape);
        ++override_cursors_;
    }
}

// Blocks the thread: no events are processed while it waits, and zero or negative does not wait.
void QtHost::Sleep(int milliseconds) {
    if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

// One lock file per key and user in the temporary folder. tryLock(0) fails at once when another
// process holds it, and once taken the lock is kept for the host's life, so later calls answer
// false.
bool QtHost::OtherInstanceRunning() {
    if (instance_key_.empty()) return false;
    if (instance_lock_) return false;   // we hold it already
    // Without USER in the environment, every user shares the "user" lock name.
    const QString user = qEnvironmentVariable("USER", "user");
    auto lock = std::make_unique<QLockFile>(QDir::tempPath() + "/" + ToQ(instance_key_) + "-" + user + ".lock");
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return true;
    instance_lock_ = std::move(lock);
    return false;
}

// Reports 24 when no screen exists, e.g. before one is attached.
int QtHost::DisplayBitsPerPixel() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 24;
}


// ---- lookups

QtHost::Mirror* QtHost::MirrorOf(const plat::Form& form) const {
    auto it = mirrors_.find(&form);
    return it == mirrors_.end() ? nullptr : it->second.get();
}

QWidget* QtHost::WindowOf(const plat::Form& form) const {
    Mirror* m = MirrorOf(form);
    return m ? m->window : nullptr;
}

QWidget* QtHost::ClientWidget(const plat::Form& form) const {
    Mirror* m = MirrorOf(form);
    return m ? m->client : nullptr;
}

// The QPointer reads null once Qt has deleted the widget, so a stale entry also gives nullptr.
QWidget* QtHost::WidgetOf(const plat::Control& control) const {
    Mirror* m = MirrorOf(control.Parent());
    if (!m) return nullptr;
    auto it = m->widgets.find(&control);
    return it == m->widgets.end() ? nullptr : it->second.data();
}

QMenuBar* QtHost::MenuBarOf(const plat::Form& form) const {
    Mirror* m = MirrorOf(form);
    return m ? m->bar : nullptr;
}

QAction* QtHost::ActionOf(const plat::Menu& menu) const {
    Mirror* m = MirrorOf(menu.Parent());
    if (!m) return nullptr;
    auto it = m->actions.find(&menu);
    return it == m->actions.end() ? nullptr : it->second.data();
}

// ---- notifications

void QtHost::ControlChanged(plat::Control& control, plat::Change change) {
    using plat::Change;
    // Forms go to FormChanged; timers, menus and ordinary controls are each synced their own way
    // below.
    if (control.GetKind() == plat::Kind::Form) {
        FormChanged(static_cast<plat::Form&>(control), change);
        return;
    }
    // A control announces itself from its base constructor: nothing of it may be read yet.
    if (change == Change::Created) {
        if (control.GetKind() == plat::Kind::Menu)
            if (Mirror* m = MirrorOf(control.Parent())) ScheduleMenus(*m);
        return;
    }
    if (change == Change::Destroyed) {
        DropControl(control);
        return;
    }
    const plat::Kind kind = control.GetKind();
    if (kind == plat::Kind::Timer) {
        SyncTimer(control);
        return;
    }
    Mirror* m = MirrorOf(control.Parent());
    if (!m) return;
    if (kind == plat::Kind::Menu) {
        auto it = m->actions.find(&control);
        // A container change, a menu without an action yet, or one whose action was deleted
        // rebuilds the whole bar; otherwise the action is updated in place.
        if (change == Change::Container || it == m->actions.end() || !it->second) ScheduleMenus(*m);
        else SyncAction(static_cast<plat::Menu&>(control), *it->second);
        return;
    }
    // Common dialogs have no widget of their own.
    if (kind == plat::Kind::CommonDialog) return;
    SyncControl(*m, control, change);
}

void QtHost::FormChanged(plat::Form& form, plat::Change change) {
    using plat::Change;
    switch (change) {
        case Change::Created:
            return;
        case Change::Destroyed: {
            // The modal loop running this form is ended before its mirror goes, and erasing the
            // mirror makes later lookups return null.
            EndModal(form);
            if (main_form_ == &form) main_form_ = nullptr;
            auto it = mirrors_.find(&form);
            if (it != mirrors_.end()) {
                delete it->second->window;
                mirrors_.erase(it);
            }
            return;
        }
        case Change::Loaded:
            // Timers are synced even when the form has no window yet.
            if (Mirror* m = MirrorOf(form)) SyncAll(*m);
            SyncTimers(form);
            return;
        case Change::Unloaded:
            if (Mirror* m = MirrorOf(form)) m->window->hide();
            SyncTimers(form);
            EndModal(form);
            // Unloading the main form ends the application's event loop with code 0.
            if (&form == main_form_) QCoreApplication::exit(0);
            return;
        case Change::Visible: {
            if (!form.Visible()) {
                if (Mirror* m = MirrorOf(form)) {
                    // A hide cancels a map still waiting, so the window does not appear
                    // afterwards.
                    m->show_pending = false;
                    m->window->hide();
                }
                EndModal(form);
                return;
            }
            // Switched before the window and its controls are built, so Qt's texts in them already
            // match the language.
            FollowLanguage();
            Mirror& m = EnsureWindow(form);
            SyncAll(m);
            // Not mapped yet: a form shown modally must be modal before its window first maps,
            // or the window manager may leave it withdrawn (a hide and a show in a row race).
            if (m.window->isVisible()) MapWindow(m);
            else MapLater(form);
            return;
        }
        default:
            // Any other change resyncs the form's own properties, but only once its window exists.
            if (Mirror* m = MirrorOf(form)) SyncForm(*m);
            return;
    }
}

// ---- timers

void QtHost::SyncTimer(plat::Control& control) {
    auto& timer = static_cast<plat::Timer&>(control);
    // A reference into the map, so the timer created below is stored under this control; each
    // control gets one QTimer, made on its first notice.
    QTimer*& q = timers_[&control];
    if (!q) {
        q = new QTimer;
        QObject::connect(q, &QTimer::timeout, q, [&timer, q] {
            // A tick that is still running (a box inside it) is not entered again.
            if (q->property("ticking").toBool()) return;
            q->setProperty("ticking", true);
            timer.UserTick();
            q->setProperty("ticking", false);
        });
    }
    if (timer.Running()) {
        // start restarts the countdown, so it is called only when the timer is stopped or its
        // interval changed; repeated notices with the same interval would otherwise keep
        // postponing the next tick.
        if (!q->isActive() || q->interval() != timer.Interval()) q->start(timer.Interval());
    } else {
        q->stop();
    }
}

void QtHost::SyncTimers(plat::Form& form) {
    // On load and unload, each timer control of the form is started or stopped as its Running
    // state says.
    for (plat::Control* c : form.Controls())
        if (c->GetKind() == plat::Kind::Timer) SyncTimer(*c);
}

}  // namespace qthost
