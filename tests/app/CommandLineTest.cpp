// The command line: the rule in a table, then the real executable answering
// --help, --version and a mistake, with and without a copy running, without a
// display it can reach, and --toggle-sound, which only a running copy heeds.
#include "app/CommandLine.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/ProgramRun.h"
#include "support/desktop/TactaProcess.h"
#include "support/Eventually.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

using namespace std::chrono_literals;
using Action = tacta::CommandLine::Action;

namespace {

// The defaults stand for "not given", so a row lists only what it expects to be set. A
// `replacePid` of 0 means the parser returned no process id.
struct LineCase {
    QStringList arguments;
    Action action;
    bool toggleSound = false;
    qint64 replacePid = 0;
    QString error = {};
};

// Calls the parser directly, with no process and no display, so a row costs next to nothing; the
// tests below pay for a real run.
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
    // For `-x` the parser gets {"tacta", "-x"}: the first entry is the program's own name, as in
    // argv, and is not read as an argument.
    for (const LineCase& c : cases) {
        const tacta::CommandLine line = tacta::parseCommandLine(QStringList{"tacta"} + c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.action, c.action) << what;
        // Compared for every row, so a run, help or version must leave the error empty, even for
        // `--bogus --help`.
        EXPECT_EQ(line.error, c.error) << what;
        // The two options matter only when the program goes on to run; for the other actions the
        // parser may leave them as it likes.
        if (c.action == Action::Run) {
            EXPECT_EQ(line.toggleSound, c.toggleSound) << what;
            // No id and 0 look the same here, which hides nothing: the table also demands that
            // `--replace-pid 0` is refused.
            EXPECT_EQ(line.replacePid.value_or(0), c.replacePid) << what;
        }
    }
}

using Answer = tacta::test::ProgramAnswer;

// Each test gets its own desktop and temporary folder, since gtest builds the fixture anew. A test
// may point `folder` elsewhere before its first run.
class CommandLineProgram : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no program is run without its
    // desktop.
    void SetUp() override { ASSERT_TRUE(desktop.start()) << desktop.error().toStdString(); }

    // `folder` is read at each call, so a change to it holds for the next run.
    Answer run(const QStringList& arguments) { return run(arguments, desktop.programEnvironment(folder)); }

    // With the desktop's environment changed: a variable given empty is removed.
    Answer run(const QStringList& arguments, const QList<std::pair<QString, QString>>& changes)
    {
        return run(arguments, tacta::test::changedEnvironment(desktop.programEnvironment(folder), changes));
    }

    Answer run(const QStringList& arguments, const QProcessEnvironment& environment)
    {
        return tacta::test::runProgram(arguments, environment);
    }

    // Shared by the tests with and without a running copy, so both must get the same answers. It
    // uses EXPECT only, so one wrong answer does not hide the others.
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
        // 2 marks a mistake on the command line; a start or toggle that cannot be carried out
        // gives 1.
        EXPECT_EQ(wrong.exitCode, 2);
        // The usage text goes to standard error here, so a script reading standard output gets
        // nothing from a mistyped call.
        EXPECT_TRUE(wrong.out.isEmpty()) << wrong.out.toStdString();
        EXPECT_TRUE(wrong.err.startsWith("tacta: unknown option '--toggle-sund'\n")) << wrong.err.toStdString();
        EXPECT_TRUE(wrong.err.contains("Usage: tacta ")) << wrong.err.toStdString();
    }

    tacta::test::PrivateDesktop desktop;
    tacta::test::TempDir data;
    // Must stay below `data`: members are initialised in the order they are declared, and this one
    // asks `data` for its path.
    QString folder = data.path();
};

// An X display no server of this machine answers on, as a stale DISPLAY over ssh.
QString unreachableXDisplay()
{
    // Both the socket and the lock file must be missing for a number to count as free. If X987 has
    // only a lock file, the answer is ":988".
    for (int number = 987;; ++number) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))
            && !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            return QStringLiteral(":%1").arg(number);
    }
}

// An empty `out` means that nothing may be printed there. An empty `err` says the same only
// together with `errIsAll`, as every text starts with an empty one.
struct ProgramCase {
    const char* what;
    QList<std::pair<QString, QString>> environment;  // changes; an empty value removes
    QStringList arguments;
    int exitCode;
    QString out;   // how standard output starts
    QString err;   // how standard error starts; the whole of it where `errIsAll`
    bool errIsAll = false;
};

