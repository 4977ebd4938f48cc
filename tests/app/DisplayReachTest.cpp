// Which displays Qt will try at start, and the one line said when none of them
// can be reached; and Qt's own options told from the program's.
#include "app/DisplayReach.h"
#include "app/ToolkitOptions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <utility>

namespace tacta {

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// DisplayTarget. A failed comparison of two target lists then prints entries such as X11 ':0'
// instead of the bytes of the objects.
void PrintTo(const DisplayTarget& target, std::ostream* os)
{
    // Indexed by the numeric value of the kind, so the names must stay in the order of the
    // enumerators, and a new kind needs a name here too.
    const char* kinds[] = {"X11", "Wayland", "other"};
    *os << kinds[int(target.kind)] << " '" << target.name.toStdString() << "'";
}

}  // namespace tacta

namespace {

using Kind = tacta::DisplayTarget::Kind;

// Starts from an empty environment rather than the system's, so the DISPLAY or WAYLAND_DISPLAY of
// the machine running the tests cannot leak into a row.
QProcessEnvironment environmentOf(std::initializer_list<std::pair<const char*, const char*>> variables)
{
    QProcessEnvironment environment;
    for (const auto& [name, value] : variables)
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    return environment;
}

// An empty option stands for one not given on the command line. The order of the targets matters,
// since the lists are compared entry by entry.
struct TargetCase {
    const char* what;
    QProcessEnvironment environment;
    QString platformOption;
    QString displayOption;
    QList<tacta::DisplayTarget> targets;
};

TEST(DisplayReach, TriesTheDisplaysQtTriesInItsOrder)
{
    // In the row with the list of plugins, "wayland:option;xcb" splits at the semicolon and the
    // text after the colon is dropped. WAYLAND_DISPLAY is unset there, so the socket falls back to
    // wayland-0, and DISPLAY gives :5 as the second target.
    const TargetCase cases[] = {
        {"X11 session", environmentOf({{"DISPLAY", ":3"}}), {}, {}, {{Kind::X11, ":3"}}},
        {"Wayland session with XWayland",
         environmentOf({{"WAYLAND_DISPLAY", "wayland-1"}, {"DISPLAY", ":0"}}),
         {},
         {},
         {{Kind::Wayland, "wayland-1"}, {Kind::X11, ":0"}}},
        {"Wayland session type without a socket name", environmentOf({{"XDG_SESSION_TYPE", "wayland"}}), {}, {},
         {{Kind::Wayland, "wayland-0"}}},
        {"plugin chosen", environmentOf({{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":5"}, {"WAYLAND_DISPLAY", "w"}}),
         {}, {}, {{Kind::X11, ":5"}}},
        {"a list of plugins with options",
         environmentOf({{"QT_QPA_PLATFORM", "wayland:option;xcb"}, {"DISPLAY", ":5"}}),
         {},
         {},
         {{Kind::Wayland, "wayland-0"}, {Kind::X11, ":5"}}},
        {"offscreen needs nothing", environmentOf({{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":5"}}), {}, {},
         {{Kind::Other, "offscreen"}}},
        {"-platform wins over the variable", environmentOf({{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":5"}}),
         "xcb", {}, {{Kind::X11, ":5"}}},
        {"-display wins over DISPLAY", environmentOf({{"DISPLAY", ":5"}}), {}, "remote:10", {{Kind::X11, "remote:10"}}},
        {"X11 without DISPLAY", environmentOf({{"QT_QPA_PLATFORM", "xcb"}}), {}, {}, {{Kind::X11, ""}}},
    };
    for (const TargetCase& c : cases)
        EXPECT_EQ(tacta::displaysToTry(c.environment, c.platformOption, c.displayOption), c.targets) << c.what;
}

// The line is compared whole, with its program name and closing newline.
struct ReachCase {
    const char* what;
    QList<tacta::DisplayTarget> targets;
    QStringList reachable;  // names the probe lets in
    QString line;           // empty: the start goes on
};

// With several targets one reachable display is enough: wayland-9 fails, :0 lets in, and nothing
// is said. Only when both fail does the line name both, joined by "nor".
TEST(DisplayReach, SaysOneLineOnlyWhenNoDisplayLetsIn)
{
    const ReachCase cases[] = {
        {"X reachable", {{Kind::X11, ":0"}}, {":0"}, {}},
        {"X unreachable", {{Kind::X11, ":987"}}, {}, "tacta: cannot open the X display ':987'\n"},
        {"X unset", {{Kind::X11, ""}}, {}, "tacta: cannot open an X display (DISPLAY is not set)\n"},
        {"Wayland unreachable", {{Kind::Wayland, "wayland-9"}}, {},
         "tacta: cannot open the Wayland display 'wayland-9'\n"},
        {"Wayland gone, XWayland there", {{Kind::Wayland, "wayland-9"}, {Kind::X11, ":0"}}, {":0"}, {}},
        {"both gone", {{Kind::Wayland, "wayland-9"}, {Kind::X11, ":987"}}, {},
         "tacta: cannot open the Wayland display 'wayland-9' nor the X display ':987'\n"},
        {"offscreen is never probed", {{Kind::Other, "offscreen"}}, {}, {}},
    };
    for (const ReachCase& c : cases) {
        QList<tacta::DisplayTarget> probed;
        // The probe is a lambda, so no display server is contacted: it notes each target it is
        // asked about and lets in the names the row lists.
        const auto line = tacta::unreachableDisplay(QStringLiteral("tacta"), c.targets,
                                                    [&](const tacta::DisplayTarget& target) {
                                                        probed << target;
                                                        return c.reachable.contains(target.name);
                                                    });
        // An absent line and an empty one count as the same here, which lets a row leave its line
        // empty to mean that the start goes on.
        EXPECT_EQ(line.value_or(QString()).toStdString(), c.line.toStdString()) << c.what;
        // A platform such as offscreen has no display to open, so asking the probe about it at all
        // is a failure, even if the resulting line is right.
        for (const tacta::DisplayTarget& target : probed)
            EXPECT_NE(target.kind, Kind::Other) << c.what;
    }
}

// The default initialisers let a row stop after the lists; an empty platform or display means that
// no such option was taken out.
struct SplitCase {
    QStringList arguments;
    QStringList rest;
    QString platform = {};
    QString display = {};
};

TEST(ToolkitOptions, LeavesQtItsOptionsAndKeepsTheRestForUs)
{
    // An option with "=" carries its own value, while "-qwindowtitle T" and "-session abc" also
    // use up the next argument, so only file.txt is left of that row. Options of the program, such
    // as "--replace-pid 12", keep their value beside them.
    const SplitCase cases[] = {
        {{}, {}},
        {{"--toggle-sound"}, {"--toggle-sound"}},
        {{"-platform", "offscreen", "--bogus"}, {"--bogus"}, "offscreen"},
        {{"--platform", "xcb"}, {}, "xcb"},
        {{"-display", ":4", "--toggle-sound"}, {"--toggle-sound"}, {}, ":4"},
        {{"-style=Fusion", "-reverse", "-qwindowtitle", "T", "-session", "abc", "file.txt"}, {"file.txt"}},
        {{"-qmljsdebugger=port:1234", "--version"}, {"--version"}},
        // A value-taking option at the end has no value to take: it stays ours to refuse.
        {{"-platform"}, {"-platform"}},
        {{"--replace-pid", "12"}, {"--replace-pid", "12"}},
        {{"-"}, {"-"}},
    };
    for (const SplitCase& c : cases) {
        // The program's name goes first, as in a real argument list, and must come back first in
        // the rest.
        const tacta::ToolkitOptions options = tacta::splitToolkitOptions(QStringList{"tacta"} + c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(options.rest, QStringList{"tacta"} + c.rest) << what;
        EXPECT_EQ(options.platform, c.platform) << what;
        EXPECT_EQ(options.display, c.display) << what;
    }
}

}  // namespace
