/*
 * Measures how the program copes when its sound server is killed and started again. start() has to
 * succeed first, as it makes the recorder and the key typer that cycle() uses; cycle() can then be
 * repeated, and finish() comes last. Sound is judged from a recording of the sink, which is made
 * anew for each server. Each step that fails leaves its reason in m_failure, and all typed keys
 * add up in m_keysTyped for comparing with the stored count.
 */
#include "ServerAway.h"

#include "KeyTyper.h"
#include "ProcessUsage.h"
#include "StoredDocuments.h"

#include "model/StoredJson.h"
#include "support/pulse/PulseServer.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"
#include "support/XvfbServer.h"

#include <QElapsedTimer>
#include <QJsonObject>

namespace tacta::test {

namespace {
constexpr float kHeard = 0.05f;
constexpr auto kListenerReady = std::chrono::seconds(15);
constexpr double kAwayKeysPerSecond = 20;
}  // namespace

// m_app is built from m_folder, not from the moved-from parameter, so m_folder must stay declared
// before m_app.
ServerAway::ServerAway(PrivateDesktop& desktop, QString dataFolder)
    : m_desktop(desktop), m_folder(std::move(dataFolder)), m_app(std::make_unique<TactaProcess>(desktop, m_folder))
{
}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
ServerAway::~ServerAway() = default;

bool ServerAway::listen()
{
    m_monitor = std::make_unique<MonitorRecorder>(QStringLiteral("sink_a.monitor"));
    if (!m_monitor->waitUntilReady(kListenerReady)) {
        m_failure = QStringLiteral("the recording of the sink did not start");
        return false;
    }
    return true;
}

bool ServerAway::start()
{
    const QJsonObject settings{{"keyUpSounds", false}, {"hasCompletedOnboarding", true}};
    if (!writeFileAtomically(m_folder + QStringLiteral("/settings.json"), encodeStoredJSON(settings))) {
        m_failure = QStringLiteral("could not write settings.json");
        return false;
    }
    if (!listen())
        return false;
    if (!m_app->start()) {
        m_failure = QStringLiteral("the program did not come up:\n") + QString::fromUtf8(m_app->output());
        return false;
    }
    m_keys = std::make_unique<KeyTyper>(m_desktop.x().display());
    if (!typeUntilHeard(std::chrono::seconds(20))) {
        m_failure = QStringLiteral("no key was heard before the server went away");
        return false;
    }
    return true;
}

std::optional<std::chrono::nanoseconds> ServerAway::typeUntilHeard(std::chrono::milliseconds deadline)
{
    QElapsedTimer clock;
    clock.start();
    // Taken once, before the first key: earlier sound does not count, while a key heard late,
    // during the wait for a later one, still does.
    const std::size_t mark = m_monitor->frameCount();
    while (clock.elapsed() < deadline.count()) {
        // The rate of 1000 hardly delays a key; the 100 ms wait below sets the pace.
        m_keysTyped += m_keys->type(1, 1000);
        if (const auto onset = m_monitor->waitForOnset(mark, kHeard, std::chrono::milliseconds(100)))
            return m_monitor->timeOfFrame(*onset);
    }
    return std::nullopt;
}

std::optional<ServerAway::Cycle> ServerAway::cycle(std::chrono::milliseconds away, std::chrono::milliseconds deadline)
{
    Cycle result;
    // The recorder listens to the server about to be killed, so it goes first; listen() makes a
    // new one later.
    m_monitor.reset();
    m_desktop.pulse().kill();

    // Typing on while nothing can play: the keys still count, and once the
    // program has noticed (the first quarter), waiting costs it nothing.
    const auto keysFor = [](std::chrono::milliseconds span) {
        return std::int64_t(kAwayKeysPerSecond * double(span.count()) / 1000.0);
    };
    // With `away` at 10 s this is 2500 ms and 50 keys, then 7500 ms and 150 keys measured.
    result.keysWhileAway = m_keys->type(keysFor(away / 4), kAwayKeysPerSecond);
    const auto before = ProcessUsage::of(pid_t(m_app->pid()));
    QElapsedTimer clock;
    clock.start();
    result.keysWhileAway += m_keys->type(keysFor(away - away / 4), kAwayKeysPerSecond);
    m_keysTyped += result.keysWhileAway;
    const auto after = ProcessUsage::of(pid_t(m_app->pid()));
    if (before && after)
        result.cpuWhileAway = cpuShare(*before, *after, std::chrono::milliseconds(clock.elapsed()));

    if (!m_desktop.pulse().start()) {
        m_failure = QStringLiteral("the sound server did not come back: ") + m_desktop.pulse().error();
        return std::nullopt;
    }
    // Taken before listen(), so the time the new recording needs to get ready is part of
    // secondsToSound.
    const auto back = std::chrono::steady_clock::now().time_since_epoch();
    if (!listen())
        return std::nullopt;
    // Silence until the deadline is a result, not a failure: the cycle is returned with
    // secondsToSound empty.
    if (const auto heard = typeUntilHeard(deadline))
        result.secondsToSound = std::chrono::duration<double>(*heard - back).count();
    return result;
}

std::optional<std::int64_t> ServerAway::finish()
{
    if (!m_app->quit()) {
        m_failure = QStringLiteral("the program did not quit cleanly:\n") + QString::fromUtf8(m_app->output());
        return std::nullopt;
    }
    return StoredDocuments::read(m_folder).keyCount;
}

}  // namespace tacta::test
