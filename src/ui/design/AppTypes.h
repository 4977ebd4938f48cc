/*
 * Makes application classes known to QML without any QML registration in their own headers. Each
 * struct is an empty carrier: its macros point the type registrar at the class to expose, under
 * the name views write, and no code here makes an instance of it. The included headers must define
 * the classes in full, as a forward declaration has no meta-object to register.
 */
#pragma once

#include "app/ViewContext.h"
#include "updates/UpdateSession.h"
#include "usersounds/Recorder.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

// The application's objects as QML types, so views can declare typed
// properties (`required property ViewContext app`) and tools see the rest
// through its properties. Views never make them.
namespace tacta::qml {

// The pattern for every struct below. Q_GADGET makes moc read the macros; the explicit name keeps
// the "Foreign" suffix out of QML. An uncreatable type still serves for typed properties and
// enums, while `ViewContext {}` in a view fails with the text given.
struct ViewContextForeign {
    Q_GADGET
    QML_FOREIGN(tacta::ViewContext)
    QML_NAMED_ELEMENT(ViewContext)
    QML_UNCREATABLE("The application makes the view context.")
};

struct AppStateForeign {
    Q_GADGET
    QML_FOREIGN(tacta::AppState)
    QML_NAMED_ELEMENT(AppState)
    QML_UNCREATABLE("The application makes the state.")
};

struct AudioControllerForeign {
    Q_GADGET
    QML_FOREIGN(tacta::AudioController)
    QML_NAMED_ELEMENT(AudioController)
    QML_UNCREATABLE("The application makes the audio controller.")
};

struct CustomSoundStoreForeign {
    Q_GADGET
    QML_FOREIGN(tacta::CustomSoundStore)
    QML_NAMED_ELEMENT(CustomSoundStore)
    QML_UNCREATABLE("The application makes the user-sound store.")
};

struct MySoundsControllerForeign {
    Q_GADGET
    QML_FOREIGN(tacta::MySoundsController)
    QML_NAMED_ELEMENT(MySoundsController)
    QML_UNCREATABLE("The application makes the My Sounds controller.")
};

struct RecorderForeign {
    Q_GADGET
    QML_FOREIGN(tacta::Recorder)
    QML_NAMED_ELEMENT(Recorder)
    QML_UNCREATABLE("The My Sounds controller makes the recorder.")
};

struct StatsStoreForeign {
    Q_GADGET
    QML_FOREIGN(tacta::StatsStore)
    QML_NAMED_ELEMENT(StatsStore)
    QML_UNCREATABLE("The application makes the statistics store.")
};

struct UpdaterForeign {
    Q_GADGET
    QML_FOREIGN(tacta::Updater)
    QML_NAMED_ELEMENT(Updater)
    QML_UNCREATABLE("The application makes the updater.")
};

struct UpdateSessionForeign {
    Q_GADGET
    QML_FOREIGN(tacta::UpdateSession)
    QML_NAMED_ELEMENT(UpdateSession)
    QML_UNCREATABLE("The updater makes the update session.")
};

}  // namespace tacta::qml
