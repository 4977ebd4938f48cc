// The views' Theme is the process's one theme, whatever engine shows them:
// the palette, the shots' forced scheme and the portal's answers all reach it.
#include "ui/design/Theme.h"
#include "ui/shell/ViewEngine.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

namespace {

QObject* themeSeenBy(QQmlEngine& engine, std::unique_ptr<QObject>& holder)
{
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Tacta.Design\nQtObject { readonly property QtObject theme: Theme }",
                      QUrl(QStringLiteral("qrc:/ThemeSingletonTest.qml")));
    holder.reset(component.create());
    EXPECT_TRUE(holder) << component.errorString().toStdString();
    return holder ? holder->property("theme").value<QObject*>() : nullptr;
}

TEST(ThemeSingleton, EveryEngineSharesTheProcessTheme)
{
    const auto first = tacta::makeViewEngine();
    const auto second = tacta::makeViewEngine();
    std::unique_ptr<QObject> a;
    std::unique_ptr<QObject> b;
    EXPECT_EQ(themeSeenBy(*first, a), &tacta::Theme::instance());
    EXPECT_EQ(themeSeenBy(*second, b), &tacta::Theme::instance());
}

}  // namespace
