/*
 * Arms two loops that hand application state to a store. Each callback holds its store by plain
 * reference but the state through a QPointer, so once the state is destroyed a late run saves
 * nothing.
 */
#include "app/WriteBackLoops.h"

#include "app/AppState.h"
#include "model/ProfileStore.h"
#include "model/SettingsStore.h"

#include <QPointer>

namespace tacta {

ObservationLoop* armSettingsWriteBack(AppState& state, SettingsStore& store)
{
    QPointer<AppState> weakState(&state);
    return keepObserving(&store, [weakState, &store] {
        if (weakState)
            store.save(weakState->settingsSnapshot());
    });
}

ObservationLoop* armProfilesWriteBack(AppState& state, ProfileStore& store)
{
    QPointer<AppState> weakState(&state);
    return keepObserving(&store, [weakState, &store] {
        if (weakState)
            store.scheduleSave(weakState->profiles());
    });
}

}  // namespace tacta
