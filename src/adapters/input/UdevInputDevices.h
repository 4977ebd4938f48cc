#pragma once

#include "engine/InputDevices.h"

#include <array>

struct udev;
struct udev_monitor;

namespace tacta {

// The udev properties of the event nodes the listener opens: keyboards to
// hear, mice and touchpads whose buttons pre-start the sound. The access
// helper's rule tags exactly these.
inline constexpr const char* kKeyboardProperty = "ID_INPUT_KEYBOARD";
inline constexpr std::array<const char*, 2> kPointerProperties = {"ID_INPUT_MOUSE", "ID_INPUT_TOUCHPAD"};

// The real device source: libudev's "input" subsystem, event nodes tagged
// as keyboards or mice.
class UdevInputDevices final : public InputDeviceSource {
public:
    UdevInputDevices();
    ~UdevInputDevices() override;

    std::vector<InputDevice> devices() override;
    int changesDescriptor() override;
    std::vector<InputDeviceChange> takeChanges() override;
    int open(const QString& path) override;
    bool canRead(const QString& path) override;

private:
    struct udev* m_udev = nullptr;
    struct udev_monitor* m_monitor = nullptr;
};

}  // namespace tacta
