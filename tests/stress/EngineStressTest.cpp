/*
 * Runs the engine and the real mixer against each other on two threads, with the main thread only
 * waiting and checking. The audio thread swaps key tables and plays keys, whose commands reach the
 * mixer through the output's send(), while the render thread calls render() in a tight loop and
 * checks every sample. The two sides meet in the mixer's command path and its rendered sequence
 * number. The counters and flags the checks read are atomic, so they can be read while rendering
 * goes on.
 */
#include "engine/Mixer.h"
#include "engine/SoundEngine.h"
#include "model/Sample.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace tacta;

namespace {

// The real mixer behind the engine, rendered without pause on a thread of its
// own, as PulseAudio's thread does.
class ThreadedMixerOutput final : public AudioOutput {
public:
    ThreadedMixerOutput()
    {
        // Started in the constructor's body, not in the initialiser list: the loop reads m_quit,
        // which is declared after m_thread and so would not be initialised yet.
        m_thread = std::thread([this] {
            std::vector<float> out(2 * 128);
            while (!m_quit.load(std::memory_order_acquire)) {
                m_mixer.render(out.data(), 128);
                for (float x : out)
                    if (!std::isfinite(x) || std::fabs(x) > 1.0f)
                        m_bad.store(true, std::memory_order_relaxed);
                m_renders.fetch_add(1, std::memory_order_release);
            }
        });
    }
    ~ThreadedMixerOutput() override { stopRendering(); }

    State state() const override { return State::Running; }
    void start() override {}
    void pause() override {}
    void stopRendering() override
    {
        // Makes a second call harmless: the destructor calls this again even if the engine has
        // already stopped the output.
        if (!m_thread.joinable())
            return;
        m_quit.store(true, std::memory_order_release);
        m_thread.join();
        // Only after the join, so that no render() can be running while the mixer's contents are
        // dropped.
        m_mixer.discardAll();
    }
    void reset() override {}
    QString failureReason() const override { return {}; }
    void setDevice(const QString&) override {}
    void setBufferFrames(uint32_t) override {}
    void setVolume(float volume) override { m_mixer.setVolume(volume); }
    bool send(const VoiceCommand& command) override { return m_mixer.send(command); }
    uint64_t renderedSequence() const override { return m_mixer.renderedSequence(); }
    std::optional<std::chrono::nanoseconds> lastRenderTime() const override
    {
        // A count dressed as a time: it grows by 1 ns per rendered block and starts at 1, so it is
        // never zero and moves exactly when rendering does.
        return std::chrono::nanoseconds(m_renders.load(std::memory_order_acquire) + 1);
    }
    uint64_t lateCycleCount() const override { return 0; }

    bool sawBadOutput() const { return m_bad.load(); }
    uint64_t renders() const { return m_renders.load(); }

private:
    Mixer m_mixer;
    std::thread m_thread;
    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_bad{false};
    std::atomic<uint64_t> m_renders{0};
};

// A fresh table with fresh samples, so a table swap really frees memory.
std::shared_ptr<const KeyTable> freshTable(int seed)
{
    auto table = std::make_shared<KeyTable>();
    std::vector<SamplePtr> takes;
    for (int t = 0; t < 3; ++t) {
        // Lengths vary with the seed, from 200 to 570 frames: seed 100 gives 237, 274 and 311. The
        // level of 0.9 and the gain of 2.0 below multiply to 1.8, past the 1.0 limit that the
        // render thread checks.
        std::vector<float> frames(std::size_t(200 + 37 * ((seed + t) % 11)), 0.9f);
        takes.push_back(Sample::make(frames, false));
    }
    auto set = std::make_shared<const SampleSet>(takes);
    for (int c = 0; c < KeyTable::kKeyCount; ++c) {
        table->press[c] = set;
        table->release[c] = set;
        table->gain[c] = 2.0f;
        table->exclusive[c] = c % 5 == 0;
    }
    return table;
}

TEST(EngineStressTest, TableSwapsAndTenThousandKeysWhileTheMixerRenders)
{
    ThreadedMixerOutput output;
    SoundEngine engine(output, systemClock());
    HotSettings settings;
    settings.volume = 1.0f;

    // The engine lives on its own thread, as on the audio thread.
    std::thread audio([&] {
        engine.apply(settings);
        for (int i = 0; i < 10000; ++i) {
            if (i % 100 == 0)
                engine.setTable(freshTable(i));
            // 128 is not a multiple of 3, so each key meets both values of the second argument
            // over the run: key 0 gets false at step 0 and true at step 128.
            engine.play(uint16_t(i % 128), i % 3 != 0);
            if (i % 500 == 0)
                engine.idleTick();
            if (i % 64 == 0)
                std::this_thread::yield();
        }
        // Let the render side catch up, then let go of what it passed.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (output.renderedSequence() == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        // Dropping the table and ticking once more happen on the thread that made all the other
        // engine calls, before it ends.
        engine.setTable(nullptr);
        engine.idleTick();
    });
    audio.join();
    EXPECT_FALSE(output.sawBadOutput());
    EXPECT_GT(output.renders(), 0u);
    EXPECT_GT(output.renderedSequence(), 1000u) << "too few commands met the render side";
}

}  // namespace
