#pragma once

#include "app/Observation.h"

namespace tacta {

class AppState;
class ProfileStore;
class SettingsStore;

// Main thread. After every change of a setting (or of the profiles, which
// give the active pack) hands the snapshot to the store, which writes it
// 0.4 s after the last change unless it equals what it already has. The loop
// lives as long as the store.
ObservationLoop* armSettingsWriteBack(AppState& state, SettingsStore& store);

// Main thread. After every change of the profiles schedules the store's save
// of the new list (0.3 s debounce; the armed write holds the store weakly).
// The loop lives as long as the store.
ObservationLoop* armProfilesWriteBack(AppState& state, ProfileStore& store);

}  // namespace tacta
