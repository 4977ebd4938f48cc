// Checks the packs the build synthesized, through the application's own catalogue and loader.
#include "model/PackCatalog.h"
#include "model/PackLoader.h"
#include "model/Profile.h"
#include "model/ResourceDirectory.h"

#include "support/AudioFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace tacta {
namespace {

constexpr double kRate = 48000.0;
// About 0.708 of full scale, the ceiling for the peaks below.
const double kMinus3dB = std::pow(10.0, -3.0 / 20.0);

// Empty when the file cannot be read, so the tests assert on the result before they use it.
std::optional<test::WavFacts> readWav(const std::string& path)
{
    return test::readAudioFile(QString::fromStdString(path));
}

// The largest absolute sample, 0 for an empty vector.
double peakOf(const std::vector<float>& x)
{
    double peak = 0;
    for (float v : x)
        peak = std::max(peak, double(std::fabs(v)));
    return peak;
}

// The first sample reaching 3 % of the peak (about -30 dB).
size_t onsetOf(const std::vector<float>& x)
{
    // Relative to the sound's own peak, so quiet and loud takes are judged alike: a peak of 0.5
    // sets the threshold at 0.015. For all-zero samples the threshold is 0 too, and the first
    // index is returned.
    const double threshold = 0.03 * peakOf(x);
    for (size_t i = 0; i < x.size(); ++i)
        if (std::fabs(x[i]) >= threshold)
            return i;
    return x.size();
}

// The sum of squares over [from, to). `to` is cut to the length, so a sound shorter than the range
// simply gives its whole energy.
double energyOf(const std::vector<float>& x, size_t from, size_t to)
{
    double sum = 0;
    for (size_t i = from; i < std::min(to, x.size()); ++i)
        sum += double(x[i]) * x[i];
    return sum;
}

// One catalogue serves all tests of the suite. It is held in static members since GoogleTest makes
// a new fixture object for each test.
class BuiltInPacks : public ::testing::Test {
protected:
    // Runs once, before the first test. Without a resource folder the assertion returns early and
    // both pointers stay null.
    static void SetUpTestSuite()
    {
        const auto dir = resourceDirectory();
        ASSERT_TRUE(dir.has_value()) << "no resource folder";
        resources = new QString(*dir);
        catalog = new PackCatalog(*resources);
    }
    // Deleting a null pointer does nothing, so this also holds after a set-up that stopped early.
    static void TearDownTestSuite()
    {
        delete catalog;
        delete resources;
    }
    static std::string filePath(const PackInfo& pack, const std::string& name)
    {
        return QDir(QString::fromStdString(pack.folder)).filePath(QString::fromStdString(name)).toStdString();
    }

