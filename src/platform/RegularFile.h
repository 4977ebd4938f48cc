#pragma once

#include <QByteArray>
#include <QString>

namespace tacta {

// What reading a small file of outside origin gave.
struct FileBytes {
    enum class Status {
        Read,        // `bytes` holds the whole file
        Missing,     // nothing there (also a link to nothing)
        Unreadable,  // no permission, a folder, a pipe or device, over the limit, or a read error
    };
    Status status = Status::Missing;
    QByteArray bytes;
};

// Reads a regular file (after following links) of at most `maxBytes` whole.
// Never blocks on a FIFO or device put in the file's place, and never
// allocates more than the limit, whatever the file claims or grows to.
FileBytes readRegularFile(const QString& path, qint64 maxBytes);

}  // namespace tacta
