#pragma once

#include <QString>

#include <functional>

namespace tacta {

// Grants the user who asks read-only access to keyboards, mice and touchpads, or
// takes it back: runs one of two installed helpers through pkexec, which
// install (or remove) a fixed udev rule and re-trigger udev. The helpers take
// no arguments from the program.
class InputAccessHelper {
public:
    enum class Result { granted, refused, unavailable };

    // The helpers' fixed locations, set when the program is built.
    static QString helperPath();
    static QString revokeHelperPath();
    // Whether a helper is installed where pkexec may run it as root: a plain
    // file owned by root that only root may change, in folders that only
    // root may change (whoever could swap a folder could swap the helper).
    static bool isInstalled(const QString& path = helperPath());
    // Whether the helper's rule for user `uid` is in place: the access that
    // user holds came through the helper and the revoke helper takes it back.
    static bool grantedTo(unsigned uid, const QString& rulesFolder = QStringLiteral("/etc/udev/rules.d"));

    // Main thread. Asks for the grant; `done` runs on the main thread.
    static void request(std::function<void(Result)> done);
    // Main thread. Asks to take the grant back; `done` (granted: it was taken
    // back) runs on the main thread.
    static void revoke(std::function<void(Result)> done);

private:
    static void run(const QString& helper, std::function<void(Result)> done);
};

}  // namespace tacta
