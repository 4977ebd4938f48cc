#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tacta {

// What the command line asks of this start.
struct CommandLine {
    enum class Action {
        Run,      // start, or hand the request over to the running copy
        Help,     // print the usage and exit
        Version,  // print the version and exit
        Invalid,  // an option we do not know: say so, print the usage, exit 2
    };
    Action action = Action::Run;
    bool toggleSound = false;
    // The copy a relaunch replaces.
    std::optional<qint64> replacePid;
    // For Invalid: what was wrong, in one line.
    QString error;
};

// `arguments` as main() gets them, the program's name first. Help and version
// win over everything else, so they answer even beside a mistyped option.
CommandLine parseCommandLine(const QStringList& arguments);

QString commandLineUsage(const QString& program);
// "Tacta 0.3.1 (42)", as the About window shows it.
QString commandLineVersion();

}  // namespace tacta
