/*
 * Checks how the time of the last automatic restart is read back from an INI file, first from text
 * in memory and then from real files. Whatever gives no usable number has to come out as no value,
 * including a pipe and a huge file.
 */
#include "app/RestartRecord.h"

#include "support/FifoRelease.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace tacta {
namespace {

const QByteArray kKey = "TCLastAutomaticRestart";

TEST(RestartRecord, ReadsTheValueUnderItsKey)
{
    struct Case {
        const char* name;
        QByteArray ini;
        std::optional<double> value;
    };
    // The first case feeds the writer's own text back to the reader. Its .25 is exact in binary,
    // so comparing doubles for equality holds. A key ahead of any section counts as if it stood in
    // [General].
    const Case cases[] = {
        {"as written", restartRecordText(kKey, 1781600000.25), 1781600000.25},
        {"no section", "TCLastAutomaticRestart=42\n", 42.0},
        {"spaces and CRLF", "[General]\r\nTCLastAutomaticRestart = 7.5\r\n", 7.5},
        {"among other keys", "[General]\nOther=1\nTCLastAutomaticRestart=9\n", 9.0},
        {"in another section", "[Elsewhere]\nTCLastAutomaticRestart=9\n", std::nullopt},
        {"not a number", "[General]\nTCLastAutomaticRestart=soon\n", std::nullopt},
        {"not finite", "[General]\nTCLastAutomaticRestart=inf\n", std::nullopt},
        {"a longer key", "[General]\nTCLastAutomaticRestartX=9\n", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(restartRecordValue(c.ini, kKey), c.value);
    }
}

TEST(RestartRecord, ReadsWhatQSettingsWrote)
{
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("restarts.ini"));
    // The temporary QSettings is destroyed at the end of this statement and writes the file then,
    // before the next line reads it.
    QSettings(path, QSettings::IniFormat).setValue(QString::fromLatin1(kKey), 1781600000.5);
    EXPECT_EQ(readRestartRecord(path, kKey), 1781600000.5);
}

// A pipe in the record's place has no writer: reading it must not wait for one.
TEST(RestartRecord, APipeOrAHugeFileReadsAsNoneAtOnce)
{
    test::TempDir dir;
    const QString fifo = dir.file(QStringLiteral("fifo.ini"));
    // Opening a pipe for reading normally blocks until a writer opens it too.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(test::readReleasingFifos(dir.path(), [&] { return readRestartRecord(fifo, kKey); }), std::nullopt);

    // Sparse: 512 MiB of holes after a valid line, never read into memory.
    const QString huge = dir.file(QStringLiteral("huge.ini"));
    // A valid record comes first, so a reader that ignored the size would return 5 instead of no
    // value.
    test::writeFile(huge, restartRecordText(kKey, 5));
    ASSERT_EQ(::truncate(QFile::encodeName(huge).constData(), 512LL << 20), 0);
    EXPECT_EQ(readRestartRecord(huge, kKey), std::nullopt);
}

}  // namespace
}  // namespace tacta
