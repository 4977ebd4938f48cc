#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tacta {

// Where the user left the menu window: its page and how far the switch list
// was scrolled. It outlives the window, which is let go while hidden, so a
// reopened menu comes back as it was. Main thread.
class MenuPlace : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(double switchesScroll READ switchesScroll WRITE setSwitchesScroll NOTIFY switchesScrollChanged)

public:
    explicit MenuPlace(QObject* parent = nullptr) : QObject(parent) {}

    QString page() const { return m_page; }
    // "main", "switches" or "profiles"; anything else is ignored.
    void setPage(const QString& page);

    // The switch list's scroll offset, in pixels from its top.
    double switchesScroll() const { return m_switchesScroll; }
    void setSwitchesScroll(double offset);

Q_SIGNALS:
    void pageChanged();
    void switchesScrollChanged();

private:
    QString m_page = QStringLiteral("main");
    double m_switchesScroll = 0;
};

}  // namespace tacta
