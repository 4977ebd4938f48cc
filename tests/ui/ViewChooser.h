#pragma once

#include "ui/design/FileChooser.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

namespace tacta::test {

// One of the views' file choosers (`type` of QML module `module`), made as the
// views make it; none, and a failed expectation, when it cannot be made.
inline std::unique_ptr<FileChooser> makeViewChooser(QQmlEngine& engine, const char* module, const char* type)
{
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import %1\n%2 {}\n").arg(QLatin1String(module), QLatin1String(type)).toUtf8(),
                      QUrl(QStringLiteral("qrc:/tests/Chooser.qml")));
    std::unique_ptr<QObject> made(component.create());
    EXPECT_TRUE(made) << component.errorString().toStdString();
    auto* chooser = qobject_cast<FileChooser*>(made.get());
    if (chooser)
        made.release();
    return std::unique_ptr<FileChooser>(chooser);
}

}  // namespace tacta::test
