#include "model/ProfileStore.h"

#include "model/DataFolder.h"
#include "model/StoredJson.h"
#include "model/WriteFailure.h"
#include "platform/Log.h"
#include "platform/OwnEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>

namespace tacta {

namespace {

const QString kJsonExtension = QStringLiteral("json");
// "profiles/<id>.json": the folder and the file are Tacta's own.
constexpr int kOwnSteps = 2;

// The name without its last extension; a leading dot starts no extension.
QStringView stem(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.first(dot) : name;
}

QStringView extension(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.sliced(dot + 1) : QStringView();
}

}  // namespace

ProfileStore::ProfileStore(Scheduler& scheduler)
    : ProfileStore(QDir(supportDirectory()).filePath(QStringLiteral("profiles")), scheduler)
{
}

ProfileStore::ProfileStore(QString directory, Scheduler& scheduler)
    : m_directory(std::move(directory)), m_writer(kDelay, scheduler)
{
}

bool ProfileStore::isStorableId(const QString& id)
{
    return !id.isEmpty() && id != u"." && id != u".." && !id.contains(u'/') && !id.contains(QChar(0));
}

QString ProfileStore::fileFor(const QString& id) const
{
    return m_directory + u'/' + id + QStringLiteral(".json");
}

QList<Profile> ProfileStore::load(const QString& defaultPackId, const QLocale& locale)
{
    // A link in the folder's place leads to someone else's files: none of
    // them is read as a profile, set aside or replaced.
    if (ownEntryKind(m_directory) == OwnEntryKind::Link) {
        qCCritical(lcApp, "The profiles folder is a link; using the default profile and saving none");
        m_saved.clear();
        return {Profile::makeDefault(defaultPackId)};
    }
    const QDir dir(m_directory);
    // Taken before any file is read: the loader may move unreadable files aside.
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);

    QStringList files;
    for (const QString& name : entries) {
        if (extension(name) == kJsonExtension)
            files.append(dir.filePath(name));
    }
    std::sort(files.begin(), files.end());

    struct Entry {
        Profile profile;
        bool namedAfterId;
    };
    QList<Entry> table;
    QHash<QString, qsizetype> indexOfId;
    for (const QString& path : files) {
        // A folder that happens to end in ".json" holds no profile; leave it alone.
        if (QFileInfo(path).isDir())
            continue;
        auto profile = loadStoredJSON<Profile>(path, &Profile::fromJson, kMaxProfileBytes, kOwnSteps);
        if (!profile)
            continue;
        const bool namedAfterId = stem(QFileInfo(path).fileName()) == profile->id;
        const auto found = indexOfId.constFind(profile->id);
        if (found == indexOfId.constEnd()) {
            indexOfId.insert(profile->id, table.size());
            table.append({std::move(*profile), namedAfterId});
        } else if (!table[*found].namedAfterId && namedAfterId) {
            table[*found] = {std::move(*profile), true};
        }
    }

    QList<Profile> result;
    for (Entry& entry : table)
        result.append(std::move(entry.profile));
    if (result.isEmpty())
        result.append(Profile::makeDefault(defaultPackId));
    Profile::sortProfiles(result, locale);

    QSet<QString> stems;
    for (const QString& name : entries)
        stems.insert(stem(name).toString());
    m_saved.clear();
    for (const Profile& profile : result) {
        if (stems.contains(profile.id))
            m_saved.insert(profile.id, profile);
    }
    return result;
}

void ProfileStore::save(const QList<Profile>& profiles)
{
    makeOwnFolder(m_directory);

    QSet<QString> listed;
    for (const Profile& profile : profiles) {
        if (listed.contains(profile.id))
            continue;  // of several profiles with one id, the first counts
        listed.insert(profile.id);
        const auto saved = m_saved.constFind(profile.id);
        if (saved != m_saved.constEnd() && *saved == profile)
            continue;
        // An id that would name a file outside the folder stays in memory only.
        if (!isStorableId(profile.id))
            continue;
        const QString path = fileFor(profile.id);
        if (writeFileAtomically(path, encodeStoredJSON(profile.toJson()), kOwnSteps))
            m_saved.insert(profile.id, profile);
        else
            qCCritical(lcApp, "Saving profile failed: %s", qUtf8Printable(writeFailureDescription(path)));
    }

    for (auto it = m_saved.begin(); it != m_saved.end();) {
        if (listed.contains(it.key())) {
            ++it;
            continue;
        }
        if (isStorableId(it.key()))
            removeOwnEntry(fileFor(it.key()), kOwnSteps);
        it = m_saved.erase(it);
    }
}

void ProfileStore::scheduleSave(QList<Profile> profiles)
{
    m_writer.schedule([store = QPointer<ProfileStore>(this), profiles = std::move(profiles)] {
        if (store)
            store->save(profiles);
    });
}

}  // namespace tacta
