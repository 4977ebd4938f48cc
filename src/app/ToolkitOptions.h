#pragma once

#include <QString>
#include <QStringList>

namespace tacta {

// The command line split into what Qt takes for itself (-platform, -display,
// -style, ... with their values) and the rest, which is ours to judge; read
// before the toolkit starts, so that a mistake is answered without a display.
struct ToolkitOptions {
    QStringList rest;   // the program's name first, then our own arguments
    QString platform;   // -platform's value; empty when not given
    QString display;    // -display's value (X11); empty when not given
};

ToolkitOptions splitToolkitOptions(const QStringList& arguments);

}  // namespace tacta
