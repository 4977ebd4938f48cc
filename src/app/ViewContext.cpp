/*
 * Keeps the pair of bound keys and fall-back command, and words the hints from it, with keys
 * winning over a command. followToggleShortcut feeds the pair from the shortcut's mode, and the
 * context signals its views only when the stored pair differs.
 */
#include "app/ViewContext.h"

#include "app/ToggleShortcut.h"

namespace tacta {

void ViewContext::setToggleShortcut(const QString& keys, const QString& command)
{
    // The command is dropped before the comparison, so while the same keys stay bound, a call with
    // another command changes nothing and emits nothing.
    const QString shownCommand = keys.isEmpty() ? command : QString();
    if (keys == m_toggleShortcutKeys && shownCommand == m_toggleShortcutCommand)
        return;
    m_toggleShortcutKeys = keys;
    m_toggleShortcutCommand = shownCommand;
    // Both fields are set by now because this one signal makes bindings reread every shortcut
    // property.
    Q_EMIT toggleShortcutKeysChanged();
}

ViewContext::ShortcutHint ViewContext::toggleShortcutHint(const QString& keys, const QString& command)
{
    if (!keys.isEmpty())
        return {keys + QStringLiteral(" turns sound on or off anywhere."),
                keys + QStringLiteral(" turns sound on or off"), QStringLiteral("From any app, any time.")};
    if (!command.isEmpty())
        return {QStringLiteral("To turn sound on or off anywhere, bind %1 to keys in your desktop's keyboard settings.")
                    .arg(command),
                QStringLiteral("Bind keys to turn sound on or off"),
                QStringLiteral("Your desktop doesn't let Tacta bind them. In its keyboard settings, add a shortcut "
                               "that runs: %1").arg(command)};
    return {QStringLiteral("No keys turn sound on or off. Choose some in Settings → General."),
            QStringLiteral("No keys turn sound on or off"), QStringLiteral("Choose some in Settings → General.")};
}

void followToggleShortcut(ViewContext& context, ToggleShortcut& shortcut)
{
    const auto show = [&context, &shortcut] {
        switch (shortcut.mode()) {
        case ToggleShortcut::Mode::Portal:
        case ToggleShortcut::Mode::X11Grab:
            context.setToggleShortcut(shortcut.bindingText());
            return;
        case ToggleShortcut::Mode::Command:
            context.setToggleShortcut({}, shortcut.command());
            return;
        case ToggleShortcut::Mode::None:
            context.setToggleShortcut({});
            return;
        }
    };
    // The signal reports only later changes, so the present state is pushed once by hand. With the
    // context as receiver, the connection ends when either object dies, and the captured
    // references are not used after that.
    show();
    QObject::connect(&shortcut, &ToggleShortcut::changed, &context, show);
}

}  // namespace tacta
