/*
 * Reads a data folder back after a run and gathers what it holds and what is broken in it. A first
 * walk over all files looks at names only; then each kind of document is parsed and decoded with
 * the program's own model code, and sounds are read frame by frame. A broken document is noted in
 * `problems` and the reading goes on, so one call reports them all. Documents that do not exist
 * are no problem here; the caller decides what their absence means.
 */
#include "StoredDocuments.h"

#include "model/Profile.h"
#include "model/Settings.h"
#include "stats/StatsJson.h"
#include "usersounds/UserSound.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>

#include <sndfile.h>

#include <vector>

namespace tacta::test {

namespace {

// A file being written beside the document it replaces: "settings.json.a1B2c3".
const QRegularExpression kTemporaryName(QStringLiteral("\\.(json|wav|ini)\\.\\w{6}$"));

// The document's JSON, or none with a problem noted when it does not parse.
std::optional<QJsonValue> readJson(const QString& folder, const QString& name, StoredDocuments& out)
{
    QFile file(folder + '/' + name);
    if (!file.exists())
        return std::nullopt;
    // Noted before opening, so a document that cannot be read is still listed as present.
    out.present << name;
    if (!file.open(QIODevice::ReadOnly)) {
        out.problems << name + ": cannot be opened";
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // A cut-off file and an empty one both end up here; the offset and size in the message show
    // how much was there.
    if (doc.isNull()) {
        out.problems << QStringLiteral("%1: %2 at %3 of %4 bytes")
                            .arg(name, error.errorString())
                            .arg(error.offset)
                            .arg(bytes.size());
        return std::nullopt;
    }
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// Frames read from a whole WAV file; none when it does not read to its end.
std::optional<std::int64_t> wavFrames(const QString& path)
{
    // libsndfile wants this zeroed before opening a file for reading.
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return std::nullopt;
    // Room for 4096 frames with one float per channel: 8192 floats for stereo.
    std::vector<float> buffer(std::size_t(4096) * std::size_t(info.channels));
    std::int64_t total = 0;
    for (sf_count_t n; (n = sf_readf_float(file, buffer.data(), 4096)) > 0;)
        total += n;
    // The frames read must match the number given on opening: 48000 announced but 30000 read is
    // not whole, and neither is a sound of 0 frames. The error state has to be asked for before
    // the file is closed.
    const bool whole = info.frames > 0 && total == info.frames && sf_error(file) == SF_ERR_NO_ERROR;
    sf_close(file);
    return whole ? std::optional(total) : std::nullopt;
}

}  // namespace

StoredDocuments StoredDocuments::read(const QString& folder)
{
    StoredDocuments out;
    const QDir dir(folder);

    // Nothing may have been set aside as unreadable, and every file is one we know.
    QDirIterator all(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (all.hasNext()) {
        const QString path = dir.relativeFilePath(all.next());
        const QString name = QFileInfo(path).fileName();
        // Tested first, so a hidden file ending in .corrupt is a problem and not just a stray.
        // Strays are only listed, since a kill in the middle of a write can leave one behind.
        if (name.endsWith(QLatin1String(".corrupt")))
            out.problems << path + ": set aside as unreadable";
        else if (name.startsWith('.') || kTemporaryName.match(name).hasMatch())
            out.strayFiles << path;
    }

    // Valid JSON can still fail to decode. readJson() notes its own problems, so a file gets one
    // or the other, not both.
    if (const auto json = readJson(folder, QStringLiteral("settings.json"), out)) {
        if (const auto settings = Settings::fromJson(*json))
            out.volume = settings->volume;
        else
            out.problems << QStringLiteral("settings.json: does not decode");
    }

    // Without a profiles folder the list is empty and nothing is noted.
    for (const QString& name : QDir(folder + QStringLiteral("/profiles")).entryList({"*.json"}, QDir::Files)) {
        if (const auto json = readJson(folder, QStringLiteral("profiles/") + name, out)) {
            if (const auto profile = Profile::fromJson(*json))
                out.profileNames << profile->name;
            else
                out.problems << QStringLiteral("profiles/%1: does not decode").arg(name);
        }
    }

    const QString soundsFolder = folder + QStringLiteral("/UserSounds");
    if (const auto json = readJson(folder, QStringLiteral("UserSounds/user-sounds.json"), out)) {
        if (const auto index = decodeUserSoundsFile(*json)) {
            out.userSounds = int(index->sounds.size());
            for (const UserSound& sound : index->sounds) {
                // An entry without its sound file is counted, not noted as a problem.
                if (!QFile::exists(soundsFolder + '/' + sound.id + QStringLiteral(".wav")))
                    ++out.soundsWithoutFile;
            }
        } else {
            out.problems << QStringLiteral("UserSounds/user-sounds.json: does not decode");
        }
    }
    // Goes by the files and not by the index, so a sound that has no index entry is checked too.
    for (const QString& name : QDir(soundsFolder).entryList({"*.wav"}, QDir::Files)) {
        out.present << QStringLiteral("UserSounds/") + name;
        if (const auto frames = wavFrames(soundsFolder + '/' + name))
            out.soundFrames += *frames;
        else
            out.problems << QStringLiteral("UserSounds/%1: does not read whole").arg(name);
    }

    if (const auto json = readJson(folder, QStringLiteral("stats.json"), out)) {
        if (const auto stats = statsFromJson(*json)) {
            std::int64_t keys = 0;
            for (const auto& day : stats->days)
                keys += day.total;
            // Set only when the file decodes: no days at all gives 0, while a missing or broken
            // file leaves it empty.
            out.keyCount = keys;
        } else {
            out.problems << QStringLiteral("stats.json: does not decode");
        }
    }
    return out;
}

}  // namespace tacta::test
