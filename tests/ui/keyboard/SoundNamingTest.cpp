/*
 * Checks the texts shown for the sounds of keys: the name of one sound, the title and status line
 * for several keys, the volume text, and the source that suits a selection. Most inputs are
 * optional overrides, where an empty one means the key plays its profile's base switch. Names are
 * resolved through a SoundContext made of the fixture's pack lookup and a user sound lookup that
 * knows only AAAA, so another id reads as a deleted sound.
 */
#include "KeyboardFixture.h"
#include "ui/keyboard/SoundNaming.h"

#include <gtest/gtest.h>

using namespace tacta;
using namespace tacta::test;

namespace {

SoundContext context()
{
    return {KeyboardFixture::lookup(), [](const QString& id) -> std::optional<QString> {
                if (id == u"AAAA")
                    return QStringLiteral("Clap");
                return std::nullopt;
            }};
}

Profile profileOn(const QString& basePack)
{
    Profile p = Profile::makeDefault(basePack);
    return p;
}

TEST(SoundName, NamesEveryKindOfReference)
{
    struct Case {
        const char* what;
        QString base;
        std::optional<QString> press;
        QString expected;
    };
    // What can't be found falls back by kind: an unlisted fun sound to its file name, an unknown
    // fun pack to Fun, an unknown switch pack to Missing switch. A reference that can't be read,
    // or whose path climbs out with "..", gives Unknown sound even when its pack exists.
    const Case cases[] = {
        {"no override: the base pack", "holypanda", std::nullopt, "Holy Panda"},
        {"no override, unknown base", "gone", std::nullopt, "Base switch"},
        {"switch pack", "holypanda", "pack:cream/a.wav", "Cream"},
        {"unknown switch pack", "holypanda", "pack:nope/a.wav", "Missing switch"},
        {"fun sound with a name", "holypanda", "fun:bubbles/pop.wav", "Pop · Bubbles"},
        {"fun file not in the list", "holypanda", "fun:bubbles/odd.wav", "odd.wav · Bubbles"},
        {"fun pack without a sound list", "holypanda", "fun:cream/x.wav", "x.wav · Cream"},
        {"unknown fun pack", "holypanda", "fun:nope/x.wav", "x.wav · Fun"},
        {"user sound", "holypanda", "user:AAAA", "Clap"},
        {"deleted user sound", "holypanda", "user:BBBB", "Deleted sound"},
        {"unreadable", "holypanda", "nonsense", "Unknown sound"},
        {"path escaping the pack", "holypanda", "pack:cream/../x.wav", "Unknown sound"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(soundName(c.press, profileOn(c.base), context()), c.expected) << c.what;
}

TEST(SoundName, SwatchFallsBackForUnknownPacks)
{
    EXPECT_EQ(packSwatch("cream", context()), "#F2E6C9");
    // An unknown pack gets a neutral grey, so there is still a colour to draw.
    EXPECT_EQ(packSwatch("gone", context()), "#888888");
}

TEST(StatusLine, FollowsTheSelectedKeysOverrides)
{
    const std::optional<KeyOverride> none;
    const std::optional<KeyOverride> fun = pressOf("fun:bubbles/pop.wav");
    const std::optional<KeyOverride> pack = pressOf("pack:cream/a.wav");
    const std::optional<KeyOverride> user = pressOf("user:AAAA");
    const std::optional<KeyOverride> bad = pressOf("???");
    struct Case {
        // Not empty in any case, as the failure message reads the first code.
        QList<std::uint16_t> codes;
        QList<std::optional<KeyOverride>> overrides;
        QString expected;
    };
    // A key without an override among others that have one gives the "Some keys" text. Switch
    // packs on all keys give "Another switch"; other full sets give "Own sound", even for an
    // unreadable reference. Code 200, which has no drawn key, still gets the Function row label.
    const Case cases[] = {
        {{0}, {none}, "Base switch · Home row"},
        {{18}, {none}, "Base switch · Number row"},
        {{12}, {none}, "Base switch · Top row"},
        {{6}, {none}, "Base switch · Bottom row"},
        {{96}, {none}, "Base switch · Function row"},
        {{123}, {none}, "Base switch · Function row"},
        {{200}, {none}, "Base switch · Function row"},
        {{36}, {none}, "Base switch · Enter"},
        {{49}, {none}, "Base switch · Space"},
        {{51}, {none}, "Base switch · Backspace"},
        // Several keys: no row to name, and no dot left hanging.
        {{0, 1, 2}, {none, none, none}, "Base switch"},
        {{0, 1}, {none, none}, "Base switch"},
        {{0, 1}, {fun, none}, "Some keys use the base switch"},
        {{0, 1}, {pack, pack}, "Another switch · Reset to use the base switch"},
        {{0, 1}, {pack, fun}, "Own sound"},
        {{0}, {user}, "Own sound"},
        {{0}, {bad}, "Own sound"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statusLine(c.codes, c.overrides), c.expected) << c.codes.first();
}

TEST(OwnSoundTitle, CommonNameOrMixed)
{
    // Supplies the name for keys without an override, here Holy Panda.
    const Profile p = profileOn("holypanda");
    EXPECT_EQ(ownSoundTitle({std::nullopt, std::nullopt}, p, context()), "Holy Panda");
    EXPECT_EQ(ownSoundTitle({pressOf("user:AAAA"), pressOf("user:AAAA")}, p, context()), "Clap");
    // "Pop · Bubbles" and "Holy Panda" differ, so no single name fits both keys.
    EXPECT_EQ(ownSoundTitle({pressOf("fun:bubbles/pop.wav"), std::nullopt}, p, context()), "Mixed sounds");
    // A switch override naming the base pack reads like the base.
    EXPECT_EQ(ownSoundTitle({pressOf("pack:holypanda/a.wav"), std::nullopt}, p, context()), "Holy Panda");
}

TEST(Volume, ShownVolumeAndPercentText)
{
    EXPECT_EQ(shownVolume({std::nullopt}), 1.0);
    // The key without an override doesn't bring in a volume of 1.0, and 0.4 and 0.9 aren't
    // averaged to 0.65.
    EXPECT_EQ(shownVolume({std::nullopt, pressOf("user:A", 0.4), pressOf("user:A", 0.9)}), 0.4);
    // Halves round up: 0.125 is 12.5 percent and shows 13%, and 0.005 shows 1%, while 0.004 drops
    // to 0%. Volumes above 1.0 go past 100%.
    const std::pair<double, QString> texts[] = {
        {1.0, "100%"}, {1.25, "125%"}, {0.125, "13%"}, {0.0, "0%"}, {1.5, "150%"}, {0.004, "0%"}, {0.005, "1%"},
    };
    for (const auto& [volume, text] : texts)
        EXPECT_EQ(volumeText(volume), text) << volume;
}

TEST(SuitedSource, OnlyWhenEveryKeyAgrees)
{
    const std::optional<KeyOverride> fun = pressOf("fun:bubbles/pop.wav");
    const std::optional<KeyOverride> user = pressOf("user:AAAA");
    struct Case {
        QList<std::optional<KeyOverride>> overrides;
        std::optional<QString> expected;
    };
    // A switch pack, an unreadable reference and an empty list have no matching source. One key
    // without an override is enough to leave none for the whole set.
    const Case cases[] = {
        {{user, user}, QStringLiteral("Mine")},
        {{fun}, QStringLiteral("Fun")},
        {{fun, user}, std::nullopt},
        {{user, std::nullopt}, std::nullopt},
        {{pressOf("pack:cream/a.wav")}, std::nullopt},
        {{pressOf("bad")}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(suitedSource(c.overrides), c.expected);
}

}  // namespace
