// Prints how long refusing hostile archives takes and how much memory the
// process peaks at: a link target and an entry name of 32,768 steps each,
// and the unpacking of 20,000 small files for comparison.

#include "updates/SafeUnpack.h"

#include "../support/BenchOptions.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <cstdio>
#include <functional>

#include <sys/resource.h>

namespace {

// The format and filter must be set before the file is opened, and fill may add entries between
// open and close. The pax format is needed because the older tar header has no room for names of
// tens of thousands of bytes. Closing writes the end of the archive.
void writeArchive(const QString& path, const std::function<void(archive*)>& fill)
{
    archive* a = archive_write_new();
    archive_write_set_format_pax(a);
    archive_write_add_filter_none(a);
    archive_write_open_filename(a, QFile::encodeName(path).constData());
    fill(a);
    archive_write_close(a);
    archive_write_free(a);
}

void add(archive* a, const QByteArray& path, mode_t type, const QByteArray& target = {})
{
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, path.constData());
    archive_entry_set_filetype(entry, type);
    archive_entry_set_perm(entry, 0644);
    // The size in the header must match the data that follows: one byte for a regular file, none
    // for a link.
    archive_entry_set_size(entry, type == AE_IFREG ? 1 : 0);
    if (!target.isEmpty())
        archive_entry_set_symlink(entry, target.constData());
    archive_write_header(a, entry);
    if (type == AE_IFREG)
        archive_write_data(a, "x", 1);
    archive_entry_free(entry);
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux this is in KiB and is the highest value since the process started. It never falls,
    // so each line printed is at least as high as the one before, and a costly case placed first
    // would hide the cheaper ones after it.
    return usage.ru_maxrss;
}

void measure(const char* name, const QTemporaryDir& dir, const std::function<void(archive*)>& fill)
{
    // The name becomes part of both the archive's file name and the output directory, so each call
    // needs its own.
    const QString archivePath = dir.filePath(QStringLiteral("%1.tar").arg(QString::fromLatin1(name)));
    writeArchive(archivePath, fill);
    // Writing the archive is left out of the time, but its memory still counts towards the peak.
    QElapsedTimer timer;
    timer.start();
    const auto error = tacta::safeUnpack(archivePath, dir.filePath(QStringLiteral("out-%1").arg(QString::fromLatin1(name))));
    std::printf("%-22s %9.1f ms  peak RSS %7ld KiB  %s\n", name, double(timer.nsecsElapsed()) / 1e6, peakKilobytes(),
                error ? qPrintable(*error) : "unpacked");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    tacta::bench::readOptions(options, app,
                              QStringLiteral("Prints how long refusing hostile archives takes and how much memory "
                                             "the process peaks at: a link target and an entry name of 32,768 "
                                             "steps each, and the unpacking of 20,000 small files for comparison."));
    QTemporaryDir dir;
    // Each step is two bytes, so the path is 65,536 bytes long. The entry name gets a final f so
    // that it ends in a file name and not in a slash.
    QByteArray steps;
    for (int i = 0; i < 32768; ++i)
        steps += "x/";
    measure("long-link-target", dir, [&](archive* a) { add(a, "a", AE_IFLNK, steps); });
    measure("long-entry-name", dir, [&](archive* a) { add(a, steps + "f", AE_IFREG); });
    measure("20000-files", dir, [](archive* a) {
        // Files are grouped by a hundred: number 250 becomes d2/f250. The directories get no
        // entries of their own in the archive.
        for (int i = 0; i < 19999; ++i)
            add(a, "d" + QByteArray::number(i / 100) + "/f" + QByteArray::number(i), AE_IFREG);
    });
    return 0;
}
