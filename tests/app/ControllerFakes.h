#pragma once

#include "app/AudioController.h"
#include "engine/AudioOutput.h"
#include "engine/KeyInput.h"
#include "engine/KeyTableWork.h"
#include "model/Profile.h"
#include "support/FakeClock.h"

#include <QSemaphore>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tacta::test {

// Runs `work` on the controller's audio thread, waits for it and gives back its result.
template <typename Work>
auto onAudioThread(AudioController& controller, Work work)
{
    QSemaphore done;
    decltype(work()) result{};
    controller.performOnAudioThread([&] {
        result = work();
        done.release();
    });
    done.acquire();
    return result;
}

// Holds the controller's audio thread in a block until released (at the
// latest when the hold goes). The block shares its semaphores, so the thread
// may wake and leave it after the hold and the test are gone.
class AudioThreadHold {
public:
    explicit AudioThreadHold(AudioController& controller)
    {
        controller.performOnAudioThread([shared = m_shared] {
            shared->held.release();
            shared->let.acquire();
        });
    }
    ~AudioThreadHold() { release(); }
    AudioThreadHold(const AudioThreadHold&) = delete;
    AudioThreadHold& operator=(const AudioThreadHold&) = delete;

    // True once the thread sits in the block.
    bool waitUntilHeld() { return m_shared->held.tryAcquire(1, 30000); }
    void release()
    {
        if (!std::exchange(m_released, true))
            m_shared->let.release();
    }

private:
    struct Shared {
        QSemaphore held;
        QSemaphore let;
    };
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    bool m_released = false;
};

// An output for the controller's tests: starts at once, counts what it is
// asked, and can be told that its renders came late. Read from the test thread while
// the audio thread writes, hence the atomics.
class CountingOutput final : public AudioOutput {
public:
    std::atomic<int> previews{0};
    std::atomic<int> keyPlays{0};
    std::atomic<std::uint32_t> bufferFrames{128};
    std::atomic<std::uint64_t> lateCycles{0};

    State state() const override { return m_state; }
    void start() override { m_state = State::Running; }
    void pause() override { m_state = State::Paused; }
    void stopRendering() override { m_state = State::Stopped; }
    void reset() override { m_state = State::Stopped; }
    QString failureReason() const override { return {}; }
    void setDevice(const QString&) override {}
    void setBufferFrames(std::uint32_t frames) override { bufferFrames = frames; }
    void setVolume(float) override {}
    bool send(const VoiceCommand& command) override
    {
        if (command.kind == VoiceCommand::Kind::Play)
            (command.voice == kPreviewVoice ? previews : keyPlays) += 1;
        m_sent = command.sequence;
        return true;
    }
    std::uint64_t renderedSequence() const override { return m_sent; }
    std::optional<std::chrono::nanoseconds> lastRenderTime() const override { return std::nullopt; }
    std::uint64_t lateCycleCount() const override { return lateCycles; }

private:
    std::atomic<State> m_state{State::Stopped};
    std::atomic<std::uint64_t> m_sent{0};
};

// A key backend that always may listen and counts its starts.
class CountingBackend final : public KeyInputBackend {
public:
    explicit CountingBackend(std::atomic<int>& starts) : m_starts(starts) {}
    bool start(KeyInputHandler&) override
    {
        ++m_starts;
        m_running = true;
        return true;
    }
    void stop() override { m_running = false; }
    bool isRunning() const override { return m_running; }
    KeyAccess access() const override { return KeyAccess::granted; }

private:
    std::atomic<int>& m_starts;
    bool m_running = false;
};

// The load queue's work with a gate: builds wait while it is closed. Each
// build makes a new table and remembers it under the profile's base pack;
// the base pack "broken" fails, "patchy" builds with a problem.
class GatedWork final : public KeyTableWork {
public:
    struct Shared {
        std::mutex lock;
        std::condition_variable opened;
        bool open = true;
        std::vector<QString> built;  // base packs, in build order
        std::vector<bool> userSoundsChanged;
        std::map<QString, std::shared_ptr<const KeyTable>> tables;
        int previews = 0;
        std::atomic<int> atGate{0};  // builds that reached the gate

        void setOpen(bool value)
        {
            {
                std::lock_guard guard(lock);
                open = value;
            }
            opened.notify_all();
        }
    };

    explicit GatedWork(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

    Built build(const Profile& profile, bool userSoundsChanged) override
    {
        std::unique_lock guard(m_shared->lock);
        ++m_shared->atGate;
        m_shared->opened.wait(guard, [this] { return m_shared->open; });
        m_shared->built.push_back(profile.basePack);
        m_shared->userSoundsChanged.push_back(userSoundsChanged);
        if (profile.basePack == QStringLiteral("broken"))
            throw std::runtime_error("no pack loads");
        Built result;
        result.table = std::make_shared<const KeyTable>();
        m_shared->tables[profile.basePack] = result.table;
        if (profile.basePack == QStringLiteral("patchy"))
            result.problem = QStringLiteral("Some sounds of “patchy” are missing.");
        result.referenceRMS = 0.25f;
        return result;
    }
    AudioBuffer keyPreview(std::uint16_t, const Profile&) override { return preview(); }
    AudioBuffer soundPreview(const SoundRef&) override { return preview(); }
    AudioBuffer packPreview(const PackInfo&) override { return preview(); }
    std::optional<PackInfo> findPack(const QString& id) override
    {
        if (id != QStringLiteral("cream"))
            return std::nullopt;
        PackInfo info;
        info.manifest.id = "cream";
        return info;
    }

private:
    AudioBuffer preview()
    {
        std::lock_guard guard(m_shared->lock);
        ++m_shared->previews;
        return AudioBuffer(480, 0.5f);
    }

    std::shared_ptr<Shared> m_shared;
};

// What a controller needs to run on fakes alone: an output and a key backend
// that count, builds that wait for their gate, keys always allowed, no relaunch.
inline AudioServices fakeAudioServices(FakeClock& clock, SecureInputFlag& secure, std::atomic<int>& listenerStarts,
                                       const QString& restartRecordFile)
{
    AudioServices services;
    services.output = std::make_unique<CountingOutput>();
    services.keyBackend = std::make_unique<CountingBackend>(listenerStarts);
    services.work = std::make_unique<GatedWork>(std::make_shared<GatedWork::Shared>());
    services.secureInput = &secure;
    services.clock = &clock;
    services.scheduler = &clock;
    services.keyAccess = [] { return KeyAccess::granted; };
    services.relaunch = [] {};
    services.restartRecordFile = restartRecordFile;
    return services;
}

}  // namespace tacta::test
