#pragma once

#include "app/AppState.h"
#include "app/MySoundsController.h"
#include "usersounds/UserSound.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tacta {

// The user's own sounds as the My Sounds page lists them, with what each row
// shows, and the row actions that go to the application state. Main thread.
class UserSoundListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tacta::AppState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(tacta::MySoundsController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY countChanged)
    Q_PROPERTY(QString assignHelp READ assignHelp NOTIFY assignHelpChanged)

public:
    enum Role {
        SoundIdRole = Qt::UserRole + 1,
        NameRole,
        DurationTextRole,
        KeyTagRole,  // empty when no key uses the sound
        KeyCountRole,
        RecordedRole,
    };
    Q_ENUM(Role)

    explicit UserSoundListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    AppState* state() const { return m_state; }
    void setState(AppState* state);
    MySoundsController* controller() const { return m_controller; }
    void setController(MySoundsController* controller);
    int count() const { return int(m_sounds.size()); }
    QString countText() const;
    QString assignHelp() const;

    // Puts the sound on one key of the active profile.
    Q_INVOKABLE void assignToKey(const QString& soundId, int code);
    // Switches the settings window to the Keyboard page.
    Q_INVOKABLE void openKeyboardPage();
    // Key overrides over all profiles that press the sound.
    Q_INVOKABLE int keyCount(const QString& soundId) const;
    Q_INVOKABLE QString nameOf(const QString& soundId) const;
    Q_INVOKABLE QString deleteTitle(const QString& soundId) const;
    Q_INVOKABLE QString deleteMessage(const QString& soundId) const;

Q_SIGNALS:
    void stateChanged();
    void controllerChanged();
    void countChanged();
    void assignHelpChanged();

private:
    void refresh();

    QPointer<AppState> m_state;
    QPointer<MySoundsController> m_controller;
    QList<UserSound> m_sounds;
    QList<int> m_keyCounts;
};

}  // namespace tacta
