#pragma once

#include <QString>

#include <array>
#include <optional>

namespace tacta {

// The settings pages, in sidebar order.
enum class SettingsTab { Sounds, Keyboard, MySounds, Stats, General };

inline constexpr std::array kAllSettingsTabs{SettingsTab::Sounds, SettingsTab::Keyboard, SettingsTab::MySounds,
                                             SettingsTab::Stats, SettingsTab::General};

// The stored text of a page: "sounds", "keyboard", "mySounds", "stats", "general".
QString rawValue(SettingsTab tab);
// None for any other text (the comparison is exact).
std::optional<SettingsTab> settingsTabFromRawValue(const QString& raw);

}  // namespace tacta
