#pragma once
// A form's top-level window, shared by the parts of the Qt host.
#include "platform/ui/ui.h"

#include <QCloseEvent>
#include <QWidget>

namespace qthost {

// A form's top-level window: its menu bar above the client area. Closing it asks the form.
class FormWindow : public QWidget {
public:
    explicit FormWindow(plat::Form& form) : form_(form) {}
    bool shown_once = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        // The model decides; an unloaded or hidden form hides this window through its notices.
        if (form_.Loaded()) form_.UserClose();
        else hide();
    }

private:
    plat::Form& form_;
};

}  // namespace qthost
