/*
 * Tests how AppState edits, adds, deletes, toggles and installs profiles, and which signals each
 * operation sends. Most tests are tables: runCases sets up a state with fake packs, runs one
 * operation, and compares the profiles, the active id and the announcements with the row. Profiles
 * are turned into one line of text each, so an expected result can be read and compared as a
 * string. The last test repeats the pack-dependent parts with the real catalogue of the build
 * tree.
 */
#include "app/AppState.h"
#include "model/ResourceDirectory.h"
#include "model/PackCatalog.h"

#include "FakePacks.h"
#include "NotifyCounter.h"

#include <gtest/gtest.h>

#include <functional>

using tacta::AppState;
using tacta::KeyOverride;
using tacta::Profile;
using tacta::ReleaseSetting;
using tacta::SoundRef;
using tacta::test::NotifyCounter;

namespace {

// "id:name:base" and each override as " code=press@volume", with "!" for a
// silent release and "^text" for a release sound.
QString describe(const Profile& p)
{
    // Overrides come out in key order, not in order of insertion: "work" is filled as 36, 49, 51,
    // 12 and reads 12, 36, 49, 51. Expected lines must follow that order.
    QString text = p.id + u':' + p.name + u':' + p.basePack;
    for (auto it = p.overrides.cbegin(); it != p.overrides.cend(); ++it) {
        // QString::number drops trailing zeros, so a volume of 1.0 reads "@1" and 2.0 reads "@2".
        text += u' ' + it.key() + u'=' + it->press + u'@' + QString::number(it->volume);
        if (it->release.isNone())
            text += u'!';
        else if (it->release.isSound())
            text += u'^' + it->release.text();
    }
    return text;
}

// Keeps the order of the list, so a comparison also checks where each profile stands.
QStringList describe(const QList<Profile>& profiles)
{
    QStringList lines;
    for (const Profile& p : profiles)
        lines << describe(p);
    return lines;
}

// Override keys are key codes written as text, such as "36". A key given twice keeps the later
// override, since insert replaces the earlier one.
Profile profile(const char* id, const char* name, const char* base,
                std::initializer_list<std::pair<const char*, KeyOverride>> overrides = {})
{
    Profile p;
    p.id = QString::fromUtf8(id);
    p.name = QString::fromUtf8(name);
    p.basePack = QString::fromUtf8(base);
    for (const auto& [key, value] : overrides)
        p.overrides.insert(QString::fromUtf8(key), value);
    return p;
}

// Without a third argument the release stays at its default, which is not the same as
// ReleaseSetting::none().
KeyOverride press(const char* ref, double volume = 1.0, ReleaseSetting release = {})
{
    return KeyOverride{QString::fromUtf8(ref), release, volume};
}

// The list already has the order that addProfile sorts into: the default profile first, then by
// name without regard to case, so "alpha" comes before "Work". "work" mixes user, fun and pack
// sounds with several volumes and one silent release, so that an edit which loses any of these
// shows up in its line.
QList<Profile> threeProfiles()
{
    return {profile("default", "Default", "holypanda"),
            profile("alpha", "alpha", "cream", {{"0", press("pack:cream/a.wav", 0.4)}}),
            profile("work", "Work", "box-jade",
                    {{"36", press("user:A", 0.4)},
                     {"49", press("user:B", 1.0, ReleaseSetting::none())},
                     {"51", press("fun:bubbles/fizz.wav")},
                     {"12", press("pack:cream/q.wav", 0.8)}})};
}

// One row of a table: the starting profiles and active id, the operation, and what must hold
// afterwards. expectedAnnouncements has one entry per signal, so a property announced twice is
// listed twice, and the names stand in alphabetical order whatever the order of sending.
struct OperationCase {
    const char* name;
    QList<Profile> profiles;
    QString active;
    std::function<void(AppState&)> operation;
    QStringList expectedProfiles;
    QString expectedActive;
    QStringList expectedAnnouncements;
};

// Runs every row on a state of its own, so rows do not depend on each other.
void runCases(const std::vector<OperationCase>& cases)
{
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        AppState state;
        // The packs have to be in place before the operation runs, because applyProfiles and
        // toggleFunPack look packs up by id.
        tacta::test::useFakePacks(state);
        state.setProfiles(c.profiles);
        state.setActiveProfileId(c.active);
        // Created after the set-up, so only signals of the operation itself are recorded.
        NotifyCounter counter(&state);
        c.operation(state);
        EXPECT_EQ(describe(state.profiles()), c.expectedProfiles);
        EXPECT_EQ(state.activeProfileId(), c.expectedActive);
        EXPECT_EQ(counter.announced(), c.expectedAnnouncements);
    }
}

