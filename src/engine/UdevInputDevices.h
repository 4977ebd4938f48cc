#pragma once

#include "engine/InputDevices.h"

struct udev;
struct udev_monitor;

namespace tacta {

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

private:
    struct udev* m_udev = nullptr;
    struct udev_monitor* m_monitor = nullptr;
};

}  // namespace tacta
