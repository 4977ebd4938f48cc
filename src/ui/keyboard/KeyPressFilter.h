#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include "ui/keyboard/KeyEventRule.h"
#include "ui/keyboard/KeyboardPageModel.h"

namespace tacta {


// Watches the settings window's key events while the Keyboard page is shown
// and turns real key presses into the page's selection and pressed keys.
// The X11 keycode (native scan code) less 8 is the evdev code, which the
// key-code table maps to the page's key codes. Main thread.
class KeyPressFilter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(QQuickItem* keyboard READ keyboard WRITE setKeyboard NOTIFY keyboardChanged)
    Q_PROPERTY(tacta::KeyboardPageModel* page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool dialogOpen READ dialogOpen WRITE setDialogOpen NOTIFY dialogOpenChanged)

public:
    explicit KeyPressFilter(QObject* parent = nullptr);
    ~KeyPressFilter() override;

    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(m_window.data()); }
    void setWindow(QQuickWindow* window);
    QQuickItem* keyboard() const { return m_keyboard; }
    void setKeyboard(QQuickItem* item);
    KeyboardPageModel* page() const { return m_page; }
    void setPage(KeyboardPageModel* page);
    bool isActive() const { return m_active; }
    void setActive(bool active);
    bool dialogOpen() const { return m_dialogOpen; }
    void setDialogOpen(bool open);

Q_SIGNALS:
    void windowChanged();
    void keyboardChanged();
    void pageChanged();
    void activeChanged();
    void dialogOpenChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyEventFacts::Focus focusHolder() const;
    void noteFocusReason();
    void install();
    void uninstall();

    // Held as a plain window: it is compared while it is being destroyed.
    QPointer<QWindow> m_window;
    QPointer<QQuickItem> m_keyboard;
    // The control a click gave the focus to, until the keyboard moves it:
    // a popup (menu, list, dialog) it opened gives the focus back to it
    // with another reason, though no key worked it.
    QPointer<QQuickItem> m_clicked;
    QMetaObject::Connection m_focusWatch;
    QPointer<KeyboardPageModel> m_page;
    bool m_active = false;
    bool m_dialogOpen = false;
    bool m_installed = false;
};

}  // namespace tacta
