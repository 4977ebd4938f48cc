#pragma once

#include "ui/keyboard/KeyboardServices.h"
#include "ui/keyboard/KeySelection.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace tacta {

// The key-sound panel: names the selected keys and their sound, sets their
// volume, plays them and takes their own sound away. Everything shown is
// worked out from the state on each read. Main thread.
class KeySoundPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Keyboard page makes it.")
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY panelChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY panelChanged)
    Q_PROPERTY(QString ownSoundTitle READ ownSoundTitle NOTIFY panelChanged)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY panelChanged)
    Q_PROPERTY(bool hasOwnSound READ hasOwnSound NOTIFY panelChanged)
    Q_PROPERTY(double volume READ volume NOTIFY panelChanged)
    Q_PROPERTY(QString volumeText READ volumeText NOTIFY panelChanged)
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)

public:
    KeySoundPanelModel(KeyboardServices services, KeySelection* selection, QObject* parent = nullptr);
    void setServices(KeyboardServices services);

    bool hasSelection() const { return m_selection->count() > 0; }
    QString heading() const;
    QString ownSoundTitle() const;
    QString statusLine() const;
    bool hasOwnSound() const;
    double volume() const;
    QString volumeText() const;
    // "Fun" or "Mine".
    QString source() const { return m_source; }
    void setSource(const QString& source);

    Q_INVOKABLE void preview();
    Q_INVOKABLE void setVolume(double volume);
    Q_INVOKABLE void resetToBase();

Q_SIGNALS:
    void panelChanged();
    void sourceChanged();

private:
    QList<std::optional<KeyOverride>> selectedOverrides() const;
    void syncSource();

    KeyboardServices m_services;
    KeySelection* m_selection;
    QString m_source = QStringLiteral("Fun");
};

}  // namespace tacta
