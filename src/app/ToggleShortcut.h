#pragma once

#include "platform/GlobalShortcut.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tacta {

// The sound on/off shortcut: the user's binding, kept in a small document of
// ours, bound through the desktop portal, else an X11 key grab, else left to
// the user as a command to bind in the desktop's settings. Main thread.
class ToggleShortcut final : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<GlobalShortcut>(const ShortcutBinding&)>;
    struct Backends {
        Factory portal;  // null or giving null: no portal
        Factory x11;     // null or giving null: no X11 grab
        QString executable;
    };
    enum class Mode { Portal, X11Grab, Command, None };

    // `storePath` is the document ("shortcuts.json" in the data folder).
    ToggleShortcut(QString storePath, Backends backends, QObject* parent = nullptr);
    ~ToggleShortcut() override;

    // Reads the stored binding (the default when nothing is stored) and binds it.
    void start();

    // None: the user cleared it and nothing is bound.
    const std::optional<ShortcutBinding>& binding() const { return m_binding; }
    // Stores the choice and binds it at once in place of the old one.
    // False when the document could not be written (the old binding stays).
    bool setBinding(const std::optional<ShortcutBinding>& binding);

    Mode mode() const;
    // What the user presses: the desktop's word for it on the portal, the
    // binding on X11; empty when nothing is bound.
    QString bindingText() const;
    // "<executable> --toggle-sound", for the user to bind by hand.
    QString command() const;

    // The stored document: {"toggleSound": "Shift+Super+K"}, null for none.
    static std::optional<std::optional<ShortcutBinding>> readStored(const QString& path);
    static bool writeStored(const QString& path, const std::optional<ShortcutBinding>& binding);

Q_SIGNALS:
    void released();
    // The binding, its text or the mode changed.
    void changed();

private:
    void bind();

    QString m_storePath;
    Backends m_backends;
    std::optional<ShortcutBinding> m_binding;
    std::unique_ptr<GlobalShortcut> m_shortcut;
};

}  // namespace tacta
