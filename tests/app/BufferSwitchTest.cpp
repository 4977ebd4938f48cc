#include "app/AudioController.h"

#include "ControllerFakes.h"
#include "adapters/pulse/PulseOutput.h"
#include "app/AppState.h"
#include "engine/SoundEngine.h"
#include "platform/SecureInput.h"
#include "support/BusyLoops.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/pulse/PulseServerTest.h"

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

namespace tacta {
namespace {

using namespace std::chrono_literals;

// The controller on a real sound server: the overloads it counts are the
// stream's own, and the buffer it asks for is what the server is asked for.
class BufferSwitchTest : public test::PulseServerTest {
protected:
    BufferSwitchTest() : PulseServerTest(Log::Kept) {}

    void SetUp() override
    {
        PulseServerTest::SetUp();
        if (HasFatalFailure())
            return;
        AudioServices services = test::fakeAudioServices(clock, secure, listenerStarts, dir.file(QStringLiteral("restarts.ini")));
        auto out = std::make_unique<PulseOutput>(systemClock());
        output = out.get();
        services.output = std::move(out);
        controller = std::make_unique<AudioController>(std::move(services));
    }

    template <typename Work>
    auto onAudio(Work work)
    {
        return test::onAudioThread(*controller, std::move(work));
    }

    // The permission tick every 5 s of the controller's clock, the audio
    // thread answering each (so its heartbeat holds), until `done` or `limit`
    // of real time.
    template <typename Pred>
    bool tickUntil(Pred done, std::chrono::milliseconds limit, std::chrono::milliseconds between = 100ms)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            clock.advanceSeconds(5);
            onAudio([] { return 0; });
            QCoreApplication::processEvents();
            if (done())
                return true;
            QTest::qWait(int(between.count()));
        }
        return done();
    }

    bool logged(const test::LogCapture& logs, const char* text)
    {
        return !logs.lines().filter(QString::fromUtf8(text)).isEmpty();
    }

    test::FakeClock clock;
    SecureInputFlag secure;
    std::atomic<int> listenerStarts{0};
    test::TempDir dir;
    AppState state;
    PulseOutput* output = nullptr;
    std::unique_ptr<AudioController> controller;
};

TEST_F(BufferSwitchTest, AHeldUpRenderThreadSwitchesAndAQuietPeriodBringsTheShortBufferBack)
{
    test::LogCapture logs;
    state.setKeepAudioReady(true);  // never paused: only the quiet period may undo the switch
    controller->start(state);
    ASSERT_TRUE(QTest::qWaitFor([&] { return onAudio([&] { return controller->engine().settings().keepAudioReady; }); },
                                5000));
    controller->playPreviewBuffer(std::make_shared<const AudioBuffer>(4800, 0.3f), 1.0f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return output->state() == AudioOutput::State::Running; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestedBufferFrames() == 128; }, 5000))
        << server.log().toStdString();
    QTest::qWait(1500);  // past the stream's settling

    // Others take the render thread's processor for 6 ms in every 20.
    {
        test::ThreadHeldUp heldUp(output->renderThreadId(), 0, 6ms, 14ms);
        ASSERT_TRUE(heldUp.holding());
        EXPECT_TRUE(tickUntil([&] { return controller->switchedToSaferBuffer(); }, 30000ms, 300ms))
            << output->lateCycleCount() << " late cycles of " << output->underflowCount() << " underflows";
    }
    EXPECT_TRUE(logged(logs, "Sound output keeps running dry; using a larger buffer"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return logged(logs, "Audio overloads: switching to a 256-frame buffer"); }, 5000));
    // The audio thread describes each counted cycle on its next tick.
    EXPECT_TRUE(QTest::qWaitFor([&] { return logged(logs, "Late render cycle counted"); }, 5000));
    EXPECT_EQ(onAudio([&] { return controller->engine().bufferFrames(); }), SoundEngine::kSaferBufferFrames);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.requestedBufferFrames() == 256; }, 10000))
        << "the stream is rebuilt with the larger buffer";

    // Five quiet minutes of the controller's clock: the short buffer again.
    EXPECT_TRUE(tickUntil([&] { return !controller->switchedToSaferBuffer(); }, 30000ms, 10ms));
    EXPECT_TRUE(logged(logs, "Sound output ran on time for 5 minutes; trying the short buffer again"))
        << logs.lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return logged(logs, "Audio: back to a 128-frame buffer"); }, 5000));
    EXPECT_EQ(onAudio([&] { return controller->engine().bufferFrames(); }), SoundEngine::kShortBufferFrames);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.requestedBufferFrames() == 128; }, 10000))
        << "the stream is rebuilt with the short buffer";
    EXPECT_TRUE(QTest::qWaitFor([&] { return output->state() == AudioOutput::State::Running; }, 10000))
        << "it plays on with the short buffer";
}

}  // namespace
}  // namespace tacta
