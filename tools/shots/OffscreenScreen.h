#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace tacta {

// The offscreen platform with one screen `width` x `height` pixels big (its
// own is 800 x 600, smaller than the settings window's first size), for a
// process that draws windows without a display. The configuration is written
// into `folder`, which must outlive the application. The platform name to
// set before the application is made, or plain "offscreen" when it could not
// be written.
inline QByteArray offscreenPlatformWithScreen(const QTemporaryDir& folder, int width, int height)
{
    const QString path = folder.filePath(QStringLiteral("offscreen-screen.json"));
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly))
        return QByteArrayLiteral("offscreen");
    file.write(QStringLiteral(R"({"screens": [{"name": "Offscreen", "x": 0, "y": 0, "width": %1, "height": %2,)"
                              R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
    file.close();
    return QByteArrayLiteral("offscreen:configfile=") + path.toUtf8();
}

}  // namespace tacta
