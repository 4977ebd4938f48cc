#pragma once

#include "app/MySoundsController.h"
#include "usersounds/Recorder.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

// The application's My Sounds objects as QML types, so the views can declare
// typed properties and read Recorder's states. Views never make them.
namespace tacta::qml {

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

}  // namespace tacta::qml
