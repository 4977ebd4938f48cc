#pragma once

#include "model/Profile.h"
#include "model/SoundRef.h"
#include "ui/keyboard/SoundNaming.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tacta {

class AppState;
class Scheduler;

// What the Keyboard page's view models reach besides the application state.
// The composition root fills it with the audio controller and the catalogue;
// tests fill it with recorders.
struct KeyboardServices {
    AppState* state = nullptr;
    std::function<std::optional<PackInfo>(const QString& packId)> packLookup;
    // The catalogue's switch packs, in catalogue order.
    std::function<std::vector<PackInfo>()> switchPacks;
    std::function<void(std::uint16_t code, const Profile& profile)> previewKey;
    std::function<void(const SoundRef& ref, float volume)> previewSound;
    Scheduler* scheduler = nullptr;

    // Pack names from the catalogue, user-sound names from the state.
    SoundContext soundContext() const;
};

}  // namespace tacta
