#pragma once

#include "app/ViewContext.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QString>

#include <memory>

namespace tacta::test {

// The Keyboard page alone in a window of 1040x760, as settings shows it; its
// `page` property is the page. Null, with the reason in `error`, when the
// view does not load.
inline std::unique_ptr<QQuickWindow> openKeyboardPageWindow(QQmlEngine& engine, ViewContext& context, QString& error)
{
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Tacta.Design
        import Tacta.Keyboard
        Window {
            id: root
            required property ViewContext app
            property alias page: page
            width: 1040; height: 760; visible: true
            KeyboardPage { id: page; anchors.fill: parent; app: root.app }
        })", QUrl(QStringLiteral("qrc:/tests/KeyboardPageWindow.qml")));
    QObject* made = component.createWithInitialProperties({{"app", QVariant::fromValue(&context)}});
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(made));
    if (!window) {
        delete made;
        error = component.errorString();
    }
    return window;
}

}  // namespace tacta::test
