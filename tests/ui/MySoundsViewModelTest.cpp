/*
 * Exercises the trim editor, the sound list and the rule for highlighting waveform bars, the first
 * two over a real sound store in a temporary folder. Sounds are saved through the store and then
 * copied into AppState, which the list follows. The editor instead loads a sound's source through
 * the controller, and both loading and applying finish later, so tests wait for those flags to
 * drop before checking results. Playback goes to callbacks that count or record, so a test can
 * tell a trial play from the sound played after applying.
 */
#include "ui/mysounds/TrimEditorModel.h"
#include "ui/mysounds/UserSoundListModel.h"
#include "ui/mysounds/WaveformItem.h"

#include "app/AppState.h"
#include "app/MySoundsController.h"
#include "support/AudioFiles.h"
#include "support/FakeCapture.h"
#include "support/FakeClock.h"
#include "support/TempDir.h"
#include "usersounds/CustomSoundStore.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tacta {
namespace {

using test::sine;

// A controller on a real store in a temporary folder, with a fake microphone.
class MySoundsViewModels : public ::testing::Test {
protected:
    MySoundsViewModels()
    {
        // A trial play of the selection arrives as a buffer and is counted; a sound played after
        // applying arrives as a reference and is recorded as "user:" plus its id.
        controller.setAudio({[] { return 0.1f; },
                             [this](std::shared_ptr<const AudioBuffer>, float) { ++buffersPlayed; },
                             [this](const SoundRef& ref, float) { soundsPlayed.append(ref.string()); }});
    }

    // Stores `samples` (48 kHz) as a recorded sound with the given trim.
    UserSound addSound(const std::vector<float>& samples, std::optional<qint64> trimStart = std::nullopt,
                       std::optional<qint64> trimEnd = std::nullopt)
    {
        // Stays empty until the store reports back, which may happen only while the event loop
        // runs in the wait below.
        std::optional<Outcome<UserSound>> added;
        store().add(samples, QStringLiteral("Sound"), UserSound::Source::Recorded, 0.1f,
                    [&](Outcome<UserSound> outcome) { added.emplace(std::move(outcome)); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return added.has_value(); }, 60000));
        EXPECT_TRUE(added->ok());
        UserSound sound = added->value();
        if (trimStart || trimEnd) {
            // The trim fields as an earlier re-trim left them, read back from the index.
            sound.trimStartMs = trimStart;
            sound.trimEndMs = trimEnd;
            // Writing the index directly allows trims that make no sense, such as a start after
            // the end, to be put in place. The whole list is written back, so sounds added earlier
            // are kept.
            QList<UserSound> list = store().sounds();
            for (UserSound& s : list) {
                if (s.id == sound.id)
                    s = sound;
            }
            QFile index(store().indexPath());
            EXPECT_TRUE(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
            index.write(QJsonDocument(encodeUserSoundsFile(list)).toJson());
            index.close();
            // The store still holds the old trims in memory; without this reload the state would
            // be given those.
            store().load();
        }
        // The sound was added behind the controller's back, so the state has to be given the new
        // list by hand; the list model reads it from there.
        state.setUserSounds(store().sounds());
        return sound;
    }

    // The controller is set before the id, because setting the id is what starts the load. Returns
    // once loading has ended, whether it succeeded or not, so a caller can also inspect a failed
    // load.
    std::unique_ptr<TrimEditorModel> openEditor(const QString& id)
    {
        auto editor = std::make_unique<TrimEditorModel>();
        editor->setController(&controller);
        editor->setSoundId(id);
        EXPECT_TRUE(editor->loading());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !editor->loading(); }, 60000));
        return editor;
    }

    CustomSoundStore& store() { return controller.store(); }

    test::TempDir root;
    AppState state;
    test::FakeCapture capture;
    test::FakeClock clock;
    // Declared after the folder, state, capture and clock it is built on, so it is destroyed
    // before them. The one fake clock fills both clock parameters.
    MySoundsController controller{state, std::make_unique<CustomSoundStore>(root.file("UserSounds")), capture, clock,
                                  clock};
    int buffersPlayed = 0;
    QStringList soundsPlayed;
};

