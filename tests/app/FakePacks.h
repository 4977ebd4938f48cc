#pragma once

#include "app/AppState.h"
#include "model/PackInfo.h"

#include <map>
#include <string>

namespace tacta::test {

// A small catalogue: three switch packs and one fun pack on Return, Space and
// Backspace, so profile rules are tested without the built resources.
inline PackInfo fakePack(const std::string& id, PackType type,
                         std::optional<std::map<std::string, std::string>> mapping = std::nullopt)
{
    PackInfo info;
    info.manifest.id = id;
    info.manifest.name = id;
    info.manifest.type = type;
    info.manifest.defaultMapping = std::move(mapping);
    info.folder = "/packs/" + id;
    return info;
}

inline void useFakePacks(AppState& state)
{
    state.setPackLookup([](const QString& id) -> std::optional<PackInfo> {
        static const std::map<std::string, PackInfo> packs = {
            {"holypanda", fakePack("holypanda", PackType::tactile)},
            {"cream", fakePack("cream", PackType::linear)},
            {"box-jade", fakePack("box-jade", PackType::clicky)},
            {"bubbles", fakePack("bubbles", PackType::fun,
                                 std::map<std::string, std::string>{{"36", "pop.wav"}, {"49", "blub.wav"}, {"51", "fizz.wav"}})},
        };
        const auto found = packs.find(id.toStdString());
        if (found == packs.end())
            return std::nullopt;
        return found->second;
    });
}

}  // namespace tacta::test
