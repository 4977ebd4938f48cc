#pragma once

#include "app/AppDelegate.h"
#include "app/AppState.h"
#include "app/WindowOpener.h"
#include "model/PackCatalog.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace tacta {

class AudioController;
class AudioDevices;
class AutostartEntry;
class FrontmostApp;
class KeyAccessCheck;
class MuteWatcher;
class MySoundsController;
class PulseCapture;
class QuietMomentSource;
class QuitSignals;
class SessionWatcher;
class SingleInstance;
class StatsHost;
class StatsStore;
class ToggleShortcut;
class Updater;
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
    // The user's own sounds; none before the launch has loaded them.
    MySoundsController* mySounds() const { return m_mySounds.get(); }
    // The sound on/off shortcut the General page records; null before launch.
    ToggleShortcut* toggleShortcut() const { return m_shortcut.get(); }

    // Makes the window opener from the objects the views get. Set before
    // start(); it is made once the launch went past the hand-over.
    using WindowOpenerFactory = std::function<std::shared_ptr<WindowOpener>(ViewContext&)>;
    void setWindowOpenerFactory(WindowOpenerFactory factory) { m_windowOpenerFactory = std::move(factory); }

    // Brings up the tray once the launch went past the hand-over. It gets the
    // views' objects and `installOpener`, and runs the queued window requests
    // itself once its icon (or its fallback) has come up.
    using TrayStarter = std::function<void(ViewContext&, std::function<void()> installOpener)>;
    void setTrayStarter(TrayStarter starter) { m_trayStarter = std::move(starter); }
    // Runs when the user starts Tacta again, after the usual reopen handling.
    void setReopenHandler(std::function<void()> handler) { m_reopenHandler = std::move(handler); }
    // Runs once the launch went past the hand-over to a running copy. Set
    // before start().
    void setLaunchedHandler(std::function<void()> handler) { m_launched = std::move(handler); }

    // The services as the launch made them, for a program built on this one.
    AppState& state() { return m_state; }
    StatsStore* stats() const { return m_stats.get(); }
    // Writes the statistics now.
    void flushStatistics();

private:
    void launch();
    void registerToggleShortcut(std::function<void()> onRelease);
    void watchTimeZone();
    void fillViewContext();
    void installWindowOpener();
    // ApplicationUpdater.cpp
    void startUpdater(std::function<bool()> isBusy);
    KeyAccess keyAccess();

    QStringList m_arguments;
    QString m_executable;
    // The status of a copy that quits at launch: 1 when the running copy did not answer.
    int m_exitStatus = 0;
    QString m_dataFolder;
    PackCatalog m_catalog;  // before the state, which looks packs up in it
    AppState m_state;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<AutostartEntry> m_autostart;
    std::unique_ptr<QuitSignals> m_quitSignals;
    std::unique_ptr<PulseCapture> m_capture;
    std::unique_ptr<MySoundsController> m_mySounds;
    std::unique_ptr<StatsHost> m_statsHost;
    std::unique_ptr<StatsStore> m_stats;
    std::unique_ptr<AudioDevices> m_devices;
    std::unique_ptr<FrontmostApp> m_front;
    std::unique_ptr<KeyAccessCheck> m_keyAccess;  // one, asked by every trust check
    std::unique_ptr<SessionWatcher> m_session;
    std::unique_ptr<MuteWatcher> m_muteWatcher;
    std::unique_ptr<AudioController> m_audio;
    std::unique_ptr<ToggleShortcut> m_shortcut;
    std::unique_ptr<QuietMomentSource> m_quietMoments;
    std::unique_ptr<Updater> m_updater;
    std::unique_ptr<AppDelegate> m_delegate;
    std::unique_ptr<ViewContext> m_viewContext;
    WindowOpenerFactory m_windowOpenerFactory;
    TrayStarter m_trayStarter;
    std::function<void()> m_reopenHandler;
    std::shared_ptr<WindowOpener> m_windowOpener;
    std::function<void()> m_launched;
};

}  // namespace tacta
