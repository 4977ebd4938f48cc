#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tacta {

// A program and its fixed arguments.
struct DesktopCommand {
    QString program;
    QStringList arguments;
    friend bool operator==(const DesktopCommand&, const DesktopCommand&) = default;
};

// The desktop's sound input settings: KDE's own page under KDE, GNOME's
// elsewhere, else the PulseAudio volume control on its input tab. None when
// no such program is installed. `desktop` is XDG_CURRENT_DESKTOP.
std::optional<DesktopCommand> soundSettingsCommand(const QString& desktop,
                                                   const std::function<bool(const QString& program)>& installed);

// Main thread. Starts the sound settings; false when there is nothing to start.
bool openSoundSettings();

}  // namespace tacta
