/*
 * Turns the program's arguments into one CommandLine value and builds the usage and version texts.
 * The parser prints nothing itself: it walks the arguments once, keeps the first error and leaves
 * the chosen action to the caller. Fields gathered before an error or a help request stay set, so
 * read the action before toggleSound or replacePid.
 */
#include "app/CommandLine.h"

#include "app/AppInfo.h"
#include "platform/RelaunchScript.h"

namespace tacta {

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    QString firstError;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (argument == QLatin1String("--version")) {
            line.action = CommandLine::Action::Version;
            return line;
        }
        // After the first error the scan goes on just to look for help or version: "--bogus --odd"
        // reports "--bogus", while "--bogus --help" still answers with help.
        if (!firstError.isEmpty())
            continue;
        if (argument == QLatin1String("--toggle-sound")) {
            line.toggleSound = true;
        } else if (argument == kReplacePidOption) {
            bool ok = false;
            // A missing value or one with stray characters leaves ok false; "0" and "-5" parse but
            // fail the range test below.
            const qint64 pid = i + 1 < arguments.size() ? arguments[i + 1].toLongLong(&ok) : 0;
            if (!ok || pid <= 0)
                firstError = QStringLiteral("option '%1' needs a process id").arg(argument);
            else
                line.replacePid = pid;
            // Steps over the value; otherwise a good pid such as 4321 would be read next as an
            // unexpected argument.
            ++i;
        } else if (argument.startsWith(QLatin1Char('-'))) {
            firstError = QStringLiteral("unknown option '%1'").arg(argument);
        } else {
            firstError = QStringLiteral("unexpected argument '%1'").arg(argument);
        }
    }
    if (!firstError.isEmpty()) {
        line.action = CommandLine::Action::Invalid;
        line.error = firstError;
    }
    return line;
}

QString commandLineUsage(const QString& program)
{
    return QStringLiteral(
               "Usage: %1 [--toggle-sound]\n"
               "\n"
               "Plays mechanical-keyboard sounds as you type, in every application.\n"
               "Started while a copy already runs, it brings that copy's window forward.\n"
               "\n"
               "Options:\n"
               "  --toggle-sound   turn sound on or off in the running copy\n"
               "  --version        print the version and exit\n"
               "  -h, --help       print this help and exit\n")
        .arg(program);
}

QString commandLineVersion()
{
    return QStringLiteral("Tacta %1 (%2)").arg(appVersion(), appBuild());
}

}  // namespace tacta
