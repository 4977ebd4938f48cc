#pragma once

#include "ui/keyboard/KeyboardServices.h"
#include "ui/keyboard/KeySelection.h"
#include "usersounds/UserSound.h"

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>

namespace tacta {

// The user's own sounds in the key-sound panel: a click gives the selected
// keys the sound; the row carrying the selected keys' sound is chosen.
// Follows every change of the user sounds and of the active profile. Main thread.
class MySoundListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Keyboard page makes it.")
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, SubtitleRole, IsChosenRole };

    MySoundListModel(KeyboardServices services, KeySelection* selection, QObject* parent = nullptr);
    void setServices(KeyboardServices services);

    // "0.84 s · recorded".
    static QString subtitle(const UserSound& sound);
    // True when every code plays exactly this user sound in the profile.
    static bool isChosen(const QString& soundId, const QList<std::uint16_t>& codes, const Profile& profile);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool isEmpty() const { return m_sounds.isEmpty(); }

    Q_INVOKABLE void preview(int row);
    Q_INVOKABLE void choose(int row);
    // Switches the settings window to the My Sounds page.
    Q_INVOKABLE void openMySounds();

Q_SIGNALS:
    void isEmptyChanged();

private:
    void reload();
    void chosenChanged();

    KeyboardServices m_services;
    KeySelection* m_selection;
    QList<UserSound> m_sounds;
};

}  // namespace tacta
