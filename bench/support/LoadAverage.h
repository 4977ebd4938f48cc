#pragma once

// The machine's load average, which the benches print beside their figures:
// the machine they run on is shared.

#include <QFile>
#include <QString>

namespace tacta::bench {

// The one-, five- and fifteen-minute load averages, "?" when unknown.
inline QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

}  // namespace tacta::bench
