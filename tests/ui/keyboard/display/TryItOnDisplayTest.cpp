// The first run's try-it step in a real window on a private X server: a key
// held down through XTEST, repeated by the X server itself, counts once.
#include "app/AppState.h"
#include "app/OnboardingTryIt.h"
#include "app/ViewContext.h"
#include "model/PackCatalog.h"
#include "model/ResourceDirectory.h"
#include "ui/shell/ViewEngine.h"
#include "../../OnDisplay.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using tacta::test::waitUntil;
using tacta::test::xdotool;

namespace {

TEST(TryItOnDisplay, AKeyHeldDownCountsOnceHoweverLongItRepeats)
{
    tacta::PackCatalog catalog{tacta::resourceDirectory()};
    tacta::AppState state;
    state.lookUpPacksIn(catalog);
    tacta::ViewContext context{catalog};
    context.state = &state;
    QQmlEngine engine;
    tacta::addViewImportPaths(engine);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Tacta.Design
        import Tacta.Onboarding
        Window {
            id: root
            required property ViewContext app
            property alias step: step
            width: 720; height: 560; visible: true
            TryItStep { id: step; anchors.fill: parent; app: root.app }
        })", QUrl(QStringLiteral("qrc:/tests/TryItWindow.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    std::unique_ptr<QObject> made(component.createWithInitialProperties({{"app", QVariant::fromValue(&context)}}));
    auto* window = qobject_cast<QQuickWindow*>(made.get());
    ASSERT_TRUE(window) << component.errorString().toStdString();
    auto* step = window->property("step").value<QQuickItem*>();
    ASSERT_TRUE(step);
    auto* keys = step->findChild<tacta::TryItModel*>();
    ASSERT_TRUE(keys);
    window->requestActivate();
    ASSERT_TRUE(waitUntil([&] { return window->isActive() && window->isExposed(); }));
    QQuickItem* field = window->activeFocusItem();
    ASSERT_TRUE(field && field->property("text").isValid());
    const auto typed = [&] { return field->property("text").toString(); };

    // Held until the X server has repeated it many times over.
    ASSERT_TRUE(xdotool({QStringLiteral("keydown"), QStringLiteral("x")}));
    const bool repeated = waitUntil([&] { return typed().size() >= 12; });
    ASSERT_TRUE(xdotool({QStringLiteral("keyup"), QStringLiteral("x")}));
    ASSERT_TRUE(repeated) << "the X server repeated nothing: " << typed().toStdString();
    // One more key after it: once it is in, every event of the held key has been read.
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("c")}));
    ASSERT_TRUE(waitUntil([&] { return typed().endsWith(u'c') && keys->pressed().isEmpty(); }))
        << typed().toStdString();

    EXPECT_EQ(keys->count(), 2) << typed().size() - 1 << " x typed";
    EXPECT_EQ(keys->countText(), QStringLiteral("2 keys heard"));
}

}  // namespace
