#include "platform/UserFile.h"

#include <QSaveFile>

namespace tacta {

bool writeUserFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes beside the link's target and renames over it, gives a
    // new file the umask's mode and a replaced one its old mode, and makes
    // no folder.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace tacta
