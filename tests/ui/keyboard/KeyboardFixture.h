/*
 * Supplies the keyboard tests with four made-up packs, helpers for sounds and overrides, and a
 * real AppState wired to fake services. Tests change the state directly or through setOverrides,
 * hand services() to the model under test, and then read the recorded previews. Time comes from a
 * FakeClock, so delayed work runs only when a test advances it.
 */
#pragma once

#include "app/AppState.h"
#include "support/FakeClock.h"
#include "ui/keyboard/KeyboardServices.h"

#include <QDateTime>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tacta::test {

inline PackInfo keyboardPack(const std::string& id, const std::string& name, PackType type, const std::string& swatch)
{
    PackInfo info;
    info.manifest.id = id;
    info.manifest.name = name;
    info.manifest.type = type;
    info.manifest.swatch = swatch;
    info.folder = "/packs/" + id;
    return info;
}

// Three switch packs and a fun pack with named sounds.
inline const std::vector<PackInfo>& keyboardPacks()
{
    // Built once on first use and then shared by all callers, so it stays const; the lookup hands
    // out copies.
    static const std::vector<PackInfo> packs = [] {
        std::vector<PackInfo> all{
            keyboardPack("cream", "Cream", PackType::linear, "#F2E6C9"),
            keyboardPack("holypanda", "Holy Panda", PackType::tactile, "#3A76E0"),
            keyboardPack("box-jade", "Box Jade", PackType::clicky, "#2E8B57"),
            keyboardPack("bubbles", "Bubbles", PackType::fun, "#FF66AA"),
        };
        // The index relies on the order above: bubbles must stay fourth, or the named sounds end
        // up on another pack.
        all[3].manifest.sounds = std::vector<PackManifest::FunSound>{{"pop.wav", "Pop"}, {"blub.wav", "Blub"}};
        return all;
    }();
    return packs;
}

inline UserSound userSound(const QString& id, const QString& name, qint64 ms, UserSound::Source source)
{
    UserSound s;
    s.id = id;
    s.name = name;
    s.durationMs = ms;
    s.source = source;
    // A fixed time instead of the current one keeps the sounds identical from run to run.
    s.createdAt = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    return s;
}

// The text is stored as given, without a check, so tests can also pass references that can't be
// read.
inline KeyOverride pressOf(const QString& press, double volume = 1.0)
{
    KeyOverride o;
    o.press = press;
    o.volume = volume;
    return o;
}

// An application state with the packs above, and services that record
// every preview instead of playing it.
struct KeyboardFixture {
    KeyboardFixture()
    {
        state.setPackLookup(lookup());
        Profile base = Profile::makeDefault(QStringLiteral("holypanda"));
        state.setProfiles({base});
        // activeProfile() is what setOverrides and the tests work on, so the id has to be that of
        // the profile just stored.
        state.setActiveProfileId(base.id);
    }

    // Static and without captures, so it can be used without a fixture, as context() in the badge
    // tests does, and may outlive one.
    static AppState::PackLookup lookup()
    {
        return [](const QString& id) -> std::optional<PackInfo> {
            for (const PackInfo& p : keyboardPacks()) {
                if (QString::fromStdString(p.id()) == id)
                    return p;
            }
            return std::nullopt;
        };
    }

    // The result points back into this fixture: the state, the clock and, through this, the
    // preview lists. The fixture must outlive whatever uses the services and must not be moved
    // meanwhile.
    KeyboardServices services()
    {
        KeyboardServices s;
        s.state = &state;
        s.packLookup = lookup();
        s.switchPacks = [] {
            std::vector<PackInfo> out;
            for (const PackInfo& p : keyboardPacks()) {
                // Fun packs are left out here but still found by packLookup, so fun: references
                // resolve although bubbles is no choice of switch.
                if (p.manifest.type != PackType::fun)
                    out.push_back(p);
            }
            return out;
        };
        s.previewKey = [this](std::uint16_t code, const Profile& profile) { keyPreviews.push_back({code, profile.id}); };
        s.previewSound = [this](const SoundRef& ref, float volume) { soundPreviews.push_back({ref.string(), volume}); };
        s.scheduler = &clock;
        return s;
    }

    // Replaces the active profile's overrides.
    void setOverrides(const QMap<QString, KeyOverride>& overrides)
    {
        // The whole map is replaced, so keys not listed lose their overrides. Going through
        // updateProfile lets models hear of the change.
        state.updateProfile(state.activeProfile().id, [&](Profile& p) { p.overrides = overrides; });
    }

    AppState state;
    FakeClock clock;
    std::vector<std::pair<std::uint16_t, QString>> keyPreviews;
    std::vector<std::pair<QString, float>> soundPreviews;
};

}  // namespace tacta::test
