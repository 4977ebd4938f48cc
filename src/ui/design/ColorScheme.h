#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

#include <optional>

namespace tacta {

// Whether the desktop asks for dark or light windows. Main thread.
class ColorSchemeSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // None while unknown or when the desktop has no preference.
    virtual std::optional<bool> prefersDark() const = 0;

Q_SIGNALS:
    void changed();
};

// The desktop portal's org.freedesktop.appearance color-scheme, read once
// (without blocking) and followed through SettingChanged; only from a portal
// of this user on `bus`, else no preference.
class PortalColorScheme final : public ColorSchemeSource {
    Q_OBJECT
public:
    explicit PortalColorScheme(QDBusConnection bus, QObject* parent = nullptr);
    std::optional<bool> prefersDark() const override { return m_prefersDark; }

    // The portal's value: 1 dark, 2 light, anything else no preference.
    static std::optional<bool> fromPortalValue(uint value);

private Q_SLOTS:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void set(std::optional<bool> prefersDark);

    std::optional<bool> m_prefersDark;
};

}  // namespace tacta
