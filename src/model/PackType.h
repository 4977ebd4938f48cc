#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tacta {

// A pack's kind. The case order is the catalogue's sort and grouping order.
enum class PackType { linear, tactile, clicky, fun };

inline constexpr std::array<PackType, 4> kAllPackTypes{PackType::linear, PackType::tactile, PackType::clicky,
                                                       PackType::fun};

// The text a manifest and stored documents use for the kind.
std::string_view packTypeRawValue(PackType type);
std::optional<PackType> packTypeFromRawValue(std::string_view raw);

}  // namespace tacta