TEST_F(MySoundsViewModels, EditorOpensWithTheStoredTrimAndItsWaveform)
{
    struct Case {
        const char* name;
        std::optional<qint64> start;
        std::optional<qint64> end;
        double selectionStart;
        double selectionEnd;
    };
    // The source lasts 4 s, so 500 and 1500 ms become 500/4000 = 0.125 and 1500/4000 = 0.375. A
    // start after the end drops the whole trim, while an end past the source is only held at 1 and
    // its start of 1000/4000 = 0.25 is kept.
    const Case cases[] = {
        {"stored range", 500, 1500, 0.125, 0.375},
        {"no trim", std::nullopt, std::nullopt, 0, 1},
        {"start after end", 1500, 500, 0, 1},
        {"end past the source", 1000, 9000, 0.25, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UserSound sound = addSound(sine(4.0, 300, 0.5f), c.start, c.end);
        auto editor = openEditor(sound.id);
        EXPECT_NEAR(editor->duration(), 4.0, 1e-9);
        EXPECT_EQ(editor->peaks().size(), 120);
        EXPECT_NEAR(editor->selectionStart(), c.selectionStart, 1e-9);
        EXPECT_NEAR(editor->selectionEnd(), c.selectionEnd, 1e-9);
        EXPECT_TRUE(editor->canPlay());
        EXPECT_TRUE(editor->canApply());
        EXPECT_EQ(editor->problem(), QString());
    }
}

TEST_F(MySoundsViewModels, EditorBeforeTheLoadShowsABlankCaptionAndIgnoresThePointer)
{
    // The event loop does not run between setting the id and the checks, so the editor is caught
    // while still loading.
    const UserSound sound = addSound(sine(1.0, 300, 0.5f));
    TrimEditorModel editor;
    editor.setController(&controller);
    editor.setSoundId(sound.id);
    EXPECT_TRUE(editor.loading());
    EXPECT_EQ(editor.caption(), QStringLiteral(" "));
    // Were it heeded, 10 of 100 would pick the start handle and move it to 0.1.
    editor.pointerChanged(10, 100);
    EXPECT_EQ(editor.dragging(), TrimEditorModel::NoEdge);
    EXPECT_EQ(editor.selectionStart(), 0);
    EXPECT_FALSE(editor.canPlay());
    EXPECT_FALSE(editor.canApply());
}

TEST_F(MySoundsViewModels, EditorOfASoundWhoseSourceIsGone)
{
    const UserSound sound = addSound(sine(1.0, 300, 0.5f), 100, 500);
    // Only the source file goes; the sound stays in the index and the state, so the editor opens
    // on an entry it cannot load.
    ASSERT_TRUE(QFile::remove(store().sourcePath(sound.id)));
    auto editor = openEditor(sound.id);
    EXPECT_EQ(editor->problem(), describe(EditError::OriginalMissing));
    EXPECT_TRUE(editor->peaks().isEmpty());
    EXPECT_FALSE(editor->canPlay());
    EXPECT_FALSE(editor->canApply());
    EXPECT_FALSE(editor->canWholeSound());
    EXPECT_EQ(editor->caption(), QStringLiteral(" "));
    // The stored trim of 100 to 500 ms would be 0.1 to 0.5, but without a source the selection
    // stays at the whole range.
    EXPECT_EQ(editor->selectionStart(), 0);
    EXPECT_EQ(editor->selectionEnd(), 1);
    editor->pointerChanged(50, 100);
    EXPECT_EQ(editor->selectionStart(), 0);
}

TEST_F(MySoundsViewModels, PointerPicksAHandleAndKeepsItForTheDrag)
{
    const UserSound sound = addSound(sine(2.0, 300, 0.5f), 500, 1500);  // 0.25...0.75
    auto editor = openEditor(sound.id);
    struct Step {
        double x;  // of a 200 wide waveform
        bool release;
        int dragging;
        double start;
        double end;
    };
    // Each step starts from the selection the one before it left. With a 2 s source, the 50 ms
    // minimum is 0.025 of the width. Step 1: 100/200 = 0.5 is equally far from 0.25 and 0.75, and
    // the start wins. Step 3: 20/200 = 0.1 lies by the start, but the end is still held and stops
    // at 0.5 + 0.025 = 0.525. Step 5: 400/200 = 2 is held at 0.525 - 0.025 = 0.5.
    const Step steps[] = {
        {100, true, TrimEditorModel::StartEdge, 0.5, 0.75},   // halfway: the start handle
        {190, false, TrimEditorModel::EndEdge, 0.5, 0.95},    // right of the end
        {20, true, TrimEditorModel::EndEdge, 0.5, 0.525},     // same handle, stops 50 ms after the start
        {10, false, TrimEditorModel::StartEdge, 0.05, 0.525}, // left of the start
        {400, true, TrimEditorModel::StartEdge, 0.5, 0.525},  // pushed against the end
    };
    for (const Step& s : steps) {
        editor->pointerChanged(s.x, 200);
        EXPECT_EQ(editor->dragging(), s.dragging) << s.x;
        EXPECT_NEAR(editor->selectionStart(), s.start, 1e-9) << s.x;
        EXPECT_NEAR(editor->selectionEnd(), s.end, 1e-9) << s.x;
        // Without a release the next step continues the same drag; a handle is picked anew only
        // after the pointer has ended.
        if (s.release)
            editor->pointerEnded();
    }
    EXPECT_EQ(editor->dragging(), TrimEditorModel::NoEdge);

    // The arrow keys move a handle by seconds of source.
    editor->nudgeEdge(TrimEditorModel::StartEdge, -0.1);
    // 0.1 s of a 2 s source is 0.05 of the width, so 0.5 becomes 0.45.
    EXPECT_NEAR(editor->selectionStart(), 0.45, 1e-9);
    // Unlike the nudge, this takes a position as a fraction of the source, so 2.0 lies past the
    // end and is held at 1.
    editor->moveEdge(TrimEditorModel::EndEdge, 2.0);
    EXPECT_NEAR(editor->selectionEnd(), 1.0, 1e-9);
}

TEST_F(MySoundsViewModels, WholeSoundAndApplyWithoutARangeClearTheTrim)
{
    const UserSound sound = addSound(sine(2.0, 300, 0.5f), 500, 1500);
    auto editor = openEditor(sound.id);
    EXPECT_TRUE(editor->canWholeSound());
    // Of 2 s, 0.0004 is 0.8 ms, and 0.9996 is as far from the other end. Apply must treat this as
    // no trim and clear both fields, not store a range a millisecond short.
    editor->moveEdge(TrimEditorModel::StartEdge, 0.0004);
    editor->moveEdge(TrimEditorModel::EndEdge, 0.9996);
    EXPECT_FALSE(editor->canWholeSound()) << "close enough to the whole sound";

    QSignalSpy closes(editor.get(), &TrimEditorModel::closeRequested);
    editor->apply();
    // Applying is flagged before the call returns, which also blocks a second apply until the
    // first has finished.
    EXPECT_TRUE(editor->applying());
    EXPECT_FALSE(editor->canApply());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->applying(); }, 60000));
    EXPECT_EQ(closes.count(), 1);
    EXPECT_EQ(soundsPlayed, QStringList{QStringLiteral("user:") + sound.id});
    // Read from the state, not the store, which shows that applying also passes the new trim on to
    // the models.
    const UserSound after = state.userSounds().first();
    EXPECT_EQ(after.trimStartMs, std::nullopt);
    EXPECT_EQ(after.trimEndMs, std::nullopt);
}

