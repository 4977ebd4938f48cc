#pragma once

#include <QProcess>
#include <QString>

#include <ostream>

namespace tacta::test {

class PrivateSessionBus;

// A small program on a test's session bus: `script` runs with python3's Gio
// bindings, as another user (uid 65534: needs root) or as this one; its
// output is read by the test. Killed with it.
class BusProgram {
public:
    enum class User { Another, This };

    BusProgram(const PrivateSessionBus& bus, const QString& script, User user = User::Another);
    ~BusProgram();
    BusProgram(const BusProgram&) = delete;
    BusProgram& operator=(const BusProgram&) = delete;

    // Waits, with this thread's event loop running, until the output holds `text`.
    bool said(const QString& text);
    // Everything it printed so far.
    QString everything();

    QProcess process;
    QString output;
};

// Who owns a name in a test of names on a bus that lets others in, and whether
// the program may use what that owner offers.
struct NameOwner {
    const char* name;
    BusProgram::User user;
    bool used;
};
inline void PrintTo(const NameOwner& owner, std::ostream* out)
{
    *out << owner.name;
}
// Another user's program, then one of this user's.
inline constexpr NameOwner kNameOwners[] = {
    {"another_user", BusProgram::User::Another, false},
    {"this_user", BusProgram::User::This, true},
};

// A script for BusProgram that owns `name` and serves `interface` (its
// `methods` as introspection XML) at `path`. It prints "OWNED" once the name
// is its and "CALLED <method> <arguments>" on every call, which returns
// nothing unless `answer` (Python lines indented by four, with conn, sender,
// method, params and inv at hand) returns first.
QString nameOwnerScript(const QString& name, const QString& path, const QString& interface, const QString& methods,
                        const QString& answer = {});

}  // namespace tacta::test
