#pragma once

#include "Dsp.h"

#include <map>
#include <optional>
#include <variant>
#include <string>
#include <vector>

namespace tacta::packgen {

// What every pack shows in the application.
struct PackIdentity {
    std::string id;
    std::string name;
    std::string type; // "linear", "tactile", "clicky" or "fun"
    std::string description;
    std::string swatch;
    uint64_t seed = 1;
};

// A switch pack: the parts of one key that sound, and how each stroke excites them.
struct SwitchRecipe {
    PackIdentity identity;
    double lengthMs = 140.0;         // letter keys; big keys and releases are derived
    double impactWidthMs = 0.5;      // contact time of the bottom-out: shorter is harder and brighter
    double impactNoise = 0.2;        // clatter of the plastic on top of the modes
    std::vector<Mode> cap;           // keycap and plate, 1-6 kHz
    std::vector<Mode> body;          // case and desk, 150-600 Hz
    std::optional<Mode> spring;      // spring ping, quiet and long
    struct Bump {
        double leadMs = 8.0, lengthMs = 5.0, level = 0.2, hz = 2500.0;
    };
    std::optional<Bump> bump;        // tactile leg scraping over the leaf
    struct Click {
        double leadMs = 10.0, level = 1.4, widthMs = 0.12, release = 0.4;
        std::vector<Mode> modes;
    };
    std::optional<Click> click;      // click jacket, click bar or buckling spring
    double releaseLevel = 0.45;      // top-out against the press
    double releasePitch = 1.1;
    double rattle = 0.15;            // stabiliser wire on the big keys
    double roomLevel = 0.1;
    double roomDecayMs = 60.0;
};

// One synthesized sound of a fun pack.
struct FunSoundRecipe {
    std::string file;
    std::string name;
    std::string voice;  // which synthesizer makes it
    double hz = 0.0;    // 0: the voice's own pitch
    double seconds = 0; // 0: the voice's own length
};

struct FunRecipe {
    PackIdentity identity;
    std::vector<FunSoundRecipe> sounds;
    std::map<std::string, std::string> keys; // key code in decimal -> file
};

// Reads a recipe file; throws std::runtime_error naming the file and the fault.
std::variant<SwitchRecipe, FunRecipe> readRecipe(const std::string& path);

} // namespace tacta::packgen