const QStringList kNone;
const QStringList kProfiles{QStringLiteral("profiles")};
// Alphabetical like all expected announcements, so it does not say which of the two was sent
// first.
const QStringList kProfilesAndActive{QStringLiteral("activeProfileId"), QStringLiteral("profiles")};

TEST(ProfileEdits, Table)
{
    // Starting lines of threeProfiles, used as they are by rows that must change nothing.
    const QStringList unchanged = describe(threeProfiles());
    // Copies the starting lines and replaces one, so a row also proves that the other two profiles
    // were left alone. The index is the place in threeProfiles: 1 is alpha, 2 is work.
    auto with = [&](int index, const QString& line) {
        QStringList lines = unchanged;
        lines[index] = line;
        return lines;
    };
    const QString work = QStringLiteral("work:Work:box-jade");
    // An edit announces only if the profile really differs afterwards: key 49 already plays user:B
    // with a silent release, so assigning B again is quiet. Assigning C to keys 36 and 0 keeps the
    // 0.4 of key 36, gives the new key 0 a volume of 1, and makes both releases silent.
    // resetFunKeys goes by key and not by sound, so it removes key 36 even though that plays a
    // user sound, and only key 12 is left.
    runCases({
        {"setBasePack with the pack it has", threeProfiles(), "work",
         [](AppState& s) { s.setBasePack("alpha", "cream"); }, unchanged, "work", kNone},
        {"setBasePack with another pack", threeProfiles(), "work",
         [](AppState& s) { s.setBasePack("alpha", "box-jade"); },
         with(1, "alpha:alpha:box-jade 0=pack:cream/a.wav@0.4"), "work", kProfiles},
        {"an edit of an id that is not there", threeProfiles(), "work",
         [](AppState& s) { s.setBasePack("nobody", "cream"); }, unchanged, "work", kNone},
        {"renaming keeps the place", threeProfiles(), "work",
         [](AppState& s) { s.renameProfile("work", "Zeta"); },
         with(2, "work:Zeta:box-jade 12=pack:cream/q.wav@0.8 36=user:A@0.4 49=user:B@1! 51=fun:bubbles/fizz.wav@1"),
         "work", kProfiles},
        {"resetFunKeys takes off Return, Space and Backspace, whatever they play", threeProfiles(), "work",
         [](AppState& s) { s.resetFunKeys("work"); }, with(2, work + " 12=pack:cream/q.wav@0.8"), "work", kProfiles},
        {"resetFunKeys without such keys", threeProfiles(), "work", [](AppState& s) { s.resetFunKeys("alpha"); },
         unchanged, "work", kNone},
        {"resetAllKeys", threeProfiles(), "work", [](AppState& s) { s.resetAllKeys("work"); }, with(2, work), "work",
         kProfiles},
        {"assignUserSound keeps each key's volume, 1.0 for a new key", threeProfiles(), "work",
         [](AppState& s) { s.assignUserSound("work", {36, 0}, "C"); },
         with(2, work + " 0=user:C@1! 12=pack:cream/q.wav@0.8 36=user:C@0.4! 49=user:B@1! 51=fun:bubbles/fizz.wav@1"),
         "work", kProfiles},
        {"assignUserSound with no keys", threeProfiles(), "work", [](AppState& s) { s.assignUserSound("work", {}, "C"); },
         unchanged, "work", kNone},
        {"assignUserSound that changes nothing", threeProfiles(), "work",
         [](AppState& s) { s.assignUserSound("work", {49}, "B"); }, unchanged, "work", kNone},
        {"setKeySound", threeProfiles(), "work",
         [](AppState& s) { s.setKeySound("alpha", {0, 1}, SoundRef::pack("box-jade", "x.wav")); },
         with(1, "alpha:alpha:cream 0=pack:box-jade/x.wav@0.4! 1=pack:box-jade/x.wav@1!"), "work", kProfiles},
        {"updateProfile with a change that changes nothing", threeProfiles(), "work",
         [](AppState& s) { s.updateProfile("work", [](Profile& p) { p.overrides["12"].volume = 0.8; }); }, unchanged,
         "work", kNone},
        {"updateProfile setting a volume", threeProfiles(), "alpha",
         [](AppState& s) { s.updateProfile("alpha", [](Profile& p) { p.overrides["0"].volume = 2.0; }); },
         with(1, "alpha:alpha:cream 0=pack:cream/a.wav@2"), "alpha", kProfiles},
    });
}

