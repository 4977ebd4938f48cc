#pragma once

#include "engine/InputDevices.h"

#include <linux/input.h>

#include <QMap>

#include <initializer_list>
#include <vector>

namespace tacta::test {

// A stand-in for udev: each device is a pipe the test writes input_event
// records into; plugging and unplugging are announced through another pipe.
class FakeInputDevices final : public InputDeviceSource {
public:
    FakeInputDevices();
    ~FakeInputDevices() override;

    // Adds a device (present from now on); announced when `announce` is set.
    void plug(const InputDevice& device, bool announce);
    // Removes it: its pipe is closed (readers see end of file) and, when
    // `announce` is set, the removal is announced.
    void unplug(const QString& path, bool announce);
    // Opening every device fails with EACCES while set.
    bool refuseOpen = false;

    // Writes records to a device's pipe.
    void write(const QString& path, std::initializer_list<input_event> events);

    // Descriptors of a device's pipe open in this process besides the fake's
    // own two ends: what the listener holds, as the kernel counts it.
    int openedDescriptors(const QString& path) const;

    std::vector<InputDevice> devices() override;
    int changesDescriptor() override { return m_changes[0]; }
    std::vector<InputDeviceChange> takeChanges() override;
    int open(const QString& path) override;
    bool canRead(const QString& path) override { return !refuseOpen && m_devices.contains(path); }

private:
    struct Pipe {
        InputDevice device;
        int read = -1;
        int write = -1;
    };
    QMap<QString, Pipe> m_devices;
    std::vector<InputDeviceChange> m_pending;
    int m_changes[2] = {-1, -1};
};

// Records for the pipes.
input_event keyEvent(unsigned short code, int value);
input_event synReport();
input_event synDropped();

}  // namespace tacta::test
