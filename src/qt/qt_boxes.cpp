// The Qt host's message boxes, file dialogs and pop-up menus: Qt's own, in the program's language.
#include "qt/qt_host.h"
#include "qt/focus_moves.h"
#include "qt/form_window.h"
#include "qt/qt_convert.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

namespace qthost {

namespace {
// Keeps only the bits that the icon constants are compared against, so button and default-button
// bits in the same style do not change the icon; any other value there gives a box without an
// icon.
QMessageBox::Icon IconOf(int style) {
    switch (style & 0x70) {
        case plat::MB_ICONSTOP: return QMessageBox::Critical;
        case plat::MB_ICONQUESTION: return QMessageBox::Question;
        case plat::MB_ICONEXCLAMATION: return QMessageBox::Warning;
        case plat::MB_ICONINFORMATION: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

// A box opened while a modal form runs sits over that form rather than over the window beneath it;
// with neither, the result is null and the box has no parent.
QWidget* DialogParent() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}
}  // namespace

// The button set comes from the low three style bits and the default button from bits 8 and 9; the
// button clicked is turned back into the program's ID_ value.
int QtHost::MsgBox(const std::string& prompt, int style, const std::string& title) {
    FollowLanguage();
    Note_Modal_Run();
    // Windows shown just before it come first, beneath it.
    MapPendingWindows(nullptr);
    QMessageBox box(IconOf(style), ToQ(title), ToQ(prompt), QMessageBox::NoButton, DialogParent());
    using B = QMessageBox::StandardButton;
    std::vector<B> buttons;
    switch (style & 7) {
        case plat::MB_OKCANCEL: buttons = {QMessageBox::Ok, QMessageBox::Cancel}; break;
        case plat::MB_ABORTRETRYIGNORE: buttons = {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}; break;
        case plat::MB_YESNOCANCEL: buttons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}; break;
        case plat::MB_YESNO: buttons = {QMessageBox::Yes, QMessageBox::No}; break;
        case plat::MB_RETRYCANCEL: buttons = {QMessageBox::Retry, QMessageBox::Cancel}; break;
        default: buttons = {QMessageBox::Ok}; break;
    }
    for (B b : buttons) box.addButton(b);
    // Example: YESNO with a default index of 2 has only two buttons, so the index is out of range
    // and the first button, Yes, becomes the default.
    const std::size_t def = static_cast<std::size_t>((style >> 8) & 3);   // MB_DEFBUTTON2/3
    box.setDefaultButton(buttons[def < buttons.size() ? def : 0]);
    // With one button, Escape clicks it, so escaping an OK box answers as OK does.
    if (buttons.size() == 1) box.setEscapeButton(buttons[0]);
    // An hourglass set by SetMousePointer would otherwise stay over the box; the arrow is pushed
    // only for the box's lifetime and popped afterwards, which brings the hourglass back.
    const bool cursor = override_cursors_ > 0;
    if (cursor) QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (cursor) QApplication::restoreOverrideCursor();
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Ok: return plat::ID_OK;
        case QMessageBox::Yes: return plat::ID_YES;
        case QMessageBox::No: return plat::ID_NO;
        case QMessageBox::Abort: return plat::ID_ABORT;
        case QMessageBox::Retry: return plat::ID_RETRY;
        case QMessageBox::Ignore: return plat::ID_IGNORE;
        // Reached for Cancel, including Cancel chosen by Escape; a plain OK box answers ID_OK
        // here.
        default: return (style & 7) == plat::MB_OK ? plat::ID_OK : plat::ID_CANCEL;
    }
}

plat::FileDialogResult QtHost::FileDialog(const plat::FileDialogRequest& request) {
    FollowLanguage();
    Note_Modal_Run();
    // Windows shown just before it come first, beneath it.
    MapPendingWindows(nullptr);
    // The folder comes from initial_dir, or else from an absolute file_name's folder; a missing or
    // non-folder path falls back to the current folder.
    QString dir = ToLocalPath(request.initial_dir);
    QString name;
    if (!request.file_name.empty()) {
        const QFileInfo info(ToLocalPath(request.file_name));
        name = info.fileName();
        if (dir.isEmpty() && info.isAbsolute()) dir = info.absolutePath();
    }
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = QDir::currentPath();
    QFileDialog dialog(DialogParent(), ToQ(request.title), dir);
    // Qt's widget dialog rather than the system one, whose texts follow the translator that
    // FollowLanguage installs.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // As the common dialog without its overwrite flag: the program asks with its own box.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = ToQtFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filter_index counts from 1; anything out of range selects the first filter, e.g. index 3
        // with two filters gives 0.
        const int i = request.filter_index >= 1 && request.filter_index <= filters.size() ? request.filter_index - 1 : 0;
        dialog.selectNameFilter(filters[i]);
    }
    if (!name.isEmpty()) dialog.selectFile(name);
    plat::FileDialogResult result;
    // On cancel, or when nothing was chosen, the result is returned as it was constructed.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return result;
    result.cancelled = false;
    // Only the first selection is used; both file modes allow a single file.
    result.file_name = ToProgramPath(dialog.selectedFiles().front());
    return result;
}

// EnsureWindow gives the pop-up a parent even when the form was never shown. FillMenu with false
// keeps these entries out of the in-place updates. exec blocks at the mouse until an entry is
// chosen or the menu is dismissed.
void QtHost::PopupMenu(plat::Form& form, plat::Menu& menu) {
    Mirror& m = EnsureWindow(form);
    MapPendingWindows(nullptr);
    QMenu popup(m.window);
    FillMenu(m, popup, menu, false);
    popup.exec(QCursor::pos());
}

}  // namespace qthost
