// scripts/check-deb.sh answers its options before it installs, builds or
// downloads anything: --help shows how to run it, a mistake is refused.
#include "ScriptRun.h"

#include <gtest/gtest.h>

namespace {

using tacta::test::ScriptRun;
using tacta::test::runScript;

struct OptionCase {
    QStringList arguments;
    int exitCode;
    QByteArray out;  // a line the output holds
    QByteArray err;  // a line standard error holds
};

TEST(CheckDebScript, AnswersItsOptionsBeforeDoingAnything)
{
    // A copy alone, anyone may read: nothing beside it to build, so any step
    // past the options would fail or show.
    const tacta::test::ScriptCopy copy(QStringLiteral("check-deb.sh"));
    const QString& script = copy.path();
    ASSERT_FALSE(script.isEmpty());

    const OptionCase cases[] = {
        {{"--help"}, 0, "  bash scripts/check-deb.sh            # builds, packages, checks\n", ""},
        {{"-h"}, 0, "root needs root: run as root, or as a user with subordinate ids", ""},
        {{"--keep"}, 2, "", "check-deb.sh: unknown option '--keep' (it takes none; see --help)\n"},
        {{"--help", "--keep"}, 0, "Makes the .deb and the portable tar.zst from a Release build (build/package),\n", ""},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ScriptRun run = runScript(script, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        if (c.out.isEmpty()) {
            EXPECT_EQ(run.out, QByteArray());
        } else {
            EXPECT_TRUE(run.out.contains(c.out)) << run.out.toStdString();
        }
        EXPECT_EQ(run.err, c.err);
        EXPECT_FALSE(run.out.contains("Installing")) << run.out.toStdString();
    }
}

}  // namespace
