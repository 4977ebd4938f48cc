#pragma once

#include "app/AppState.h"
#include "app/AudioController.h"
#include "stats/StatsStore.h"
#include "usersounds/CustomSoundStore.h"

#include <QObject>
#include <QString>

namespace tacta {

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
    Q_PROPERTY(QString toggleShortcutText MEMBER toggleShortcutText CONSTANT)
    // The keys that turn sound on or off; empty when only the command is there to bind.
    Q_PROPERTY(QString toggleShortcutKeys MEMBER toggleShortcutKeys CONSTANT)
public:
    using QObject::QObject;

    AppState* state = nullptr;
    AudioController* audio = nullptr;
    CustomSoundStore* userSounds = nullptr;
    StatsStore* statsStore = nullptr;
    QString toggleShortcutText;
    QString toggleShortcutKeys;
};

}  // namespace tacta
