/*
 * Builds profiles from small override maps and checks what is derived from them for the drawn
 * keyboard: badges, help texts, the accent colour, the other-switch flag, and the selection after
 * a tap. The profile functions are called with sounds resolved through context(), which knows the
 * fixture's packs and one user sound. Unresolvable packs, sounds and key codes are mixed into the
 * tables, so the fallbacks are tested beside the normal results.
 */
#include "KeyboardFixture.h"
#include "ui/keyboard/KeyBadges.h"

#include <gtest/gtest.h>

using namespace tacta;
using namespace tacta::test;

namespace {

// Only AAAA resolves to a name, so user:BBBB plays the part of a sound that has been deleted.
SoundContext context()
{
    return {KeyboardFixture::lookup(), [](const QString& id) -> std::optional<QString> {
                return id == u"AAAA" ? std::optional<QString>(QStringLiteral("Clap")) : std::nullopt;
            }};
}

Profile profileWith(const QMap<QString, KeyOverride>& overrides, const QString& base = "holypanda")
{
    Profile p = Profile::makeDefault(base);
    p.overrides = overrides;
    return p;
}

TEST(KeyBadges, OneBadgePerReadableOverride)
{
    const Profile p = profileWith({
        {"0", pressOf("pack:cream/a.wav")},
        {"1", pressOf("pack:gone/a.wav")},
        {"2", pressOf("fun:bubbles/pop.wav")},
        {"3", pressOf("user:AAAA")},
        {"4", pressOf("not a reference")},
        {"x5", pressOf("user:AAAA")},
        {"", pressOf("user:AAAA")},
        {"70000", pressOf("user:AAAA")},
        {"300", pressOf("user:BBBB")},
    });
    // An entry needs a key that parses as a 16-bit number and a readable reference. That drops 4,
    // x5, the empty key and 70000, which is above 65535. Key 300 stays, and a missing pack or user
    // sound still gets a badge, with #888888 as the pack's swatch.
    const QMap<std::uint16_t, KeyBadge> expected{
        {0, {KeyBadge::Kind::Pack, "#F2E6C9"}},
        {1, {KeyBadge::Kind::Pack, "#888888"}},
        {2, {KeyBadge::Kind::Fun, {}}},
        {3, {KeyBadge::Kind::Mine, {}}},
        {300, {KeyBadge::Kind::Mine, {}}},
    };
    EXPECT_EQ(keyBadges(p, context()), expected);
}

TEST(KeyBadges, HelpNamesTheKeyAndItsSoundAlsoForUnreadableSounds)
{
    const Profile p = profileWith({
        {"0", pressOf("fun:bubbles/pop.wav")},
        {"36", pressOf("user:BBBB")},
        {"49", pressOf("garbage")},
        {"bad", pressOf("user:AAAA")},
    });
    // Unlike the badges, help keeps key 49 although its reference can't be read; only the entry
    // whose key is no number is left out.
    const QMap<std::uint16_t, QString> expected{
        {0, "A: Pop · Bubbles"},
        {36, "Enter: Deleted sound"},
        {49, "Space: Unknown sound"},
    };
    EXPECT_EQ(keyBadgeHelp(p, context()), expected);
}

TEST(KeyBadges, AccentAndOtherSwitch)
{
    EXPECT_EQ(accentHex(profileWith({}, "cream"), context()), "#F2E6C9");
    EXPECT_EQ(accentHex(profileWith({}, "gone"), context()), "#888888");

    struct Case {
        QMap<QString, KeyOverride> overrides;
        bool expected;
    };
    // Only a pack: reference counts as another switch, even when that pack can't be found, as with
    // pack:gone.
    const Case cases[] = {
        {{}, false},
        {{{"0", pressOf("fun:bubbles/pop.wav")}, {"1", pressOf("user:AAAA")}, {"2", pressOf("bad")}}, false},
        {{{"0", pressOf("fun:bubbles/pop.wav")}, {"5", pressOf("pack:gone/x.wav")}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(showsOtherSwitch(profileWith(c.overrides)), c.expected);
}

TEST(KeyBadges, TapChangesTheSelection)
{
    using Set = QSet<std::uint16_t>;
    struct Case {
        Set before;
        std::uint16_t code;
        bool shift;
        Set after;
    };
    // Without shift the result is just the tapped key, even if it was one of several selected.
    // With shift the key is toggled, so {0} becomes empty.
    const Case cases[] = {
        {{}, 0, false, {0}},
        {{1, 2, 3}, 0, false, {0}},
        {{0, 1}, 0, false, {0}},
        {{1}, 0, true, {0, 1}},
        {{0, 1}, 0, true, {1}},
        {{0}, 0, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tappedSelection(c.before, c.code, c.shift), c.after) << c.code << c.shift;
}

}  // namespace
