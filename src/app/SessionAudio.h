#pragma once

#include "app/AudioController.h"

#include "platform/OpenedDisplay.h"

#include <QString>

namespace tacta {

class PackCatalog;

// What the real audio side of this session is made of.
struct SessionAudioParts {
    const Clock* clock = nullptr;
    Scheduler* scheduler = nullptr;
    SecureInputFlag* secureInput = nullptr;
    PackCatalog* catalog = nullptr;
    AudioDevices* devices = nullptr;         // none: always the default output
    QString dataFolder;                      // holds the restart record and the user's sounds
    std::function<KeyAccess()> keyAccess;    // the one trust check of the process
    std::function<void()> relaunch;
    OpenedDisplay display = openedDisplay();  // where the keys come from
};

// Main thread. The audio controller's services for this session: the
// PulseAudio output, the session's key backend (with the X server as a second
// ear when keys come from evdev on X11) and the packs' key-table work.
AudioServices makeSessionAudioServices(const SessionAudioParts& parts);

}  // namespace tacta
