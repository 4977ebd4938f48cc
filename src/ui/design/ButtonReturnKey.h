#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace tacta {

// Return and Enter press a focused push button, as Space does, in every
// window alike; where no push button has the focus they go on as before (to
// the window's default action, a list, a field). Qt Quick's buttons answer
// Space only, so without this Return on a focused "Cancel" ran the dialog's
// default action, or nothing. A button's own Return handler still comes
// first. Checkable buttons (cards, toggles) are choices, not push buttons:
// Return passes them by. One per window (FocusRing holds it). Main thread.
class ButtonReturnKey : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)

public:
    explicit ButtonReturnKey(QObject* parent = nullptr);
    ~ButtonReturnKey() override;

    QQuickWindow* window() const { return m_window; }
    void setWindow(QQuickWindow* window);

Q_SIGNALS:
    void windowChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followFocus();
    void watch(QQuickItem* item);

    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_button;
    QMetaObject::Connection m_focusConnection;
    // The key event being handed to the button's own handlers.
    const QEvent* m_delivering = nullptr;
};

// Whether `item` is a push button that Return should press: an enabled,
// non-checkable button (Button, ToolButton, RoundButton).
bool takesReturnAsClick(const QQuickItem* item);

}  // namespace tacta