TEST(ProfileListOperations, Table)
{
    const QList<Profile> two = {profile("default", "Default", "holypanda"), profile("work", "Work", "cream")};
    // In these rows a profile added by name alone takes the base pack of the one active at that
    // moment: "My Profile" gets cream from work, "Beta" gets holypanda from default. Deleting the
    // active profile has to move the active id as well, so both properties are announced.
    runCases({
        {"addProfile twice gives suffixed ids, each active in turn", two, "work",
         [](AppState& s) {
             // Checked inside the operation because the second add replaces the active id. The id
             // is made from the name, and since "my-profile" is then taken, the second profile
             // with the same name gets "my-profile-2".
             EXPECT_EQ(s.addProfile("My Profile").id, "my-profile");
             EXPECT_EQ(s.activeProfileId(), "my-profile");
             EXPECT_EQ(s.addProfile("My Profile").id, "my-profile-2");
         },
         {"default:Default:holypanda", "my-profile:My Profile:cream", "my-profile-2:My Profile:cream",
          "work:Work:cream"},
         "my-profile-2", {"activeProfileId", "activeProfileId", "profiles", "profiles"}},
        {"duplicating copies the sounds but not the name", threeProfiles(), "default",
         [](AppState& s) { s.addProfile("Copy", s.profiles()[2]); },
         {"default:Default:holypanda", "alpha:alpha:cream 0=pack:cream/a.wav@0.4",
          "copy:Copy:box-jade 12=pack:cream/q.wav@0.8 36=user:A@0.4 49=user:B@1! 51=fun:bubbles/fizz.wav@1",
          "work:Work:box-jade 12=pack:cream/q.wav@0.8 36=user:A@0.4 49=user:B@1! 51=fun:bubbles/fizz.wav@1"},
         "copy", kProfilesAndActive},
        {"a renamed profile keeps its place until the next add sorts the list", threeProfiles(), "default",
         [](AppState& s) {
             // Renaming changes the name only, so the id stays "alpha" and the profile stays
             // second. The add then sorts by name: Beta, Work, Zeta, with Default kept in front
             // although "Beta" would come before it.
             s.renameProfile("alpha", "Zeta");
             s.addProfile("Beta");
         },
         {"default:Default:holypanda", "beta:Beta:holypanda",
          "work:Work:box-jade 12=pack:cream/q.wav@0.8 36=user:A@0.4 49=user:B@1! 51=fun:bubbles/fizz.wav@1",
          "alpha:Zeta:cream 0=pack:cream/a.wav@0.4"},
         "beta", {"activeProfileId", "profiles", "profiles"}},
        {"deleting the only profile does nothing", {profile("default", "Default", "holypanda")}, "default",
         [](AppState& s) { s.deleteProfile("default"); }, {"default:Default:holypanda"}, "default", kNone},
        {"deleting the active one of two makes the other active", two, "work",
         [](AppState& s) { s.deleteProfile("work"); }, {"default:Default:holypanda"}, "default", kProfilesAndActive},
        {"deleting another profile keeps the active one", two, "work", [](AppState& s) { s.deleteProfile("default"); },
         {"work:Work:cream"}, "work", kProfiles},
        {"deleting an id that is not there still announces", two, "work",
         [](AppState& s) { s.deleteProfile("ghost"); }, {"default:Default:holypanda", "work:Work:cream"}, "work",
         kProfiles},
    });
}

