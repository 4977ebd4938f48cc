/*
 * Builds the name lookups; the context captures the state pointer, not this struct, so it may
 * outlive it.
 */
#include "ui/keyboard/KeyboardServices.h"

#include "app/AppState.h"

namespace tacta {

SoundContext KeyboardServices::soundContext() const
{
    AppState* appState = state;
    return {packLookup, [appState](const QString& id) { return appState->userSoundName(id); }};
}

}  // namespace tacta
