#pragma once

#include "model/Sample.h"
#include "model/SoundRef.h"
#include "usersounds/AudioProcessor.h"
#include "usersounds/Recorder.h"
#include "usersounds/UserSound.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tacta {

class AppState;
class CustomSoundStore;

// What the controller needs of the audio controller.
struct MySoundsAudio {
    std::function<float()> referenceRMS;
    std::function<void(std::shared_ptr<const AudioBuffer>, float volume)> playPreviewBuffer;
    std::function<void(const SoundRef&, float volume)> previewSound;
};

// The one way the user's own sounds are made, changed and removed: records,
// imports, re-trims, previews, renames and deletes, keeps the page's notice
// and busy flag, and publishes every result to AppState. Main thread only.
class MySoundsController final : public QObject {
    Q_OBJECT
    Q_PROPERTY(tacta::Recorder* recorder READ recorderPointer CONSTANT)
    Q_PROPERTY(QVariant message READ messageVariant NOTIFY messageChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
    Q_PROPERTY(QVariant lastError READ lastErrorVariant NOTIFY lastErrorChanged)

public:
    using Range = std::optional<AudioProcessor::Range>;
    using TextDone = std::function<void(std::optional<QString>)>;

    static inline const QString kNothingRecorded =
        QStringLiteral("Nothing was recorded. Check the microphone in your desktop's sound input settings.");
    static inline const QString kNothingHeard =
        QStringLiteral("Nothing was heard. Try again a little closer to the microphone.");
    static inline const QString kNothingToImport =
        QStringLiteral("Nothing to import. Drop an audio file from your file manager (WAV, AIFF, MP3, M4A or CAF).");
    static inline const QString kSilentPart =
        QStringLiteral("That part is silent. Choose a part where you can see the sound.");

    MySoundsController(AppState& state, std::unique_ptr<CustomSoundStore> store, AudioCapture& capture,
                       Clock& clock, Scheduler& scheduler, QObject* parent = nullptr);
    ~MySoundsController() override;

    // Main thread, whenever the audio controller exists.
    void setAudio(MySoundsAudio audio) { m_audio = std::move(audio); }

    Recorder& recorder() { return *m_recorder; }
    CustomSoundStore& store() { return *m_store; }

    // Stops a running recording (which then saves), else starts one.
    Q_INVOKABLE void toggleRecording();
    // The recorder's finish action: converts, names and stores the recording.
    void saveRecording(std::vector<float> samples, double sampleRate);
    // One file after another; one notice line per failed file.
    Q_INVOKABLE void importFiles(const QList<QUrl>& files);
    // Re-processes a sound from its source over `range`; `done` gets the failure text.
    void applyTrim(const QString& id, Range range, TextDone done);
    // Plays what `range` of a sound's source would become; `done` gets a failure text.
    void previewSamples(std::vector<float> samples, Range range, TextDone done);
    // Takes the sound off every key, then removes it (the page confirms first).
    Q_INVOKABLE void deleteSound(const QString& id);
    // A row's rename: a failure goes to the notice; the list is refreshed in every case.
    Q_INVOKABLE void rename(const QString& id, const QString& name);
    Q_INVOKABLE void dismissMessage();
    // Plays a stored sound once on the preview voice.
    Q_INVOKABLE void playSound(const QString& id);

    const std::optional<QString>& message() const { return m_message; }
    bool isBusy() const { return m_isBusy; }
    const std::optional<QString>& lastError() const { return m_lastError; }
    QVariant messageVariant() const;
    QVariant lastErrorVariant() const;
    Recorder* recorderPointer() { return m_recorder.get(); }

    // "Recording N": N counts the recorded sounds in the list, plus one.
    static QString recordingName(const QList<UserSound>& sounds);
    // A failed file's notice line: the text alone for a single file, else
    // prefixed with the file name in quotes.
    static QString importFailureLine(const QUrl& file, const QString& text, bool single);

Q_SIGNALS:
    void messageChanged();
    void isBusyChanged();
    void lastErrorChanged();

private:
    void publish();
    void importNext(QList<QUrl> files, int index, QStringList failures, bool single);
    float level() const;
    void setMessage(const std::optional<QString>& message);
    void setIsBusy(bool busy);
    void setLastError(const std::optional<QString>& error);

    AppState& m_state;
    std::unique_ptr<CustomSoundStore> m_store;
    std::unique_ptr<Recorder> m_recorder;
    MySoundsAudio m_audio;
    std::optional<QString> m_message;
    bool m_isBusy = false;
    std::optional<QString> m_lastError;
};

}  // namespace tacta