TEST_F(MySoundsViewModels, ASilentSelectionStaysOpenWithTheProblem)
{
    std::vector<float> samples = sine(0.5, 300, 0.5f);
    // 24000 samples of tone and 96000 of silence make 2.5 s. A start at 0.5 is 1.25 s in, well
    // past the tone, so the selection holds only silence.
    samples.resize(samples.size() + 48000 * 2, 0.0f);  // 2.5 s: tone, then silence
    const UserSound sound = addSound(samples);
    auto editor = openEditor(sound.id);
    editor->moveEdge(TrimEditorModel::StartEdge, 0.5);

    editor->play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->problem().isEmpty(); }, 60000));
    EXPECT_EQ(editor->problem(), MySoundsController::kSilentPart);
    EXPECT_EQ(buffersPlayed, 0);

    QSignalSpy closes(editor.get(), &TrimEditorModel::closeRequested);
    editor->wholeSound();
    EXPECT_EQ(editor->problem(), QString()) << "a new selection clears the problem";
    // Selects the silence again, because the whole sound, which includes the tone, could be
    // applied. A refused apply must neither ask to close nor play anything.
    editor->moveEdge(TrimEditorModel::StartEdge, 0.5);
    editor->apply();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->applying(); }, 60000));
    EXPECT_EQ(editor->problem(), MySoundsController::kSilentPart);
    EXPECT_EQ(closes.count(), 0);
    EXPECT_TRUE(soundsPlayed.isEmpty());
    EXPECT_NEAR(editor->selectionStart(), 0.5, 1e-9) << "the selection stays as it was";

    // The same editor recovers: with the tone back in the selection, a trial play delivers its
    // buffer.
    editor->wholeSound();
    editor->play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return buffersPlayed == 1; }, 60000));
}