// Covers both directions of the toggle, and the cases in which it has nothing to put on.
TEST(FunPackToggle, Table)
{
    const QList<Profile> base = {profile("default", "Default", "holypanda", {{"0", press("pack:cream/a.wav", 0.5)}}),
                                 profile("work", "Work", "cream")};
    // The default profile with the pack on: the three mapped keys get a volume of 1 and a silent
    // release, while key 0 keeps its own sound and its 0.5.
    const QString on = QStringLiteral(
        "default:Default:holypanda 0=pack:cream/a.wav@0.5 36=fun:bubbles/pop.wav@1! 49=fun:bubbles/blub.wav@1! "
        "51=fun:bubbles/fizz.wav@1!");
    // Whether the toggle adds or removes depends on what the mapped keys play now; there is no
    // separate flag to keep in step. The profile changed is the one named by the active id, not
    // the first in the list.
    runCases({
        {"puts the pack on the active profile", base, "default", [](AppState& s) { s.toggleFunPack("bubbles"); },
         {on, "work:Work:cream"}, "default", kProfiles},
        {"a second toggle takes it off and leaves other keys alone", base, "default",
         [](AppState& s) {
             // Two toggles are two changes and so two announcements, even though the profiles end
             // as they began.
             s.toggleFunPack("bubbles");
             s.toggleFunPack("bubbles");
         },
         {"default:Default:holypanda 0=pack:cream/a.wav@0.5", "work:Work:cream"}, "default",
         {"profiles", "profiles"}},
        {"after the user changed a mapped key, the toggle puts the pack on again", base, "default",
         [](AppState& s) {
             // One changed key is enough for the pack to count as off. The last toggle therefore
             // writes the mapping again and replaces user:A on key 49 with the pack's sound
             // instead of removing the other two keys.
             s.toggleFunPack("bubbles");
             s.setKeySound("default", {49}, SoundRef::user("A"));
             s.toggleFunPack("bubbles");
         },
         {on, "work:Work:cream"}, "default", {"profiles", "profiles", "profiles"}},
        {"a pack the catalogue does not know does nothing", base, "default",
         [](AppState& s) { s.toggleFunPack("nope"); }, describe(base), "default", kNone},
        {"a switch pack has no mapping and changes nothing", base, "default",
         [](AppState& s) { s.toggleFunPack("cream"); }, describe(base), "default", kNone},
        {"the change goes to the profile named by the active id", base, "work",
         [](AppState& s) { s.toggleFunPack("bubbles"); },
         {"default:Default:holypanda 0=pack:cream/a.wav@0.5",
          "work:Work:cream 36=fun:bubbles/pop.wav@1! 49=fun:bubbles/blub.wav@1! 51=fun:bubbles/fizz.wav@1!"},
         "work", kProfiles},
    });
}

TEST(InstallingProfiles, Table)
{
    // applyProfiles has to leave a list that is not empty and an active id that names one of its
    // profiles, whatever it is given. An active id that is still present is kept, even when it is
    // not the first.
    runCases({
        {"an empty list gives the default profile", {profile("x", "X", "cream")}, "x",
         [](AppState& s) { s.applyProfiles({}); }, {"default:Default:holypanda"}, "default", kProfilesAndActive},
        {"an active id that names none becomes the first profile's", {}, "vanished",
         [](AppState& s) {
             // "vanished" matches neither id, so the first profile's id takes its place.
             s.applyProfiles({profile("default", "Default", "cream"), profile("work", "Work", "cream")});
         },
         {"default:Default:cream", "work:Work:cream"}, "default", kProfilesAndActive},
        {"an unknown base pack becomes holypanda, a fun pack stays", {}, "work",
         [](AppState& s) {
             // Only the pack the catalogue does not know is replaced. That row expects "profiles"
             // twice, so an observer has to cope with two signals from a single call.
             s.applyProfiles({profile("default", "Default", "gone"), profile("work", "Work", "bubbles")});
         },
         {"default:Default:holypanda", "work:Work:bubbles"}, "work", {"profiles", "profiles"}},
        {"the same profiles again announce nothing", {profile("default", "Default", "cream")}, "default",
         [](AppState& s) { s.applyProfiles({profile("default", "Default", "cream")}); }, {"default:Default:cream"},
         "default", kNone},
    });
}

