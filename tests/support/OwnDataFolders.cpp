/*
 * Swaps the two XDG variables for the object's lifetime; the old values are read before the
 * constructor's body overwrites them.
 */
#include "OwnDataFolders.h"

#include <QtGlobal>

namespace tacta::test {

namespace {

void restore(const char* name, const QByteArray& value)
{
    // Null means the variable was not set, which differs from set but empty.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

}  // namespace

OwnDataFolders::OwnDataFolders()
    : m_oldHome(qgetenv("XDG_DATA_HOME")), m_oldDirs(qgetenv("XDG_DATA_DIRS"))
{
    qputenv("XDG_DATA_HOME", home().toUtf8());
    qputenv("XDG_DATA_DIRS", system().toUtf8());
}

OwnDataFolders::~OwnDataFolders()
{
    restore("XDG_DATA_HOME", m_oldHome);
    restore("XDG_DATA_DIRS", m_oldDirs);
}

}  // namespace tacta::test
