#pragma once

#include "usersounds/AudioProcessor.h"
#include "usersounds/UserSound.h"
#include "usersounds/UserSoundError.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

namespace tacta {

// The user's own sounds: the list, "user-sounds.json" and the two WAV files of
// each sound. Main thread only. Decoding, processing and WAV writing run on
// the thread pool; the list and the index change only back on the main thread.
// A callback runs on the main thread, later, and only while the store exists.
class CustomSoundStore : public QObject {
    Q_OBJECT
public:
    template <typename T>
    using Done = std::function<void(T)>;

    // `directory` is the "UserSounds" folder; the index lives inside it.
    explicit CustomSoundStore(const QString& directory, QObject* parent = nullptr);

    const QString& directory() const { return m_directory; }
    const QString& indexPath() const { return m_indexPath; }
    const QList<UserSound>& sounds() const { return m_sounds; }
    QString processedPath(const QString& id) const;
    QString sourcePath(const QString& id) const;

    // Main thread, once at launch: reads the index, drops entries whose sound
    // file is gone, takes in sound files without an entry. Never fails.
    const QList<UserSound>& load();

    // Main thread. A name no listed sound has.
    QString uniqueName(const QString& base) const;

    // Main thread. Checks the file, decodes at most its first 30 s and adds it.
    void importFile(const QUrl& file, float level, Done<Outcome<UserSound>> done);

    // Main thread. Processes 48 kHz mono samples, writes both files, lists the sound.
    void add(std::vector<float> samples, const QString& name, UserSound::Source source, float level,
             Done<Outcome<UserSound>> done);

    // Main thread. Processes the sound again from its source, over `range` (or
    // all of it). The old sound stays in place until the new one is written.
    void retrim(const QString& id, std::optional<AudioProcessor::Range> range, float level,
                Done<std::optional<UserSoundError>> done);

    // Main thread. Trims and cuts the name; an empty or unchanged name writes nothing.
    std::optional<UserSoundError> rename(const QString& id, const QString& newName);

    // Main thread. Removes the entry and both files; always writes the index.
    std::optional<UserSoundError> remove(const QString& id);

    // Main thread. The source samples of a sound, none when they cannot be read.
    void originalSamples(const QString& id, Done<std::vector<float>> done);

    // Main thread. Writes the index whole and atomically.
    std::optional<UserSoundError> save();

private:
    void removeLeftoverTemporaries();
    void finishAdd(const QString& id, const QString& name, UserSound::Source source, qint64 sourceCount,
                   qint64 processedCount, Done<Outcome<UserSound>> done);
    void finishRetrim(const QString& id, std::optional<AudioProcessor::Range> range, qint64 processedCount,
                      Done<std::optional<UserSoundError>> done);
    // Calls `work` on a later turn of the event loop while the store exists.
    void later(std::function<void()> work);

    QString m_directory;
    QString m_indexPath;
    QList<UserSound> m_sounds;
};

}  // namespace tacta
