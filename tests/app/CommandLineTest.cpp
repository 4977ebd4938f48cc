// The command line: the rule in a table, then the real executable answering
// --help, --version and a mistake, with and without a copy running.
#include "app/CommandLine.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"
#include "support/TempDir.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;
using Action = tacta::CommandLine::Action;

namespace {

struct LineCase {
    QStringList arguments;
    Action action;
    bool toggleSound = false;
    qint64 replacePid = 0;
    QString error = {};
};

TEST(CommandLine, ReadsEachOptionAndRefusesWhatItDoesNotKnow)
{
    const LineCase cases[] = {
        {{}, Action::Run},
        {{"--toggle-sound"}, Action::Run, true},
        {{"--replace-pid", "4242"}, Action::Run, false, 4242},
        {{"--toggle-sound", "--replace-pid", "7"}, Action::Run, true, 7},
        {{"--help"}, Action::Help},
        {{"-h"}, Action::Help},
        {{"--version"}, Action::Version},
        // Help and version answer beside a mistake too.
        {{"--bogus", "--help"}, Action::Help},
        {{"--version", "--bogus"}, Action::Version},
        {{"--bogus"}, Action::Invalid, false, 0, "unknown option '--bogus'"},
        {{"-x"}, Action::Invalid, false, 0, "unknown option '-x'"},
        {{"file.txt"}, Action::Invalid, false, 0, "unexpected argument 'file.txt'"},
        {{"--toggle-sound", "--tggle"}, Action::Invalid, true, 0, "unknown option '--tggle'"},
        {{"--replace-pid"}, Action::Invalid, false, 0, "option '--replace-pid' needs a process id"},
        {{"--replace-pid", "0"}, Action::Invalid, false, 0, "option '--replace-pid' needs a process id"},
        {{"--replace-pid", "abc"}, Action::Invalid, false, 0, "option '--replace-pid' needs a process id"},
    };
    for (const LineCase& c : cases) {
        const tacta::CommandLine line = tacta::parseCommandLine(QStringList{"tacta"} + c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.action, c.action) << what;
        EXPECT_EQ(line.error, c.error) << what;
        if (c.action == Action::Run) {
            EXPECT_EQ(line.toggleSound, c.toggleSound) << what;
            EXPECT_EQ(line.replacePid.value_or(0), c.replacePid) << what;
        }
    }
}

struct Answer {
    int exitCode = -1;
    QString out;
    QString err;
};

class CommandLineProgram : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(desktop.start()) << desktop.error().toStdString(); }

    Answer run(const QStringList& arguments)
    {
        QProcess process;
        process.setProcessEnvironment(desktop.programEnvironment(folder));
        process.start(tacta::test::TactaProcess::executable(), arguments);
        Answer answer;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return answer;
        }
        answer.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        answer.out = QString::fromUtf8(process.readAllStandardOutput());
        answer.err = QString::fromUtf8(process.readAllStandardError());
        return answer;
    }

    void expectAnswers()
    {
        const Answer help = run({"--help"});
        EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
        EXPECT_TRUE(help.out.startsWith("Usage: tacta ")) << help.out.toStdString();
        EXPECT_TRUE(help.out.contains("--toggle-sound")) << help.out.toStdString();

        const Answer version = run({"--version"});
        EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
        EXPECT_TRUE(version.out.startsWith("Tacta ")) << version.out.toStdString();
        EXPECT_TRUE(version.out.endsWith(")\n")) << version.out.toStdString();

        const Answer wrong = run({"--toggle-sund"});
        EXPECT_EQ(wrong.exitCode, 2);
        EXPECT_TRUE(wrong.out.isEmpty()) << wrong.out.toStdString();
        EXPECT_TRUE(wrong.err.startsWith("tacta: unknown option '--toggle-sund'\n")) << wrong.err.toStdString();
        EXPECT_TRUE(wrong.err.contains("Usage: tacta ")) << wrong.err.toStdString();
    }

    tacta::test::PrivateDesktop desktop;
    tacta::test::TempDir data;
    QString folder = data.path();
};

TEST_F(CommandLineProgram, AnswersWithoutStartingAnything)
{
    folder = data.file("Tacta");
    expectAnswers();
    // Nothing started: no data folder written.
    EXPECT_FALSE(QDir(folder).exists());
}

TEST_F(CommandLineProgram, AnswersItselfBesideARunningCopy)
{
    tacta::test::TactaProcess app(desktop, data.path());
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    expectAnswers();
    EXPECT_TRUE(app.isRunning());
    EXPECT_TRUE(app.quit()) << app.output().toStdString();
}

}  // namespace
