/*
 * Prepares a page's data for a screenshot, with a hand-moved clock, a simulated microphone and
 * sounds synthesised into a temporary folder. QML sets the properties first; componentComplete
 * then writes the files, builds the controller over them, loads the store, assigns sounds,
 * optionally starts a recording and fills the context. readyChanged tells bindings that the
 * results can be read. The type registers itself with QML at load time.
 */
#include "MySoundsScene.h"

#include "model/WavWriter.h"
#include "usersounds/CustomSoundStore.h"

#include <QFile>
#include <QJsonDocument>
#include <QtQml/qqml.h>

#include <cmath>

namespace tacta {

// Time stands still unless the scene moves it; nothing scheduled ever runs,
// so a recording stays as the shot caught it.
class MySoundsScene::StillClock final : public Clock, public Scheduler {
public:
    std::chrono::nanoseconds monotonic() const override { return now; }
    // Wall time still runs; monotonic time is what stands still.
    std::chrono::system_clock::time_point wall() const override { return std::chrono::system_clock::now(); }
    // Public so that componentComplete can move time forward by hand.
    std::chrono::nanoseconds now{std::chrono::seconds(100)};

protected:
    void arm(Duration, std::function<void()>) override {}
};

// A microphone that opens at once and hears a voice at about -12 dBFS.
class MySoundsScene::Microphone final : public AudioCapture {
public:
    void start(Sink sink, Done done) override
    {
        // Reports the format before the samples arrive. Both callbacks run inside start, so the
        // recorder has its one block of 1024 samples, about 21 ms, by the time start returns.
        done({Format{48000, 1}, {}, {}});
        const std::vector<float> block(1024, 0.25f);
        sink(block.data(), block.size(), 1);
    }
    void stop() override {}
};

namespace {

// A short knock: a tone that dies away.
std::vector<float> knock(double seconds, double hz)
{
    std::vector<float> samples(std::size_t(seconds * 48000));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / 48000;
        // The tone falls to about 12 % after 0.42 s, with a 7 Hz wobble on top. The peak cannot
        // exceed 0.6 * 1.4 = 0.84, so it stays below full scale.
        samples[i] = float(0.6 * std::exp(-t * 5) * std::sin(2 * M_PI * hz * t) * (1 + 0.4 * std::sin(2 * M_PI * 7 * t)));
    }
    return samples;
}

}  // namespace

MySoundsScene::MySoundsScene(QObject* parent) : QObject(parent) {}

// Defined here, where StillClock and Microphone are complete types; the header just declares them,
// and unique_ptr needs the full type to delete them.
MySoundsScene::~MySoundsScene() = default;

void MySoundsScene::componentComplete()
{
    // Has to come before the store's load below, which reads these files.
    if (m_withSounds)
        writeSounds();
    m_clock = std::make_unique<StillClock>();
    m_microphone = std::make_unique<Microphone>();
    // The one StillClock is passed twice, as Clock and as Scheduler. The controller is declared
    // after the clock and microphone, so it is destroyed before them.
    m_controller = std::make_unique<MySoundsController>(
        m_state, std::make_unique<CustomSoundStore>(m_folder.filePath(QStringLiteral("UserSounds"))), *m_microphone,
        *m_clock, *m_clock);
    m_state.setUserSounds(m_controller->store().load());
    if (m_withSounds && !m_state.userSounds().isEmpty()) {
        // The third sound is fetched by index below, so writeSounds must keep at least three
        // entries.
        m_state.assignUserSound(m_state.activeProfileId(), {49, 36}, m_state.userSounds().first().id);
        m_state.assignUserSound(m_state.activeProfileId(), {51}, m_state.userSounds().at(2).id);
    }
    if (m_recording) {
        m_controller->toggleRecording();
        // Scheduled callbacks are dropped, so the recorder would not notice the 2.4 s passing;
        // tick is called by hand after the clock moves.
        m_clock->now += std::chrono::milliseconds(2400);
        m_controller->recorder().tick();
    }
    m_context.state = &m_state;
    m_state.lookUpPacksIn(m_catalog);
    m_context.mySounds = m_controller.get();
    m_context.userSounds = &m_controller->store();
    m_context.setToggleShortcut(QStringLiteral("Shift+Super+K"));
    // Set before the signal, so handlers that read ready already see true.
    m_ready = true;
    Q_EMIT readyChanged();
}

QString MySoundsScene::firstSoundId() const
{
    return m_state.userSounds().isEmpty() ? QString() : m_state.userSounds().first().id;
}

void MySoundsScene::writeSounds()
{
    struct Made {
        const char* name;
        UserSound::Source source;
        double seconds;
        double hz;
        std::optional<qint64> trimStart;
        std::optional<qint64> trimEnd;
    };
    const Made made[] = {
        {"Bruh", UserSound::Source::Recorded, 2.6, 180, 200, 1450},
        {"Desk knock", UserSound::Source::Imported, 0.42, 320, {}, {}},
        {"Recording 2", UserSound::Source::Recorded, 0.84, 520, {}, {}},
        {"Typewriter bell (long name from a sample library)", UserSound::Source::Imported, 1.2, 1400, {}, {}},
    };
    const QString folder = m_folder.filePath(QStringLiteral("UserSounds"));
    QDir().mkpath(folder);
    QList<UserSound> sounds;
    for (const Made& m : made) {
        UserSound sound;
        sound.id = makeSoundId();
        sound.name = QString::fromUtf8(m.name);
        sound.source = m.source;
        sound.createdAt = QDateTime::currentDateTimeUtc();
        const std::vector<float> samples = knock(m.seconds, m.hz);
        // Keeps at most 96000 samples, 2 s at 48 kHz. The 2.6 s sound is cut to that, the others
        // stay whole. The full version goes to the source file, the cut one to the processed file.
        const std::size_t kept = std::min<std::size_t>(samples.size(), 96000);
        PackLoader::writeWAV(samples, (folder + u'/' + sourceFileName(sound.id)).toStdString());
        PackLoader::writeWAV(std::span(samples.data(), kept), (folder + u'/' + processedFileName(sound.id)).toStdString());
        sound.sourceDurationMs = millisecondsFromSamples(qint64(samples.size()));
        sound.durationMs = millisecondsFromSamples(qint64(kept));
        sound.trimStartMs = m.trimStart;
        sound.trimEndMs = m.trimEnd;
        sounds.append(sound);
    }
    // The index ties ids, names, durations and trims to the WAV files, whose names come from the
    // ids.
    QFile index(folder + QStringLiteral("/user-sounds.json"));
    if (index.open(QIODevice::WriteOnly))
        index.write(QJsonDocument(encodeUserSoundsFile(sounds)).toJson());
}

}  // namespace tacta

namespace {
void registerMySoundsScene()
{
    qmlRegisterType<tacta::MySoundsScene>("TactaShots", 1, 0, "MySoundsScene");
}
}  // namespace
// Runs the registration during static initialisation, so QML can import the type without anyone
// calling a setup function.
Q_CONSTRUCTOR_FUNCTION(registerMySoundsScene)
