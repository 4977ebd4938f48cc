#pragma once

#include <QString>

#include <functional>

namespace tacta {

// Grants the logged-in user read access to keyboards and mice: runs the
// installed helper through pkexec, which installs a fixed udev rule and
// re-triggers udev. The helper takes no arguments from the program.
class InputAccessHelper {
public:
    enum class Result { granted, refused, unavailable };

    // The helper's fixed location, set when the program is built.
    static QString helperPath();
    // Whether the helper is installed where pkexec will accept it: owned by
    // root and writable by nobody else.
    static bool isInstalled(const QString& path = helperPath());

    // Main thread. Asks for the grant; `done` runs on the main thread.
    static void request(std::function<void(Result)> done);
};

}  // namespace tacta
