#pragma once

#include <QString>

#include <vector>

namespace tacta {

// One input device node of interest to the key listener.
struct InputDevice {
    QString path;           // "/dev/input/event3"
    bool keyboard = false;  // has keys to hear
    bool pointer = false;   // has buttons that pre-start the engine
    friend bool operator==(const InputDevice&, const InputDevice&) = default;
};

struct InputDeviceChange {
    enum class Kind { added, removed };
    Kind kind = Kind::added;
    InputDevice device;
};

// The devices of the system and their comings and goings (libudev; a fake in
// tests). Audio thread.
class InputDeviceSource {
public:
    virtual ~InputDeviceSource() = default;
    // The keyboards and mice present now.
    virtual std::vector<InputDevice> devices() = 0;
    // A descriptor that becomes readable when a device comes or goes; -1 when
    // there is no hot-plug watch.
    virtual int changesDescriptor() = 0;
    // Called when changesDescriptor() is readable: the changes since last time.
    virtual std::vector<InputDeviceChange> takeChanges() = 0;
    // Opens a node read-only and non-blocking; -1 with errno set on failure.
    virtual int open(const QString& path) = 0;
    // Whether open() would be allowed, without opening (an open can wake a
    // device).
    virtual bool canRead(const QString& path) = 0;
};

}  // namespace tacta
