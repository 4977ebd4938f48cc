/*
 * Builds the window controller, then the tray controller that uses it as its popup, and passes the
 * tray's problem text back to the window. Destruction runs the other way round.
 */
#include "ui/menu/MenuTray.h"

#include "app/ViewContext.h"
#include "ui/menu/XEmbedTrayIcon.h"

#include <QCoreApplication>
#include <QDBusConnection>

namespace tacta {

MenuTray::MenuTray() = default;

MenuTray::~MenuTray()
{
    // The controller's popup is the window controller: end it first.
    m_controller.reset();
    m_window.reset();
}

void MenuTray::start(ViewContext& context, std::function<void()> installOpener)
{
    m_window = std::make_unique<MenuWindowController>(context);
    TrayController::Hooks hooks;
    hooks.installWindowOpener = std::move(installOpener);
    hooks.quit = [] { QCoreApplication::quit(); };
    hooks.makeLegacyIcon = [](TrayController& controller) { return XEmbedTrayIcon::makeIfAvailable(controller); };
    m_controller = std::make_unique<TrayController>(*context.state, QDBusConnection::sessionBus(), *m_window,
                                                    std::move(hooks));
    // Connected before start(), which can settle on a mode before it returns. A fallback to the
    // window sets the problem and emits only modeChanged, so both signals are needed.
    const auto showProblem = [this] { m_window->setTrayProblem(m_controller->problem()); };
    QObject::connect(m_controller.get(), &TrayController::modeChanged, m_controller.get(), showProblem);
    QObject::connect(m_controller.get(), &TrayController::problemChanged, m_controller.get(), showProblem);
    m_controller->start();
}

void MenuTray::reopen()
{
    // Null until start() has run; a reopen before that does nothing.
    if (m_controller)
        m_controller->reopen();
}

}  // namespace tacta
