#pragma once

#include "model/DataFolder.h"

#include <QLocale>
#include <QtGlobal>

namespace tacta::test {

// What every process of view tests sets before it makes its application: the
// build tree's resources (unless some are named), Qt Quick's software scene
// graph as the program draws with it, the mark of a test process, and English.
inline void prepareViewTestProcess(const char* resourceDir)
{
    if (!qEnvironmentVariableIsSet("TACTA_RESOURCE_DIR"))
        qputenv("TACTA_RESOURCE_DIR", resourceDir);
    qputenv("QT_QUICK_BACKEND", "software");
    tacta::markUnitTestProcess();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

}  // namespace tacta::test
