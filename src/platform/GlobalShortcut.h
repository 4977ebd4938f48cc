#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace tacta {

// A shortcut as text, "Shift+Super+K": modifiers then one key, split by '+'.
struct ShortcutBinding {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool super = false;
    QString key;  // one letter or digit, upper case, or a key name such as "F5"

    static ShortcutBinding fromText(const QString& text);
    QString text() const;
    bool isValid() const { return !key.isEmpty(); }
    bool operator==(const ShortcutBinding&) const = default;
};

inline constexpr const char* kToggleSoundShortcutName = "toggleSound";
ShortcutBinding defaultToggleSoundBinding();

// A desktop-wide shortcut that calls its handler when released. Main thread.
class GlobalShortcut : public QObject {
    Q_OBJECT
public:
    enum class Backend { Portal, X11Grab, Command };

    virtual Backend backend() const = 0;
    // What the user presses, as text for the views: the binding, or for the
    // command backend the command to bind in the desktop's own settings.
    virtual QString bindingText() const = 0;

Q_SIGNALS:
    void released();
    // The desktop reported what it actually bound (the portal may differ from
    // what was asked for).
    void bindingTextChanged();
};

// The X11 key grab on the root window of `display` (empty: $DISPLAY); none when
// there is no X server or the keys are taken by another program.
std::unique_ptr<GlobalShortcut> makeX11Shortcut(const ShortcutBinding& binding, const QString& display = {});

// Nothing grabbed: the user binds "tacta --toggle-sound" in the desktop.
std::unique_ptr<GlobalShortcut> makeCommandShortcut(const QString& executable);

}  // namespace tacta
