/*
 * Recognises an audio container from its first twelve bytes and checks that it agrees with a file
 * extension. The file variant reads those bytes from disk and hands them to the same matcher, so
 * both give the same answer for the same content.
 */
#include "usersounds/SoundContainer.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tacta {

namespace {

// A head too short for the magic yields a shorter slice, which compares unequal, so callers need
// no length checks.
bool at(const QByteArray& head, qsizetype offset, const char* magic)
{
    return head.mid(offset, qsizetype(qstrlen(magic))) == magic;
}

// An MPEG audio frame header: the 11-bit sync, then a version, a layer and a
// bit rate that are not the reserved values.
bool mpegFrame(const QByteArray& head)
{
    if (head.size() < 3)
        return false;
    // Unsigned, because a plain char may be signed and 0xFF would then compare as -1.
    const auto b0 = quint8(head[0]);
    const auto b1 = quint8(head[1]);
    const auto b2 = quint8(head[2]);
    // The last test also refuses the reserved sample rate. FF FB 90 passes; FF F1, the start of an
    // AAC ADTS stream, fails because its layer bits are 0.
    return b0 == 0xFF && (b1 & 0xE0) == 0xE0 && ((b1 >> 3) & 0x3) != 0x1 && ((b1 >> 1) & 0x3) != 0x0
           && (b2 >> 4) != 0xF && ((b2 >> 2) & 0x3) != 0x3;
}

}  // namespace

SoundContainer soundContainerOf(const QByteArray& head)
{
    // Bytes 4 to 7 hold the chunk size and are not looked at; the form type follows at 8.
    if ((at(head, 0, "RIFF") || at(head, 0, "RF64")) && at(head, 8, "WAVE"))
        return SoundContainer::Wave;
    if (at(head, 0, "FORM") && (at(head, 8, "AIFF") || at(head, 8, "AIFC")))
        return SoundContainer::Aiff;
    if (at(head, 0, "caff"))
        return SoundContainer::Caf;
    if (at(head, 0, "ID3") || mpegFrame(head))
        return SoundContainer::Mp3;
    // An MPEG-4 file starts with the box size, so its tag sits at offset 4.
    if (at(head, 4, "ftyp"))
        return SoundContainer::Mpeg4;
    return SoundContainer::Unknown;
}

bool containerFitsExtension(SoundContainer container, const QString& extension)
{
    // The extension is expected without its dot.
    const QString e = extension.toLower();
    switch (container) {
    case SoundContainer::Wave: return e == QLatin1String("wav") || e == QLatin1String("wave");
    case SoundContainer::Aiff:
        return e == QLatin1String("aif") || e == QLatin1String("aiff") || e == QLatin1String("aifc");
    case SoundContainer::Caf: return e == QLatin1String("caf");
    case SoundContainer::Mp3: return e == QLatin1String("mp3");
    case SoundContainer::Mpeg4: return e == QLatin1String("m4a");
    case SoundContainer::Unknown: return false;
    }
    return false;
}

SoundContainer soundContainerOfFile(const QString& path)
{
    // Without O_NONBLOCK, opening a pipe that has no writer would block here, before its type can
    // be checked.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return SoundContainer::Unknown;
    QByteArray head(kSoundContainerHeadBytes, '\0');
    qsizetype have = 0;
    struct stat st;
    // Checks the opened descriptor rather than the path, so the type belongs to the very file that
    // is read.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // A read may return fewer bytes than asked for or be interrupted by a signal, so it
        // repeats until the head is full, the file ends or an error occurs.
        while (have < head.size()) {
            const ssize_t got = ::read(fd, head.data() + have, size_t(head.size() - have));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            have += got;
        }
    }
    ::close(fd);
    // Drops the zero padding so that a short file is judged by its own bytes alone.
    head.truncate(have);
    return soundContainerOf(head);
}

}  // namespace tacta
