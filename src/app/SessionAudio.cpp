/*
 * Assembles the services the audio controller runs on, passing some parts through and building the
 * output, key backend and key-table work itself. The display decides the backend, and with it
 * whether an X11 witness is connected as well.
 */
#include "app/SessionAudio.h"

#include "model/DataFolder.h"
#include "adapters/input/KeyBackendChoice.h"
#include "adapters/input/X11KeyWitness.h"
#include "adapters/pulse/PulseOutput.h"
#include "platform/ThreadPriority.h"

#include <QDir>

namespace tacta {

namespace {

// Keys come from evdev while an X server is there to witness them.
bool wantsX11KeyWitness(const OpenedDisplay& display)
{
    return display.isX11() && chooseKeyBackend(display) == KeyBackendKind::evdev;
}

}  // namespace

// The clock and catalog are dereferenced unconditionally, so both must be set.
AudioServices makeSessionAudioServices(const SessionAudioParts& parts)
{
    AudioServices services;
    services.clock = parts.clock;
    services.scheduler = parts.scheduler;
    services.secureInput = parts.secureInput;
    services.devices = parts.devices;
    services.keyAccess = parts.keyAccess;
    services.relaunch = parts.relaunch;
    services.restartRecordFile = QDir(parts.dataFolder).filePath(QStringLiteral("restarts.ini"));
    services.output = std::make_unique<PulseOutput>(*parts.clock);
    services.priority = &systemThreadPriority();
    services.keyBackend = makeKeyBackend(chooseKeyBackend(parts.display), parts.display.x11Name);
    services.work = makePackKeyTableWork(*parts.catalog, userSoundsDirectory(parts.dataFolder));
    if (wantsX11KeyWitness(parts.display)) {
        // The controller keeps the witness as long as it may ask it.
        if (std::shared_ptr<X11KeyWitness> witness = X11KeyWitness::connect(parts.display.x11Name, *parts.clock)) {
            // Each lambda shares ownership, so the witness lives until the last copy is gone. When
            // connecting yields null, both functions stay unset.
            services.secondsSinceLastKeyDown = [witness] { return witness->secondsSinceLastKeyDown(); };
            services.watchKeyDowns = [witness](std::function<void()> seen) {
                // The witness is also the context object, so the callback runs in its thread and
                // the connection ends with it.
                QObject::connect(witness.get(), &X11KeyWitness::keyDown, witness.get(), std::move(seen));
            };
        }
    }
    return services;
}

}  // namespace tacta
