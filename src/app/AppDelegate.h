#pragma once

#include "engine/KeyInput.h"
#include "model/ProfileStore.h"
#include "model/SettingsStore.h"
#include "usersounds/UserSound.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace tacta {

class AppState;
class LoginItemService;
class LaunchAtLogin;

// The long-lived services the launch starts after the stores, in launch order.
// The application wires the real ones; tests hand in fakes.
struct LaunchServices {
    // True when another copy runs and took over: this copy quits, writing nothing.
    std::function<bool()> handOverToRunningCopy;
    std::function<QList<UserSound>()> loadUserSounds;
    std::function<void(AppState&)> startStatistics;
    std::function<void(AppState&)> startMuteWatcher;
    std::function<void(AppState&)> startAudio;
    // Registers `onRelease` for the sound on/off shortcut.
    std::function<void(std::function<void()> onRelease)> registerToggleShortcut;
    // Hands the updater its busy test, then starts it.
    std::function<void(std::function<bool()> isBusy)> startUpdater;
    // Whether the key listener can run (the permission to read keys), and if
    // not, whether it is not allowed or there is no keyboard.
    std::function<KeyAccess()> keyAccess;
    std::function<void()> flushStatistics;
    std::function<void()> terminate;
    LoginItemService* loginItems = nullptr;
    QString appVersion;
};

// What happens when the application finishes launching, is opened again while
// it runs, and quits. Main thread.
class AppDelegate : public QObject {
public:
    AppDelegate(AppState& state, LaunchServices services, const QString& dataFolder,
                Scheduler& scheduler = mainScheduler());
    ~AppDelegate() override;

    void applicationDidFinishLaunching();
    // Another copy handed over, or the user started Tacta again.
    void applicationShouldHandleReopen();
    void applicationWillTerminate();

    SettingsStore& settingsStore() { return m_settingsStore; }
    ProfileStore& profileStore() { return m_profileStore; }
    bool launchedPastHandOver() const { return m_launched; }

private:
    AppState& m_state;
    LaunchServices m_services;
    QString m_dataFolder;
    SettingsStore m_settingsStore;
    ProfileStore m_profileStore;
    std::unique_ptr<LaunchAtLogin> m_launchAtLogin;
    bool m_launched = false;
};

}  // namespace tacta