TEST_F(CommandLineProgram, AnswersWithoutADisplayItCanReach)
{
    // A subfolder that does not exist yet: should it appear, a command went further than
    // answering.
    folder = data.file("Tacta");
    const QString x = unreachableXDisplay();
    const QString noCompositor = QStringLiteral("tacta-no-compositor");
    const QList<std::pair<QString, QString>> staleX = {{"DISPLAY", x}};
    // DISPLAY and QT_QPA_PLATFORM are removed so that only the Wayland display is left to try, and
    // the message names it alone. The last row keeps DISPLAY and expects both names.
    const QList<std::pair<QString, QString>> missingWayland = {
        {"DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}, {"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", noCompositor}};
    const QString cannotOpenX = "tacta: cannot open the X display '" + x + "'\n";
    // Mistakes, help and version must be settled before a display is tried: with the same stale
    // display `--bogus` gives 2, while a plain start gives 1.
    const ProgramCase cases[] = {
        {"unknown option", staleX, {"--bogus"}, 2, "", "tacta: unknown option '--bogus'\n"},
        {"argument", staleX, {"notes.txt"}, 2, "", "tacta: unexpected argument 'notes.txt'\n"},
        {"help", staleX, {"--help"}, 0, "Usage: tacta ", "", true},
        {"version", staleX, {"--version"}, 0, "Tacta ", "", true},
        {"start", staleX, {}, 1, "", cannotOpenX, true},
        {"start with Qt's own options", {{"DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, {"-platform", "xcb", "-display", x},
         1, "", cannotOpenX, true},
        {"toggle", staleX, {"--toggle-sound"}, 1, "", "Tacta is not running\n", true},
        {"Wayland: unknown option", missingWayland, {"--bogus"}, 2, "", "tacta: unknown option '--bogus'\n"},
        {"Wayland: start", missingWayland, {}, 1, "", "tacta: cannot open the Wayland display '" + noCompositor + "'\n",
         true},
        {"Wayland and X: start",
         {{"QT_QPA_PLATFORM", ""}, {"WAYLAND_DISPLAY", noCompositor}, {"DISPLAY", x}},
         {},
         1,
         "",
         "tacta: cannot open the Wayland display '" + noCompositor + "' nor the X display '" + x + "'\n",
         true},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = run(c.arguments, c.environment);
        EXPECT_EQ(answer.exitCode, c.exitCode) << answer.err.toStdString();
        // Needs its own branch, because `startsWith` with an empty text is true for any output.
        if (c.out.isEmpty()) {
            EXPECT_TRUE(answer.out.isEmpty()) << answer.out.toStdString();
        } else {
            EXPECT_TRUE(answer.out.startsWith(c.out)) << answer.out.toStdString();
        }
        if (c.errIsAll) {
            EXPECT_EQ(answer.err.toStdString(), c.err.toStdString());
        } else {
            EXPECT_TRUE(answer.err.startsWith(c.err)) << answer.err.toStdString();
        }
        if (c.exitCode == 2) {
            EXPECT_TRUE(answer.err.contains("Usage: tacta ")) << answer.err.toStdString();
        }
        // Checked after each case, so the trace names the command that created the folder.
        EXPECT_FALSE(QDir(folder).exists()) << "nothing started";
    }
}

// Whether the running copy plays sounds, as its settings file says once written.
std::optional<bool> soundOn(const QString& folder)
{
    // Text that does not parse gives an empty object, so a half-written file counts as not yet
    // written instead of as sound off.
    const QJsonObject settings =
        QJsonDocument::fromJson(tacta::test::readFile(folder + "/settings.json")).object();
    if (!settings.contains("enabled"))
        return std::nullopt;
    return settings.value("enabled").toBool();
}

TEST_F(CommandLineProgram, ToggleSoundActsOnlyOnARunningCopy)
{
    folder = data.file("Tacta");
    const QString x = unreachableXDisplay();
    struct ToggleCase {
        const char* what;
        QList<std::pair<QString, QString>> environment;
    };
    // A key bound to it while Tacta is not running starts nothing and writes nothing.
    const ToggleCase alone[] = {
        {"on the session bus", {}},
        {"from a shell whose display is gone", {{"DISPLAY", x}}},
        {"without a session bus (the lock file)", {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"}}},
    };
    // These cases must come before the copy is started, which would create the folder they expect
    // to be missing.
    for (const ToggleCase& c : alone) {
        SCOPED_TRACE(c.what);
        const Answer answer = run({"--toggle-sound"}, c.environment);
        EXPECT_EQ(answer.exitCode, 1);
        EXPECT_EQ(answer.err.toStdString(), "Tacta is not running\n");
        EXPECT_TRUE(answer.out.isEmpty()) << answer.out.toStdString();
        EXPECT_FALSE(QDir(folder).exists()) << "nothing started";
        const QString runtime = desktop.programEnvironment(folder).value("XDG_RUNTIME_DIR");
        EXPECT_FALSE(QFileInfo::exists(runtime + "/org.tacta.Tacta.lock")) << "it left a lock behind";
    }

    tacta::test::TactaProcess app(desktop, folder);
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    // Until the settings file says otherwise, sound is taken to be on.
    bool expected = soundOn(folder).value_or(true);
    const ToggleCase running[] = {
        {"on the same desktop", {}},
        {"from a shell whose display is gone", {{"DISPLAY", x}}},
    };
    for (const ToggleCase& c : running) {
        SCOPED_TRACE(c.what);
        const Answer answer = run({"--toggle-sound"}, c.environment);
        EXPECT_EQ(answer.exitCode, 0) << answer.err.toStdString();
        // Carried from case to case, as each toggle acts on the state the last one left: from on,
        // the first case expects off and the second on again.
        expected = !expected;
        // The command may return before the copy has written its settings, hence the polling. An
        // empty optional equals neither true nor false, so a missing file keeps it waiting.
        EXPECT_TRUE(tacta::test::eventually([&] { return soundOn(folder) == expected; }))
            << "sound on: " << soundOn(folder).value_or(!expected) << "\n" << app.output().toStdString();
    }
    EXPECT_TRUE(app.isRunning());
    EXPECT_TRUE(app.quit()) << app.output().toStdString();
}

TEST_F(CommandLineProgram, AnswersWithoutStartingAnything)
{
    // The temporary folder itself already exists, so only a subfolder can show that nothing was
    // written.
    folder = data.file("Tacta");
    expectAnswers();
    // Nothing started: no data folder written.
    EXPECT_FALSE(QDir(folder).exists());
}

TEST_F(CommandLineProgram, AnswersItselfBesideARunningCopy)
{
    // The same path `folder` starts with, so the commands and the running copy share one data
    // folder.
    tacta::test::TactaProcess app(desktop, data.path());
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    expectAnswers();
    // Answering must neither replace nor stop the copy that was already there.
    EXPECT_TRUE(app.isRunning());
    EXPECT_TRUE(app.quit()) << app.output().toStdString();
}

}  // namespace
