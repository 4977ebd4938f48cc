#include "platform/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tacta {

FileBytes readRegularFile(const QString& path, qint64 maxBytes)
{
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {errno == ENOENT ? FileBytes::Status::Missing : FileBytes::Status::Unreadable, {}};
    FileBytes result{FileBytes::Status::Unreadable, {}};
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= maxBytes) {
        QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
        qsizetype have = 0;
        bool failed = false;
        // The file may change while it is read: one byte past the limit, or past
        // the size fstat gave, is read to tell.
        for (;;) {
            if (have == bytes.size()) {
                if (have > maxBytes)
                    break;
                bytes.resize(std::min<qint64>(maxBytes + 1, have + 4096));
            }
            const ssize_t got = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                failed = true;
                break;
            }
            if (got == 0)
                break;
            have += got;
        }
        if (!failed && have <= maxBytes) {
            bytes.truncate(have);
            result = {FileBytes::Status::Read, std::move(bytes)};
        }
    }
    ::close(fd);
    return result;
}

}  // namespace tacta
