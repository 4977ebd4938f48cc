/*
 * Converts a key binding from text and back, and offers a shortcut backend that is only a command
 * line. Parsing takes modifiers in any order and letter case, while text() writes them in one
 * fixed order, so "ctrl+shift+k" comes back as "Shift+Ctrl+K".
 */
#include "platform/GlobalShortcut.h"

#include <QStringList>

namespace tacta {

ShortcutBinding ShortcutBinding::fromText(const QString& text)
{
    ShortcutBinding b;
    const QStringList parts = text.split(u'+', Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        const QString lower = part.toLower();
        // Every part before the last must be a modifier; an unknown one voids the whole binding
        // instead of being skipped.
        if (i + 1 < parts.size()) {
            if (lower == u"shift")
                b.shift = true;
            else if (lower == u"ctrl" || lower == u"control")
                b.ctrl = true;
            else if (lower == u"alt")
                b.alt = true;
            else if (lower == u"super" || lower == u"meta")
                b.super = true;
            else
                return {};
        } else {
            // A single character is upper-cased, so "k" and "K" give equal keys; a longer name
            // such as "F5" stays as typed.
            b.key = part.size() == 1 ? part.toUpper() : part;
        }
    }
    return b;
}

QString ShortcutBinding::text() const
{
    QStringList parts;
    if (shift)
        parts << QStringLiteral("Shift");
    if (ctrl)
        parts << QStringLiteral("Ctrl");
    if (alt)
        parts << QStringLiteral("Alt");
    if (super)
        parts << QStringLiteral("Super");
    parts << key;
    return parts.join(u'+');
}

ShortcutBinding defaultToggleSoundBinding()
{
    return ShortcutBinding::fromText(QStringLiteral("Shift+Super+K"));
}

namespace {
class CommandShortcut final : public GlobalShortcut {
public:
    explicit CommandShortcut(QString executable) : m_executable(std::move(executable)) {}
    Backend backend() const override { return Backend::Command; }
    // This backend has no key to show, so its text is the command to run.
    QString bindingText() const override { return m_executable + QStringLiteral(" --toggle-sound"); }

private:
    QString m_executable;
};
}  // namespace

std::unique_ptr<GlobalShortcut> makeCommandShortcut(const QString& executable)
{
    return std::make_unique<CommandShortcut>(executable);
}

}  // namespace tacta
