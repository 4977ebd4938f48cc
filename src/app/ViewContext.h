#pragma once

#include "app/AppState.h"
#include "app/AudioController.h"
#include "app/MySoundsController.h"
#include "app/Updater.h"
#include "stats/StatsStore.h"
#include "usersounds/CustomSoundStore.h"

#include <QObject>
#include <QString>

#include <functional>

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
    // The sound on/off shortcut, following the recorder and the desktop's
    // answers: the keys, or the command to bind when no keys are bound.
    Q_PROPERTY(QString toggleShortcutText READ toggleShortcutText NOTIFY toggleShortcutKeysChanged)
    // The keys that turn sound on or off; empty when only the command is there to bind.
    Q_PROPERTY(QString toggleShortcutKeys READ toggleShortcutKeys NOTIFY toggleShortcutKeysChanged)
    // The command for the desktop's keyboard settings; empty while keys are bound.
    Q_PROPERTY(QString toggleShortcutCommand READ toggleShortcutCommand NOTIFY toggleShortcutKeysChanged)
    // What the first run says about it: one line, and a title with a subtitle.
    Q_PROPERTY(QString toggleShortcutLine READ toggleShortcutLine NOTIFY toggleShortcutKeysChanged)
    Q_PROPERTY(QString toggleShortcutTitle READ toggleShortcutTitle NOTIFY toggleShortcutKeysChanged)
    Q_PROPERTY(QString toggleShortcutSubtitle READ toggleShortcutSubtitle NOTIFY toggleShortcutKeysChanged)
public:
    // Every context carries a catalogue: views see no other one.
    explicit ViewContext(PackCatalog& packs, QObject* parent = nullptr) : QObject(parent), catalog(packs) {}

    AppState* state = nullptr;
    AudioController* audio = nullptr;
    CustomSoundStore* userSounds = nullptr;
    StatsStore* statsStore = nullptr;
    MySoundsController* mySounds = nullptr;
    Updater* updater = nullptr;
    // For view models only (not QML): the pack catalogue, the recordable
    // shortcut and what the menu's Quit does (none: nothing).
    PackCatalog& catalog;
    ToggleShortcut* toggleShortcut = nullptr;
    std::function<void()> quit;

    QString toggleShortcutText() const { return m_toggleShortcutKeys.isEmpty() ? m_toggleShortcutCommand : m_toggleShortcutKeys; }
    QString toggleShortcutKeys() const { return m_toggleShortcutKeys; }
    QString toggleShortcutCommand() const { return m_toggleShortcutCommand; }
    QString toggleShortcutLine() const { return toggleShortcutHint(m_toggleShortcutKeys, m_toggleShortcutCommand).line; }
    QString toggleShortcutTitle() const { return toggleShortcutHint(m_toggleShortcutKeys, m_toggleShortcutCommand).title; }
    QString toggleShortcutSubtitle() const
    {
        return toggleShortcutHint(m_toggleShortcutKeys, m_toggleShortcutCommand).subtitle;
    }
    // Bound keys, else the command to bind (both empty: nothing at all).
    // Invokable so that shots can show each case.
    Q_INVOKABLE void setToggleShortcut(const QString& keys, const QString& command = {});

    struct ShortcutHint {
        QString line;
        QString title;
        QString subtitle;
    };
    static ShortcutHint toggleShortcutHint(const QString& keys, const QString& command);

Q_SIGNALS:
    void toggleShortcutKeysChanged();

private:
    QString m_toggleShortcutKeys;
    QString m_toggleShortcutCommand;
};

// Keeps the context's shortcut texts on what `shortcut` binds now: a new
// recording, the portal's later answer, a fall-back to the command.
void followToggleShortcut(ViewContext& context, ToggleShortcut& shortcut);

}  // namespace tacta
