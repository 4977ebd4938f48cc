/*
 * Picks a sound settings program from an ordered list and starts it detached. The choice depends
 * only on the desktop string and the installed callback, so it can be made without touching the
 * system.
 */
#include "platform/SoundSettings.h"

#include <QProcess>
#include <QStandardPaths>

namespace tacta {

std::optional<DesktopCommand> soundSettingsCommand(const QString& desktop,
                                                   const std::function<bool(const QString& program)>& installed)
{
    const DesktopCommand kde{QStringLiteral("systemsettings"), {QStringLiteral("kcm_pulseaudio")}};
    const DesktopCommand gnome{QStringLiteral("gnome-control-center"), {QStringLiteral("sound")}};
    // Tab 4 is "Input Devices".
    const DesktopCommand mixer{QStringLiteral("pavucontrol"), {QStringLiteral("--tab=4")}};

    // The variable is a colon-separated list, so whole entries are compared: "KDE" matches in
    // "X:kde", but not inside a longer word.
    const bool onKde = desktop.split(QLatin1Char(':')).contains(QStringLiteral("KDE"), Qt::CaseInsensitive);
    const QList<DesktopCommand> order = onKde ? QList{kde, gnome, mixer} : QList{gnome, kde, mixer};
    // Both desktop programs are tried on either desktop; only their order differs.
    for (const DesktopCommand& command : order) {
        if (installed(command.program))
            return command;
    }
    return std::nullopt;
}

bool openSoundSettings()
{
    const auto command = soundSettingsCommand(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), [](const QString& program) {
        return !QStandardPaths::findExecutable(program).isEmpty();
    });
    return command && QProcess::startDetached(command->program, command->arguments);
}

}  // namespace tacta
