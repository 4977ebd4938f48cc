#pragma once

#include "engine/AudioOutput.h"
#include "engine/BufferSizeRule.h"
#include "engine/HotSettings.h"
#include "engine/KeyInput.h"
#include "engine/KeyTableWork.h"
#include "engine/LoadQueue.h"
#include "engine/Watchdogs.h"
#include "model/Profile.h"
#include "model/Sample.h"
#include "model/SoundRef.h"
#include "platform/Scheduler.h"
#include "model/StatsDelta.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace tacta {

class AppState;
class AudioDevices;
class AudioThread;
class Clock;
class FrontmostApp;
class KeyMonitor;
class KeyRouter;
class SecureInputFlag;
class SessionWatcher;
class SoundEngine;
class ThreadPriority;

// What the audio controller runs on, made by its owner (Application makes the
// real ones, see SessionAudio.h). All are needed but those marked optional.
struct AudioServices {
    std::unique_ptr<AudioOutput> output;          // PulseOutput
    std::unique_ptr<KeyInputBackend> keyBackend;  // the session's backend
    std::unique_ptr<KeyTableWork> work;           // packs and user sounds
    AudioDevices* devices = nullptr;              // optional device lists; none: always the default output
    SecureInputFlag* secureInput = nullptr;       // the process-wide flag
    const Clock* clock = nullptr;
    Scheduler* scheduler = nullptr;               // for the permission timer
    std::function<KeyAccess()> keyAccess;         // whether the key backend can hear keys
    // Optional: seconds since the system last saw a key down; none when unknown.
    std::function<std::optional<double>()> secondsSinceLastKeyDown;
    // Optional, with the one above: calls its argument on the main thread at
    // each key down the system sees, heard by the key listener or not.
    std::function<void(std::function<void()>)> watchKeyDowns;
    std::function<void()> relaunch;               // SingleInstance::relaunch()
    ThreadPriority* priority = nullptr;           // optional: raises the key path's threads; none: left as they are
    QString restartRecordFile;                    // holds the last automatic relaunch
};

// The audio side's only door from the main thread. Owns the audio thread,
// the sound engine, the key monitor and router, and the load queue; turns
// changes of the application state into work on the audio thread (settings,
// output device, key table); plays previews; and keeps everything alive with
// its watchdogs (permission tick, heartbeat, deaf check, restarts after wake,
// unlock and user switch, overload watch). Main thread unless a member says so.
class AudioController : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kReinstallProblem = "Tacta's sounds couldn't be loaded. Please reinstall Tacta.";
    static constexpr const char* kLastRestartKey = "TCLastAutomaticRestart";

    using Services = AudioServices;

    // Throws std::invalid_argument when a needed service is missing.
    explicit AudioController(Services services, QObject* parent = nullptr);
    ~AudioController() override;

    // Main thread, once. Starts the audio thread, arms the observation loops
    // of `state` and the watchdogs; returns once the audio thread runs.
    void start(AppState& state);
    // Main thread, before or after start: wake, unlock, user switch and secure input.
    void attachSession(SessionWatcher& session);
    // Main thread: another application became active, so the engine pre-starts.
    void attachFrontmostApp(FrontmostApp& front);
    // Main thread, before start: receives each statistics hand-over on the main thread.
    void setStatsReceiver(std::function<void(const StatsDelta&)> receiver);
    // Main thread, at quit and before sleep: hands the counts the router still
    // holds to the receiver now, waiting at most `timeout` for the audio thread.
    void flushStatistics(std::chrono::milliseconds timeout = std::chrono::milliseconds(500));

    // Any thread. Runs `work` on the audio thread, in posting order.
    void performOnAudioThread(std::function<void()> work);

    // Previews: return at once, play later on the preview voice, also while
    // sound is off or muted and before any key table exists.
    void previewKey(std::uint16_t code, const Profile& profile);
    void previewSound(const SoundRef& ref, float volume);
    Q_INVOKABLE void previewPack(const QString& packId);
    void playPreviewBuffer(std::shared_ptr<const AudioBuffer> buffer, float volume);
    // Loudness of the current base pack; 0.1 until the first table is built.
    float referenceRMS() const { return m_referenceRMS; }

    // Watchdogs (the timers and observers call them; public for tests).
    void permissionTick();
    void checkHeartbeat();
    void restartKeyListener(const QString& reason);
    void handleWake();
    void prewarm();
    // The engine stopped or started playing (its tick says so within a second).
    void setEngineResting(bool resting);
    // The system saw a key down: a resting watchdog tick comes back to its
    // awake rhythm, so a listener deaf to it is noticed in time.
    void keyDownSeen();
    // Counts the output's new late render cycles as overloads, and moves the
    // buffer to the larger size and back as the overloads come and go.
    void pollOverloads();
    // Follows the bound device (or the current default) with the overload count.
    void watchOverloads();

    // Audio thread only.
    SoundEngine& engine() { return *m_engine; }
    KeyMonitor& monitor() { return *m_monitor; }

    // Diagnostics: blocks sent to the audio thread of each kind.
    int settingsPosts() const { return m_settingsPosts; }
    int devicePosts() const { return m_devicePosts; }
    int tablesInstalled() const { return m_tablesInstalled; }
    bool switchedToSaferBuffer() const { return m_bufferRule.onLargerBuffer(); }
    bool engineResting() const { return m_engineResting; }

