#pragma once

#include "engine/AudioOutput.h"
#include "engine/HotSettings.h"
#include "engine/KeySoundPlayer.h"
#include "engine/OutputStallDetector.h"
#include "model/KeyTable.h"

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tacta {

class Clock;

// Turns key codes into voice commands for the output: picks take, pitch
// variant, pan and voice, starts the output on demand, pauses it when idle and
// recovers it. Created anywhere, then used only on the audio thread; it takes
// no lock and, on the key path, neither allocates nor logs nor frees.
class SoundEngine final : public KeySoundPlayer {
public:
    static constexpr double kIdleAfterKey = 180.0;     // seconds
    static constexpr double kIdleAfterPreview = 20.0;  // seconds, also after a pre-start
    static constexpr double kStartRetry = 2.0;         // seconds
    static constexpr double kStallRestartSpacing = 30.0;
    static constexpr uint32_t kShortBufferFrames = 128;
    static constexpr uint32_t kSaferBufferFrames = 256;

    // Any thread, before the audio thread uses it. Output and clock outlive the engine.
    SoundEngine(AudioOutput& output, const Clock& clock);
    ~SoundEngine() override;

    // Audio thread. Stores the settings and sets the master volume.
    void apply(const HotSettings& settings);
    // Audio thread.
    const HotSettings& settings() const { return m_settings; }
    // Audio thread. Installs a new table; the old one stays alive while a voice plays from it.
    void setTable(std::shared_ptr<const KeyTable> table);
    // Audio thread.
    const std::shared_ptr<const KeyTable>& table() const { return m_table; }

    // Audio thread. Plays or drops the sound of a key going down or up.
    void play(uint16_t keyCode, bool down) override;
    // Audio thread. Plays a ready 48 kHz mono buffer on the preview voice, at the
    // centre, also while sound is off or muted. `owner` keeps `frames` alive.
    void playPreview(std::shared_ptr<const void> owner, const float* frames, uint32_t frameCount,
                     float volume);
    // Audio thread. Convenience for a buffer held in a vector.
    void playPreview(std::shared_ptr<const std::vector<float>> buffer, float volume);
    // Audio thread. Starts the output ahead of typing with a short idle deadline.
    void prestart() override;
    // Audio thread.
    bool soundEnabled() const override { return m_settings.enabled; }
    // Audio thread, once per tick: stall check, idle pause, deferred logs, freeing.
    void idleTick();

    // Audio thread. The machine woke from sleep: start fresh on the next key.
    void wake();
    // Audio thread. The output broke or changed under us (server gone, sink gone).
    void configurationChanged();
    // Audio thread. Sink by name; none follows the server's default.
    void setOutputDevice(const std::optional<QString>& sinkName);
    // Audio thread. Repeated overloads: 256-frame buffer.
    void switchToSaferBuffer();
    // Audio thread. The overloads are over (or the output paused): 128 frames again.
    void returnToShortBuffer();
    // Audio thread. True when the output runs or was just asked to.
    bool ensureRunning();

    // Audio thread.
    bool isRunning() const;
    // Audio thread.
    uint32_t bufferFrames() const { return m_bufferFrames; }
    // Audio thread.
    const std::optional<QString>& outputDevice() const { return m_outputDevice; }
    // Audio thread. Take and variant index of the last key sound played, or -1.
    int lastPlayedTake() const { return m_lastPlayedTake; }
    int lastPlayedPitch() const { return m_lastPlayedPitch; }
    // Audio thread. Voice that will be tried first for the next key sound.
    int nextVoice() const { return m_nextVoice; }
    // Audio thread. Key code whose exclusive sound holds voice v, or -1.
    int voiceOwner(int voice) const { return m_voiceOwner[voice]; }
    // Audio thread. Voice holding the exclusive sound of a key, or -1.
    int keyVoice(int keyCode) const { return m_keyVoice[keyCode]; }
    // Audio thread.
    double idleDeadline() const { return m_idleDeadline; }

    // Any thread. True between a detected stall and the next render.
    bool stalled() const { return m_stalled.load(std::memory_order_relaxed); }
    // Any thread. Renders of ours that came too late while the output played.
    uint64_t lateCycleCount() const { return m_output.lateCycleCount(); }
    // Any thread. Idle pauses of the output since creation.
    uint64_t idlePauseCount() const { return m_idlePauses.load(std::memory_order_relaxed); }

    // Pure rules, public for tests.
    static float panFor(float column, float stereoWidth) { return (column - 0.5f) * stereoWidth; }
    static int takeIndexFor(int keyCode, int takeCount) { return takeCount < 2 ? 0 : keyCode % takeCount; }

private:
    enum PendingLog : uint32_t {
        LogStarted = 1u << 0,
        LogStartFailed = 1u << 1,
        LogConfigurationChanged = 1u << 2,
    };

    double now() const;
    int pickVoice(double now);
    bool roomToRetire(std::size_t count);
    bool send(VoiceCommand command, std::shared_ptr<const void> owner);
    bool sendPlay(int voice, std::shared_ptr<const void> owner, const float* frames,
                  uint32_t frameCount, float gain, float pan);
    bool sendCut(int voice);
    void holdForVoice(int voice, std::shared_ptr<const void> owner, uint64_t sequence);
    void releaseRendered();
    void followOutputState();
    void flushLogs();
    void resetOutput(bool restart);
    void restartAfterStall();

    AudioOutput& m_output;
    const Clock& m_clock;

    int m_nextVoice = 0;
    std::array<int, 128> m_keyVoice;
    std::array<int, kKeyVoices> m_voiceOwner;
    int m_lastPlayedTake = -1;
    int m_lastPlayedPitch = -1;
    std::array<double, kKeyVoices> m_voiceBusyUntil{};
    double m_idleDeadline = 0;
    double m_startRetryAfter = 0;
    OutputStallDetector m_stall;
    double m_lastStallRestart = -1e9;
    std::optional<QString> m_outputDevice;
    std::shared_ptr<const KeyTable> m_table;
    HotSettings m_settings;
    uint32_t m_bufferFrames = kShortBufferFrames;

    // Keeping played frames alive until the render side has moved past them.
    struct Held {
        std::shared_ptr<const void> owner;
        uint64_t sequence = 0;  // freed once the render side passed this command
    };
    std::array<std::shared_ptr<const void>, kVoiceCount> m_voiceHolds;
    std::vector<Held> m_retired;  // capacity reserved once; never grows on the key path
    uint64_t m_sequence = 0;

    bool m_startRequested = false;  // a start is in flight; Failed now means the start failed
    double m_startRequestedAt = 0;
    uint32_t m_pendingLogs = 0;
    QString m_failure;

    std::atomic<bool> m_stalled{false};
    std::atomic<uint64_t> m_idlePauses{0};
};

}  // namespace tacta
