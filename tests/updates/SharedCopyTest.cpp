/*
 * Checks when a copy may clean up the install leftovers lying beside it, and that the clean-up
 * stays within its own folder. Place builds a temporary folder with a copy and two leftovers; the
 * tests change permissions or add links, then call sharedCopyProblem and removeInstallLeftovers
 * with the copy's path. The outcome is read back from the disk, by listing what still lies beside
 * the copy.
 */
#include "updates/UpdateInstall.h"

#include "FakeCopy.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace tacta;

bool setMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// A copy in apps/Tacta with what a killed install left beside it.
struct Place {
    Place()
    {
        EXPECT_TRUE(test::makeFakeCopy(bundle(), QStringLiteral("2.0"), QStringLiteral("200")));
        // Each leftover folder gets a file inside, so a clean-up has to empty it before it can
        // remove it.
        for (const char* leftover : {"apps/.Tacta-old-1A2B3C4D", "apps/.Tacta-installing-1A2B3C4D"}) {
            EXPECT_TRUE(QDir().mkpath(dir.file(leftover)));
            QFile file(dir.file(leftover) + "/someone-elses");
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    QString bundle() const { return dir.file(QStringLiteral("apps/Tacta")); }
    QStringList besideCopy() const
    {
        // Hidden is needed to see the leftovers, whose names start with a dot. Sorting by name
        // puts them before Tacta, the order the tests compare with.
        return QDir(dir.file("apps")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    test::TempDir dir;
};

// In a folder others may write to (/tmp, a group's folder) the leftovers'
// names may be anyone's: no clean-up, and no install that others could
// swap a copy into.
TEST(SharedCopy, OnlyACopyOthersCannotChangeReplacesOrCleansUpItself)
{
    struct Case {
        const char* name;
        mode_t parent;
        mode_t copy;
        bool shared;
    };
    const Case cases[] = {
        {"the user's own folder", 0755, 0755, false},
        {"a private folder", 0700, 0700, false},
        {"a folder anyone may write to", 0777, 0755, true},
        {"a shared temporary folder", 01777, 0755, true},
        {"a copy anyone may change", 0755, 0757, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place place;
        // chmod sets these bits whatever the umask of the test run is.
        ASSERT_TRUE(setMode(place.dir.file("apps"), c.parent));
        ASSERT_TRUE(setMode(place.bundle(), c.copy));
        const auto problem = sharedCopyProblem(place.bundle());
        EXPECT_EQ(problem.has_value(), c.shared) << problem.value_or(QString()).toStdString();

        removeInstallLeftovers(place.bundle());
        EXPECT_EQ(place.besideCopy(), c.shared ? (QStringList{".Tacta-installing-1A2B3C4D", ".Tacta-old-1A2B3C4D", "Tacta"})
                                               : QStringList{"Tacta"});
        ASSERT_TRUE(setMode(place.dir.file("apps"), 0755));
    }
}

TEST(SharedCopy, CleanUpRemovesLinksAsLinks)
{
    Place place;
    ASSERT_TRUE(QDir().mkpath(place.dir.file("outside")));
    QFile kept(place.dir.file("outside/kept"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    const QByteArray outside = QFile::encodeName(place.dir.file("outside"));
    ASSERT_EQ(::symlink(outside.constData(), QFile::encodeName(place.dir.file("apps/.Tacta-old-AAAA")).constData()), 0);
    // This second link sits inside a leftover folder, so recursive removal is tested as well as a
    // leftover that is itself a link. Following either one would delete outside/kept.
    ASSERT_EQ(::symlink(outside.constData(),
                        QFile::encodeName(place.dir.file("apps/.Tacta-installing-1A2B3C4D/inner")).constData()),
              0);
    removeInstallLeftovers(place.bundle());
    EXPECT_EQ(place.besideCopy(), QStringList{"Tacta"});
    EXPECT_TRUE(QFileInfo::exists(place.dir.file("outside/kept")));
}

}  // namespace
