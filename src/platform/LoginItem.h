#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tacta {

// The system's record that the application starts at login.
enum class LoginItemStatus { NotRegistered = 0, Enabled = 1, RequiresApproval = 2, NotFound = 3 };

inline bool countsAsOn(LoginItemStatus status)
{
    return status == LoginItemStatus::Enabled || status == LoginItemStatus::RequiresApproval;
}

class LoginItemService {
public:
    virtual ~LoginItemService() = default;
    virtual LoginItemStatus status() const = 0;
    // Each gives none on success, else the error's description.
    virtual std::optional<QString> registerItem() = 0;
    virtual std::optional<QString> unregisterItem() = 0;
};

// The XDG autostart entry "<config>/autostart/org.tacta.Tacta.desktop".
class AutostartEntry final : public LoginItemService {
public:
    // `configHome` is $XDG_CONFIG_HOME (or ~/.config); `argv` starts the application.
    // The entry counts as on only when it starts the same executable as `argv`.
    AutostartEntry(QString configHome, QStringList argv);

    // The entry for this user and this executable.
    static AutostartEntry forCurrentUser(const QString& executable);

    QString path() const { return m_path; }
    LoginItemStatus status() const override;
    std::optional<QString> registerItem() override;
    std::optional<QString> unregisterItem() override;

private:
    QString m_path;
    QStringList m_argv;
};

}  // namespace tacta
