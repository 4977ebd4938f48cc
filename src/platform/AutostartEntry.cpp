#include "platform/DesktopEntry.h"
#include "platform/LoginItem.h"
#include "platform/RegularFile.h"

#include "tacta/Config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tacta {

namespace {
// The same file, also when one path goes through a symbolic link.
bool sameExecutable(const QString& a, const QString& b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() ? canonicalA == QFileInfo(b).canonicalFilePath() : a == b;
}
}  // namespace

AutostartEntry::AutostartEntry(QString configHome, QStringList argv)
    : m_path(configHome + QStringLiteral("/autostart/") + QLatin1String(config::kAppId) + QStringLiteral(".desktop")),
      m_argv(std::move(argv))
{
}

AutostartEntry AutostartEntry::forCurrentUser(const QString& executable)
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty() || !QDir::isAbsolutePath(configHome))
        configHome = QDir::homePath() + QStringLiteral("/.config");
    return AutostartEntry(configHome, {executable});
}

LoginItemStatus AutostartEntry::status() const
{
    // A pipe or device in the entry's place must not hold the caller.
    const FileBytes file = readRegularFile(m_path, kMaxDesktopEntryBytes);
    if (file.status == FileBytes::Status::Missing)
        return LoginItemStatus::NotRegistered;
    if (file.status != FileBytes::Status::Read)
        return LoginItemStatus::NotFound;
    const QString text = QString::fromUtf8(file.bytes);
    // An entry the desktop will skip is as good as none.
    if (desktopEntryValue(text, QStringLiteral("Hidden")) == QStringLiteral("true")
        || desktopEntryValue(text, QStringLiteral("X-GNOME-Autostart-enabled")) == QStringLiteral("false"))
        return LoginItemStatus::NotRegistered;
    const auto exec = desktopEntryValue(text, QStringLiteral("Exec"));
    if (!exec)
        return LoginItemStatus::NotRegistered;
    const auto argv = parseExecValue(*exec);
    // An entry that starts something that is no longer there cannot start us.
    if (!argv || argv->isEmpty() || !QFileInfo(argv->first()).isExecutable())
        return LoginItemStatus::NotFound;
    // An entry left by another copy of Tacta (an old portable one, or a package
    // next to a portable one) would start that copy: it is not ours until rewritten.
    if (m_argv.isEmpty() || !sameExecutable(argv->first(), m_argv.first()))
        return LoginItemStatus::NotRegistered;
    return LoginItemStatus::Enabled;
}

std::optional<QString> AutostartEntry::registerItem()
{
    const QString dir = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(dir))
        return QStringLiteral("The folder %1 could not be made").arg(dir);
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=%1\n").arg(QLatin1String(config::kAppName));
    text += QStringLiteral("Comment=Keyboard sounds as you type\n");
    text += QStringLiteral("Exec=%1\n").arg(encodeExecValue(m_argv));
    // The desktop skips the entry once the executable is gone (a package
    // purged, a portable copy deleted) instead of failing at every login.
    if (!m_argv.isEmpty() && QDir::isAbsolutePath(m_argv.first()))
        text += QStringLiteral("TryExec=%1\n").arg(encodeStringValue(m_argv.first()));
    text += QStringLiteral("Icon=%1\n").arg(QLatin1String(config::kAppId));
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(text.toUtf8());
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> AutostartEntry::unregisterItem()
{
    QFile file(m_path);
    if (!file.exists() || file.remove())
        return std::nullopt;
    return file.errorString();
}

}  // namespace tacta
