#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

struct archive;

namespace tacta {

// Writes a tar archive compressed with zstd, entry by entry, as the release
// tool makes them. It writes what it is given: checking is the reader's job.
class ArchiveWriter {
public:
    explicit ArchiveWriter(const QString& path);
    ~ArchiveWriter();
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    bool isOpen() const { return m_archive != nullptr; }
    void addDirectory(const QString& path, int mode = 0755);
    void addFile(const QString& path, const QByteArray& contents, int mode = 0644);
    void addSymlink(const QString& path, const QString& target);
    void addHardlink(const QString& path, const QString& target);
    void addDevice(const QString& path);
    // Every file, folder and symbolic link below `root`, named relative to it.
    void addTree(const QString& root);
    // None: written; else why not.
    std::optional<QString> close();

private:
    void fail(const QString& why);

    archive* m_archive = nullptr;
    std::optional<QString> m_error;
};

}  // namespace tacta
