#pragma once

#include "engine/InputDevices.h"
#include "engine/KeyInput.h"

#include <memory>
#include <vector>

class QSocketNotifier;

namespace tacta {

// Whether keys can be heard, from the devices a source lists: granted when
// one keyboard node is readable; "no keyboard" kept apart from "not allowed".
KeyAccess keyboardAccess(const std::vector<InputDevice>& devices, InputDeviceSource& source);

// The trust check the permission tick asks every few seconds. Without a
// source (X11) there is nothing to grant. With one (evdev), the source lives
// as long as the check: its keyboards are listed again only when udev reports
// a change, and each answer only asks whether a known node is readable, so no
// udev context, enumeration or device open is made per question.
// Thread of its creation (the main thread), which needs a Qt event loop.
class KeyAccessCheck final {
public:
    explicit KeyAccessCheck(std::unique_ptr<InputDeviceSource> source);
    ~KeyAccessCheck();

    KeyAccess access();

private:
    std::unique_ptr<InputDeviceSource> m_source;
    std::unique_ptr<QSocketNotifier> m_changes;
    std::vector<InputDevice> m_devices;
    bool m_stale = true;
};

}  // namespace tacta