// The fallback applies on reading only: setActiveProfileId accepts an id that names no profile,
// and activeProfile and activeBasePack then answer from the first one.
TEST(ActiveProfile, IsTheProfileNamedByTheIdElseTheFirst)
{
    AppState state;
    state.setProfiles(threeProfiles());
    state.setActiveProfileId("alpha");
    EXPECT_EQ(state.activeProfile().id, "alpha");
    EXPECT_EQ(state.activeBasePack(), "cream");
    state.setActiveProfileId("ghost");
    EXPECT_EQ(state.activeProfile().id, "default");
    EXPECT_EQ(state.activeBasePack(), "holypanda");
}

TEST(UserSoundLookups, NamesAndUseCounts)
{
    AppState state;
    tacta::UserSound clap;
    clap.id = "A";
    clap.name = "Clap";
    // Same id under another name: the lookup returns the first match, "Clap".
    tacta::UserSound clap2 = clap;
    clap2.name = "Second";
    state.setUserSounds({clap, clap2});
    EXPECT_EQ(state.userSoundName("A"), std::optional<QString>("Clap"));
    EXPECT_EQ(state.userSoundName("deleted"), std::nullopt);

    // Return in two profiles counts; a release sound and other ids do not.
    state.setProfiles({profile("default", "Default", "holypanda",
                               {{"36", press("user:A")}, {"49", press("pack:cream/a.wav", 1, ReleaseSetting::sound("user:A"))}}),
                       profile("work", "Work", "cream", {{"36", press("user:A", 0.3)}, {"0", press("user:a")},
                                                         {"1", press("user:..A")}, {"2", press("bogus")}})});
    // Key 36 in both profiles makes 2. Ids are compared with case, so "user:a" counts for "a"
    // alone, and the malformed references count for neither.
    EXPECT_EQ(state.userSoundUseCount("A"), 2);
    EXPECT_EQ(state.userSoundUseCount("a"), 1);
    EXPECT_EQ(state.userSoundUseCount("Z"), 0);
}

}  // namespace

namespace {

TEST(InstallingProfilesWithTheBuiltInPacks, UnknownBasePacksBecomeHolypandaAndFunPacksToggle)
{
    // Declared before the state and therefore destroyed after it, so the catalogue is there for as
    // long as the state looks packs up in it.
    tacta::PackCatalog catalog(tacta::resourceDirectory());  // the real catalogue of the build tree
    AppState state;
    // Has to come before applyProfiles, which needs the catalogue to tell "retired-pack" from the
    // packs that exist.
    state.lookUpPacksIn(catalog);
    state.applyProfiles({profile("default", "Default", "cream"), profile("old", "Old", "retired-pack"),
                         profile("silly", "Silly", "meme")});
    EXPECT_EQ(describe(state.profiles()),
              (QStringList{"default:Default:cream", "old:Old:holypanda", "silly:Silly:meme"}));

    const auto meme = catalog.pack("meme");
    // ASSERT ends the test here if the pack or its mapping is missing. The lines below dereference
    // meme, and an empty mapping would leave the toggle nothing to change.
    ASSERT_TRUE(meme && meme->manifest.defaultMapping && !meme->manifest.defaultMapping->empty());
    // No active id was set, so the initial "default" applies and the toggle works on the first
    // profile. That one started without overrides, so the second toggle must leave it with none.
    state.toggleFunPack("meme");
    EXPECT_TRUE(state.activeProfile().hasFunPack(*meme));
    state.toggleFunPack("meme");
    EXPECT_TRUE(state.activeProfile().overrides.isEmpty());
}

}  // namespace
