#pragma once

#include "app/AppDelegate.h"
#include "app/WindowOpener.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace tacta {

class AppState;
class AudioController;
class AudioDevices;
class AutostartEntry;
class CustomSoundStore;
class FrontmostApp;
class GlobalShortcut;
class KeyAccessCheck;
class MuteWatcher;
class QuitSignals;
class SessionWatcher;
class SingleInstance;
class StatsHost;
class StatsStore;
class ViewContext;

// The one place where the services are made and wired to each other. The
// launch runs on the first turn of the event loop; the quit when the loop ends.
class Application : public QObject {
public:
    Application(const QStringList& arguments, const QString& executable);
    ~Application() override;

    // Main thread, once, before the event loop starts.
    void start();

    // What the user presses to turn sound on or off (for the views).
    QString toggleShortcutText() const;

    // Makes the window opener from the objects the views get. Set before
    // start(); it is made once the launch went past the hand-over.
    using WindowOpenerFactory = std::function<std::shared_ptr<WindowOpener>(ViewContext&)>;
    void setWindowOpenerFactory(WindowOpenerFactory factory) { m_windowOpenerFactory = std::move(factory); }

private:
    void launch();
    void registerToggleShortcut(std::function<void()> onRelease);
    void watchTimeZone();
    void flushStatistics();
    void fillViewContext();
    void installWindowOpener();
    bool isTrusted();

    QStringList m_arguments;
    QString m_executable;
    QString m_dataFolder;
    AppState& m_state;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<AutostartEntry> m_autostart;
    std::unique_ptr<QuitSignals> m_quitSignals;
    std::unique_ptr<CustomSoundStore> m_userSounds;
    std::unique_ptr<StatsHost> m_statsHost;
    std::unique_ptr<StatsStore> m_stats;
    std::unique_ptr<AudioDevices> m_devices;
    std::unique_ptr<FrontmostApp> m_front;
    std::unique_ptr<KeyAccessCheck> m_keyAccess;  // one, asked by every trust check
    std::unique_ptr<SessionWatcher> m_session;
    std::unique_ptr<MuteWatcher> m_muteWatcher;
    std::unique_ptr<AudioController> m_audio;
    std::unique_ptr<GlobalShortcut> m_shortcut;
    std::unique_ptr<AppDelegate> m_delegate;
    std::unique_ptr<ViewContext> m_viewContext;
    WindowOpenerFactory m_windowOpenerFactory;
    std::shared_ptr<WindowOpener> m_windowOpener;
};

}  // namespace tacta
