// The Qt host's mirror of the forms: one window per form, one widget per control, synced on every
// notice of the control model; menus built from the form's menu controls.
#include "qt/qt_host.h"
#include "qt/form_window.h"

#include "qt/control_widgets.h"
#include "qt/qt_convert.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

namespace qthost {

namespace {
// Menus, timers and common dialogs get no widget of their own: SyncAll skips them, and a control
// whose container is one of them is parented to the form's client area by ContainerWidget.
bool IsWidgetless(plat::Kind kind) {
    return kind == plat::Kind::Menu || kind == plat::Kind::Timer || kind == plat::Kind::CommonDialog;
}
}  // namespace

// Returns the form's mirror, building it on first call: a FormWindow with a zero-margin vertical
// layout that holds a non-native menu bar above a client widget pinned to the top left, with a
// stretch below so the client keeps its fixed size. The mirror goes into mirrors_ before SyncAll
// runs, so MirrorOf already finds it when SyncAction looks the form up while the menus are built.
QtHost::Mirror& QtHost::EnsureWindow(plat::Form& form) {
    if (Mirror* m = MirrorOf(form)) return *m;
    auto mirror = std::make_unique<Mirror>();
    Mirror& m = *mirror;
    m.form = &form;
    m.window = new FormWindow(form);
    // Closing the window leaves the widget alive, so the mirror's pointer to it stays valid after
    // a close.
    m.window->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(m.window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m.bar = new QMenuBar(m.window);
    m.bar->setNativeMenuBar(false);
    layout->setMenuBar(m.bar);
    m.client = new QWidget(m.window);
    m.client->setAutoFillBackground(true);
    m.client->setMouseTracking(true);
    layout->addWidget(m.client, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch(1);
    // The client gets a feeder with MouseFeed::Own and the outer window one with MouseFeed::None;
    // each feeder is a child of its widget.
    new EventFeeder(form, MouseFeed::Own, m.client);
    new EventFeeder(form, MouseFeed::None, m.window);
    mirrors_[&form] = std::move(mirror);
    SyncAll(m);
    return m;
}

// Copies the form's caption, client size, colours, font, enabled state and position onto the
// window. The client's fixed size is clamped to at least 1×1, so a form whose ScaleWidth or
// ScaleHeight is 0 still gets a valid size.
void QtHost::SyncForm(Mirror& m) {
    plat::Form& form = *m.form;
    m.window->setWindowTitle(ToQ(form.Caption()));
    m.client->setFixedSize(std::max(1, form.ScaleWidth()), std::max(1, form.ScaleHeight()));
    QPalette pal = m.client->palette();
    pal.setColor(QPalette::Window, ToQColor(form.BackColor()));
    pal.setColor(QPalette::WindowText, ToQColor(form.ForeColor()));
    m.client->setPalette(pal);
    m.client->setFont(ToQFont(form.GetFont()));
    m.window->setEnabled(form.Enabled());
    // A form left at (0,0) is not moved here; MapWindow centres such a window on the screen the
    // first time it is shown.
    if (form.Left() != 0 || form.Top() != 0) m.window->move(ScreenPosition(form));
    // For any BorderStyle other than 2, a window in the normal state is locked to its size hint,
    // which follows the client's fixed size plus the menu bar.
    if (form.BorderStyle != 2 && form.WindowState() == plat::Window_Normal) {
        m.window->adjustSize();
        m.window->setFixedSize(m.window->sizeHint());
    }
    if (form.WindowState() == plat::Window_Normal && !m.window->isMaximized()) m.window->adjustSize();
}

// Form first, then each widget-bearing control synced as Loaded, then the menus rebuilt at once
// rather than through ScheduleMenus.
void QtHost::SyncAll(Mirror& m) {
    SyncForm(m);
    for (plat::Control* c : m.form->Controls()) {
        if (IsWidgetless(c->GetKind())) continue;
        SyncControl(m, *c, plat::Change::Loaded);
    }
    BuildMenus(m);
}

// Picks the Qt parent for a control: the client for a control with no container or a widgetless
// one, otherwise the container's widget. EnsureWidget builds that widget if needed, which walks up
// the container chain. If the container's kind gets no widget, the client is used.
QWidget* QtHost::ContainerWidget(Mirror& m, plat::Control& control) {
    plat::Control* container = control.Container();
    if (!container || IsWidgetless(container->GetKind())) return m.client;
    QWidget* w = EnsureWidget(m, *container);
    return w ? w : m.client;
}

// A cached entry that is null is rebuilt. The parent is resolved before the widget is made, so
// each container's widget exists before any of its children.
QWidget* QtHost::EnsureWidget(Mirror& m, plat::Control& control) {
    auto it = m.widgets.find(&control);
    if (it != m.widgets.end() && it->second) return it->second;
    QWidget* parent = ContainerWidget(m, control);
    QWidget* w = nullptr;
    // Label, frame and picture box use Own; text boxes use BesideClick; scroll bars and tab strips
    // use None; all other kinds keep Beside.
    MouseFeed feed = MouseFeed::Beside;
    QWidget* part = nullptr;   // the inner widget that receives the mouse, if not w itself
    switch (control.GetKind()) {
        case plat::Kind::CommandButton: w = new ButtonWidget(static_cast<plat::CommandButton&>(control), parent); break;
        case plat::Kind::Label: w = new LabelWidget(static_cast<plat::Label&>(control), parent); feed = MouseFeed::Own; break;
        case plat::Kind::TextBox: {
            auto& t = static_cast<plat::TextBox&>(control);
            feed = MouseFeed::BesideClick;
            if (t.MultiLine()) {
                auto* edit = new TextEditWidget(t, parent);
                // A multi-line edit receives the mouse on its viewport, so the feeder watches that
                // viewport as well.
                part = edit->viewport();
                w = edit;
            } else {
                w = new LineEditWidget(t, parent);
            }
            break;
        }
        case plat::Kind::CheckBox: w = new CheckWidget(static_cast<plat::CheckBox&>(control), parent); break;
        case plat::Kind::OptionButton: w = new OptionWidget(static_cast<plat::OptionButton&>(control), parent); break;
        case plat::Kind::Frame: w = new FrameWidget(static_cast<plat::Frame&>(control), parent); feed = MouseFeed::Own; break;
        case plat::Kind::ComboBox:
        case plat::Kind::DriveListBox: w = new ComboWidget(static_cast<plat::ListControl&>(control), parent); break;
        case plat::Kind::ListBox:
        case plat::Kind::DirListBox:
        case plat::Kind::FileListBox: {
            auto* list = new ListWidget(static_cast<plat::ListControl&>(control), parent);
            part = list->viewport();
            w = list;
            break;
        }
        case plat::Kind::PictureBox: w = new PictureWidget(static_cast<plat::PictureBox&>(control), parent); feed = MouseFeed::Own; break;
        case plat::Kind::Line:
        case plat::Kind::Shape: w = new OverlayWidget(control, parent); break;
        // Scroll bars and tab strips raise no mouse events of their own.
        case plat::Kind::HScrollBar:
        case plat::Kind::VScrollBar: w = new ScrollWidget(static_cast<plat::ScrollBar&>(control), parent); feed = MouseFeed::None; break;
        case plat::Kind::TabStrip: w = new TabWidget(static_cast<plat::TabStrip&>(control), parent); feed = MouseFeed::None; break;
        // Any kind not listed gets no widget, and every caller treats nullptr as a control to
        // skip.
        default: return nullptr;
    }
    w->setObjectName(ToQ(control.FullName()));
    // The control's address is stored on the widget as the integer property tess_control, so code
    // holding only the QWidget can reach the control.
    w->setProperty("tess_control", QVariant::fromValue(reinterpret_cast<quintptr>(&control)));
    // Lines and shapes get no feeder and so feed no events.
    if (control.GetKind() != plat::Kind::Line && control.GetKind() != plat::Kind::Shape) {
        auto* feeder = new EventFeeder(control, feed, w);
        if (part) feeder->Watch(part);
        if (auto* combo = dynamic_cast<ComboWidget*>(w)) combo->SetFeeder(feeder);
    }
    // A control that is not Focusable loses Qt focus, except a picture box, which keeps its
    // default focus policy.
    if (!control.Focusable() && control.GetKind() != plat::Kind::PictureBox) w->setFocusPolicy(Qt::NoFocus);
    m.widgets[&control] = w;
    return w;
}

// Reparents the widget when the control's container has changed since it was built. In Qt,
// setParent hides the widget, and the setVisible at the end shows it again.
void QtHost::SyncPlacement(Mirror& m, plat::Control& control, QWidget& widget) {
    QWidget* parent = ContainerWidget(m, control);
    if (widget.parentWidget() != parent) widget.setParent(parent);
    // Lines and shapes place themselves (OverlayWidget::Sync), within reach of the container.
    if (control.GetKind() != plat::Kind::Line && control.GetKind() != plat::Kind::Shape)
        widget.setGeometry(control.Left(), control.Top(), control.Width(), control.Height());
    // A control on a tab strip is shown only while its ContainerPage equals the strip's
    // CurrentPage; for example, a control on page 1 is hidden while page 0 is current.
    bool visible = control.Visible();
    if (plat::Control* c = control.Container(); c && c->GetKind() == plat::Kind::TabStrip)
        visible = visible && c->CurrentPage() == control.ContainerPage();
    widget.setVisible(visible);
}

// Pixels only schedules a repaint, and Refresh repaints at once but only when the widget is
// visible. While the window waits to be mapped, Focus is kept in focus_pending for MapWindow to
// apply. Every other change re-places the widget and runs the Sync of its kind.
void QtHost::SyncControl(Mirror& m, plat::Control& control, plat::Change change) {
    using plat::Change;
    QWidget* w = EnsureWidget(m, control);
    if (!w) return;
    // A text box that changed between one and several lines changes its widget.
    if (control.GetKind() == plat::Kind::TextBox) {
        const bool multi = static_cast<plat::TextBox&>(control).MultiLine();
        // When MultiLine no longer matches the widget's type, the widget is dropped and rebuilt,
        // and the change becomes Loaded so the new widget gets a full sync.
        if (multi != (dynamic_cast<TextEditWidget*>(w) != nullptr)) {
            DropControl(control);
            w = EnsureWidget(m, control);
            change = Change::Loaded;
        }
    }
    switch (change) {
        case Change::Pixels:
            w->update();
            return;
        case Change::Refresh:
            if (w->isVisible()) w->repaint();
            return;
        case Change::Focus:
            if (m.show_pending) m.focus_pending = w;
            else if (!w->hasFocus() && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
            return;
        default:
            break;
    }
    SyncScope scope;
    SyncPlacement(m, control, *w);
    // Combo boxes and lists reload their entries only on List or Loaded; other changes leave their
    // items alone.
    const bool items = change == Change::List || change == Change::Loaded;
    if (auto* b = dynamic_cast<ButtonWidget*>(w)) b->Sync();
    else if (auto* l = dynamic_cast<LabelWidget*>(w)) l->Sync();
    else if (auto* e = dynamic_cast<LineEditWidget*>(w)) e->Sync();
    else if (auto* t = dynamic_cast<TextEditWidget*>(w)) t->Sync();
    else if (auto* c = dynamic_cast<CheckWidget*>(w)) c->Sync();
    else if (auto* o = dynamic_cast<OptionWidget*>(w)) o->Sync();
    else if (auto* f = dynamic_cast<FrameWidget*>(w)) f->Sync();
    else if (auto* cb = dynamic_cast<ComboWidget*>(w)) cb->Sync(items);
    else if (auto* lb = dynamic_cast<ListWidget*>(w)) lb->Sync(items);
    else if (auto* s = dynamic_cast<ScrollWidget*>(w)) s->Sync();
    else if (auto* ov = dynamic_cast<OverlayWidget*>(w)) ov->Sync();
    else if (auto* tab = dynamic_cast<TabWidget*>(w)) tab->Sync();
    else if (dynamic_cast<PictureWidget*>(w)) {
        // Picture boxes get the shared property sync, then a scheduled repaint.
        SyncCommon(control, *w);
        w->update();
    }
    // The pages of a tab strip show only the controls of the current tab.
    if (change == Change::Tab || change == Change::Visible) {
        // Only direct children are re-placed here; a child hidden in this pass also hides its own
        // children through Qt.
        for (plat::Control* child : m.form->Controls()) {
            if (child->Container() != &control || IsWidgetless(child->GetKind())) continue;
            if (QWidget* cw = EnsureWidget(m, *child)) SyncPlacement(m, *child, *cw);
        }
    }
}

// Drops the control's timer, its menu action or its widget. A menu entry is not removed from the
// bar right away; the bar is rebuilt later by ScheduleMenus.
void QtHost::DropControl(plat::Control& control) {
    if (auto t = timers_.find(&control); t != timers_.end()) {
        delete t->second;
        timers_.erase(t);
    }
    Mirror* m = MirrorOf(control.Parent());
    if (!m) return;
    if (control.GetKind() == plat::Kind::Menu) {
        m->actions.erase(&control);
        ScheduleMenus(*m);
        return;
    }
    auto it = m->widgets.find(&control);
    if (it == m->widgets.end()) return;
    QPointer<QWidget> w = it->second;
    m->widgets.erase(it);
    if (!w) return;
    // Controls standing in it keep their widgets.
    for (auto& [c, child] : m->widgets)
        if (child && child->parentWidget() == w) {
            // Controls inside the dropped widget are moved to the client and hidden, so
            // deleteLater does not take them along; their next SyncPlacement reparents them.
            child->setParent(m->client);
            child->hide();
        }
    // It may be inside its own event handler: silence it now, delete it later.
    w->setProperty(kDroppedProperty, true);
    w->hide();
    w->blockSignals(true);
    // Signals are blocked on the widget and all its descendants, so nothing more reaches the
    // control's handlers.
    for (QObject* o : w->findChildren<QObject*>()) o->blockSignals(true);
    // The child list is copied before feeders are deleted, since each delete removes an entry from
    // the live list.
    const QObjectList children = w->children();
    for (QObject* o : children)
        if (auto* f = dynamic_cast<EventFeeder*>(o)) delete f;
    // The widget itself is deleted only once control is back in the event loop.
    w->deleteLater();
}

// At most one rebuild is pending per mirror, and BuildMenus clears the flag. The callback looks
// the mirror up again from the form, so a form whose mirror is gone is skipped. Because the
// timer's context is the window, Qt does not call the callback if the window is destroyed first.
void QtHost::ScheduleMenus(Mirror& m) {
    if (m.menus_pending) return;
    m.menus_pending = true;
    plat::Form* form = m.form;
    // Menus change while one may be open (an entry's own handler): rebuild after it returns.
    QTimer::singleShot(0, m.window, [this, form] {
        if (Mirror* mm = MirrorOf(*form)) BuildMenus(*mm);
    });
}

// Clears the bar and the action map, and deletes the old menus later because one of them may still
// be open. It then builds one QMenu per top-level entry. The bar is shown only when at least one
// top-level entry is Visible.
void QtHost::BuildMenus(Mirror& m) {
    m.menus_pending = false;
    m.bar->clear();
    for (QPointer<QMenu>& old : m.menus)
        if (old) old->deleteLater();
    m.menus.clear();
    m.actions.clear();
    bool any = false;
    for (plat::Menu* top : m.form->MenuBar()) {
        auto* qmenu = new QMenu(m.window);
        m.menus.push_back(qmenu);
        FillMenu(m, *qmenu, *top, true);
        QAction* a = m.bar->addMenu(qmenu);
        m.actions[top] = a;
        SyncAction(*top, *a);
        any = any || top->Visible();
    }
    m.bar->setVisible(any);
}

// Finds the entries of a menu by scanning every form control for menus contained in it. An entry
// that has entries of its own becomes a submenu, parented to qmenu so it is deleted along with it.
// A separator becomes a separator, and any other entry becomes an action.
void QtHost::FillMenu(Mirror& m, QMenu& qmenu, plat::Menu& menu, bool registered) {
    for (plat::Control* c : m.form->Controls()) {
        if (c->GetKind() != plat::Kind::Menu || c->Container() != &menu) continue;
        auto& entry = static_cast<plat::Menu&>(*c);
        bool has_entries = false;
        for (plat::Control* d : m.form->Controls())
            if (d->GetKind() == plat::Kind::Menu && d->Container() == &entry) has_entries = true;
        QAction* a = nullptr;
        if (has_entries) {
            auto* sub = new QMenu(&qmenu);
            FillMenu(m, *sub, entry, registered);
            a = qmenu.addMenu(sub);
        } else if (entry.IsSeparator()) {
            a = qmenu.addSeparator();
        } else {
            a = qmenu.addAction(QString());
            plat::Menu* target = &entry;
            // The action is both the sender and the context, so the connection ends when the
            // action is deleted.
            QObject::connect(a, &QAction::triggered, a, [target] { target->UserClick(); });
        }
        if (registered) m.actions[&entry] = a;
        SyncAction(entry, *a);
    }
}

// setCheckable follows Checked, so an unchecked entry shows no check box. A shortcut is set only
// on an action without a submenu. For a top-level entry whose form is loaded, the bar's visibility
// is worked out again from all top-level entries.
void QtHost::SyncAction(plat::Menu& menu, QAction& action) {
    if (!menu.IsSeparator()) action.setText(ToQ(menu.Caption()));
    action.setVisible(menu.Visible());
    action.setEnabled(menu.Enabled());
    action.setCheckable(menu.Checked());
    action.setChecked(menu.Checked());
    if (!action.menu()) action.setShortcut(QKeySequence(ToQ(menu.Shortcut())));
    if (!menu.Container() && menu.Parent().Loaded()) {
        if (Mirror* m = MirrorOf(menu.Parent())) {
            bool any = false;
            for (plat::Menu* top : m->form->MenuBar()) any = any || top->Visible();
            m->bar->setVisible(any);
        }
    }
}

}  // namespace qthost
