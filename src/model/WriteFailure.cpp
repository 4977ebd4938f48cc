/*
 * Words a failed save from the path alone; one arg() call fills both places, so a "%2" inside a
 * file name stays as it is.
 */
#include "model/WriteFailure.h"

#include <QFileInfo>

namespace tacta {

QString writeFailureDescription(const QString& path)
{
    const QFileInfo info(path);
    return QStringLiteral("The file “%1” couldn’t be saved in the folder “%2”.")
        .arg(info.fileName(), QFileInfo(info.absolutePath()).fileName());
}

}  // namespace tacta
