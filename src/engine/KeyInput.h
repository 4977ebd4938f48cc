#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace tacta {

// What a key backend saw of one key: evdev's three values.
enum class KeyAction : std::uint8_t { release = 0, press = 1, repeat = 2 };

// Whether key presses can be heard at all. "No keyboard" is kept apart from
// "not allowed" so the permission step does not ask for what cannot help.
enum class KeyAccess { granted, notAllowed, noKeyboard };

// The key monitor's side of a backend. Codes are evdev key codes
// (X11 keycode - 8); the monitor maps them to the program's key codes.
class KeyInputHandler {
public:
    virtual ~KeyInputHandler() = default;
    // Audio thread. `at`: when the key moved, on the source's own clock; none when unknown.
    virtual void keyInput(std::uint16_t evdevCode, KeyAction action,
                          std::optional<std::chrono::nanoseconds> at = std::nullopt) = 0;
    // Audio thread. A left or right mouse button went down.
    virtual void pointerDown() = 0;
    // Audio thread. Events were lost (dropped by the kernel, a device or
    // connection failed): nothing is known to be held any more.
    virtual void inputLost() = 0;
};

// A listen-only source of the whole session's key presses: never grabs,
// never alters or swallows input, and never logs a key.
class KeyInputBackend {
public:
    virtual ~KeyInputBackend() = default;
    // Audio thread. True when listening (already or now); false when the
    // system refused or there is nothing to listen to.
    virtual bool start(KeyInputHandler& handler) = 0;
    // Audio thread.
    virtual void stop() = 0;
    // Audio thread.
    virtual bool isRunning() const = 0;
    // Audio thread. Whether a start could succeed now, without starting.
    virtual KeyAccess access() const = 0;
};

}  // namespace tacta
