/*
 * Finds the installed packs by scanning two resource folders and keeps the result for later calls.
 * The lookups and lists go through load(), which scans on the first call and then hands out the
 * same shared contents, so packs added to the folders afterwards are not seen.
 */
#include "model/PackCatalog.h"

#include "platform/RegularFile.h"

#include <QDir>

#include <algorithm>

namespace tacta {

PackCatalog::PackCatalog(std::optional<QString> resourceFolder)
    : m_resourceFolder(std::move(resourceFolder))
{
}

std::shared_ptr<const PackCatalog::Contents> PackCatalog::load()
{
    // Held through the whole scan, so callers arriving meanwhile wait and get the finished
    // contents instead of scanning too. With no resource folder the empty result is kept just the
    // same.
    std::lock_guard lock(m_mutex);
    if (m_contents)
        return m_contents;
    auto contents = std::make_shared<Contents>();
    if (m_resourceFolder) {
        const QDir resources(*m_resourceFolder);
        contents->switches = scan(resources.filePath(QStringLiteral("Packs")));
        contents->fun = scan(resources.filePath(QStringLiteral("FunPacks")));
    }
    for (const auto* list : {&contents->switches, &contents->fun}) {
        // try_emplace keeps the first entry of an id. Switch packs are walked first, so with the
        // same id in both lists, pack() returns the switch pack, while the lists still hold both.
        for (const PackInfo& info : *list)
            contents->byId.try_emplace(info.manifest.id, info);
    }
    m_contents = std::move(contents);
    return m_contents;
}

std::optional<PackInfo> PackCatalog::pack(const std::string& id)
{
    const auto contents = load();
    const auto it = contents->byId.find(id);
    if (it == contents->byId.end())
        return std::nullopt;
    return it->second;
}

std::vector<PackInfo> PackCatalog::all()
{
    const auto contents = load();
    std::vector<PackInfo> packs = contents->switches;
    packs.insert(packs.end(), contents->fun.begin(), contents->fun.end());
    return packs;
}

std::vector<PackInfo> PackCatalog::switchPacks()
{
    return load()->switches;
}

std::vector<PackInfo> PackCatalog::funPacks()
{
    return load()->fun;
}

std::vector<std::pair<PackType, std::vector<PackInfo>>> PackCatalog::byType(const std::vector<PackInfo>& packs)
{
    std::vector<std::pair<PackType, std::vector<PackInfo>>> groups;
    // Groups follow the order of kAllPackTypes, and packs keep their given order within a group. A
    // type without packs gets no group.
    for (PackType type : kAllPackTypes) {
        std::vector<PackInfo> group;
        std::copy_if(packs.begin(), packs.end(), std::back_inserter(group),
                     [type](const PackInfo& info) { return info.manifest.type == type; });
        if (!group.empty())
            groups.emplace_back(type, std::move(group));
    }
    return groups;
}

std::vector<PackInfo> PackCatalog::scan(const QString& folder)
{
    const QDir dir(folder);
    // Plain files are listed too; having no manifest.json beneath them, they drop out below. A
    // folder that doesn't exist gives an empty list.
    const QStringList entries
        = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    std::vector<PackInfo> packs;
    for (const QString& entry : entries) {
        const QString packFolder = dir.filePath(entry);
        // Read under the catalogue lock: a pipe in a manifest's place must not hold it.
        const FileBytes file = readRegularFile(QDir(packFolder).filePath(QStringLiteral("manifest.json")),
                                               kMaxManifestBytes);
        if (file.status != FileBytes::Status::Read)
            continue;
        std::optional<PackManifest> manifest = parsePackManifest(file.bytes);
        if (!manifest)
            continue;
        packs.push_back(PackInfo{std::move(*manifest), packFolder.toStdString()});
    }
    // Directory order is unspecified with NoSort, so this sort alone settles the order of the
    // list.
    std::sort(packs.begin(), packs.end(), PackInfo::precedes);
    return packs;
}

}  // namespace tacta
