#pragma once

#include "app/AppState.h"
#include "app/AudioController.h"
#include "app/MySoundsController.h"
#include "app/Updater.h"
#include "stats/StatsStore.h"
#include "usersounds/CustomSoundStore.h"

#include <QObject>
#include <QString>

namespace tacta {

class PackCatalog;
class ToggleShortcut;

// What the views get from the application: every root view takes one as its
// required property `app` and hands it on. To expose one more object, add a
// line here and set it in Application::fillViewContext (or in a fixture).
// Main thread.
class ViewContext : public QObject {
    Q_OBJECT
    Q_PROPERTY(tacta::AppState* state MEMBER state CONSTANT)
    Q_PROPERTY(tacta::AudioController* audio MEMBER audio CONSTANT)
    Q_PROPERTY(tacta::CustomSoundStore* userSounds MEMBER userSounds CONSTANT)
    Q_PROPERTY(tacta::StatsStore* statsStore MEMBER statsStore CONSTANT)
    Q_PROPERTY(tacta::MySoundsController* mySounds MEMBER mySounds CONSTANT)
    Q_PROPERTY(tacta::Updater* updater MEMBER updater CONSTANT)
    // The keys, or where nothing can bind them the command to bind; follows the shortcut.
    Q_PROPERTY(QString toggleShortcutText MEMBER toggleShortcutText NOTIFY toggleShortcutTextChanged)
    // The keys that turn sound on or off; empty when only the command is there to bind.
    Q_PROPERTY(QString toggleShortcutKeys READ toggleShortcutKeys NOTIFY toggleShortcutKeysChanged)
public:
    using QObject::QObject;

    AppState* state = nullptr;
    AudioController* audio = nullptr;
    CustomSoundStore* userSounds = nullptr;
    StatsStore* statsStore = nullptr;
    MySoundsController* mySounds = nullptr;
    Updater* updater = nullptr;
    QString toggleShortcutText;
    // For view models only (not QML): the pack catalogue and the recordable shortcut.
    PackCatalog* catalog = nullptr;
    ToggleShortcut* toggleShortcut = nullptr;

    QString toggleShortcutKeys() const { return m_toggleShortcutKeys; }
    void setToggleShortcutKeys(const QString& keys)
    {
        if (keys == m_toggleShortcutKeys)
            return;
        m_toggleShortcutKeys = keys;
        Q_EMIT toggleShortcutKeysChanged();
    }

    void setToggleShortcutText(const QString& text)
    {
        if (text == toggleShortcutText)
            return;
        toggleShortcutText = text;
        Q_EMIT toggleShortcutTextChanged();
    }

Q_SIGNALS:
    void toggleShortcutKeysChanged();
    void toggleShortcutTextChanged();

private:
    QString m_toggleShortcutKeys;
};

}  // namespace tacta