TEST_F(MySoundsViewModels, ListFollowsTheStateAndCountsKeys)
{
    UserSoundListModel model;
    // Checks rows against signals through every add, rename and delete below and aborts on a
    // mismatch.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setState(&state);
    model.setController(&controller);
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(model.countText(), QStringLiteral("0 sounds"));

    const UserSound first = addSound(sine(0.5, 300, 0.5f));
    const UserSound second = addSound(sine(0.5, 500, 0.5f));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.countText(), QStringLiteral("2 sounds"));
    const QModelIndex top = model.index(0);
    EXPECT_EQ(model.data(top, UserSoundListModel::SoundIdRole).toString(), first.id);
    EXPECT_EQ(model.data(top, UserSoundListModel::KeyTagRole).toString(), QString());
    EXPECT_TRUE(model.data(top, UserSoundListModel::RecordedRole).toBool());

    // The same key of two profiles.
    model.assignToKey(first.id, 49);
    // The copy carries the override of key 49 along, and its own id makes it a second profile.
    // Uses are counted over all profiles, so one key code in two of them reads as 2 keys.
    Profile other = state.profiles().first();
    other.id = QStringLiteral("other");
    state.setProfiles({state.profiles().first(), other});
    EXPECT_EQ(model.data(model.index(0), UserSoundListModel::KeyTagRole).toString(), QStringLiteral("on 2 keys"));
    EXPECT_EQ(model.deleteMessage(first.id),
              QStringLiteral("It's used on 2 key(s). Those keys go back to the base switch."));
    EXPECT_EQ(model.deleteMessage(second.id), QStringLiteral("This can't be undone."));
    // Assigning writes to the active profile and sets the release to none, so the key plays the
    // sound on press only.
    const auto key = state.activeProfile().override(49);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->press, QStringLiteral("user:") + first.id);
    EXPECT_EQ(key->release, ReleaseSetting::none());

    controller.rename(second.id, QStringLiteral("Clap"));
    EXPECT_EQ(model.data(model.index(1), UserSoundListModel::NameRole).toString(), QStringLiteral("Clap"));
    EXPECT_EQ(model.deleteTitle(second.id), QStringLiteral("Delete \u201CClap\u201D?"));

    // A delete has to arrive as one row removal, not as a reset of the model. The key that used
    // the sound also loses its override, as checked at the end.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    controller.deleteSound(first.id);
    EXPECT_EQ(removed.count(), 1);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0), UserSoundListModel::SoundIdRole).toString(), second.id);
    EXPECT_EQ(model.countText(), QStringLiteral("1 sound"));
    EXPECT_FALSE(state.activeProfile().override(49).has_value());
}

TEST(WaveformBars, ABarIsSelectedWhenItsCentreIs)
{
    struct Case {
        int index;
        int count;
        double start;
        double end;
        bool selected;
    };
    // The centre of bar i of n is (i + 0.5) / n: 0.125 for the first of four and 0.875 for the
    // last. Both bounds count as inside, so a start of 0.125 selects the first bar and 0.13 does
    // not. With a count of zero there is no centre to compute, and the expected answer is
    // selected.
    const Case cases[] = {
        {0, 4, 0.0, 1.0, true},   {0, 4, 0.125, 1.0, true}, {0, 4, 0.13, 1.0, false},
        {3, 4, 0.0, 0.875, true}, {3, 4, 0.0, 0.87, false}, {0, 0, 0.0, 1.0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WaveformItem::barSelected(c.index, c.count, c.start, c.end), c.selected)
            << c.index << "/" << c.count << " " << c.start << "..." << c.end;
}

}  // namespace
}  // namespace tacta
