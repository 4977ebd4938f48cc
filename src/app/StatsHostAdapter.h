#pragma once

#include "stats/StatsStore.h"

#include <memory>

namespace tacta {

class AppState;

// The statistics store's view of the application state: key downs are filed
// under the active base pack and the front application, and the counts are
// published there. Main thread; must not outlive the state.
std::unique_ptr<StatsHost> makeStatsHost(AppState& state);

}  // namespace tacta
