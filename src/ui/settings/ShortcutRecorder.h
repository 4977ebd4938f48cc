#pragma once

#include "platform/GlobalShortcut.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>

#include <functional>

namespace tacta {

class ToggleShortcut;

namespace settings {

// What one key press does while the recorder listens.
struct RecordedKey {
    enum class Outcome { Cancel, Clear, KeepListening, Refuse, Accept };
    Outcome outcome;
    ShortcutBinding binding;  // Accept only
    QString hint;             // Refuse only: why
};

// Pure rule, from a Qt key and its modifiers: Escape cancels; Backspace or
// Delete alone clears; a modifier alone keeps listening; letters, digits and
// F1 to F12 are taken, but a letter or digit only with Ctrl, Alt or Super
// (with Shift alone it would swallow a capital letter everywhere).
RecordedKey recordKey(int key, Qt::KeyboardModifiers modifiers);

// The program that shows the desktop's keyboard-shortcut settings, by the
// desktop's name ($XDG_CURRENT_DESKTOP, ':'-separated) and which programs
// exist; empty when there is none.
QStringList shortcutSettingsCommand(const QString& currentDesktop, const std::function<bool(const QString&)>& exists);

}  // namespace settings

// The "Sound on/off shortcut" row: a recorder over the stored binding, or,
// where nothing can be bound, the command to bind by hand. Main thread.
class ShortcutRecorderModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The General page makes the shortcut recorder.")
    Q_PROPERTY(bool recording READ recording NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(bool needsCommand READ needsCommand NOTIFY changed)
    Q_PROPERTY(QString command READ command NOTIFY changed)
    Q_PROPERTY(bool canOpenSettings READ canOpenSettings CONSTANT)

public:
    // `shortcut` may be null (no shortcut service yet): the row then only shows the default.
    ShortcutRecorderModel(ToggleShortcut* shortcut, QStringList settingsCommand, QObject* parent = nullptr);

    bool recording() const { return m_recording; }
    // The binding, "None", or while recording the prompt.
    QString text() const;
    // The row's second line, true to what is bound now.
    QString subtitle() const;
    QString hint() const { return m_hint; }
    bool needsCommand() const;
    QString command() const;
    bool canOpenSettings() const { return !m_settingsCommand.isEmpty(); }

    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void stopRecording();
    // A key press while recording; true when it was used.
    Q_INVOKABLE bool keyPressed(int key, int modifiers);
    Q_INVOKABLE void openShortcutSettings();

Q_SIGNALS:
    void changed();

private:
    ToggleShortcut* m_shortcut;
    QStringList m_settingsCommand;
    bool m_recording = false;
    QString m_hint;
};

}  // namespace tacta
