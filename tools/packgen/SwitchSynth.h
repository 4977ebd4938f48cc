#pragma once

#include "Recipe.h"

namespace tacta::packgen {

// Where on the keyboard a take is struck: rows differ a little, stabilised keys a lot.
struct KeyPlace {
    const char* slot;    // "R0".."R4", "ENTER", "SPACE", "BACKSPACE"
    double pitch;        // scales every mode
    double depth;        // below 1 for long, stabilised keys: lower body, longer ring
    double rattle;       // share of the pack's stabiliser rattle
    double level;
};

const std::vector<KeyPlace>& keyPlaces();
const KeyPlace& placeOf(const std::string& slot);

enum class Stroke { press, release };

// One take of one key, before levels are set for the pack.
Signal renderStroke(const SwitchRecipe& recipe, const KeyPlace& place, Stroke stroke, Random& random);

// Length of a take's file, before the tail fade.
double strokeLengthMs(const SwitchRecipe& recipe, const KeyPlace& place, Stroke stroke);

} // namespace tacta::packgen
