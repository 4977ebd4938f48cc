#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace tacta::test {

class PrivateSessionBus;
class XvfbServer;

// What a desktop's own programs (a shell, a panel) see on a test's desktop:
// its display and session bus, and `home` as their home and configuration.
QProcessEnvironment hostEnvironment(const XvfbServer& x, const PrivateSessionBus& bus, const QString& home);

// Makes the services the bus starts (dconf, applets) see the same display
// and folders as the host; empty when done, else why not.
QString shareActivationEnvironment(const PrivateSessionBus& bus, const QProcessEnvironment& env);

// Whether `name` has an owner on the bus of `connectionName`.
bool nameOnBus(const PrivateSessionBus& bus, const QString& connectionName, const QString& name);

}  // namespace tacta::test
