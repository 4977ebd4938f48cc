// Writes a small seed corpus for every fuzz target into the folder given:
// documents through the program's own encoders, audio files through libsndfile,
// the M4A/AAC fixtures of the model tests as they are.
#include "model/PackManifest.h"
#include "model/Profile.h"
#include "model/Settings.h"
#include "model/SoundRef.h"
#include "model/StoredJson.h"
#include "platform/DesktopEntry.h"
#include "platform/InstanceChannel.h"
#include "stats/StatsJson.h"
#include "usersounds/UserSound.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonDocument>

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <vector>

using namespace tacta;

namespace {

// Set once in main before the first seed is written; put and audioSeed build their paths from it.
QString g_root;

// Creates the target's folder when needed and replaces a file of the same name. A short write
// counts as a failure, and a failure ends the whole run with exit code 1, so later seeds are not
// written.
void put(const char* target, const char* name, const QByteArray& bytes)
{
    const QString folder = g_root + u'/' + QString::fromLatin1(target);
    QDir().mkpath(folder);
    QFile file(folder + u'/' + QString::fromLatin1(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s/%s\n", target, name);
        std::exit(1);
    }
}

// Writes one document with the defaults alone and one with several fields changed, so that the
// fuzzer starts with non-empty lists and strings as well.
void settingsSeeds()
{
    put("fuzz_settings", "defaults.json", encodeStoredJSON(Settings{}.toJson()));
    Settings s;
    s.volume = 0.25;
    s.muteInApps = {QStringLiteral("org.gnome.Nautilus"), QStringLiteral("firefox")};
    s.outputDeviceUID = QStringLiteral("alsa_output.pci-0000_00_1f.3.analog-stereo");
    s.lastSeenVersion = QStringLiteral("1.2.0");
    s.hasCompletedOnboarding = true;
    put("fuzz_settings", "full.json", encodeStoredJSON(s.toJson()));
}

void profileSeeds()
{
    put("fuzz_profile", "default.json", encodeStoredJSON(Profile::makeDefault(QStringLiteral("holypanda")).toJson()));
    Profile p = Profile::makeDefault(QStringLiteral("cream"));
    p.id = QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301");
    p.name = QStringLiteral("Écriture");
    // The two overrides use different kinds of sound reference: this one a pack's file with the
    // release set to none, the next a user sound with a fun pack's sound on release.
    KeyOverride press;
    press.press = SoundRef::pack(QStringLiteral("mxblue"), QStringLiteral("press/SPACE.wav")).string();
    press.release = ReleaseSetting::none();
    press.volume = 1.5;
    // The profile target checks that override keys parse to codes below 128; 57 and 28 both keep
    // to that.
    p.overrides.insert(Profile::keyText(57), press);
    KeyOverride own;
    own.press = SoundRef::user(QStringLiteral("0B7A1E6C-77D2-4A51-9C3E-2D5F4B6A8C90")).string();
    own.release = ReleaseSetting::sound(SoundRef::fun(QStringLiteral("zoo"), QStringLiteral("duck.wav")).string());
    p.overrides.insert(Profile::keyText(28), own);
    put("fuzz_profile", "overrides.json", encodeStoredJSON(p.toJson()));
}

void userSoundSeeds()
{
    UserSound imported;
    imported.id = QStringLiteral("0B7A1E6C-77D2-4A51-9C3E-2D5F4B6A8C90");
    imported.name = QStringLiteral("Clap");
    imported.durationMs = 412;
    // A fixed moment instead of the current time keeps the seed's content the same from run to
    // run.
    imported.createdAt = QDateTime::fromSecsSinceEpoch(1781600000, Qt::UTC);
    // Starts as a copy, so the duration and creation time carry over from the imported sound; the
    // fields set below are the ones that differ.
    UserSound recorded = imported;
    recorded.id = QStringLiteral("5d3c9f1e-2b4a-4c6d-8e7f-9a0b1c2d3e4f");
    recorded.name = QStringLiteral("Desk knock");
    recorded.source = UserSound::Source::Recorded;
    recorded.trimStartMs = 120;
    recorded.trimEndMs = 530;
    recorded.sourceDurationMs = 2000;
    put("fuzz_user_sounds", "two.json", encodeStoredJSON(encodeUserSoundsFile({imported, recorded})));
    put("fuzz_user_sounds", "empty.json", encodeStoredJSON(encodeUserSoundsFile({})));
}

void statsSeeds()
{
    StatsData data;
    DayStats day;
    // The figures agree with each other: hours 9 and 14 add up to 3000 + 2321 = 5321, as do the
    // apps with 5000 + 321, and the single pack has the full 5321.
    day.total = 5321;
    day.hours[9] = 3000;
    day.hours[14] = 2321;
    day.rows = {{QStringLiteral("R1"), 2000}, {QStringLiteral("SPACE"), 800}};
    day.packs = {{QStringLiteral("holypanda"), 5321}};
    day.apps = {{QStringLiteral("org.gnome.TextEditor"), 5000}, {QStringLiteral("unknown"), 321}};
    day.bestWPM = 87;
    data.days.insert(QStringLiteral("2026-12-15"), day);
    // A day without any counts, next to the filled one.
    data.days.insert(QStringLiteral("2026-12-16"), DayStats{});
    data.bestWPM = 87;
    data.bestStreak = 2;
    put("fuzz_stats", "two-days.json", encodeStoredJSON(statsToJson(data)));
    put("fuzz_stats", "empty.json", encodeStoredJSON(statsToJson(StatsData{})));
}

// Covers two shapes of manifest: one with press and release file lists and a fallback, the other
// of type fun with a sound list and a default mapping.
void manifestSeeds()
{
    PackManifest m;
    m.id = "holypanda";
    m.name = "Holy Panda";
    m.description = "Tactile, rounded";
    m.swatch = "#c8a2c8";
    m.source = {"Tacta", "CC0-1.0", "https://example.org/packs"};
    m.press = {{"GENERIC", {"press/GENERIC0.wav", "press/GENERIC1.wav"}}, {"SPACE", {"press/SPACE.wav"}}};
    m.release = PackManifest::FileLists{{"GENERIC", {"release/GENERIC.wav"}}};
    // The fallback leads from ENTER, which has no press list of its own here, to SPACE, which has
    // one.
    m.fallback = std::map<std::string, std::string>{{"ENTER", "SPACE"}};
    put("fuzz_pack_manifest", "switch.json", QJsonDocument(encodePackManifest(m)).toJson());
    PackManifest fun;
    fun.id = "zoo";
    fun.name = "Zoo";
    fun.type = PackType::fun;
    // The third source field is left empty here, while the first manifest fills it, so both cases
    // are in the corpus.
    fun.source = {"Tacta", "CC0-1.0", std::nullopt};
    fun.sounds = std::vector<PackManifest::FunSound>{{"duck.wav", "Duck"}, {"cow.mp3", "Cow"}};
    fun.defaultMapping = std::map<std::string, std::string>{{"57", "duck.wav"}};
    put("fuzz_pack_manifest", "fun.json", QJsonDocument(encodePackManifest(fun)).toJson());
}

// libsndfile opens the path and writes the file itself, so this doesn't go through put and has to
// create the folder on its own. It ends the run with exit code 1 if the file can't be opened in
// the given format.
void audioSeed(const char* name, int format, int rate, int channels)
{
    const QString path = g_root + QStringLiteral("/fuzz_audio_file/") + QString::fromLatin1(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file) {
        // No handle exists after a failed open; with a null one, sf_strerror describes that last
        // failure.
        std::fprintf(stderr, "libsndfile cannot write %s: %s\n", name, sf_strerror(nullptr));
        std::exit(1);
    }
    // A few milliseconds of a tone: small seeds run fast.
    const int frames = rate / 100;
    std::vector<float> samples;
    // Samples are interleaved, one per channel for each frame. The channel number is added to the
    // phase in radians, so the two sides of a stereo file differ and a mix to mono has something
    // to combine.
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c)
            samples.push_back(0.5f * float(std::sin(2 * M_PI * 440.0 * f / rate + c)));
    }
    // The length is in frames, not samples: at 44100 Hz in stereo, 441 frames stand for 882
    // floats.
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
}

