#pragma once

#include "Recipe.h"

#include <filesystem>

namespace tacta::packgen {

struct WrittenPack {
    std::string id;
    std::string name;
    std::string type;
    size_t files = 0;
    double referenceRms = 0.0; // first R2 take; 0 for fun packs
    double maxPeak = 0.0;
    int limitedTakes = 0;      // takes pulled under the ceiling on their own
};

// Renders a switch pack into folder/<id>: its WAV files and its manifest.
WrittenPack writeSwitchPack(const SwitchRecipe& recipe, const std::filesystem::path& folder);

// Renders a fun pack into folder/<id>.
WrittenPack writeFunPack(const FunRecipe& recipe, const std::filesystem::path& folder);

// The credits table of every pack, as the about window reads it.
void writeCredits(std::vector<WrittenPack> packs, const std::filesystem::path& file);

// 48 kHz mono 16-bit PCM; throws std::runtime_error when the file cannot be written.
void writeWav(const Signal& signal, const std::filesystem::path& file);

// Who made the sounds and under which licence they ship.
inline constexpr const char* kSourceName = "Synthesized by Tacta";
inline constexpr const char* kSourceLicense = "CC0-1.0";

} // namespace tacta::packgen
