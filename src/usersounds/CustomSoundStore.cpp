/*
 * Keeps the user's sounds as a list in memory, an index file and two WAV files for each sound, and
 * keeps the three in step. Slow work has one shape: checks on the main thread, a job on the thread
 * pool that holds copies of the paths and options it needs, then a completion on the main thread
 * that changes the list and saves the index. Files are written before the list is touched, so a
 * failed decode or write leaves the list as it was. load() has to come before anything that saves,
 * because save() replaces the index with the list as it stands.
 */
#include "usersounds/CustomSoundStore.h"

#include "model/DataFolder.h"
#include "model/StoredJson.h"
#include "platform/Log.h"
#include "platform/OwnEntry.h"
#include "usersounds/BackgroundTask.h"
#include "usersounds/ImportRules.h"
#include "usersounds/SoundContainer.h"
#include "usersounds/SoundNames.h"
#include "usersounds/UserSoundFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <sys/stat.h>

namespace tacta {

namespace {
const QString kIndexName = QStringLiteral("user-sounds.json");
const QString kRecoveredName = QStringLiteral("Recovered sound");
// "UserSounds/<file>": the folder and its files are Tacta's own.
constexpr int kOwnSteps = 2;

// Sample counts of the two files just written. finishAdd() turns them into durations, so the
// samples themselves need not travel back to the main thread.
struct AddedFiles {
    qint64 sourceCount = 0;
    qint64 processedCount = 0;
};
}  // namespace

CustomSoundStore::CustomSoundStore(const QString& directory, QObject* parent)
    : QObject(parent), m_directory(directory), m_indexPath(QDir(directory).filePath(kIndexName))
{
}

// Only builds the path. Whether the id is well formed or the file exists is for the caller to
// check, as remove() and originalSamples() do with isSoundId().
QString CustomSoundStore::processedPath(const QString& id) const
{
    return QDir(m_directory).filePath(processedFileName(id));
}

QString CustomSoundStore::sourcePath(const QString& id) const
{
    return QDir(m_directory).filePath(sourceFileName(id));
}

void CustomSoundStore::later(std::function<void()> work)
{
    // A direct call would run the callback inside importFile(), retrim() or originalSamples(),
    // before their caller has got control back. Queued, an early exit reaches the caller in the
    // same way as a result from the thread pool.
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

const QList<UserSound>& CustomSoundStore::load()
{
    // A link in the folder's place leads to someone else's files: nothing
    // there is read, recovered or removed.
    if (ownEntryKind(m_directory) == OwnEntryKind::Link) {
        qCCritical(lcApp, "The folder of the user's sounds is a link; leaving it alone");
        m_sounds.clear();
        return m_sounds;
    }
    const auto index = loadStoredJSON<UserSoundsFile>(m_indexPath, decodeUserSoundsFile, kMaxSoundIndexBytes, kOwnSteps);
    // Without a usable index the list starts empty, and the recovery below rebuilds entries from
    // the WAV files, though their names and trim marks are lost.
    m_sounds = index ? index->sounds : QList<UserSound>();

    // An entry without its sound file is dropped; the index keeps it until the next write.
    m_sounds.removeIf([this](const UserSound& sound) { return !QFileInfo::exists(processedPath(sound.id)); });

    // Filled once, after the drop above. Sounds appended by the recovery loop need not be added,
    // since two files in one folder cannot share a name.
    QSet<QString> listed;
    for (const UserSound& sound : std::as_const(m_sounds))
        listed.insert(sound.id);

    removeLeftoverTemporaries();

    // Sound files that lost their entry are taken back in, in file-name order.
    QFileInfoList items = QDir(m_directory).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    // The order decides which sound gets which name, because uniqueName() looks at the sounds
    // already taken in. Sorting makes that independent of the order in which the folder is listed.
    std::sort(items.begin(), items.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() < b.fileName(); });
    int recovered = 0;
    for (const QFileInfo& item : std::as_const(items)) {
        const QString base = item.completeBaseName();
        // completeBaseName() cuts off only the last suffix: "abc.source.wav" has the suffix "wav"
        // and the base "abc.source", so source files need a test of their own. The tests on the
        // name come first and spare other files the checks that look at the disk.
        if (item.suffix() != QLatin1String("wav") || item.fileName().endsWith(QLatin1String(".source.wav"))
            || listed.contains(base) || !isSoundId(base)
            // Tacta writes its sounds as plain files: a link there leads to
            // someone else's file, never one of the user's sounds.
            || ownEntryKind(item.filePath(), kOwnSteps) != OwnEntryKind::File
            || soundContainerOfFile(item.filePath()) != SoundContainer::Wave)
            continue;
        const auto frames = wavFrameCount(item.filePath());
        const QDateTime birth = item.birthTime();
        UserSound sound;
        sound.id = base;
        sound.name = uniqueName(kRecoveredName);
        // A file whose frames cannot be counted is still listed, with a duration of 0.
        sound.durationMs = millisecondsFromSamples(frames.value_or(0));
        // Not every file system records a birth time; the time of loading then stands in.
        sound.createdAt = birth.isValid() ? birth : QDateTime::currentDateTimeUtc();
        sound.source = UserSound::Source::Imported;
        m_sounds.append(sound);
        ++recovered;
    }
    if (recovered > 0) {
        qCWarning(lcApp, "Recovered %d user sounds without an index entry", recovered);
        // Written at once, so the next load finds these ids listed and keeps their names. The same
        // write also leaves out the entries dropped above. A failure is only logged here, and the
        // next load would recover the files again.
        save();
    }
    return m_sounds;
}

// A sound write that was cut short (a crash, a full disk) leaves its hidden
// sibling behind; at load no write is under way, so any left is garbage.
void CustomSoundStore::removeLeftoverTemporaries()
{
    // A leading dot, a name, ".wav." and exactly six ASCII letters or digits: ".abc.wav.Xy12Zq"
    // matches, while ".abc.wav.backup1" has seven and stays. The wildcard in the listing below
    // only narrows the candidates.
    static const QRegularExpression temporary(QStringLiteral("^\\..+\\.wav\\.[A-Za-z0-9]{6}$"));
    int removed = 0;
    const QFileInfoList hidden = QDir(m_directory).entryInfoList({QStringLiteral(".*.wav.*")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& item : hidden) {
        if (temporary.match(item.fileName()).hasMatch() && isRegularFile(item.filePath())
            && removeOwnEntry(item.filePath(), kOwnSteps))
            ++removed;
    }
    if (removed > 0)
        qCInfo(lcApp, "Removed %d unfinished sound files", removed);
}

QString CustomSoundStore::uniqueName(const QString& base) const
{
    QStringList taken;
    taken.reserve(m_sounds.size());
    for (const UserSound& sound : m_sounds)
        taken.append(sound.name);
    return uniqueSoundName(base, taken);
}

// Runs the cheap checks here and refuses through later(). The checks that need the content run on
// the thread pool, and the decoded samples then go to add(), which starts a second background job
// and passes on the final outcome.
void CustomSoundStore::importFile(const QUrl& file, float level, Done<Outcome<UserSound>> done)
{
    auto refuse = [this, done](ImportRules::Refusal refusal) {
        later([done, refusal] { done(UserSoundError(refusal)); });
    };
    if (!file.isLocalFile())
        return refuse(ImportRules::Refusal::notAudio());
    const QString path = file.toLocalFile();
    const QFileInfo info(path);

    // stat() follows links, so a link the user picked counts as the file it leads to. A failed
    // call does not refuse the file here: its size counts as 0 and the background job finds out
    // whether it can be read.
    struct stat st;
    const bool known = ::stat(QFile::encodeName(path).constData(), &st) == 0;
    // Asked before the extension, so a folder named "kit.wav" or "kit.xyz" is refused as not being
    // audio and not because of its suffix.
    if (known && S_ISDIR(st.st_mode))
        return refuse(ImportRules::Refusal::notAudio());
    const QString extension = info.suffix();
    const qint64 bytes = known ? qint64(st.st_size) : 0;
    // The length is not known yet. Passing 0 seconds satisfies that rule, and the background job
    // calls check() again with the measured length.
    if (auto refusal = ImportRules::check(extension, bytes, 0))
        return refuse(*refusal);
    // Opening a pipe or a device would wait for a writer that may never come.
    if (known && !S_ISREG(st.st_mode))
        return refuse(ImportRules::Refusal::notAudio());

    // Measuring and decoding read the whole file, so both run off the main thread.
    const QString name = info.completeBaseName();
    runInBackground(
        this,
        [path, extension, bytes]() -> Outcome<std::vector<float>> {
            // The decoders go by the content: only what the name promises reaches them.
            if (!containerFitsExtension(soundContainerOfFile(path), extension))
                return UserSoundError(ImportRules::Refusal::unreadable());
            const auto seconds = measureImport(path);
            if (!seconds.ok())
                return seconds.error();
            if (auto refusal = ImportRules::check(extension, bytes, seconds.value()))
                return UserSoundError(*refusal);
            // Longer files have been refused by now, not cut. Only the small margin of the limit
            // is cut here: a file of 30.04 s passes the 30.05 s rule and keeps 30 s.
            return decodeMono48k(path, ImportRules::kDecodeSeconds);
        },
        [this, name, level, done](Outcome<std::vector<float>> decoded) {
            if (!decoded.ok())
                return done(decoded.error());
            add(std::move(decoded.value()), name, UserSound::Source::Imported, level, done);
        });
}

void CustomSoundStore::add(std::vector<float> samples, const QString& name, UserSound::Source source, float level,
                           Done<Outcome<UserSound>> done)
{
    const QString id = makeSoundId();
    // Paths and options are worked out here, on the main thread, so the job never touches the
    // store, which may be destroyed while it runs.
    const QString directory = m_directory;
    const QString sourceFile = sourcePath(id);
    const QString processedFile = processedPath(id);
    const auto options = AudioProcessor::Options::forLevel(level);
    runInBackground(
        this,
        [samples = std::move(samples), directory, sourceFile, processedFile, options]() mutable -> Outcome<AddedFiles> {
            AudioProcessor::replaceNonFinite(samples);
            // process() gets a copy, because `samples` is still needed whole for the source file.
            // The cleaning before it makes that source finite as well, though untrimmed.
            auto processed = AudioProcessor::process(samples, std::nullopt, options);
            if (const auto* error = std::get_if<AudioProcessor::ProcessError>(&processed))
                return UserSoundError(*error);
            const auto& kept = std::get<std::vector<float>>(processed);
            if (!makeOwnFolder(directory))
                return UserSoundError(FileError{QStringLiteral("The folder for your sounds couldn't be made.")});
            // The source goes first. load() recovers a sound from its processed file, so once that
            // file exists the original needed by retrim() is there too.
            if (auto error = writeWAVReplacing(samples, sourceFile))
                return *error;
            if (auto error = writeWAVReplacing(kept, processedFile))
                return *error;
            return AddedFiles{qint64(samples.size()), qint64(kept.size())};
        },
        [this, id, name, source, done](Outcome<AddedFiles> written) {
            if (!written.ok())
                return done(written.error());
            finishAdd(id, name, source, written.value().sourceCount, written.value().processedCount, done);
        });
}

void CustomSoundStore::finishAdd(const QString& id, const QString& name, UserSound::Source source,
                                 qint64 sourceCount, qint64 processedCount, Done<Outcome<UserSound>> done)
{
    UserSound sound;
    sound.id = id;
    // Named now, against the current list, so two adds finishing in any order stay unique.
    sound.name = uniqueName(name);
    sound.durationMs = millisecondsFromSamples(processedCount);
    sound.createdAt = QDateTime::currentDateTimeUtc();
    sound.source = source;
    sound.sourceDurationMs = millisecondsFromSamples(sourceCount);
    m_sounds.append(sound);
    if (auto error = save())
        return done(*error);
    done(sound);
}

void CustomSoundStore::retrim(const QString& id, std::optional<AudioProcessor::Range> range, float level,
                              Done<std::optional<UserSoundError>> done)
{
    const bool listed = std::any_of(m_sounds.cbegin(), m_sounds.cend(), [&](const UserSound& s) { return s.id == id; });
    // An id that is not listed ends without an error, just as finishRetrim() treats a sound
    // deleted while the work ran.
    if (!listed)
        return later([done] { done(std::nullopt); });
    const QString sourceFile = sourcePath(id);
    if (!QFileInfo::exists(sourceFile))
        return later([done] { done(UserSoundError(EditError::OriginalMissing)); });

    const QString processedFile = processedPath(id);
    const auto options = AudioProcessor::Options::forLevel(level);
    runInBackground(
        this,
        [sourceFile, processedFile, range, options]() -> Outcome<qint64> {
            auto decoded = decodeMono48k(sourceFile);
            if (!decoded.ok())
                return decoded.error();
            auto processed = AudioProcessor::process(std::move(decoded.value()), range, options);
            if (const auto* error = std::get_if<AudioProcessor::ProcessError>(&processed))
                return UserSoundError(*error);
            const auto& kept = std::get<std::vector<float>>(processed);
            // Checked right before writing, since decoding takes time. Unlike add(), this job does
            // not make the folder: the sound's source was in it, so a folder that is gone, or has
            // become a link, ends the work.
            if (ownEntryKind(QFileInfo(processedFile).path()) != OwnEntryKind::Folder)
                return UserSoundError(FileError{QStringLiteral("The folder for your sounds is gone.")});
            if (auto error = writeWAVReplacing(kept, processedFile))
                return *error;
            return qint64(kept.size());
        },
        [this, id, range, done](Outcome<qint64> written) {
            if (!written.ok())
                return done(written.error());
            finishRetrim(id, range, written.value(), done);
        });
}

void CustomSoundStore::finishRetrim(const QString& id, std::optional<AudioProcessor::Range> range,
                                    qint64 processedCount, Done<std::optional<UserSoundError>> done)
{
    // Looked up again by id, because the list may have changed while the job ran and an iterator
    // from retrim() would no longer be valid.
    const auto it = std::find_if(m_sounds.begin(), m_sounds.end(), [&](const UserSound& s) { return s.id == id; });
    if (it == m_sounds.end()) {
        // Deleted while the work ran: the file just written must not outlive it.
        removeOwnEntry(processedPath(id), kOwnSteps);
        return done(std::nullopt);
    }
    // A range from 0.25 to 1.5 s is stored as 250 and 1500. No range clears both marks, which
    // stands for the whole source. The duration comes from the processed samples, as trimmed
    // silence can make the sound shorter than its range.
    it->trimStartMs = range ? std::optional(millisecondsFromSeconds(range->start)) : std::nullopt;
    it->trimEndMs = range ? std::optional(millisecondsFromSeconds(range->end)) : std::nullopt;
    it->durationMs = millisecondsFromSamples(processedCount);
    done(save());
}

std::optional<UserSoundError> CustomSoundStore::rename(const QString& id, const QString& newName)
{
    // Cleaned before the comparison, so typing " Kick " for a sound named "Kick" writes nothing.
    // The name does not go through uniqueName(), so two sounds may share one after a rename.
    const QString name = cleanedSoundName(newName);
    if (name.isEmpty())
        return std::nullopt;
    const auto it = std::find_if(m_sounds.begin(), m_sounds.end(), [&](const UserSound& s) { return s.id == id; });
    if (it == m_sounds.end() || it->name == name)
        return std::nullopt;
    it->name = name;
    return save();
}

std::optional<UserSoundError> CustomSoundStore::remove(const QString& id)
{
    m_sounds.removeIf([&](const UserSound& s) { return s.id == id; });
    // Only a well-formed id names files inside the folder.
    if (isSoundId(id)) {
        // Files first, index second: if the program ends in between, load() drops the entry whose
        // file is gone. The other order could bring the deleted sound back as a recovered one.
        removeOwnEntry(processedPath(id), kOwnSteps);
        removeOwnEntry(sourcePath(id), kOwnSteps);
    }
    return save();
}

void CustomSoundStore::originalSamples(const QString& id, Done<std::vector<float>> done)
{
    if (!isSoundId(id))
        return later([done] { done({}); });
    const QString sourceFile = sourcePath(id);
    runInBackground(
        this,
        [sourceFile] {
            auto decoded = decodeMono48k(sourceFile);
            if (!decoded.ok())
                return std::vector<float>();
            AudioProcessor::replaceNonFinite(decoded.value());
            // value() gives a reference into `decoded`, so without std::move the samples would be
            // copied; 30 s at 48 kHz are 1,440,000 floats.
            return std::move(decoded.value());
        },
        std::move(done));
}

std::optional<UserSoundError> CustomSoundStore::save()
{
    // On failure the list in memory keeps its change, so the next save that succeeds writes it
    // too.
    if (!writeFileAtomically(m_indexPath, encodeStoredJSON(encodeUserSoundsFile(m_sounds)), kOwnSteps)) {
        qCCritical(lcApp, "Could not write %s", qUtf8Printable(kIndexName));
        return UserSoundError(FileError{QStringLiteral("The file \u201Cuser-sounds.json\u201D couldn't be saved.")});
    }
    return std::nullopt;
}

}  // namespace tacta
