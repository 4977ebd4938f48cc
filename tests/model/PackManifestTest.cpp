/*
 * Checks how a pack manifest is read from JSON, written back, compared, and asked which files a
 * slot should play. Decoding is all or nothing: a missing required key or a wrongly typed known
 * one gives no manifest, while unknown keys are ignored. Press and release lookups follow
 * different rules. Press tries the slot's own list, one mapped fallback, R2, and then the first
 * list with files; release tries the slot's own list where that key is read, then GENERIC, and may
 * end with nothing. The lookup tests skip JSON and build manifests holding only the fields they
 * need.
 */
#include "model/PackManifest.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace tacta;

namespace {

using Files = std::vector<std::string>;

// Holds the required keys and nothing else. Tests change one thing in it, so an optional key added
// here would break those that expect it to be absent.
QJsonObject minimal()
{
    return QJsonObject{
        {"id", "cream"},
        {"name", "Cream"},
        {"type", "linear"},
        {"description", "Smooth and deep"},
        {"swatch", "F2E6D0"},
        {"source", QJsonObject{{"name", "Tacta"}, {"license", "CC0"}}},
        {"press", QJsonObject{{"R2", QJsonArray{"a.wav"}}}},
    };
}

// Fills the struct directly, without decoding, so the other fields keep their defaults.
PackManifest withPress(PackManifest::FileLists press, std::optional<std::map<std::string, std::string>> fallback = {})
{
    PackManifest m;
    m.press = std::move(press);
    m.fallback = std::move(fallback);
    return m;
}

// Passing nullopt means no release map, which compares unequal to an empty map.
PackManifest withRelease(std::optional<PackManifest::FileLists> release)
{
    PackManifest m;
    m.release = std::move(release);
    return m;
}

TEST(PackManifest, DecodesTheRequiredKeysAlone)
{
    const std::optional<PackManifest> m = decodePackManifest(QJsonValue(minimal()));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->id, "cream");
    EXPECT_EQ(m->name, "Cream");
    EXPECT_EQ(m->type, PackType::linear);
    EXPECT_EQ(m->description, "Smooth and deep");
    EXPECT_EQ(m->swatch, "F2E6D0");
    EXPECT_EQ(m->source, (PackManifest::Source{"Tacta", "CC0", std::nullopt}));
    EXPECT_EQ(m->press, (PackManifest::FileLists{{"R2", {"a.wav"}}}));
    // Absent optional keys stay unset and do not become empty containers.
    EXPECT_FALSE(m->release);
    EXPECT_FALSE(m->fallback);
    EXPECT_FALSE(m->sounds);
    EXPECT_FALSE(m->defaultMapping);
}

TEST(PackManifest, DecodesEveryOptionalKeyAndIgnoresUnknownOnes)
{
    QJsonObject o = minimal();
    o["type"] = "fun";
    o["source"] = QJsonObject{{"name", "Tacta"}, {"license", "CC0"}, {"url", "https://example.org"}};
    o["release"] = QJsonObject{{"GENERIC", QJsonArray{"up.wav"}}};
    o["fallback"] = QJsonObject{{"SPACE", "ENTER"}};
    o["sounds"] = QJsonArray{QJsonObject{{"file", "boing.wav"}, {"name", "Boing"}}};
    o["defaultMapping"] = QJsonObject{{"36", "boing.wav"}};
    // An unknown key, whatever its type, neither fails decoding nor reaches the struct.
    o["comment"] = 42;

    const std::optional<PackManifest> m = decodePackManifest(QJsonValue(o));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->type, PackType::fun);
    EXPECT_EQ(m->source.url, "https://example.org");
    EXPECT_EQ(m->release, (PackManifest::FileLists{{"GENERIC", {"up.wav"}}}));
    EXPECT_EQ(m->fallback, (std::map<std::string, std::string>{{"SPACE", "ENTER"}}));
    EXPECT_EQ(m->sounds, (std::vector<PackManifest::FunSound>{{"boing.wav", "Boing"}}));
    EXPECT_EQ(m->defaultMapping, (std::map<std::string, std::string>{{"36", "boing.wav"}}));

    // Encoding writes exactly what decodes back to the same value.
    EXPECT_EQ(decodePackManifest(QJsonValue(encodePackManifest(*m))), m);
    // An unset optional is left out of the JSON, not written as null.
    EXPECT_FALSE(encodePackManifest(*decodePackManifest(QJsonValue(minimal()))).contains("release"));
}

TEST(PackManifest, NullOptionalsReadAsNone)
{
    QJsonObject o = minimal();
    // For an optional key null means the same as missing. For a required one it is an error, as
    // the "null name" case in the next test shows.
    for (const char* key : {"release", "fallback", "sounds", "defaultMapping"})
        o[key] = QJsonValue::Null;
    o["source"] = QJsonObject{{"name", "Tacta"}, {"license", "CC0"}, {"url", QJsonValue::Null}};
    const std::optional<PackManifest> m = decodePackManifest(QJsonValue(o));
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->release);
    EXPECT_FALSE(m->source.url);
}

