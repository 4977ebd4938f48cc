// Renders Tacta's built-in sound packs from their recipes.
//   tacta-packgen <recipe folder> <resource folder>
// reads <recipe folder>/packs/*.json and <recipe folder>/funpacks/*.json and writes
// <resource folder>/Packs, <resource folder>/FunPacks and <resource folder>/Credits/sounds.md.
#include "PackWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <set>

namespace fs = std::filesystem;
using namespace tacta::packgen;

namespace {

std::vector<fs::path> recipesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    // A missing folder gives an empty list, so either kind of recipe may be absent. Subfolders are
    // not searched.
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                files.push_back(entry.path());
    // Directory iteration has no defined order; sorting fixes the order in which packs are written
    // and listed.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <recipe folder> <resource folder>\n", argv[0]);
        return 2;
    }
    const fs::path recipes = argv[1];
    const fs::path resources = argv[2];
    try {
        // All recipes are read and checked before any output is removed, so a malformed recipe or
        // a repeated id leaves the previous packs in place.
        std::vector<SwitchRecipe> switches;
        std::vector<FunRecipe> funs;
        for (const fs::path& file : recipesIn(recipes / "packs")) {
            auto recipe = readRecipe(file.string());
            // readRecipe returns a variant, and the folder decides which alternative is accepted.
            // Checking here gives an error naming the file, where std::get would throw a bare
            // bad_variant_access.
            if (!std::holds_alternative<SwitchRecipe>(recipe))
                throw std::runtime_error(file.string() + ": a fun pack belongs in funpacks/");
            switches.push_back(std::get<SwitchRecipe>(std::move(recipe)));
        }
        for (const fs::path& file : recipesIn(recipes / "funpacks")) {
            auto recipe = readRecipe(file.string());
            if (!std::holds_alternative<FunRecipe>(recipe))
                throw std::runtime_error(file.string() + ": a switch pack belongs in packs/");
            funs.push_back(std::get<FunRecipe>(std::move(recipe)));
        }
        // One set serves both kinds, so a fun pack cannot reuse a switch pack's id either. insert
        // reports false in second when the id is already there.
        std::set<std::string> ids;
        for (const auto& s : switches)
            if (!ids.insert(s.identity.id).second)
                throw std::runtime_error("pack id \"" + s.identity.id + "\" is used twice");
        for (const auto& f : funs)
            if (!ids.insert(f.identity.id).second)
                throw std::runtime_error("pack id \"" + f.identity.id + "\" is used twice");

        // Packs of recipes that are gone must not linger in the output.
        fs::remove_all(resources / "Packs");
        fs::remove_all(resources / "FunPacks");
        std::vector<WrittenPack> written;
        for (const auto& s : switches)
            written.push_back(writeSwitchPack(s, resources / "Packs"));
        for (const auto& f : funs)
            written.push_back(writeFunPack(f, resources / "FunPacks"));
        // Runs after both loops because the credits are built from what the writers returned.
        writeCredits(written, resources / "Credits" / "sounds.md");

        for (const WrittenPack& p : written) {
            // The lower bound keeps log10 away from zero: a silent pack prints -180.0, a peak of
            // 0.5 prints -6.0.
            std::printf("packgen: %-10s %-8s %2zu files, peak %5.1f dBFS", p.id.c_str(), p.type.c_str(),
                        p.files, 20.0 * std::log10(std::max(p.maxPeak, 1e-9)));
            if (p.limitedTakes > 0)
                std::printf(", %d take(s) held under the ceiling", p.limitedTakes);
            std::printf("\n");
        }
    } catch (const std::exception& e) {
        // Failures exit with 1 and wrong usage with 2, so a calling script can tell them apart.
        std::fprintf(stderr, "packgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