void audioSeeds()
{
    audioSeed("pcm16-48k-mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 1);
    audioSeed("float-44k-stereo.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 2);
    audioSeed("pcm24-96k-stereo.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 96000, 2);
    audioSeed("ulaw-8k-mono.caf", SF_FORMAT_CAF | SF_FORMAT_ULAW, 8000, 1);
    // Needs a libsndfile that can encode MP3; without it sf_open fails and the run stops here.
    audioSeed("mono-22k.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 22050, 1);
    audioSeed("stereo-48k.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, 2);
    for (const char* fixture : {"tone-44k-stereo.m4a", "tone-44k-stereo.aac"}) {
        // The source folder is compiled in as a string literal, so the fixtures must still be
        // there when the program runs.
        QFile file(QStringLiteral(TACTA_SOURCE_DIR "/tests/model/data/") + QString::fromLatin1(fixture));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "missing fixture %s\n", fixture);
            std::exit(1);
        }
        const QByteArray bytes = file.readAll();
        put("fuzz_audio_file", fixture, bytes);
        // The same bytes serve two targets: the general audio reader and the FFmpeg path alone.
        put("fuzz_audio_m4a", fixture, bytes);
    }
}

void desktopEntrySeeds()
{
    // The first byte picks the mode: even reads an entry, odd writes a command line and reads it back.
    put("fuzz_desktop_entry", "app.desktop",
        QByteArray(1, '\0')
            + "[Desktop Entry]\nType=Application\nName=Files\nName[de]=Dateien\nIcon=org.gnome.Nautilus\n"
              "Exec=nautilus --new-window %U\n# comment\n[Desktop Action new]\nName=New\n");
    // The space, percent sign, quote, backslash and dollar sign are characters that Exec values
    // treat specially, so the seed contains their encoded forms.
    const QString exec = encodeExecValue({QStringLiteral("/opt/Tacta Build/tacta"), QStringLiteral("--hidden"),
                                          QStringLiteral("100%"), QStringLiteral("a\"b\\c$d")});
    put("fuzz_desktop_entry", "autostart.desktop",
        QByteArray(1, '\0') + "[Desktop Entry]\nType=Application\nHidden=false\nX-GNOME-Autostart-enabled=true\nExec="
            + exec.toUtf8() + "\n");
    // The length is given because the text contains NULs and would otherwise end at the first: 14
    // + 1 + 8 + 1 + 9 = 33 bytes. The target splits at the NULs and gets three arguments.
    put("fuzz_desktop_entry", "argv", QByteArray(1, '\1') + QByteArray("/usr/bin/tacta\0--hidden\0two words", 33));
}

void requestLineSeeds()
{
    ActivationHints hints;
    hints.activationToken = QStringLiteral("gnome-shell/Tacta/4242-0-host_TIME123");
    hints.desktopStartupId = QStringLiteral("tacta-1-host-_TIME0");
    put("fuzz_request_line", "activate", requestLine(InstanceRequest::Activate, hints));
    put("fuzz_request_line", "toggle", requestLine(InstanceRequest::ToggleSound, {}));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER\n", argv[0]);
        return 2;
    }
    // Must come before the seed functions, which otherwise would write below an empty root. Among
    // themselves they share no other state.
    g_root = QString::fromLocal8Bit(argv[1]);
    settingsSeeds();
    profileSeeds();
    userSoundSeeds();
    statsSeeds();
    manifestSeeds();
    audioSeeds();
    desktopEntrySeeds();
    requestLineSeeds();
    return 0;
}