TEST(PackManifest, RefusesMissingKeysWrongTypesAndUnknownKinds)
{
    // The text in what is printed on failure to tell which table row broke.
    struct Case {
        const char* what;
        std::function<void(QJsonObject&)> change;
    };
    // The first rows break required keys; the later ones show that an optional key, once present
    // and not null, must have the right shape all the way down. One bad entry in release,
    // fallback, sounds or defaultMapping fails the whole manifest.
    const std::vector<Case> cases{
        {"no swatch", [](QJsonObject& o) { o.remove("swatch"); }},
        {"no id", [](QJsonObject& o) { o.remove("id"); }},
        {"null name", [](QJsonObject& o) { o["name"] = QJsonValue::Null; }},
        {"no press", [](QJsonObject& o) { o.remove("press"); }},
        {"no source", [](QJsonObject& o) { o.remove("source"); }},
        {"kind not one of four", [](QJsonObject& o) { o["type"] = "silent"; }},
        {"kind in capitals", [](QJsonObject& o) { o["type"] = "Linear"; }},
        {"number id", [](QJsonObject& o) { o["id"] = 7; }},
        {"source without licence",
         [](QJsonObject& o) {
             o["source"] = QJsonObject{{"name", "x"}};
         }},
        {"numeric url",
         [](QJsonObject& o) {
             o["source"] = QJsonObject{{"name", "x"}, {"license", "y"}, {"url", 1}};
         }},
        {"press list of numbers",
         [](QJsonObject& o) {
             o["press"] = QJsonObject{{"R2", QJsonArray{1}}};
         }},
        {"press value a string",
         [](QJsonObject& o) {
             // A single file name is not promoted to a list of one.
             o["press"] = QJsonObject{{"R2", "a.wav"}};
         }},
        {"press list null",
         [](QJsonObject& o) {
             // Null is accepted for an optional key but not for a list inside press.
             o["press"] = QJsonObject{{"R2", QJsonValue::Null}};
         }},
        {"release an array", [](QJsonObject& o) { o["release"] = QJsonArray{"a.wav"}; }},
        {"fallback to a list",
         [](QJsonObject& o) {
             o["fallback"] = QJsonObject{{"SPACE", QJsonArray{"R2"}}};
         }},
        {"sound without name",
         [](QJsonObject& o) {
             o["sounds"] = QJsonArray{QJsonObject{{"file", "a.wav"}}};
         }},
        {"mapping to a number",
         [](QJsonObject& o) {
             o["defaultMapping"] = QJsonObject{{"36", 3}};
         }},
    };
    for (const Case& c : cases) {
        // Each row starts from a fresh object, so its single change is the only possible reason
        // for a refusal.
        QJsonObject o = minimal();
        c.change(o);
        EXPECT_FALSE(decodePackManifest(QJsonValue(o))) << c.what;
    }
    // This is valid JSON, but its root is an array.
    EXPECT_FALSE(parsePackManifest("[1, 2]"));
    EXPECT_FALSE(parsePackManifest("{ not json"));
    // The unchanged object must parse from text, or the two refusals above would prove nothing.
    EXPECT_TRUE(parsePackManifest(QJsonDocument(minimal()).toJson()));
}

