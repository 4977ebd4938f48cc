#pragma once

#include <QProcess>
#include <QString>

namespace tacta::test {

class XvfbServer;

// openbox alone on a test's X server, setting the active window as a desktop
// does; its configuration and cache in `configHome`, its themes the
// system's (a test's own data folders would hide them). Ended with it.
class Openbox {
public:
    Openbox(const XvfbServer& x, const QString& configHome);
    ~Openbox();
    Openbox(const Openbox&) = delete;
    Openbox& operator=(const Openbox&) = delete;

    // Starts openbox and waits, with this thread's event loop running, until
    // it owns the screen; false, saying why in error(), when not.
    bool start();
    QString error() const { return m_error; }
    // Ends it, as at logout; true once it has.
    bool stop();

private:
    const XvfbServer& m_x;
    QProcess m_process;
    QString m_error;
};

}  // namespace tacta::test
