/*
 * Builds a throwaway data folder and starts the application's own launch code on it, so that views
 * have profiles, sounds and statistics to show. The constructor links the pack catalog, writes the
 * folder, then launches. The order matters because the launch reads back what was written. The
 * services handed to the delegate fill the members that the view context later points at, so the
 * context is completed last.
 */
#include "ShotFixture.h"

#include "app/AppDelegate.h"
#include "app/StatsHostAdapter.h"
#include "model/DataFolder.h"
#include "model/ProfileStore.h"
#include "model/Slot.h"
#include "model/StoredJson.h"
#include "stats/StatsJson.h"
#include "stats/StatsStore.h"
#include "usersounds/CustomSoundStore.h"

#include <QDate>
#include <QEventLoop>
#include <QJsonObject>
#include <QTimer>

#include <cmath>

namespace tacta {

namespace {

// A short decaying tone: enough to look like a recorded click.
std::vector<float> click(double frequency, int milliseconds)
{
    // 48 samples per millisecond, i.e. 48 kHz, the rate the time step below divides by: 220 ms
    // gives 10560 samples. By then the envelope has fallen to exp(-3.96), about 2 % of its start,
    // so the tone ends without an audible cut.
    const int count = 48 * milliseconds;
    std::vector<float> samples(size_t(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        const double t = i / 48000.0;
        samples[size_t(i)] = float(0.6 * std::exp(-t * 18) * std::sin(2 * M_PI * frequency * t));
    }
    return samples;
}

// A month of typing ending today: weekdays busy, weekends light, one day off.
StatsData monthOfTyping()
{
    StatsData data;
    const QDate today = QDate::currentDate();
    for (int back = 0; back < 30; ++back) {
        const QDate day = today.addDays(-back);
        if (back == 9)
            continue;
        const bool weekend = day.dayOfWeek() >= 6;
        DayStats stats;
        for (int hour = 8; hour < 19; ++hour) {
            // The remainder spreads the hours without randomness, so a given day offset always
            // yields the same counts. Today at 8 on a weekday: 520 + 296 % 400 = 816 keys. Weekday
            // hours stay within 520 to 919, weekend hours within 90 to 489.
            const std::int64_t keys = (weekend ? 90 : 520) + (hour * 37 + back * 53) % 400;
            stats.hours[size_t(hour)] = keys;
            stats.total += keys;
        }
        stats.rows = {{slotName(Slot::r0), stats.total / 20},        {slotName(Slot::r1), stats.total * 3 / 10},
                      {slotName(Slot::r2), stats.total * 3 / 10},    {slotName(Slot::r3), stats.total / 6},
                      {slotName(Slot::r4), stats.total / 40},        {slotName(Slot::space), stats.total / 6},
                      {slotName(Slot::enter), stats.total / 30},     {slotName(Slot::backspace), stats.total / 30}};
        stats.packs = {{QStringLiteral("holypanda"), stats.total * 2 / 3}, {QStringLiteral("cream"), stats.total / 3}};
        stats.apps = {{QStringLiteral("org.gnome.TextEditor"), stats.total / 2},
                      {QStringLiteral("firefox"), stats.total / 3},
                      {QStringLiteral("unknown"), stats.total / 6}};
        stats.bestWPM = 48 + (back * 7) % 30;
        data.days.insert(day.toString(QStringLiteral("yyyy-MM-dd")), stats);
    }
    // Equals the highest daily value above: 17 days back gives 48 + 119 % 30 = 77. Change the two
    // together, or the overall record will disagree with the days.
    data.bestWPM = 77;
    data.bestStreak = 12;
    return data;
}

}  // namespace

ShotFixture::ShotFixture()
{
    // Done even when the folder is invalid, so the state knows its catalog in either case; callers
    // check isValid() before using the rest.
    m_state.lookUpPacksIn(m_catalog);
    if (!m_folder.isValid())
        return;
    writeData();
    launch();
}

// Defined here, where the types the header only forward-declares are complete, as unique_ptr
// needs. Members go in reverse order: the delegate first, then the statistics store before the
// host it was started with, and the temporary folder last.
ShotFixture::~ShotFixture() = default;

void ShotFixture::writeData()
{
    const QString folder = m_folder.path();
    writeFileAtomically(folder + QStringLiteral("/settings.json"),
                        encodeStoredJSON(QJsonObject{{QStringLiteral("hasCompletedOnboarding"), true},
                                                     {QStringLiteral("volume"), 0.7}}));

    Profile coding = Profile::makeDefault(QStringLiteral("holypanda"));
    coding.id = QStringLiteral("coding");
    coding.name = QStringLiteral("Coding");
    Profile writing = Profile::makeDefault(QStringLiteral("cream"));
    writing.id = QStringLiteral("writing");
    writing.name = QStringLiteral("Late-night writing");
    ProfileStore(folder + QStringLiteral("/profiles")).save({Profile::makeDefault(QStringLiteral("holypanda")), coding, writing});

    writeFileAtomically(folder + QStringLiteral("/stats.json"), encodeStoredJSON(statsToJson(monthOfTyping())));

    // User sounds go through the store, which processes them on its workers.
    CustomSoundStore sounds(userSoundsDirectory(folder));
    sounds.load();
    const std::vector<std::pair<QString, UserSound::Source>> made{
        {QStringLiteral("Desk knock"), UserSound::Source::Recorded},
        {QStringLiteral("Pen click"), UserSound::Source::Recorded},
        {QStringLiteral("Bottle cap"), UserSound::Source::Imported},
    };
    // Counts the answers still due; the last one ends the loop. If all of them arrive before the
    // loop runs, quit() has no effect, hence the check before exec().
    int pending = int(made.size());
    QEventLoop loop;
    double frequency = 420;
    for (const auto& [name, source] : made) {
        sounds.add(click(frequency, 220), name, source, 0.5f, [&](auto) {
            if (--pending == 0)
                loop.quit();
        });
        // Gives each sound its own pitch: 420, 672 and 1075.2 Hz.
        frequency *= 1.6;
    }
    // The store always answers; the deadline only guards against a broken one.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    if (pending > 0)
        loop.exec();
}

void ShotFixture::launch()
{
    const QString folder = m_folder.path();
    LaunchServices services;
    services.appVersion = QStringLiteral("1.0");
    services.handOverToRunningCopy = [] { return false; };
    services.loadUserSounds = [this, folder] {
        m_userSounds = std::make_unique<CustomSoundStore>(userSoundsDirectory(folder));
        return m_userSounds->load();
    };
    // The host is stored before the store starts, since the store is given a bare pointer to it.
    services.startStatistics = [this, folder](AppState& state) {
        m_statsHost = makeStatsHost(state);
        m_stats = std::make_unique<StatsStore>(folder);
        m_stats->start(m_statsHost.get());
    };
    services.keyAccess = [] { return KeyAccess::granted; };
    m_delegate = std::make_unique<AppDelegate>(m_state, std::move(services), folder);
    m_delegate->applicationDidFinishLaunching();

    // The pointers are read only after the launch, because the service callbacks above create
    // these objects; read earlier, they would be null.
    m_context.state = &m_state;
    m_context.userSounds = m_userSounds.get();
    m_context.statsStore = m_stats.get();
    m_context.setToggleShortcut(QStringLiteral("Shift+Super+K"));
}

}  // namespace tacta
