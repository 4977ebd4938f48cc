#pragma once

#include "support/TempDir.h"

#include <QByteArray>
#include <QString>

namespace tacta::test {

// Points XDG_DATA_HOME and XDG_DATA_DIRS at two empty folders of the test's
// own while it lives, so the desktop files and icons the machine has
// installed never answer for a test. Restores both variables afterwards.
class OwnDataFolders {
public:
    OwnDataFolders();
    ~OwnDataFolders();
    OwnDataFolders(const OwnDataFolders&) = delete;
    OwnDataFolders& operator=(const OwnDataFolders&) = delete;

    // The user's folder (XDG_DATA_HOME) and the one system folder (XDG_DATA_DIRS).
    QString home() const { return m_home.path(); }
    QString system() const { return m_system.path(); }

private:
    TempDir m_home;
    TempDir m_system;
    QByteArray m_oldHome;
    QByteArray m_oldDirs;
};

}  // namespace tacta::test
