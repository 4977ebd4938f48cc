/*
 * Exercises the engine against a fake output, which records commands and counts starts, pauses and
 * resets, and a fake clock that moves when a test advances it. A key press goes through the key
 * table to a take, a variant, a voice and a gain, and ends as a Play command. The periodic
 * idleTick does the slower work: pausing, noticing failed or stalled output, and freeing samples.
 * Most tests therefore install a table, play, advance the clock, tick, and then read the fake's
 * counters.
 */
#include "support/FakeAudioOutput.h"
#include "engine/SoundEngine.h"
#include "model/KeyInfo.h"
#include "model/Sample.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tacta;
using tacta::test::FakeAudioOutput;
using tacta::test::FakeClock;
using Kind = VoiceCommand::Kind;

namespace {

// A sample whose variants are told apart by their first value (index + 1) and length.
SamplePtr makeSample(double seconds, int variants = 3)
{
    // At the default 0.05 s this is 2400 frames, so the variants are 2400, 2401 and 2402 frames
    // long.
    const auto frames = std::size_t(seconds * 48000);
    std::vector<AudioBuffer> buffers;
    for (int v = 0; v < variants; ++v)
        buffers.emplace_back(frames + v, float(v + 1) * 0.1f);
    return std::make_shared<const Sample>(std::move(buffers), 0.1f, seconds);
}

std::shared_ptr<const SampleSet> makeSet(int takes, double seconds = 0.05, int variants = 3)
{
    std::vector<SamplePtr> samples;
    for (int i = 0; i < takes; ++i)
        samples.push_back(makeSample(seconds, variants));
    return std::make_shared<const SampleSet>(std::move(samples));
}

// All keys share one press set and one release set. A test that wants a key to differ replaces
// that key's entry and must not expect distinct samples elsewhere.
std::shared_ptr<KeyTable> tableWithEveryKey(int takes = 1)
{
    auto table = std::make_shared<KeyTable>();
    auto press = makeSet(takes);
    auto release = makeSet(1);
    for (int c = 0; c < KeyTable::kKeyCount; ++c) {
        table->press[c] = press;
        table->release[c] = release;
        table->pitched[c] = true;
    }
    return table;
}

// The engine is declared last because it holds on to the output and the clock: members are
// destroyed in reverse order, so both are still there when its destructor stops the output.
class SoundEngineTest : public ::testing::Test {
protected:
    FakeClock clock;
    FakeAudioOutput output;
    SoundEngine engine{output, clock};

