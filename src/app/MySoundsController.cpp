/*
 * Runs the user's own sounds: recording, importing, trimming, previewing, renaming and deleting.
 * The store holds the sounds, and this class copies its list into AppState after changes, with a
 * version number that rises when what a key plays may have changed. Slow conversion and preview
 * processing go through runInBackground, and their results come back in callbacks. Operations that
 * set the busy flag must reach publish on success and failure alike, because publish clears it.
 */
#include "app/MySoundsController.h"

#include "app/AppState.h"
#include "model/AudioFileReader.h"
#include "model/PackLoaderError.h"
#include "usersounds/BackgroundTask.h"
#include "usersounds/CustomSoundStore.h"

#include <QFileInfo>
#include <QPointer>

namespace tacta {

namespace {

// The text for a failure of saving, importing or re-trimming, given the
// sentence used when the processor found only silence.
QString failureText(const UserSoundError& error, const QString& silent)
{
    // The processor's error becomes the caller's sentence, so the same silence can be worded for a
    // recording or for a trimmed part.
    if (std::holds_alternative<AudioProcessor::ProcessError>(error))
        return silent;
    return describe(error);
}

// A recording converted to 48 kHz, or the converter's own words.
using Converted = std::variant<std::vector<float>, QString>;

}  // namespace

MySoundsController::MySoundsController(AppState& state, std::unique_ptr<CustomSoundStore> store,
                                       AudioCapture& capture, Clock& clock, Scheduler& scheduler, QObject* parent)
    : QObject(parent),
      m_state(state),
      m_store(std::move(store)),
      m_recorder(std::make_unique<Recorder>(capture, clock, scheduler))
{
    QPointer<AppState> weakState(&state);
    m_recorder->setRecordingFlag([weakState](bool on) {
        if (weakState)
            weakState->setIsRecordingOwnSound(on);
    });
}

MySoundsController::~MySoundsController() = default;

float MySoundsController::level() const
{
    // The loudness that new, re-trimmed and previewed sounds are brought to; the processor's
    // default serves until a reference is supplied.
    return m_audio.referenceRMS ? m_audio.referenceRMS() : AudioProcessor::kDefaultTargetRMS;
}

void MySoundsController::publish()
{
    setIsBusy(false);
    m_state.setUserSounds(m_store->sounds());
    // Raised on every call, even when the list compares equal: a re-trim can change the audio
    // behind an unchanged id.
    m_state.setUserSoundsVersion(m_state.userSoundsVersion() + 1);
}

void MySoundsController::toggleRecording()
{
    const Recorder::Status status = m_recorder->status();
    if (status == Recorder::Status::Recording) {
        m_recorder->stop();
        return;
    }
    // A second press while the device is still opening is ignored; it neither cancels the start
    // nor begins another.
    if (status == Recorder::Status::Starting)
        return;
    setMessage(std::nullopt);
    QPointer<MySoundsController> self(this);
    m_recorder->start([self](std::vector<float> samples, double sampleRate) {
        // The save runs on a later turn, never inside the recorder's stop.
        QMetaObject::invokeMethod(
            self.data(),
            [self, samples = std::move(samples), sampleRate]() mutable {
                if (self)
                    self->saveRecording(std::move(samples), sampleRate);
            },
            Qt::QueuedConnection);
    });
}

void MySoundsController::saveRecording(std::vector<float> samples, double sampleRate)
{
    if (samples.empty()) {
        setMessage(kNothingRecorded);
        return;
    }
    setIsBusy(true);
    setLastError(std::nullopt);
    // Read before the background work, so a change of level during conversion doesn't affect this
    // recording.
    const float target = level();
    // Every failure from here on goes through this, which fills both error fields and ends in
    // publish, so the busy flag can't stay set.
    auto fail = [this](const QString& text) {
        setLastError(text);
        setMessage(text);
        publish();
    };
    runInBackground(
        this,
        [samples = std::move(samples), sampleRate]() mutable -> Converted {
            // Exceptions are turned into text inside the task, and the variant carries either
            // samples or message to the next step.
            try {
                return PackLoader::resampleTo48k(std::move(samples), sampleRate);
            } catch (const PackLoaderError& error) {
                return QString::fromStdString(error.errorDescription());
            } catch (const std::exception& error) {
                return QString::fromUtf8(error.what());
            }
        },
        [this, target, fail](Converted converted) {
            if (auto* text = std::get_if<QString>(&converted))
                return fail(*text);
            // Named after conversion, from the list as it stands then, so sounds added meanwhile
            // are counted.
            const QString name = recordingName(m_state.userSounds());
            m_store->add(std::move(std::get<std::vector<float>>(converted)), name, UserSound::Source::Recorded, target,
                         [this, fail](Outcome<UserSound> added) {
                             if (!added.ok())
                                 return fail(failureText(added.error(), kNothingHeard));
                             publish();
                         });
        });
}

QString MySoundsController::recordingName(const QList<UserSound>& sounds)
{
    // Imported sounds don't count: two recordings and one import give "Recording 3".
    const auto recorded = std::count_if(sounds.cbegin(), sounds.cend(), [](const UserSound& sound) {
        return sound.source == UserSound::Source::Recorded;
    });
    return QStringLiteral("Recording %1").arg(recorded + 1);
}

QString MySoundsController::importFailureLine(const QUrl& file, const QString& text, bool single)
{
    if (single)
        return text;
    // Both values go into one arg call, so a file name that contains "%2" is not taken for a
    // placeholder.
    return QStringLiteral("\u201C%1\u201D: %2").arg(QFileInfo(file.path()).fileName(), text);
}

void MySoundsController::importFiles(const QList<QUrl>& files)
{
    setMessage(std::nullopt);
    if (files.isEmpty()) {
        setMessage(kNothingToImport);
        return;
    }
    // Whether there is a single file is settled here, since later steps see only an index; it
    // decides if failures carry the file's name.
    importNext(files, 0, {}, files.size() == 1);
}

// Handles one file and calls itself from the store's callback, so imports run one after another
// and a failure doesn't stop the rest. The failures travel along by value and are shown together,
// one per line, once the index passes the end.
void MySoundsController::importNext(QList<QUrl> files, int index, QStringList failures, bool single)
{
    if (index >= files.size()) {
        if (!failures.isEmpty())
            setMessage(failures.join(QLatin1Char('\n')));
        return;
    }
    setIsBusy(true);
    // Cleared for each file, so the error read in the callback belongs to this file. After the
    // last one, lastError speaks only for that file, while the message covers all failures.
    setLastError(std::nullopt);
    const QUrl file = files.at(index);
    m_store->importFile(file, level(), [this, files, index, failures, single, file](Outcome<UserSound> imported) mutable {
        if (!imported.ok())
            setLastError(describe(imported.error()));
        publish();
        if (!imported.ok() && m_lastError)
            failures.append(importFailureLine(file, *m_lastError, single));
        importNext(std::move(files), index + 1, std::move(failures), single);
    });
}

void MySoundsController::applyTrim(const QString& id, Range range, TextDone done)
{
    setIsBusy(true);
    setLastError(std::nullopt);
    m_store->retrim(id, range, level(), [this, done = std::move(done)](std::optional<UserSoundError> error) {
        if (error)
            setLastError(failureText(*error, kSilentPart));
        publish();
        // The error was cleared at the start, so success hands over an empty value. A failed trim
        // goes to lastError and the caller, and sets no message.
        done(m_lastError);
    });
}

// Processes a copy of the samples just for listening: the store, the sound list and the busy flag
// are not touched.
void MySoundsController::previewSamples(std::vector<float> samples, Range range, TextDone done)
{
    const auto options = AudioProcessor::Options::forLevel(level());
    runInBackground(
        this,
        [samples = std::move(samples), range, options]() mutable {
            return AudioProcessor::process(std::move(samples), range, options);
        },
        [this, done = std::move(done)](AudioProcessor::Result result) {
            if (std::holds_alternative<AudioProcessor::ProcessError>(result))
                return done(kSilentPart);
            const auto& processed = std::get<std::vector<float>>(result);
            if (m_audio.playPreviewBuffer)
                m_audio.playPreviewBuffer(std::make_shared<const AudioBuffer>(PackLoader::makeBuffer(processed)), 1.0f);
            // Reports success even when no player is set, because the processing itself succeeded.
            done(std::nullopt);
        });
}

void MySoundsController::deleteSound(const QString& id)
{
    QList<Profile> profiles;
    // The profiles let go of the sound before the store removes it, so keys stop referring to the
    // id first.
    for (const Profile& profile : m_state.profiles())
        profiles.append(profile.removingUserSound(id));
    m_state.setProfiles(profiles);
    if (auto error = m_store->remove(id))
        setMessage(describe(*error));
    // Read back from the store whether or not the removal worked, so the list shows what it really
    // holds.
    m_state.setUserSounds(m_store->sounds());
    m_state.setUserSoundsVersion(m_state.userSoundsVersion() + 1);
}

void MySoundsController::rename(const QString& id, const QString& name)
{
    if (auto error = m_store->rename(id, name))
        setMessage(describe(*error));
    // A name does not change what a key plays: no new version.
    m_state.setUserSounds(m_store->sounds());
}

void MySoundsController::dismissMessage()
{
    setMessage(std::nullopt);
}

void MySoundsController::playSound(const QString& id)
{
    if (m_audio.previewSound)
        m_audio.previewSound(SoundRef::user(id), 1.0f);
}

QVariant MySoundsController::messageVariant() const
{
    // No message becomes an invalid QVariant, which QML sees as undefined and can tell apart from
    // an empty string.
    return m_message ? QVariant(*m_message) : QVariant();
}

QVariant MySoundsController::lastErrorVariant() const
{
    return m_lastError ? QVariant(*m_lastError) : QVariant();
}

void MySoundsController::setMessage(const std::optional<QString>& message)
{
    // Equal values emit nothing, and the new value is stored before the signal so that handlers
    // read it; the two setters below keep the same rule.
    if (m_message == message)
        return;
    m_message = message;
    Q_EMIT messageChanged();
}

void MySoundsController::setIsBusy(bool busy)
{
    if (m_isBusy == busy)
        return;
    m_isBusy = busy;
    Q_EMIT isBusyChanged();
}

void MySoundsController::setLastError(const std::optional<QString>& error)
{
    if (m_lastError == error)
        return;
    m_lastError = error;
    Q_EMIT lastErrorChanged();
}

}  // namespace tacta
