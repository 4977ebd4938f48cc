#include "app/ToolkitOptions.h"

#include <array>

namespace tacta {

namespace {

// Qt 6's own options, as its application classes and the X11 plugin take them
// out of argv (with one dash or two).
constexpr std::array kWithValue = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                   "geometry", "qwindowtitle", "title", "qwindowicon", "icon", "session",
                                   "style", "stylesheet", "display", "name", "visual"};
constexpr std::array kAlone = {"reverse", "testability", "widgetcount", "nograb", "dograb", "sync"};
constexpr std::array kJoined = {"style=", "stylesheet=", "qmljsdebugger="};

template <std::size_t N>
bool isOneOf(const QString& name, const std::array<const char*, N>& names)
{
    for (const char* candidate : names)
        if (name == QLatin1String(candidate))
            return true;
    return false;
}

}  // namespace

ToolkitOptions splitToolkitOptions(const QStringList& arguments)
{
    ToolkitOptions options;
    if (arguments.isEmpty())
        return options;
    options.rest << arguments.first();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        QString name;
        if (argument.startsWith(QLatin1String("--")))
            name = argument.mid(2);
        else if (argument.startsWith(QLatin1Char('-')))
            name = argument.mid(1);
        if (name.isEmpty()) {
            options.rest << argument;
            continue;
        }
        if (isOneOf(name, kWithValue) && i + 1 < arguments.size()) {
            const QString& value = arguments[++i];
            if (name == QLatin1String("platform"))
                options.platform = value;
            else if (name == QLatin1String("display"))
                options.display = value;
            continue;
        }
        if (isOneOf(name, kAlone))
            continue;
        bool joined = false;
        for (const char* prefix : kJoined)
            joined = joined || name.startsWith(QLatin1String(prefix));
        if (!joined)
            options.rest << argument;
    }
    return options;
}

}  // namespace tacta
