#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tacta {

// The application whose window has the keyboard focus, named by its
// desktop-file id where one matches (the id stored in the muted-apps list).
// On X11 it follows _NET_ACTIVE_WINDOW; on Wayland no client may know, so
// there is never one. Main thread.
class FrontmostApp : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Main thread. None when unknown. While no window has the focus, the
    // application of the window that had it last: on X11 the active window
    // passes through none on the way from one window to the next.
    virtual std::optional<QString> current() const = 0;

Q_SIGNALS:
    // The active window changed (the id may be the same).
    void activated();
};

// What a window says about its application.
struct WindowApplication {
    QString gtkApplicationId;  // _GTK_APPLICATION_ID
    QString wmInstance;        // WM_CLASS, first part
    QString wmClass;           // WM_CLASS, second part
};

// The installed desktop files: their ids and StartupWMClass values.
struct DesktopIds {
    QStringList ids;                   // "org.gnome.Nautilus", "firefox-esr", ...
    QHash<QString, QString> byWmClass;  // StartupWMClass, lower case -> id

    // Reads the "applications" folders of XDG_DATA_HOME and XDG_DATA_DIRS.
    static DesktopIds installed();
};

// Pure rule: the application id of a window, a desktop-file id where one
// matches (exactly, then ignoring case, then by StartupWMClass), else the
// GTK id or the WM_CLASS class as given; none when the window names nothing.
std::optional<QString> applicationIdFor(const WindowApplication& window, const DesktopIds& desktop);

// The source for this session: X11 when a display answers and the session
// is not Wayland, else one that never knows.
std::unique_ptr<FrontmostApp> makeFrontmostApp(QObject* parent = nullptr);

// The X11 source on `display` (empty: $DISPLAY); null when it cannot connect.
// Windows of this process report `ownId`.
std::unique_ptr<FrontmostApp> makeX11FrontmostApp(const QString& display, const QString& ownId,
                                                  QObject* parent = nullptr);

}  // namespace tacta
