#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace tacta {

// Tells when the pointer goes down anywhere in the item's window outside
// the item, even where nothing takes the focus (empty areas, the sidebar),
// so an inline editor can end its edit. Main thread.
class OutsidePress : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)

public:
    explicit OutsidePress(QObject* parent = nullptr);
    ~OutsidePress() override;

    QQuickItem* item() const { return m_item; }
    void setItem(QQuickItem* item);
    bool isActive() const { return m_active; }
    void setActive(bool active);

Q_SIGNALS:
    void itemChanged();
    void activeChanged();
    void pressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch();

    QPointer<QQuickItem> m_item;
    QPointer<QWindow> m_window;
    bool m_active = false;
};

}  // namespace tacta
