/*
 * Checks the wording and the on/off rules of pack rows by calling the functions in packs directly
 * on values built in memory, with no window, disk or catalogue. The text tests vary a manifest's
 * description and compare the sentence that comes back. The state tests build a profile through
 * withOverrides and ask whether its key overrides amount to a fun pack being on or a fun sound
 * being chosen. An override names its sound by a string such as "fun:bubbles/pop.wav", so the
 * expected answers follow from the strings given to each key.
 */
#include "ui/packs/PackRowRules.h"

#include <gtest/gtest.h>

using namespace tacta;

namespace {

// Starts from the default profile on "cream" and adds one override per pair. The integer key code
// becomes a decimal string, so 36 is stored under "36", the same spelling that a pack's default
// mapping uses.
Profile withOverrides(std::initializer_list<std::pair<int, const char*>> presses)
{
    Profile profile = Profile::makeDefault("cream");
    for (const auto& [code, press] : presses)
        profile.overrides.insert(QString::number(code), KeyOverride{QString::fromUtf8(press), {}, 1.0});
    return profile;
}

TEST(PackRowRulesTest, SectionTitlesAreTheKindInCapitals)
{
    EXPECT_EQ(packs::sectionTitle(PackType::linear), "LINEAR");
    EXPECT_EQ(packs::sectionTitle(PackType::tactile), "TACTILE");
    EXPECT_EQ(packs::sectionTitle(PackType::clicky), "CLICKY");
    EXPECT_EQ(packs::sectionTitle(PackType::fun), "FUN");
}

TEST(PackRowRulesTest, HelpTextsPutOneFullStopBetweenDescriptionAndNote)
{
    struct Case {
        const char* description;
        const char* base;    // switch row of the base switch
        const char* funOff;  // fun row, pack off
    };
    // The first three descriptions differ in their full stop and outer spaces yet must give
    // identical help. "Loud!" already ends its sentence, so no stop follows it, and an empty
    // description must leave neither a stray stop nor a leading space.
    const Case cases[] = {
        {"Deep thock.", "Deep thock. This is your base switch; pick another to change it.",
         "Deep thock. Click to put it on Enter, Space and Backspace."},
        {" Deep thock. ", "Deep thock. This is your base switch; pick another to change it.",
         "Deep thock. Click to put it on Enter, Space and Backspace."},
        {"Deep thock", "Deep thock. This is your base switch; pick another to change it.",
         "Deep thock. Click to put it on Enter, Space and Backspace."},
        {"Loud!", "Loud! This is your base switch; pick another to change it.",
         "Loud! Click to put it on Enter, Space and Backspace."},
        {"", "This is your base switch; pick another to change it.",
         "Click to put it on Enter, Space and Backspace."},
    };
    for (const Case& c : cases) {
        PackManifest manifest;
        manifest.description = c.description;
        EXPECT_EQ(packs::switchRowHelp(manifest, true), c.base) << c.description;
        // A switch row that is not the base shows the description untouched: " Deep thock. " keeps
        // its outer spaces here, while the base row above trims them.
        EXPECT_EQ(packs::switchRowHelp(manifest, false), c.description) << c.description;
        EXPECT_EQ(packs::funRowHelp(manifest, false), c.funOff) << c.description;
        // The text for a pack that is on leaves the description out, so one expected string serves
        // all the cases.
        EXPECT_EQ(packs::funRowHelp(manifest, true), "Click again to take it off Enter, Space and Backspace");
    }
}

// What a screen reader hears of a fun row holds the tooltip's news without
// the mouse's words.
TEST(PackRowRulesTest, FunRowDescriptionsSayNoMouseWords)
{
    const struct {
        const char* description;
        bool on;
        const char* said;
    } cases[] = {
        {"Pops and fizz.", false, "Pops and fizz. Choose it to put it on Enter, Space and Backspace."},
        {"Pops and fizz", false, "Pops and fizz. Choose it to put it on Enter, Space and Backspace."},
        {"", false, "Choose it to put it on Enter, Space and Backspace."},
        {"Pops and fizz.", true, "On Enter, Space and Backspace; choose it again to take it off"},
    };
    for (const auto& c : cases) {
        PackManifest manifest;
        manifest.description = c.description;
        const QString said = packs::funRowDescription(manifest, c.on);
        EXPECT_EQ(said, c.said) << c.description << (c.on ? " on" : " off");
        // Ignoring case catches both "Click to" at the start of a sentence and "click" in the
        // middle of one.
        EXPECT_FALSE(said.contains("click", Qt::CaseInsensitive)) << said.toStdString();
    }
}

TEST(PackRowRulesTest, FunPackIsOnOnlyWhenKnownAndEveryMappedKeyCarriesIt)
{
    PackInfo bubbles;
    bubbles.manifest.id = "bubbles";
    bubbles.manifest.type = PackType::fun;
    // Two mapped keys are the least that can tell "every key carries it" from "some key carries
    // it".
    bubbles.manifest.defaultMapping = std::map<std::string, std::string>{{"36", "pop.wav"}, {"49", "blub.wav"}};

    struct Case {
        const char* name;
        Profile profile;
        bool known;
        bool on;
    };
    // The first two rows have equal profiles and differ in the catalogue lookup alone. In the last
    // two, key 36 still carries pop.wav, but key 49 has another sound or none, and that one key is
    // enough to turn the pack off.
    const Case cases[] = {
        {"all mapped keys", withOverrides({{36, "fun:bubbles/pop.wav"}, {49, "fun:bubbles/blub.wav"}}), true, true},
        {"unknown to the catalogue", withOverrides({{36, "fun:bubbles/pop.wav"}, {49, "fun:bubbles/blub.wav"}}),
         false, false},
        {"one key given another sound", withOverrides({{36, "fun:bubbles/pop.wav"}, {49, "user:A"}}), true, false},
        {"one key without override", withOverrides({{36, "fun:bubbles/pop.wav"}}), true, false},
    };
    for (const Case& c : cases) {
        // An empty optional stands for a pack id that the catalogue does not know.
        const std::optional<PackInfo> catalogued = c.known ? std::optional<PackInfo>(bubbles) : std::nullopt;
        EXPECT_EQ(packs::isFunPackOn(c.profile, catalogued), c.on) << c.name;
    }
}

TEST(PackRowRulesTest, FunSoundIsChosenOnlyWhenEverySelectedKeyCarriesIt)
{
    const Profile profile = withOverrides(
        {{36, "fun:bubbles/pop.wav"}, {49, "fun:bubbles/pop.wav"}, {51, "fun:bubbles/fizz.wav"}, {0, "pack:cream/a.wav"}});
    struct Case {
        QList<std::uint16_t> codes;
        const char* file;
        bool chosen;
    };
    // With 36 on pop.wav and 51 on fizz.wav, selecting both chooses neither file. The empty
    // selection needs its own row, because a plain "all keys match" test over an empty list would
    // answer true.
    const Case cases[] = {
        {{36}, "pop.wav", true},
        {{36, 49}, "pop.wav", true},
        {{36, 51}, "pop.wav", false},   // mixed sounds choose no row
        {{36, 51}, "fizz.wav", false},
        {{36, 12}, "pop.wav", false},   // a key without override
        {{0}, "a.wav", false},          // a switch sound is not a fun sound
        {{}, "pop.wav", false},         // nothing selected
    };
    for (const Case& c : cases)
        EXPECT_EQ(packs::isFunSoundChosen(profile, c.codes, "bubbles", c.file), c.chosen)
            << c.file << " on " << c.codes.size() << " keys";
}

}  // namespace
