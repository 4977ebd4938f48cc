#pragma once

#include <QString>

#include <optional>

namespace tacta {

// The application's read-only resources (packs, credits, change log):
// $TACTA_RESOURCE_DIR when set, else <prefix>/share/tacta beside the
// executable's bin folder. Worked out once per process; none when missing.
std::optional<QString> resourceDirectory();

// The rule itself, for tests: the override wins; else `executableDir`/../share/tacta when it exists.
std::optional<QString> resolveResourceDirectory(const std::optional<QString>& override, const QString& executableDir);

}  // namespace tacta
