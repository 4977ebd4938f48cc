#pragma once

#include "app/SettingsTab.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tacta {

// How a settings page presents itself: its symbol, colour, title and subtitle.
struct TabAppearance {
    QString symbol;
    // A Theme colour name ("orange", "blue", ...).
    QString colorName;
    QString title;
    QString subtitle;
};

TabAppearance tabAppearance(SettingsTab tab);

// The appearance of the page whose stored name is `tab` ("sounds",
// "keyboard", "mySounds", "stats", "general"); empty texts for any other.
class TabInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString tab READ tab WRITE setTab NOTIFY changed)
    Q_PROPERTY(bool valid READ valid NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QString colorName READ colorName NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
public:
    using QObject::QObject;

    QString tab() const { return m_tab; }
    void setTab(const QString& tab);
    bool valid() const { return m_valid; }
    QString symbol() const { return m_appearance.symbol; }
    QString colorName() const { return m_appearance.colorName; }
    QString title() const { return m_appearance.title; }
    QString subtitle() const { return m_appearance.subtitle; }

Q_SIGNALS:
    void changed();

private:
    QString m_tab;
    bool m_valid = false;
    TabAppearance m_appearance;
};

}  // namespace tacta
