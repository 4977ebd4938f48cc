/*
 * Kills a real install process at chosen stages and checks that the installed copy still runs.
 * installUntil drives the probe line by line, answering each reported stage with "go" until the
 * wanted one comes up. The test then runs the copy, clears the leftovers and, where the old
 * version is still in place, installs again to the end.
 */
#include "updates/ArchiveWriter.h"
#include "updates/UpdateInstall.h"

#include "FakeCopy.h"
#include "support/TempDir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using namespace tacta;

// Runs the install probe up to `stage` and kills it there with SIGKILL; an
// empty stage lets it finish. Returns the stages it reported.
QStringList installUntil(const QStringList& arguments, const QString& stage)
{
    QProcess probe;
    probe.start(QStringLiteral(TACTA_INSTALL_PROBE), arguments);
    EXPECT_TRUE(probe.waitForStarted(60000));
    QStringList seen;
    QDeadlineTimer deadline(120000);
    while (!deadline.hasExpired()) {
        // Lines already buffered are looked for first, because waitForReadyRead waits for new data
        // and would not report them. A quiet second is no failure; the loop ends when the probe
        // has exited or the deadline passes.
        if (!probe.canReadLine() && !probe.waitForReadyRead(1000)) {
            if (probe.state() == QProcess::NotRunning)
                break;
            continue;
        }
        while (probe.canReadLine()) {
            const QString line = QString::fromUtf8(probe.readLine()).trimmed();
            seen << line;
            // The wanted stage gets no "go": the probe is killed with its report unanswered.
            if (line == stage) {
                probe.kill();
                probe.waitForFinished(60000);
                return seen;
            }
            probe.write("go\n");
        }
    }
    probe.waitForFinished(60000);
    // Reached when no kill took place, so the probe must have ended by itself and with success.
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    return seen;
}

TEST(KilledInstall, LeavesAStartableCopyWhereverItStops)
{
    struct Case {
        const char* stage;
        const char* runsAfterKill;
    };
    // The swap is the turning point: a kill before it leaves build 200 running, a kill after it
    // build 215.
    const Case cases[] = {
        {"unpacked", "tacta 2.0 200"},
        {"copied", "tacta 2.0 200"},
        {"swapped", "tacta 2.1 215"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        test::TempDir dir;
        const QString bundle = dir.file(QStringLiteral("apps/Tacta"));
        ASSERT_TRUE(test::makeFakeCopy(bundle, QStringLiteral("2.0"), QStringLiteral("200")));
        ASSERT_TRUE(test::makeFakeCopy(dir.file(QStringLiteral("new")), QStringLiteral("2.1"), QStringLiteral("215")));
        const QString archive = dir.file(QStringLiteral("update.tar.zst"));
        ArchiveWriter writer(archive);
        writer.addTree(dir.file(QStringLiteral("new")));
        // close() gives a value that is true on failure, so false means the archive is complete.
        ASSERT_FALSE(writer.close());

        const QStringList arguments{archive, dir.file(QStringLiteral("staging/one")), bundle, QStringLiteral("215"),
                                    QStringLiteral("200")};
        const QStringList seen = installUntil(arguments, QString::fromUtf8(c.stage));
        ASSERT_EQ(seen.last(), QString::fromUtf8(c.stage)) << seen.join(u' ').toStdString();
        EXPECT_EQ(test::runCopy(bundle), QByteArray(c.runsAfterKill));

        // The next start clears what the killed install left, and the update still goes in.
        removeInstallLeftovers(bundle);
        EXPECT_EQ(QDir(dir.file(QStringLiteral("apps"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("Tacta")});
        // After a kill at "swapped" the new version is already in place, so only the two earlier
        // stages need a second run. It gets a staging folder of its own, apart from the one the
        // killed run used.
        if (QByteArray(c.runsAfterKill) == "tacta 2.0 200") {
            const QStringList again{archive, dir.file(QStringLiteral("staging/two")), bundle, QStringLiteral("215"),
                                    QStringLiteral("200")};
            EXPECT_EQ(installUntil(again, {}).last(), QStringLiteral("done"));
        }
        EXPECT_EQ(test::runCopy(bundle), "tacta 2.1 215");
    }
}

}  // namespace
