/*
 * Turns key presses into a stored sound shortcut. The view calls startRecording, then hands each
 * press to keyPressed, which lets the pure recordKey judge it and acts on the outcome: keep
 * listening, show a hint, or change the binding and stop. All properties but canOpenSettings share
 * the one changed signal, which ToggleShortcut's own changes also trigger. A separate rule picks
 * the desktop's settings program for binding by hand.
 */
#include "ui/settings/ShortcutRecorder.h"

#include "app/ToggleShortcut.h"

#include <QProcess>

namespace tacta {

namespace settings {

RecordedKey recordKey(int key, Qt::KeyboardModifiers modifiers)
{
    using O = RecordedKey::Outcome;
    // Drops other flags such as KeypadModifier, so Delete on the keypad still counts as pressed
    // alone.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (key) {
    case Qt::Key_Escape: return {O::Cancel, {}, {}};
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (!held)
            return {O::Clear, {}, {}};
        // With a modifier, such as Ctrl+Backspace, the key goes on to the checks below and is
        // refused as neither letter, digit nor function key.
        break;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock: return {O::KeepListening, {}, {}};
    default: break;
    }
    ShortcutBinding binding;
    binding.shift = held & Qt::ShiftModifier;
    binding.ctrl = held & Qt::ControlModifier;
    binding.alt = held & Qt::AltModifier;
    binding.super = held & Qt::MetaModifier;
    bool functionKey = false;
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        // Qt's codes for these keys equal their ASCII characters, with letters in upper case, so
        // the A key gives "A" with or without Shift.
        binding.key = QString(QChar(key));
    } else if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        // Key_F5 is 4 past Key_F1, so adding 1 gives "F5".
        binding.key = QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
        functionKey = true;
    } else {
        return {O::Refuse, {}, QStringLiteral("Use a letter, a digit or F1 to F12.")};
    }
    // Shift+A is refused here, while F5 or Shift+F5 passes.
    if (!functionKey && !(binding.ctrl || binding.alt || binding.super))
        return {O::Refuse, {}, QStringLiteral("Add Ctrl, Alt or Super, so typing stays free.")};
    return {O::Accept, binding, {}};
}

QStringList shortcutSettingsCommand(const QString& currentDesktop, const std::function<bool(const QString&)>& exists)
{
    const struct {
        const char* desktop;
        QStringList argv;
    } known[] = {
        {"GNOME", {QStringLiteral("gnome-control-center"), QStringLiteral("keyboard")}},
        {"Unity", {QStringLiteral("gnome-control-center"), QStringLiteral("keyboard")}},
        {"KDE", {QStringLiteral("systemsettings"), QStringLiteral("kcm_keys")}},
        {"XFCE", {QStringLiteral("xfce4-keyboard-settings")}},
        {"X-Cinnamon", {QStringLiteral("cinnamon-settings"), QStringLiteral("keyboard")}},
        {"MATE", {QStringLiteral("mate-keybinding-properties")}},
        {"LXQt", {QStringLiteral("lxqt-config-globalkeyshortcuts")}},
    };
    // Names are tried in the order given: "ubuntu:GNOME" matches nothing for the first part and
    // then finds GNOME. An entry whose program is missing is passed over and the search goes on.
    for (const QString& name : currentDesktop.split(u':', Qt::SkipEmptyParts))
        for (const auto& k : known)
            if (name.compare(QLatin1String(k.desktop), Qt::CaseInsensitive) == 0 && exists(k.argv.first()))
                return k.argv;
    return {};
}

}  // namespace settings

ShortcutRecorderModel::ShortcutRecorderModel(ToggleShortcut* shortcut, QStringList settingsCommand, QObject* parent)
    : QObject(parent), m_shortcut(shortcut), m_settingsCommand(std::move(settingsCommand))
{
    if (m_shortcut)
        connect(m_shortcut, &ToggleShortcut::changed, this, &ShortcutRecorderModel::changed);
}

QString ShortcutRecorderModel::text() const
{
    // Comes first, so the prompt hides the binding until recording ends.
    if (m_recording)
        return QStringLiteral("Type shortcut…");
    if (!m_shortcut)
        return defaultToggleSoundBinding().text();
    const QString bound = m_shortcut->bindingText();
    return bound.isEmpty() ? QStringLiteral("None") : bound;
}

QString ShortcutRecorderModel::subtitle() const
{
    if (needsCommand())
        return QStringLiteral("Bind the command below to a key, and it works in every app.");
    return QStringLiteral("Works in every app. Click to record a new one.");
}

bool ShortcutRecorderModel::needsCommand() const
{
    return m_shortcut && m_shortcut->mode() == ToggleShortcut::Mode::Command;
}

QString ShortcutRecorderModel::command() const
{
    return m_shortcut ? m_shortcut->command() : QString();
}

void ShortcutRecorderModel::startRecording()
{
    // Recording never starts without a shortcut, which is why keyPressed can use m_shortcut
    // without a null check.
    if (m_recording || !m_shortcut)
        return;
    m_recording = true;
    m_hint.clear();
    Q_EMIT changed();
}

void ShortcutRecorderModel::stopRecording()
{
    if (!m_recording)
        return;
    m_recording = false;
    m_hint.clear();
    Q_EMIT changed();
}

bool ShortcutRecorderModel::keyPressed(int key, int modifiers)
{
    if (!m_recording)
        return false;
    using O = settings::RecordedKey::Outcome;
    const settings::RecordedKey result = settings::recordKey(key, Qt::KeyboardModifiers(modifiers));
    switch (result.outcome) {
    // The press counts as used, and a hint from an earlier refusal stays visible.
    case O::KeepListening: return true;
    case O::Refuse:
        m_hint = result.hint;
        Q_EMIT changed();
        return true;
    case O::Cancel: break;
    case O::Clear:
        m_shortcut->setBinding(std::nullopt);
        break;
    case O::Accept:
        // A failed save keeps recording on, so the hint shows and another key can be tried at
        // once.
        if (!m_shortcut->setBinding(result.binding)) {
            m_hint = QStringLiteral("The shortcut couldn't be saved.");
            Q_EMIT changed();
            return true;
        }
        break;
    }
    // Reached on cancel, clear and a saved binding. It drops the hint and signals, and text()
    // shows the binding again.
    stopRecording();
    return true;
}

void ShortcutRecorderModel::openShortcutSettings()
{
    // The first item is the program and the rest its arguments. Started detached, it keeps running
    // if this application quits.
    if (!m_settingsCommand.isEmpty())
        QProcess::startDetached(m_settingsCommand.first(), m_settingsCommand.mid(1));
}

}  // namespace tacta