    static inline QString* resources = nullptr;
    static inline PackCatalog* catalog = nullptr;
};

// A manifest that fails to decode would just be absent from the lists, so the folders on disk are
// counted and compared with what the catalogue holds.
TEST_F(BuiltInPacks, EveryManifestDecodesIntoTheCatalogue)
{
    const auto contents = catalog->load();
    for (const auto& [folder, list] : {std::pair{QStringLiteral("Packs"), &contents->switches},
                                       std::pair{QStringLiteral("FunPacks"), &contents->fun}}) {
        const QStringList entries = QDir(*resources + "/" + folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        EXPECT_EQ(size_t(entries.size()), list->size()) << folder.toStdString() << ": a manifest did not decode";
    }
    EXPECT_GE(contents->switches.size(), 8u);
    EXPECT_GE(contents->fun.size(), 3u);
    // operator[] starts a missing kind at 0, so a kind without packs fails the count below instead
    // of needing a lookup of its own.
    std::map<PackType, int> kinds;
    for (const PackInfo& p : contents->switches)
        ++kinds[p.manifest.type];
    for (PackType kind : {PackType::linear, PackType::tactile, PackType::clicky})
        EXPECT_GE(kinds[kind], 2) << "kind " << int(kind);
    EXPECT_EQ(kinds[PackType::fun], 0);
    for (const PackInfo& p : contents->fun)
        EXPECT_EQ(p.manifest.type, PackType::fun) << p.id();
    // byId keeps one entry for each id. With 8 switch packs and 3 fun packs, two that shared an id
    // would leave 10 entries against 11.
    EXPECT_EQ(contents->byId.size(), contents->switches.size() + contents->fun.size()) << "an id is used twice";
}

// Guards ids that are fixed by name. Each has to be found, be of the expected kind, and also
// appear in the list that belongs to that kind.
TEST_F(BuiltInPacks, TheIdsTheApplicationNamesExistWithTheirKinds)
{
    const std::pair<const char*, PackType> fixed[] = {
        {"holypanda", PackType::tactile}, {"cream", PackType::linear}, {"mxblue", PackType::clicky},
        {"topre", PackType::tactile},     {"action", PackType::fun},   {"meme", PackType::fun},
    };
    const auto contents = catalog->load();
    for (const auto& [id, kind] : fixed) {
        const auto pack = catalog->pack(id);
        ASSERT_TRUE(pack.has_value()) << id;
        EXPECT_EQ(pack->manifest.type, kind) << id;
        const auto& list = kind == PackType::fun ? contents->fun : contents->switches;
        EXPECT_TRUE(std::count(list.begin(), list.end(), *pack)) << id << " sits in the wrong folder";
    }
}

TEST_F(BuiltInPacks, EveryNamedFileIsA48kMono16BitWav)
{
    for (const PackInfo& pack : catalog->all()) {
        std::vector<std::string> names = pack.manifest.allFiles();
        // Files of the default mapping are checked along with the listed ones. One that is named
        // in both places is merely read twice.
        if (pack.manifest.defaultMapping)
            for (const auto& [key, file] : *pack.manifest.defaultMapping)
                names.push_back(file);
        // Without this a pack that names no files would pass, as the loop below would have nothing
        // to check.
        ASSERT_FALSE(names.empty()) << pack.id();
        for (const std::string& name : names) {
            const auto wav = readWav(filePath(pack, name));
            ASSERT_TRUE(wav) << pack.id() << "/" << name;
            EXPECT_EQ(wav->rate, 48000) << pack.id() << "/" << name;
            EXPECT_EQ(wav->channels, 1) << pack.id() << "/" << name;
            // Container and sample format are compared in one value, so a WAV of another bit depth
            // fails as well.
            EXPECT_EQ(wav->format, SF_FORMAT_WAV | SF_FORMAT_PCM_16) << pack.id() << "/" << name;
        }
    }
}

// Looks at each pack twice: at the manifest, to see that the slots have takes of their own, and at
// the loaded result, to see that no set is missing or empty.
TEST_F(BuiltInPacks, EverySwitchPackLoadsWhole)
{
    std::vector<float> references;
    for (const PackInfo& pack : catalog->switchPacks()) {
        SCOPED_TRACE(pack.id());
        // Every key group has takes of its own, not borrowed through a fallback.
        for (const char* slot : {"R0", "R1", "R2", "R3", "R4", "ENTER", "SPACE", "BACKSPACE"}) {
            const auto it = pack.manifest.press.find(slot);
            ASSERT_NE(it, pack.manifest.press.end()) << slot;
            // Only the five rows begin with R in this list; they need three takes, while ENTER,
            // SPACE and BACKSPACE need two.
            EXPECT_GE(it->second.size(), slot[0] == 'R' ? 3u : 2u) << slot;
        }
        LoadedPackPtr loaded;
        ASSERT_NO_THROW(loaded = PackLoader::load(pack.manifest, pack.folder, true));
        EXPECT_TRUE(loaded->problems().empty());
        for (const auto& set : loaded->press())
            ASSERT_TRUE(set && !set->takes().empty());
        // Key-ups: the letter rows share GENERIC; Return, Space and Backspace have their own.
        const auto& release = pack.manifest.release;
        // A fatal check, since the lines after it dereference the optional.
        ASSERT_TRUE(release.has_value());
        for (const char* key : {"GENERIC", "ENTER", "SPACE", "BACKSPACE"})
            EXPECT_TRUE(release->count(key) && !release->at(key).empty()) << key;
        for (const auto& set : loaded->release())
            EXPECT_TRUE(set && !set->takes().empty());
        references.push_back(loaded->referenceRMS());
    }
    ASSERT_FALSE(references.empty());
    // User sounds are matched to this loudness, so every pack shares it.
    const auto [low, high] = std::minmax_element(references.begin(), references.end());
    // The floor rules out packs that agree only because all are near silence. The ratio then
    // allows less than 1 %: 0.0500 against 0.0504 passes, 0.0500 against 0.0510 does not.
    EXPECT_GT(*low, 0.005f);
    EXPECT_LT(*high / *low, 1.01f);
}

// Measures the files themselves, not what the loader makes of them, so that a fault in a take is
// reported under the name of its pack and file.
TEST_F(BuiltInPacks, SwitchTakesStartAtOnceStayUnderTheCeilingAndEndInSilence)
{
    for (const PackInfo& pack : catalog->switchPacks()) {
        for (const std::string& name : pack.manifest.allFiles()) {
            SCOPED_TRACE(pack.id() + "/" + name);
            const auto wav = readWav(filePath(pack, name));
            ASSERT_TRUE(wav);
            const auto& x = wav->samples;
            // At 48 kHz the limits below, 60 and 300 ms, are 2,880 and 14,400 samples.
            const double ms = 1000.0 * double(x.size()) / kRate;
            EXPECT_GE(ms, 60.0);
            EXPECT_LE(ms, 300.0);
            EXPECT_LE(peakOf(x), kMinus3dB);
            EXPECT_GT(peakOf(x), 0.01) << "nearly silent";
            // One millisecond is 48 samples. A later onset would be heard as delay between key and
            // sound.
            EXPECT_LE(onsetOf(x), size_t(kRate / 1000.0)) << "onset later than 1 ms";
            // In the last 48 samples nothing may stray more than two 16-bit steps from zero, about
            // 0.00006, since a take cut off at a higher level would end in a click.
            const std::vector<float> lastMs(x.end() - 48, x.end());
            EXPECT_LE(peakOf(lastMs), 2.0 / 32768.0) << "tail not faded";
        }
    }
}

// Fun packs have a list of sounds and a default mapping in place of press slots. The mapping may
// point only at listed files, and each listed sound is then measured.
TEST_F(BuiltInPacks, FunPacksMapReturnSpaceAndBackspaceToListedShortSounds)
{
    for (const PackInfo& pack : catalog->funPacks()) {
        SCOPED_TRACE(pack.id());
        const PackManifest& m = pack.manifest;
        EXPECT_TRUE(m.press.empty());
        ASSERT_TRUE(m.sounds.has_value());
        EXPECT_GE(m.sounds->size(), 5u);
        EXPECT_LE(m.sounds->size(), 8u);
        ASSERT_TRUE(m.defaultMapping.has_value());
        std::set<std::string> keys, listed;
        for (const auto& s : *m.sounds)
            listed.insert(s.file);
        for (const auto& [key, file] : *m.defaultMapping) {
            keys.insert(key);
            EXPECT_TRUE(listed.count(file)) << file << " is mapped but not listed";
        }
        // Comparing whole sets asks for exactly these three keys: an extra one fails as a missing
        // one does.
        EXPECT_EQ(keys, (std::set<std::string>{"36", "49", "51"}));
        for (const auto& sound : *m.sounds) {
            SCOPED_TRACE(sound.file);
            const auto wav = readWav(filePath(pack, sound.file));
            ASSERT_TRUE(wav);
            const auto& x = wav->samples;
            // Two seconds, or 96,000 samples.
            EXPECT_LE(x.size(), size_t(2 * kRate));
            EXPECT_LE(peakOf(x), kMinus3dB);
            EXPECT_LE(onsetOf(x), size_t(kRate / 1000.0));
            // Letter keys play only the first half second: it must carry the sound.
            const size_t half = size_t(kRate / 2);
            // At least half of the total energy has to fall within the first 24,000 samples. A
            // sound shorter than that meets this by itself.
            EXPECT_GE(energyOf(x, 0, half), 0.5 * energyOf(x, 0, x.size()));
            // The minimum keeps the end iterator inside sounds that are shorter than half a
            // second.
            const std::vector<float> head(x.begin(), x.begin() + std::ptrdiff_t(std::min(half, x.size())));
            // 0.89 is about -1 dB, so a later peak may exceed the loudest point of the first half
            // second by no more than that.
            EXPECT_GE(peakOf(head), 0.89 * peakOf(x)) << "loudest part after 0.5 s";
        }
    }
}

// Takes a new default profile through apply and remove for each pack. Starting afresh matters for
// the last check: overrides can be expected empty only if no other pack has left any.
TEST_F(BuiltInPacks, FunPackMappingsApplyAndReadBackAsOn)
{
    for (const PackInfo& pack : catalog->funPacks()) {
        SCOPED_TRACE(pack.id());
        Profile profile = Profile::makeDefault("holypanda");
        EXPECT_FALSE(profile.hasFunPack(pack));
        profile.applyFunPack(pack);
        EXPECT_TRUE(profile.hasFunPack(pack));
        for (const auto& [key, file] : *pack.manifest.defaultMapping) {
            // The manifest keeps key codes as decimal text, whereas the profile looks them up as
            // 16-bit numbers.
            const auto o = profile.override(uint16_t(std::stoi(key)));
            ASSERT_TRUE(o.has_value()) << key;
            // An override refers to its sound as "fun:", the pack's id, a slash and the file name,
            // so the same file name in two packs stays distinct.
            EXPECT_EQ(o->press.toStdString(), "fun:" + pack.id() + "/" + file);
        }
        profile.removeFunPack(pack);
        EXPECT_FALSE(profile.hasFunPack(pack));
        EXPECT_TRUE(profile.overrides.isEmpty());
    }
}

TEST_F(BuiltInPacks, CreditsListEveryPackWithItsKindAndSource)
{
    QFile credits(*resources + "/Credits/sounds.md");
    ASSERT_TRUE(credits.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(credits.readAll()).split('\n');
    for (const PackInfo& pack : catalog->all()) {
        // The row is built from the manifest's name and the kind's raw value, so renaming a pack
        // or changing its kind means updating the credits too.
        const QString row = QString("| %1 | %2 | synthesized by Tacta |")
                                .arg(QString::fromStdString(pack.manifest.name),
                                     QString::fromUtf8(packTypeRawValue(pack.manifest.type).data(), qsizetype(packTypeRawValue(pack.manifest.type).size())));
        // Exactly one line may begin with the row, so a pack listed twice fails as well as one
        // left out. Further columns after the source are allowed.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(row); }), 1)
            << row.toStdString();
    }
    for (const char* note : {"LICENSE-rattlekit.md", "LICENSE-clatterbox.md"})
        EXPECT_TRUE(QFile::exists(*resources + "/Credits/" + note)) << note;
}

// The descriptions show on the cards and in the menu's tooltips: keys by the
// names a PC keyboard prints on them.
TEST_F(BuiltInPacks, DescriptionsNameKeysAsAPcKeyboardDoes)
{
    // The \b marks match whole words only, so "Optional" and "Machine" pass. Case counts too:
    // "return" as an ordinary verb is accepted, "Return" is not.
    const QRegularExpression otherNames(QStringLiteral("\\b(Return|Command|Option|Cmd|Finder|Mac|macOS)\\b"));
    const auto contents = catalog->load();
    for (const auto* list : {&contents->switches, &contents->fun}) {
        for (const PackInfo& p : *list) {
            const QString text = QString::fromStdString(p.manifest.description);
            EXPECT_FALSE(text.contains(otherNames)) << p.id() << ": " << text.toStdString();
        }
    }
}

} // namespace
} // namespace tacta
