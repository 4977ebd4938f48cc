#pragma once

#include "ui/menu/MenuWindowController.h"
#include "ui/menu/TrayController.h"

#include <functional>
#include <memory>

namespace tacta {

class ViewContext;

// What the program puts into the desktop: the tray icon and its menu window.
// Main thread.
class MenuTray {
public:
    MenuTray();
    ~MenuTray();

    // Once, when the launch went past the hand-over.
    void start(ViewContext& context, std::function<void()> installOpener);
    // The user started Tacta again.
    void reopen();

    TrayController* controller() const { return m_controller.get(); }

private:
    std::unique_ptr<MenuWindowController> m_window;
    std::unique_ptr<TrayController> m_controller;
};

}  // namespace tacta