Q_SIGNALS:
    // A build result reached the main thread and was used (or dropped as stale).
    void buildFinished(int generation, bool used);

private:
    void raiseKeyPathThreads();
    struct BuildResult {
        int generation = 0;
        std::optional<QString> problem;
        std::shared_ptr<const KeyTable> table;
        std::optional<float> referenceRMS;
        Profile profile;
    };

    bool audioTick();
    void deliverStats(const StatsDelta& delta);
    void observeSettings();
    void observeOutputDevice();
    void refreshKeyTable();
    void logSoundState(bool on, const std::optional<QString>& reason);
    void pushHotSettings(const HotSettings& settings);
    void bindOutputDevice(const std::optional<QString>& uid);
    void scheduleKeyTableBuild(const Profile& profile);
    void installKeyTable(BuildResult result);
    void schedulePermissionTimer();
    void armPermissionTimer(std::chrono::milliseconds interval);
    void postPreview(std::shared_ptr<const AudioBuffer> buffer, float volume);
    void loadPreview(std::function<AudioBuffer(KeyTableWork&)> make, float volume,
                     std::function<void(std::shared_ptr<const AudioBuffer>)> done = {});
    double lastAutomaticRestart() const;
    void storeAutomaticRestart(double wallSeconds) const;
    double wallSeconds() const;

    Services m_services;
    const Clock& m_clock;
    Scheduler& m_scheduler;
    SecureInputFlag& m_secureInput;

    std::unique_ptr<AudioThread> m_thread;
    std::unique_ptr<KeyMonitor> m_monitor;
    std::unique_ptr<SoundEngine> m_engine;
    std::unique_ptr<KeyRouter> m_router;
    std::unique_ptr<LoadQueue> m_loadQueue;
    // The load queue's work and the counter outlive any queued job that uses them.
    std::shared_ptr<KeyTableWork> m_work;
    std::shared_ptr<BuildCounter> m_latestBuild = std::make_shared<BuildCounter>();

    QPointer<AppState> m_state;
    std::function<void(const StatsDelta&)> m_onStats;
    ScheduledTask m_permissionTimer;
    std::chrono::milliseconds m_permissionInterval{0};
    bool m_engineResting = false;
    bool m_restReported = false;  // audio thread
    HotSettings m_lastSettings;
    std::optional<std::optional<QString>> m_boundDevice;  // absent: never bound; inner none: default
    std::optional<bool> m_loggedOn;
    std::optional<QString> m_loggedReason;
    HeartbeatBox m_heartbeat;
    std::chrono::nanoseconds m_launchedAt;
    bool m_restarting = false;
    std::optional<Profile> m_lastBuiltProfile;
    int m_generation = 0;
    float m_referenceRMS = 0.1f;
    int m_builtUserSoundsVersion = -1;
    QHash<QString, std::shared_ptr<const AudioBuffer>> m_previewCache;
    bool m_warmedAtLaunch = false;
    std::optional<bool> m_wasTrusted;
    std::chrono::nanoseconds m_secureInputSeenAt{0};
    BufferSizeRule m_bufferRule;
    std::uint64_t m_lateCyclesSeen = 0;
    std::optional<QString> m_overloadDevice;
    bool m_started = false;
    bool m_sessionInactive = false;  // another user has the seat

    int m_settingsPosts = 0;
    int m_devicePosts = 0;
    int m_tablesInstalled = 0;
};

}  // namespace tacta
