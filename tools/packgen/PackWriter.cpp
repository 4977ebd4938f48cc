/*
 * Turns a parsed recipe into a folder of WAV files with a manifest.json, and writes a credits page
 * from the results. Both pack writers follow one path: seed a generator for each sound, render,
 * shape, apply gain, write the WAV, and write the manifest last. A switch pack keeps its takes in
 * memory until all are rendered, because one gain is derived from one of them. A fun pack finishes
 * its sounds one by one, each with its own gain. A file that cannot be opened raises
 * std::runtime_error.
 */
#include "PackWriter.h"

#include "Finish.h"
#include "FunSynth.h"
#include "SwitchSynth.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace tacta::packgen {
namespace fs = std::filesystem;

namespace {

struct SlotPlan {
    const char* slot;
    int pressTakes;
    int releaseTakes; // own key-up takes; letter rows share GENERIC
};

// These rows add up to 27 presses and 6 releases; with the 4 generic releases a switch pack has 37
// files. A slot with 0 release takes gets no entry of its own under "release" in the manifest.
constexpr SlotPlan kSlots[] = {
    {"R0", 3, 0},    {"R1", 4, 0},    {"R2", 4, 0},    {"R3", 4, 0},
    {"R4", 3, 0},    {"ENTER", 3, 2}, {"SPACE", 3, 2}, {"BACKSPACE", 3, 2},
};
constexpr int kGenericReleaseTakes = 4;
// Generic key-ups come from the three letter rows in turn.
constexpr const char* kGenericRows[] = {"R2", "R1", "R3", "R2"};

constexpr double kSwitchFadeMs = 10.0;
constexpr double kFunFadeMs = 25.0;
constexpr double kFunMaxSeconds = 2.0;
// Fun sounds: loudest 50 ms at -18 dBFS RMS, so they stand out from key sounds without blaring.
constexpr double kFunWindowRms = 0.126;

std::string lower(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

QString q(const std::string& text) { return QString::fromStdString(text); }

QJsonObject manifestBase(const PackIdentity& id)
{
    QJsonObject m;
    m["id"] = q(id.id);
    m["name"] = q(id.name);
    m["type"] = q(id.type);
    m["description"] = q(id.description);
    m["swatch"] = q(id.swatch);
    QJsonObject source;
    source["name"] = kSourceName;
    source["license"] = kSourceLicense;
    m["source"] = source;
    return m;
}

void writeJson(const QJsonObject& object, const fs::path& file)
{
    QFile out(QString::fromStdString(file.string()));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + file.string());
    out.write(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

// Keeps a running sum of squares over the last 50 ms and remembers its largest value, so the cost
// is one pass. A signal shorter than the window is averaged over its own length, and an empty one
// gives 0.
double loudestWindowRms(const Signal& s)
{
    const size_t window = framesFor(50);
    double best = 0.0, sum = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        sum += s[i] * s[i];
        // Drops the sample that has just left the window. With a window of 3, step i = 3 removes
        // sample 0 and the sum covers samples 1 to 3.
        if (i >= window)
            sum -= s[i - window] * s[i - window];
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(0.0, best) / double(std::min(window, std::max<size_t>(1, s.size()))));
}

struct Take {
    std::string file;
    Signal signal;
};

} // namespace

void writeWav(const Signal& signal, const fs::path& file)
{
    // libsndfile needs rate, channels and format filled in before it opens a file for writing.
    SF_INFO info{};
    info.samplerate = int(kRate);
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!sf)
        throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    // Our own rounding, so every machine writes the same bytes.
    std::vector<short> pcm(signal.size());
    for (size_t i = 0; i < signal.size(); ++i) {
        // Full scale maps to 32767 on both sides, so -32768 is never written. Halves round away
        // from zero: 0.5 gives 16383.5 and is stored as 16384, -0.5 as -16384.
        const double v = std::clamp(signal[i], -1.0, 1.0) * 32767.0;
        pcm[i] = short(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
    }
    const sf_count_t written = sf_write_short(sf, pcm.data(), sf_count_t(pcm.size()));
    // Closed before the count is compared, so the throw below does not leave the handle open.
    sf_close(sf);
    if (written != sf_count_t(pcm.size()))
        throw std::runtime_error("short write to " + file.string());
}

WrittenPack writeSwitchPack(const SwitchRecipe& recipe, const fs::path& folder)
{
    const PackIdentity& id = recipe.identity;
    const fs::path dir = folder / id.id;
    fs::create_directories(dir);

    std::vector<Take> takes;
    QJsonObject press, release;
    // Renders one take, stores it and returns its file name for the manifest. Slot R2 with index 0
    // is seeded from "pressR2" and 0, and becomes press-r2-1.wav. The name is read from
    // takes.back() because take has been moved from by then.
    auto render = [&](const std::string& kind, const char* slot, const KeyPlace& place, Stroke stroke,
                      int index) {
        Random random(seedFor(id.seed, (kind + slot).c_str(), uint64_t(index)));
        Take take{kind + "-" + lower(slot) + "-" + std::to_string(index + 1) + ".wav",
                  renderStroke(recipe, place, stroke, random)};
        shapeTake(take.signal, strokeLengthMs(recipe, place, stroke), kSwitchFadeMs);
        takes.push_back(std::move(take));
        return QString::fromStdString(takes.back().file);
    };

    for (const SlotPlan& plan : kSlots) {
        QJsonArray files;
        for (int i = 0; i < plan.pressTakes; ++i)
            files.append(render("press", plan.slot, placeOf(plan.slot), Stroke::press, i));
        press[plan.slot] = files;
        if (plan.releaseTakes > 0) {
            QJsonArray ups;
            for (int i = 0; i < plan.releaseTakes; ++i)
                ups.append(render("release", plan.slot, placeOf(plan.slot), Stroke::release, i));
            release[plan.slot] = ups;
        }
    }
    QJsonArray generic;
    for (int i = 0; i < kGenericReleaseTakes; ++i) {
        // Seed label and file name follow the same pattern as render would give a slot called
        // GENERIC. R2 is used for takes 1 and 4, which differ through the index in the seed.
        Random random(seedFor(id.seed, "releaseGENERIC", uint64_t(i)));
        const KeyPlace& place = placeOf(kGenericRows[i % 4]);
        Take take{"release-generic-" + std::to_string(i + 1) + ".wav",
                  renderStroke(recipe, place, Stroke::release, random)};
        shapeTake(take.signal, strokeLengthMs(recipe, place, Stroke::release), kSwitchFadeMs);
        takes.push_back(std::move(take));
        generic.append(QString::fromStdString(takes.back().file));
    }
    release["GENERIC"] = generic;

    // One gain for the whole pack keeps its takes in proportion and puts the first
    // home-row take at the shared loudness.
    const auto first = std::find_if(takes.begin(), takes.end(),
                                    [](const Take& t) { return t.file == "press-r2-1.wav"; });
    // Needs a press take for R2 in kSlots and the file naming used in render. If that take
    // measures half of kReferenceRms, every take is asked to double. The iterator stays valid
    // because takes no longer grows.
    const double gain = kReferenceRms / rmsOf(first->signal);
    WrittenPack written{id.id, id.name, id.type, takes.size(), 0.0, 0.0, 0};
    for (Take& take : takes) {
        // applyGain returns the gain it used; a value below the requested one means this take was
        // held back.
        if (applyGain(take.signal, gain) < gain)
            ++written.limitedTakes;
        written.maxPeak = std::max(written.maxPeak, peakOf(take.signal));
        writeWav(take.signal, dir / take.file);
    }
    // Measured after the loop, so it reports the loudness as written and falls below kReferenceRms
    // if this take was itself limited.
    written.referenceRms = rmsOf(first->signal);

    QJsonObject manifest = manifestBase(id);
    manifest["press"] = press;
    manifest["release"] = release;
    writeJson(manifest, dir / "manifest.json");
    return written;
}

WrittenPack writeFunPack(const FunRecipe& recipe, const fs::path& folder)
{
    const PackIdentity& id = recipe.identity;
    const fs::path dir = folder / id.id;
    fs::create_directories(dir);
    WrittenPack written{id.id, id.name, id.type, 0, 0.0, 0.0, 0};
    QJsonArray sounds;
    uint64_t index = 0;
    for (const FunSoundRecipe& sound : recipe.sounds) {
        // The seed mixes the file name with the position in the list. Append new sounds at the end
        // to keep existing ones unchanged, since moving a sound changes its seed.
        Random random(seedFor(id.seed, sound.file.c_str(), index++));
        Signal signal = renderFunSound(sound, random);
        // A 2.5 second render is cut to 2.0; a shorter one keeps its length.
        const double seconds = std::min(kFunMaxSeconds, double(signal.size()) / kRate);
        shapeTake(signal, seconds * 1000.0, kFunFadeMs);
        // Comes after shaping, so the loudness is that of the part that remains. The 1e-9 floor
        // avoids dividing by zero on a silent signal.
        applyGain(signal, kFunWindowRms / std::max(1e-9, loudestWindowRms(signal)));
        written.maxPeak = std::max(written.maxPeak, peakOf(signal));
        writeWav(signal, dir / sound.file);
        QJsonObject entry;
        entry["file"] = q(sound.file);
        entry["name"] = q(sound.name);
        sounds.append(entry);
        ++written.files;
    }
    QJsonObject mapping;
    for (const auto& [key, file] : recipe.keys)
        mapping[q(key)] = q(file);

    QJsonObject manifest = manifestBase(id);
    // Fun packs have no takes per slot, so "press" stays empty and the keys go through
    // defaultMapping.
    manifest["press"] = QJsonObject();
    manifest["sounds"] = sounds;
    manifest["defaultMapping"] = mapping;
    writeJson(manifest, dir / "manifest.json");
    return written;
}

// Takes the list by value because it is sorted here, leaving the caller's order alone.
void writeCredits(std::vector<WrittenPack> packs, const fs::path& file)
{
    // The order the application lists packs in: by kind, then by name.
    auto kind = [](const std::string& type) {
        const char* kinds[] = {"linear", "tactile", "clicky", "fun"};
        // The position in the list is the rank: linear 0, fun 3. An unlisted type gets 4 and sorts
        // last.
        return int(std::find(std::begin(kinds), std::end(kinds), type) - std::begin(kinds));
    };
    std::stable_sort(packs.begin(), packs.end(), [&](const WrittenPack& a, const WrittenPack& b) {
        return kind(a.type) != kind(b.type) ? kind(a.type) < kind(b.type) : a.name < b.name;
    });
    fs::create_directories(file.parent_path());
    // Binary mode keeps line ends as a bare newline on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "# Sound credits\n\n"
        << "Every sound in Tacta is synthesized by Tacta's own pack generator when Tacta is built. "
           "No recordings are used, and no pack imitates a particular commercial switch.\n";
    const std::pair<const char*, bool> sections[] = {{"Switch packs", false}, {"Fun packs", true}};
    for (const auto& [title, fun] : sections) {
        out << "\n## " << title << "\n\n| Pack | Kind | Source | Licence |\n| --- | --- | --- | --- |\n";
        // Each pass prints the packs whose type matches the section's flag, so a pack lands in
        // exactly one table and keeps its sorted place.
        for (const WrittenPack& p : packs)
            if ((p.type == "fun") == fun)
                out << "| " << p.name << " | " << p.type << " | synthesized by Tacta | " << kSourceLicense
                    << " |\n";
    }
    out << "\n- The sounds are released under CC0 1.0 (public domain dedication): use them freely.\n";
    // Stream errors stick, so one test here covers a failed open as well as earlier failed writes.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace tacta::packgen
