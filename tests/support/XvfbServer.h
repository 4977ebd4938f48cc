#pragma once

#include <QProcess>
#include <QSize>
#include <QString>

namespace tacta::test {

// A private X server for one test: Xvfb on the first free display, its
// screen `screen` pixels big.
class XvfbServer {
public:
    explicit XvfbServer(const QSize& screen = QSize(1280, 800));
    ~XvfbServer();
    bool isRunning() const { return !m_display.isEmpty(); }
    QString display() const { return m_display; }  // ":N"
    // Ends the server, as when the display goes away under its clients.
    void stop();
    // Runs `xdotool args...` against this server; true when it exits 0.
    bool xdotool(const QStringList& args) const;
    // Runs an X client (xdotool, xprop...) against this server: its standard
    // output, trimmed, or empty when it failed.
    QString query(const QString& program, const QStringList& args) const;

private:
    QProcess m_process;
    QString m_display;
};

}  // namespace tacta::test