TEST(PackManifest, PressFiles)
{
    struct Case {
        const char* what;
        PackManifest manifest;
        Slot slot;
        Files expected;
    };
    // An empty list counts as missing at each step. In "one fallback step only", SPACE maps to
    // ENTER, which is empty; ENTER's own mapping to R3 is not followed; there is no R2; so the
    // keys are tried in order, ENTER is skipped as empty and R0 gives n.wav. That order is by
    // character code, so "Z" comes before "b", and keys that name no slot take part.
    const std::vector<Case> cases{
        {"own list", withPress({{"R2", {"h.wav"}}, {"R0", {"n.wav"}}}), Slot::r0, {"n.wav"}},
        {"R2 for everyone, empty SPACE too", withPress({{"R2", {"h.wav"}}, {"SPACE", {}}}), Slot::space, {"h.wav"}},
        {"R2 for enter", withPress({{"R2", {"h.wav"}}, {"SPACE", {}}}), Slot::enter, {"h.wav"}},
        {"first key in plain order", withPress({{"ENTER", {"e.wav"}}, {"BACKSPACE", {"b.wav"}}}), Slot::r0, {"b.wav"}},
        {"fallback",
         withPress({{"ENTER", {"e.wav"}}, {"R2", {"h.wav"}}}, {{{"SPACE", "ENTER"}}}),
         Slot::space,
         {"e.wav"}},
        {"fallback to an empty list",
         withPress({{"ENTER", {}}, {"R2", {"h.wav"}}}, {{{"SPACE", "ENTER"}}}),
         Slot::space,
         {"h.wav"}},
        {"one fallback step only",
         withPress({{"R0", {"n.wav"}}, {"ENTER", {}}, {"R3", {"r.wav"}}}, {{{"SPACE", "ENTER"}, {"ENTER", "R3"}}}),
         Slot::space,
         {"n.wav"}},
        {"keys that name no slot count", withPress({{"AAA", {"x.wav"}}, {"ENTER", {"e.wav"}}}), Slot::r1, {"x.wav"}},
        {"capitals sort first", withPress({{"b", {"lower.wav"}}, {"Z", {"upper.wav"}}}), Slot::r1, {"upper.wav"}},
        {"nothing at all", withPress({{"R2", {}}}), Slot::r2, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.manifest.pressFiles(c.slot), c.expected) << c.what;
}

TEST(PackManifest, ReleaseFiles)
{
    // R1 has a list here, but the lookup for R1 ignores it and answers with GENERIC.
    const PackManifest generic = withRelease(PackManifest::FileLists{{"GENERIC", {"g.wav"}}, {"R1", {"r1.wav"}}});
    // With no GENERIC to fall to, an empty ENTER list gives no files. Release does not borrow from
    // another key such as R0, where press would.
    const PackManifest emptyEnter = withRelease(PackManifest::FileLists{{"ENTER", {}}, {"R0", {"n.wav"}}});
    const PackManifest own = withRelease(
        PackManifest::FileLists{{"GENERIC", {"g.wav"}}, {"SPACE", {"s.wav"}}, {"R4", {"m.wav"}}, {"ENTER", {}}});
    struct Case {
        const char* what;
        // The table holds a reference, so the manifests must be declared before it and outlive it.
        const PackManifest& manifest;
        Slot slot;
        Files expected;
    };
    const PackManifest none;
    const std::vector<Case> cases{
        {"R1 key never read", generic, Slot::r1, {"g.wav"}},
        {"enter falls to GENERIC", generic, Slot::enter, {"g.wav"}},
        {"no release map", none, Slot::space, {}},
        {"empty ENTER, no GENERIC", emptyEnter, Slot::enter, {}},
        {"own R0", emptyEnter, Slot::r0, {"n.wav"}},
        {"own SPACE", own, Slot::space, {"s.wav"}},
        {"own R4", own, Slot::r4, {"m.wav"}},
        {"empty ENTER reads GENERIC", own, Slot::enter, {"g.wav"}},
        {"home row reads GENERIC", own, Slot::r2, {"g.wav"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.manifest.releaseFiles(c.slot), c.expected) << c.what;
}

// The result is sorted and free of duplicates: a.wav appears in two press lists and b.wav in press
// and release, and both come out once. up.wav is included although release lookup never reads the
// R1 key.
TEST(PackManifest, AllFiles)
{
    PackManifest m = withPress({{"R2", {"b.wav", "a.wav"}}, {"SPACE", {"a.wav"}}});
    m.release = PackManifest::FileLists{{"R1", {"up.wav"}}, {"GENERIC", {"b.wav"}}};
    m.sounds = std::vector<PackManifest::FunSound>{{"boing.wav", "Boing"}};
    // A file named only by the default mapping is not collected; it has to be in sounds or in a
    // press or release list.
    m.defaultMapping = std::map<std::string, std::string>{{"36", "mapped-only.wav"}};
    EXPECT_EQ(m.allFiles(), (Files{"a.wav", "b.wav", "boing.wav", "up.wav"}));
}

TEST(PackManifest, EqualValuesHashAlike)
{
    const PackManifest a = *decodePackManifest(QJsonValue(minimal()));
    PackManifest b = a;
    EXPECT_EQ(a, b);
    // Equal manifests must hash alike to work as keys in hashed containers. The reverse is not
    // promised, so hashes of unequal values are not compared.
    EXPECT_EQ(std::hash<PackManifest>{}(a), std::hash<PackManifest>{}(b));
    // The original has no release map, so this shows that an empty map differs from none.
    b.release = PackManifest::FileLists{};
    EXPECT_NE(a, b);
}

TEST(PackType, RawValuesInCaseOrder)
{
    std::vector<std::string> raw;
    // The order of this array is part of what is checked, not just its contents.
    for (PackType type : kAllPackTypes)
        raw.emplace_back(packTypeRawValue(type));
    EXPECT_EQ(raw, (std::vector<std::string>{"linear", "tactile", "clicky", "fun"}));
    EXPECT_EQ(packTypeFromRawValue("clicky"), PackType::clicky);
    // The lookup is case-sensitive, which is why a manifest with a capitalised type is refused.
    EXPECT_EQ(packTypeFromRawValue("Clicky"), std::nullopt);
}

}  // namespace
