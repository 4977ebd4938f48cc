#pragma once

#include "Recipe.h"

namespace tacta::packgen {

// The voices a fun pack's recipe can name.
const std::vector<std::string>& funVoices();

// Renders one fun sound; throws std::invalid_argument for a voice that does not exist.
Signal renderFunSound(const FunSoundRecipe& sound, Random& random);

} // namespace tacta::packgen
