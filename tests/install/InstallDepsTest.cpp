// scripts/install-deps.sh on a machine that has everything: a second run
// installs nothing, so it needs neither root nor the network.
#include "ScriptRun.h"

#include <gtest/gtest.h>

namespace {

using tacta::test::ScriptRun;
using tacta::test::runScript;

TEST(InstallDeps, ASecondRunInstallsNothingAndNeedsNoRoot)
{
    // A copy anyone may read: the clone may lie where the unprivileged user cannot.
    const tacta::test::ScriptCopy copy(QStringLiteral("install-deps.sh"));
    const QString& script = copy.path();
    ASSERT_FALSE(script.isEmpty());

    // The tests run after the script has installed everything.
    for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("--no-test-desktops")}}) {
        const ScriptRun run = runScript(script, arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QByteArray()) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, QByteArray()) << arguments.join(' ').toStdString();
    }
    const ScriptRun wrong = runScript(script, {QStringLiteral("--no-desktops")});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains("unknown option '--no-desktops'")) << wrong.err.toStdString();
}

}  // namespace