    void install(std::shared_ptr<const KeyTable> table) { engine.setTable(std::move(table)); }
    // The expectation is not fatal in a helper that returns a value, so an empty list yields a
    // default command instead of calling back() on it.
    VoiceCommand lastPlay() const
    {
        auto plays = output.plays();
        EXPECT_FALSE(plays.empty());
        return plays.empty() ? VoiceCommand{} : plays.back();
    }
};

// The take follows from the key code, not from a running counter: with 4 takes, 13 % 4 = 1 and 12
// % 4 = 0, and playing 12 in between does not move key 13 to another take.
TEST_F(SoundEngineTest, EachKeyKeepsItsOwnTake)
{
    install(tableWithEveryKey(4));
    engine.play(13, true);
    EXPECT_EQ(engine.lastPlayedTake(), 1);
    engine.play(12, true);
    EXPECT_EQ(engine.lastPlayedTake(), 0);
    engine.play(13, true);
    EXPECT_EQ(engine.lastPlayedTake(), 1);
}

TEST_F(SoundEngineTest, SingleTakePlaysWhateverTheCode)
{
    install(tableWithEveryKey(1));
    for (uint16_t code : {0, 13, 127}) {
        engine.play(code, true);
        EXPECT_EQ(engine.lastPlayedTake(), 0) << code;
    }
}

// Key 0 is pitched and uses the step from KeyInfo as variant index; key 1 is not and gets variant
// 1, the middle of three. Comparing pointers also shows that the command refers to the sample's
// own buffer, not to a copy.
TEST_F(SoundEngineTest, PitchedKeysPlayTheirStepOthersTheUnalteredVariant)
{
    auto table = tableWithEveryKey(1);
    table->pitched[0] = true;
    table->pitched[1] = false;
    install(table);
    const auto& sample = table->press[0]->takes()[0];
    engine.play(0, true);
    const int step = KeyInfo::table()[0].pitchStep;
    EXPECT_EQ(engine.lastPlayedPitch(), step);
    EXPECT_EQ(lastPlay().frames, sample->variant(std::size_t(step)).data());
    engine.play(1, true);
    EXPECT_EQ(engine.lastPlayedPitch(), 1);
    EXPECT_EQ(lastPlay().frames, sample->variant(1).data());
}

// The pan is (column - 0.5) * width: column 0 with width 0.7 gives -0.35, and width 0 centres
// every column.
TEST_F(SoundEngineTest, PanFollowsColumnAndWidth)
{
    struct Case {
        float column, width, pan;
    } cases[] = {
        {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, -0.5f},
        {1.0f, 1.0f, 0.5f}, {0.0f, 0.7f, -0.35f}, {0.5f, 0.7f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(SoundEngine::panFor(c.column, c.width), c.pan) << c.column << " " << c.width;

    install(tableWithEveryKey());
    HotSettings s;
    s.stereoWidth = 1.0f;
    engine.apply(s);
    engine.play(0, true);
    EXPECT_FLOAT_EQ(lastPlay().pan, KeyInfo::table()[0].column - 0.5f);
}

// Voices are handed out in turn and wrap around: the 17th and 18th press land on voices 0 and 1
// again.
TEST_F(SoundEngineTest, VoicesRotateAndGainComesFromTheTable)
{
    auto table = tableWithEveryKey();
    table->gain[5] = 1.5f;
    install(table);
    for (int i = 0; i < 18; ++i)
        engine.play(5, true);
    const auto plays = output.plays();
    ASSERT_EQ(plays.size(), 18u);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(plays[i].voice, i % kKeyVoices);
        EXPECT_FLOAT_EQ(plays[i].gain, 1.5f);
    }
}

TEST_F(SoundEngineTest, ExclusiveSoundIsCutByItsNextPressAndSkippedWhilePlaying)
{
    auto table = tableWithEveryKey();
    table->press[49] = makeSet(1, 1.0, 1);  // a one-second fun sound on Space
    table->exclusive[49] = true;
    install(table);

    engine.play(49, true);
    EXPECT_EQ(engine.keyVoice(49), 0);
    engine.play(0, true);  // skips nothing yet: voice 1
    EXPECT_EQ(lastPlay().voice, 1);
    // The sound lasts one second, so at 0.3 s it still holds voice 0 when its key is pressed
    // again.
    clock.advanceSeconds(0.3);
    engine.play(49, true);
    // The first sound was cut on its voice, the second went to the next free voice.
    ASSERT_GE(output.commands.size(), 2u);
    // The cut must come before the new play in the command order, hence the last command but one.
    const auto& cut = output.commands[output.commands.size() - 2];
    EXPECT_EQ(cut.kind, Kind::Cut);
    EXPECT_EQ(cut.voice, 0);
    EXPECT_EQ(lastPlay().voice, 2);
    EXPECT_EQ(engine.keyVoice(49), 2);
    EXPECT_EQ(engine.voiceOwner(0), -1);
    EXPECT_EQ(engine.voiceOwner(2), 49);

    // While it plays, rotation passes over voice 2.
    for (int i = 0; i < kKeyVoices; ++i) {
        engine.play(0, true);
        EXPECT_NE(lastPlay().voice, 2);
    }
}

// Five-second exclusive sounds on a clock that stands still keep every key voice held, so the
// rotation finds none to skip to and takes the next in turn, voice 0.
TEST_F(SoundEngineTest, WithEveryVoiceHeldTheNextKeyTakesOneOver)
{
    auto table = std::make_shared<KeyTable>();
    for (int c = 0; c < 20; ++c) {
        table->press[c] = makeSet(1, 5.0, 1);
        table->exclusive[c] = true;
    }
    install(table);
    for (uint16_t c = 0; c < kKeyVoices; ++c)
        engine.play(c, true);
    EXPECT_EQ(engine.nextVoice(), 0);
    engine.play(16, true);
    EXPECT_EQ(lastPlay().voice, 0);
    // The old owner's entry has to be cleared, or another press of key 0 could cut the sound that
    // key 16 now plays there.
    EXPECT_EQ(engine.keyVoice(0), -1);  // key 0 lost its voice
    EXPECT_EQ(engine.voiceOwner(0), 16);
    EXPECT_EQ(engine.nextVoice(), 1);
}

// Goes through the reasons to drop an event: a code outside the table, no press set, an empty
// release set, key-up sounds off, suppressed, and disabled. None of them may send a command, start
// the output or set an idle deadline.
TEST_F(SoundEngineTest, DroppedEventsLeaveNoTrace)
{
    auto table = tableWithEveryKey();
    table->press[7] = nullptr;
    table->release[8] = std::make_shared<const SampleSet>(std::vector<SamplePtr>{});
    install(table);
    engine.play(128, true);
    engine.play(7, true);
    engine.play(8, false);
    HotSettings s;
    s.keyUpSounds = false;
    engine.apply(s);
    engine.play(0, false);
    EXPECT_TRUE(output.commands.empty());
    EXPECT_EQ(engine.idleDeadline(), 0.0);  // a dropped key up does not keep audio awake
    s.keyUpSounds = true;
    s.suppressed = true;
    engine.apply(s);
    engine.play(0, true);
    s.suppressed = false;
    s.enabled = false;
    engine.apply(s);
    engine.play(0, true);
    EXPECT_TRUE(output.commands.empty());
    EXPECT_EQ(output.starts, 0);
}

TEST_F(SoundEngineTest, NoTableNoSound)
{
    // Without a table there is nothing to play, so neither a key nor a prestart may open the
    // output.
    engine.play(0, true);
    engine.prestart();
    EXPECT_TRUE(output.commands.empty());
    EXPECT_EQ(output.starts, 0);
}

// A preview bypasses the enabled flag and needs no key table. It keeps the audio awake for 20
// seconds, far less than a key press does.
TEST_F(SoundEngineTest, PreviewPlaysCentredEvenWhenMuted)
{
    HotSettings s;
    s.enabled = false;
    engine.apply(s);
    auto buffer = std::make_shared<const std::vector<float>>(480, 0.5f);
    engine.playPreview(buffer, 0.8f);
    const auto play = lastPlay();
    EXPECT_EQ(play.voice, kPreviewVoice);
    EXPECT_FLOAT_EQ(play.pan, 0.0f);
    EXPECT_FLOAT_EQ(play.gain, 0.8f);
    EXPECT_DOUBLE_EQ(engine.idleDeadline(), clock.seconds() + 20);
}

// After a key press the output stays open at 179 s and is paused at 181 s. The next press must
// both start it and send its own command.
TEST_F(SoundEngineTest, PausesWhenIdleAndStartsAgainOnTheNextKey)
{
    install(tableWithEveryKey());
    engine.play(0, true);
    EXPECT_EQ(output.current, AudioOutput::State::Running);
    clock.advanceSeconds(179);
    engine.idleTick();
    EXPECT_EQ(output.pauses, 0);
    clock.advanceSeconds(2);
    engine.idleTick();
    EXPECT_EQ(output.pauses, 1);
    EXPECT_FALSE(engine.isRunning());
    engine.play(0, true);
    EXPECT_TRUE(engine.isRunning());
    EXPECT_EQ(output.starts, 2);
    EXPECT_EQ(output.plays().size(), 2u);  // the first key after the pause is sent, not lost
}

TEST_F(SoundEngineTest, PrestartAndKeepAudioReadyChangeTheIdleTime)
{
    install(tableWithEveryKey());
    engine.prestart();
    EXPECT_TRUE(engine.isRunning());
    // A prestart alone earns a short idle time: 21 s is enough for a pause, where a key press
    // would have held the output for minutes.
    clock.advanceSeconds(21);
    engine.idleTick();
    EXPECT_EQ(output.pauses, 1);

    HotSettings s;
    s.keepAudioReady = true;
    engine.apply(s);
    engine.play(0, true);
    // With keepAudioReady set, even 1000 s without a key leads to no further pause, so the count
    // stays at 1.
    clock.advanceSeconds(1000);
    engine.idleTick();
    EXPECT_EQ(output.pauses, 1);
    EXPECT_TRUE(engine.isRunning());
}

// The back-off begins at 0 s, when the second press sees the failure. At 1.9 s a press still asks
// for no start; at 2.1 s it does, and that start succeeds.
TEST_F(SoundEngineTest, FailedStartBacksOffTwoSeconds)
{
    tacta::test::LogCapture logs;
    install(tableWithEveryKey());
    output.failNextStart = true;
    engine.play(0, true);  // asks; the failure shows at the next look
    engine.play(0, true);  // sees the failure: backs off
    EXPECT_EQ(output.starts, 1);
    clock.advanceSeconds(1.9);
    engine.play(0, true);
    EXPECT_EQ(output.starts, 1);
    engine.idleTick();
    EXPECT_TRUE(logs.contains(QStringLiteral("Engine start failed: Connection refused")));
    clock.advanceSeconds(0.2);
    engine.play(0, true);
    EXPECT_EQ(output.starts, 2);
    EXPECT_TRUE(engine.isRunning());
}

// The output accepts the start but stays in Starting. By 3.5 s the tick gives up and resets it,
// and that counts as a failure with the same back-off: no start at once, a new one 2.1 s later.
TEST_F(SoundEngineTest, StartThatNeverRendersCountsAsFailed)
{
    install(tableWithEveryKey());
    output.startsAtOnce = false;
    engine.play(0, true);
    EXPECT_EQ(output.current, AudioOutput::State::Starting);
    clock.advanceSeconds(3.5);
    engine.idleTick();
    EXPECT_EQ(output.resets, 1);
    engine.play(0, true);
    EXPECT_EQ(output.starts, 1);  // inside the back-off
    clock.advanceSeconds(2.1);
    engine.play(0, true);
    EXPECT_EQ(output.starts, 2);
}

// The tick finds the loss by looking at the output's state, then resets and restarts it without
// waiting for a key, because the last press was recent.
TEST_F(SoundEngineTest, OutputThatBreaksWhileRunningIsRebuilt)
{
    tacta::test::LogCapture logs;
    install(tableWithEveryKey());
    engine.play(0, true);
    output.current = AudioOutput::State::Lost;  // the server went away
    engine.idleTick();
    EXPECT_TRUE(logs.contains(QStringLiteral("Audio configuration changed")));
    EXPECT_EQ(output.resets, 1);
    EXPECT_EQ(output.starts, 2);  // recently used: started again at once
}

// The output was paused by the idle tick at 200 s, so the change resets it but starts nothing; the
// start count stays at the one from the key press.
TEST_F(SoundEngineTest, ConfigurationChangeWhilePausedStaysStopped)
{
    install(tableWithEveryKey());
    engine.play(0, true);
    clock.advanceSeconds(200);
    engine.idleTick();
    engine.configurationChanged();
    EXPECT_EQ(output.resets, 1);
    EXPECT_EQ(output.starts, 1);
    EXPECT_FALSE(engine.isRunning());
}

// The fake's render time stays at 5, as if no audio were being pulled. Ticks at 0, 1, 2 and 3 s
// lead to the first reset; those at 4 to 7 s fall within 30 s of it and cause none; those at 38 to
// 41 s bring the second. All this stays below the idle time of a key press, so no pause
// interferes.
TEST_F(SoundEngineTest, StallRestartsAtMostOncePerThirtySeconds)
{
    tacta::test::LogCapture logs;
    install(tableWithEveryKey());
    engine.play(0, true);
    output.renderTime = std::chrono::nanoseconds(5);
    engine.idleTick();  // first sight
    for (int i = 0; i < 2; ++i) {
        clock.advanceSeconds(1);
        engine.idleTick();
    }
    EXPECT_EQ(output.resets, 0);
    clock.advanceSeconds(1);
    engine.idleTick();  // third unchanged tick after the first sight
    EXPECT_EQ(output.resets, 1);
    EXPECT_TRUE(engine.stalled());
    EXPECT_TRUE(logs.contains(QStringLiteral("Audio output stalled; restarting it")));
    EXPECT_TRUE(engine.isRunning());

    for (int i = 0; i < 4; ++i) {  // stalls again within 30 s: left alone
        clock.advanceSeconds(1);
        engine.idleTick();
    }
    EXPECT_EQ(output.resets, 1);
    clock.advanceSeconds(30);
    for (int i = 0; i < 4; ++i) {
        clock.advanceSeconds(1);
        engine.idleTick();
    }
    EXPECT_EQ(output.resets, 2);
    // A new render time shows that audio moves again, which clears the stalled flag.
    output.renderTime = std::chrono::nanoseconds(99);
    engine.idleTick();
    EXPECT_FALSE(engine.stalled());
}

// The step from 128 to 256 frames needs a reset to take effect, and a running output is started
// again. A second call must not cause another interruption.
TEST_F(SoundEngineTest, SaferBufferOnlyOnce)
{
    install(tableWithEveryKey());
    EXPECT_EQ(output.bufferFrames, 128u);
    engine.play(0, true);
    engine.switchToSaferBuffer();
    EXPECT_EQ(engine.bufferFrames(), 256u);
    EXPECT_EQ(output.bufferFrames, 256u);
    EXPECT_EQ(output.resets, 1);
    EXPECT_TRUE(engine.isRunning());  // it was running: started again
    engine.switchToSaferBuffer();
    EXPECT_EQ(engine.bufferFrames(), 256u);
    EXPECT_EQ(output.resets, 1);
}

TEST_F(SoundEngineTest, SelectingTheSameDeviceDoesNothing)
{
    install(tableWithEveryKey());
    // No device is the initial choice, so selecting it again must not reset the output.
    engine.setOutputDevice(std::nullopt);
    EXPECT_EQ(output.resets, 0);
    {
        tacta::test::LogCapture logs;
        engine.setOutputDevice(QStringLiteral("sink_b"));
        EXPECT_TRUE(logs.contains(QStringLiteral("Output device: chosen in Settings")));
    }
    EXPECT_EQ(output.device, QStringLiteral("sink_b"));
    EXPECT_EQ(output.resets, 1);
    EXPECT_FALSE(engine.isRunning());  // it was not running
    // A fresh capture, made after the change, so that an empty record list speaks for the repeated
    // selection alone.
    tacta::test::LogCapture logs;
    engine.setOutputDevice(QStringLiteral("sink_b"));
    EXPECT_EQ(output.resets, 1);
    EXPECT_TRUE(logs.records().empty());
}

// Unlike a lost output, waking resets without restarting, though a key was played just before; the
// next press does the start.
TEST_F(SoundEngineTest, WakeStartsFreshOnTheNextKey)
{
    install(tableWithEveryKey());
    engine.play(0, true);
    engine.wake();
    EXPECT_EQ(output.resets, 1);
    EXPECT_FALSE(engine.isRunning());
    engine.play(0, true);
    EXPECT_TRUE(engine.isRunning());
}

TEST_F(SoundEngineTest, SamplesLiveUntilTheRenderSidePassedThem)
{
    auto table = tableWithEveryKey();
    std::weak_ptr<const Sample> first = table->press[0]->takes()[0];
    install(table);
    // Drops the test's own reference, so that from here on what the engine holds decides whether
    // the sample lives.
    table.reset();
    engine.play(0, true);
    install(tableWithEveryKey());  // the old table goes; voice 0 still plays from it
    // The first press took voice 0, so these go to voices 1 and up, and the last one wraps back to
    // voice 0 and replaces its sound.
    for (int i = 0; i < kKeyVoices; ++i)
        engine.play(1, true);  // voice 0 is given a new sound
    // The replacing command is queued but not rendered, so the render side may still read the old
    // frames and the tick must keep them. After renderAll the next tick lets them go.
    engine.idleTick();
    EXPECT_FALSE(first.expired()) << "freed before the render side moved past it";
    output.renderAll();
    engine.idleTick();
    EXPECT_TRUE(first.expired());
}

// Three commands fit and seven are dropped, yet the voice rotation moves on with each press, to 10
// % kKeyVoices.
TEST_F(SoundEngineTest, FullRingDropsTheKeyWithoutBlocking)
{
    install(tableWithEveryKey());
    output.capacity = 3;
    for (int i = 0; i < 10; ++i)
        engine.play(0, true);
    EXPECT_EQ(output.commands.size(), 3u);
    EXPECT_EQ(engine.nextVoice(), 10 % kKeyVoices);
}

// The first sight of a time does not count, so the fourth equal value reports the stall. The
// report is not repeated for the next equal value. A time of 0 breaks a run: the 6 after it is a
// first sight again, and three more are needed.
TEST(OutputStallDetectorTest, CountsUnchangedRenderTimes)
{
    struct Step {
        std::optional<int64_t> time;
        bool stalled;
    };
    const std::vector<Step> steps = {
        {5, false}, {5, false}, {5, false}, {5, true},    // stalled on the third repeat
        {5, false}, {6, false}, {6, false}, {std::nullopt, false},
        {6, false}, {0, false}, {6, false}, {6, false}, {6, false}, {6, true},
    };
    OutputStallDetector detector;
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(detector.check(steps[i].time), steps[i].stalled) << "step " << i;
}

}  // namespace

namespace {

// The output outlives the inner scope, so its stop count can be read after the engine is gone.
// With the table dropped on both sides, the engine's hold for the playing voice is what keeps the
// sample alive until destruction.
TEST(SoundEngineLifetimeTest, RenderingStopsBeforeTheHeldSamplesGo)
{
    test::FakeClock clock;
    FakeAudioOutput output;
    std::weak_ptr<const Sample> played;
    {
        SoundEngine engine(output, clock);
        auto table = tableWithEveryKey();
        played = table->press[0]->takes()[0];
        engine.setTable(table);
        table.reset();
        engine.play(0, true);
        engine.setTable(nullptr);
        EXPECT_FALSE(played.expired());
        EXPECT_EQ(output.stops, 0);
    }
    EXPECT_EQ(output.stops, 1);
    EXPECT_TRUE(played.expired());
}

}  // namespace
