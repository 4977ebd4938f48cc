/*
 * Connects the main thread with the audio thread and a load queue. Changes in the application
 * state are compared with what was last sent and, if new, posted as blocks to the audio thread.
 * Key tables and previews take a longer way: they are built on the load queue, return to the main
 * thread as queued calls and are posted to the audio thread from there. Statistics and the
 * engine's rest state travel back from the audio thread as queued calls too. Nothing is observed
 * or played before start(), and the destructor takes the parts down in a fixed order.
 */
#include "app/AudioController.h"

#include "app/AppState.h"
#include "adapters/pulse/AudioDevices.h"
#include "engine/AudioThread.h"
#include "engine/KeyMonitor.h"
#include "engine/KeyRouter.h"
#include "engine/SoundEngine.h"
#include "platform/Clock.h"
#include "platform/FrontmostApp.h"
#include "platform/Log.h"
#include "platform/SecureInput.h"
#include "dbus/SessionWatcher.h"
#include "platform/ThreadPriority.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QSemaphore>

#include <exception>
#include <stdexcept>
#include <string>

namespace tacta {

namespace {

// The first service the controller cannot run without that is missing; none when all are there.
const char* missingService(const AudioServices& s)
{
    if (!s.output)
        return "output";
    if (!s.keyBackend)
        return "keyBackend";
    if (!s.work)
        return "work";
    if (!s.secureInput)
        return "secureInput";
    if (!s.clock)
        return "clock";
    if (!s.scheduler)
        return "scheduler";
    if (!s.keyAccess)
        return "keyAccess";
    if (!s.relaunch)
        return "relaunch";
    if (s.restartRecordFile.isEmpty())
        return "restartRecordFile";
    // The device lists, the thread priority and the two key-down hooks are not tested here; the
    // code using them copes with their absence.
    return nullptr;
}

// Passes the services through so that the check can sit in the constructor's initializer list.
// m_services is declared before the references that dereference its pointers, so a null clock ends
// in "AudioController needs its clock" instead of a null dereference. Moving those members in the
// class would break this.
AudioServices checked(AudioServices services)
{
    if (const char* missing = missingService(services))
        throw std::invalid_argument(std::string("AudioController needs its ") + missing);
    return services;
}

}  // namespace

AudioController::AudioController(Services services, QObject* parent)
    : QObject(parent)
    , m_services(checked(std::move(services)))
    , m_clock(*m_services.clock)
    , m_scheduler(*m_services.scheduler)
    , m_secureInput(*m_services.secureInput)
{
    // The tick uses m_engine and m_router, which are created further down. That works because the
    // thread isn't started until start().
    m_thread = std::make_unique<AudioThread>([this] { return audioTick(); });
    // The backend is moved out of m_services here, and the work a few lines below, so both fields
    // are null from then on. Use m_monitor and m_work instead.
    m_monitor = std::make_unique<KeyMonitor>(std::move(m_services.keyBackend), m_clock);
    m_loadQueue = std::make_unique<LoadQueue>();
    m_launchedAt = m_clock.monotonic();
    // Turns sole ownership into shared ownership, so that each queued job can hold the work alive
    // by itself.
    m_work = std::move(m_services.work);
    m_engine = std::make_unique<SoundEngine>(*m_services.output, m_clock);
    m_router = std::make_unique<KeyRouter>(*m_engine, m_secureInput, m_clock);
    m_monitor->setSink(m_router.get());
}

AudioController::~AudioController()
{
    // No build or preview may outlive us; results already posted die with this object.
    m_loadQueue.reset();
    // The listener's notifiers live on the audio thread: stop it there first.
    // A stuck thread must not keep a quitting process alive, so every wait is
    // bounded; the semaphore outlives us in case the block runs after we gave up.
    if (m_started) {
        // One deadline covers both waits below: whatever the listener's block uses up is taken
        // from the time left for stopping the thread.
        const QDeadlineTimer deadline(AudioThread::kStopTimeout);
        auto done = std::make_shared<QSemaphore>();
        m_thread->post([monitor = m_monitor.get(), done] {
            // The sink goes first, so no key reaches the router while the listener is closing.
            monitor->setSink(nullptr);
            monitor->stop();
            done->release();
        });
        // If the block doesn't finish in time, stop() isn't tried at all and the thread is
        // abandoned at once.
        if (!done->tryAcquire(1, int(deadline.remainingTime())) || !m_thread->stop(deadline))
            AudioThread::abandon();
    }
    // Done by hand because members die in reverse order of declaration: the router, engine and
    // monitor would go before the thread that still works with them.
    m_thread.reset();
}

void AudioController::start(AppState& state)
{
    // A second call changes nothing, not even the observed state.
    if (m_started)
        return;
    m_state = &state;
    // Both callbacks are set before the thread starts, so the audio thread never sees them change.
    m_router->setWakeTick([this] { m_thread->wakeTick(); });
    m_router->setStatsReceiver([this](const StatsDelta& delta) { deliverStats(delta); });
    m_thread->startAndWait();
    // Has to be true before the observers are set up: binding the output device calls
    // watchOverloads(), which does nothing while this is false.
    m_started = true;
    raiseKeyPathThreads();

    if (AudioDevices* devices = m_services.devices) {
        // The device list isn't owned by this object and may keep the listener longer than the
        // controller lives, hence the guarded pointer. The key-down hook below is guarded the same
        // way.
        QPointer<AudioController> self(this);
        devices->addSystemListeners([self] {
            if (self)
                self->watchOverloads();
        });
    }

    keepObserving(this, [this] { observeSettings(); });
    keepObserving(this, [this] { observeOutputDevice(); });
    keepObserving(this, [this] { refreshKeyTable(); });

    if (m_services.watchKeyDowns)
        m_services.watchKeyDowns([self = QPointer<AudioController>(this)] {
            if (self)
                self->keyDownSeen();
        });

    // The first tick is run by hand because it stores the key access, from which
    // schedulePermissionTimer() then picks the interval.
    permissionTick();
    schedulePermissionTimer();
}

void AudioController::attachSession(SessionWatcher& session)
{
    connect(&session, &SessionWatcher::woke, this, &AudioController::handleWake);
    connect(&session, &SessionWatcher::unlocked, this,
            [this] { restartKeyListener(QStringLiteral("screen unlocked")); });
    connect(&session, &SessionWatcher::becameActive, this, [this] {
        // Cleared before the restart, since restartKeyListener() returns without doing anything
        // while it is set.
        m_sessionInactive = false;
        restartKeyListener(QStringLiteral("back to this user"));
    });
    // While another user has the seat our listener lets go of the devices.
    connect(&session, &SessionWatcher::becameInactive, this, [this] {
        // Remembered even before start(), so that a controller started while another user is
        // active doesn't have its listener checked or restarted by the permission tick.
        m_sessionInactive = true;
        if (m_started)
            performOnAudioThread([this] { m_monitor->stop(); });
    });
    connect(&session, &SessionWatcher::secureInputChanged, this, [this](bool on) {
        if (m_state)
            m_state->setSecureInputActive(on);
        // The permission tick stamps this time as well, but secure input that goes on and off
        // between two ticks would be missed without this.
        if (on)
            m_secureInputSeenAt = m_clock.monotonic();
    });
}

void AudioController::attachFrontmostApp(FrontmostApp& front)
{
    connect(&front, &FrontmostApp::activated, this, &AudioController::prewarm);
}

void AudioController::setStatsReceiver(std::function<void(const StatsDelta&)> receiver)
{
    m_onStats = std::move(receiver);
}

// The threads a key passes: the audio thread reads it and plays it, the
// output's render thread mixes it. Asked from the audio thread, so a slow
// system bus delays no window; keys wait at most for that answer once.
void AudioController::raiseKeyPathThreads()
{
    ThreadPriority* priority = m_services.priority;
    if (!priority)
        return;
    // Both ids are read here on the main thread and passed by value. The audio thread's id is
    // available because start() calls this after startAndWait().
    const int audio = m_thread->nativeThreadId();
    const int render = m_services.output->renderThreadId();
    performOnAudioThread([priority, audio, render] {
        priority->raise(audio, QStringLiteral("tacta-audio"));
        // An id of 0 is skipped; the audio thread is raised either way.
        if (render)
            priority->raise(render, QStringLiteral("tacta-pulse"));
    });
}

void AudioController::performOnAudioThread(std::function<void()> work)
{
    m_thread->post(std::move(work));
}

// Audio thread.
bool AudioController::audioTick()
{
    m_engine->idleTick();
    m_router->flushStats();
    const bool running = m_engine->isRunning();
    // The main thread's watchdogs slow down while nothing plays. Told from
    // here, never from the key path: a key wakes this tick within a second.
    if (running == m_restReported) {
        // The flag holds the last reported rest state, so equality with running means the report
        // is out of date. Not running with the flag at false: it turns true and "resting" is sent
        // once; the next silent tick compares false with true and sends nothing.
        m_restReported = !running;
        QMetaObject::invokeMethod(this, [this, resting = !running] { setEngineResting(resting); },
                                  Qt::QueuedConnection);
    }
    return running;
}

void AudioController::flushStatistics(std::chrono::milliseconds timeout)
{
    if (!m_thread || !m_router)
        return;
    // The semaphore outlives this call, in case the audio thread is stuck and
    // runs the block only after we gave up.
    auto done = std::make_shared<QSemaphore>();
    // Flushing makes deliverStats() queue its calls to the main thread before the semaphore is
    // released, so they are already waiting when the caller wakes up.
    performOnAudioThread([this, done] {
        m_router->flushStats();
        done->release();
    });
    // This runs every call queued to this object, not just the statistics, so a finished key table
    // may be installed here as well. After a timeout nothing is forced, and late counts arrive
    // through the normal event loop.
    if (done->tryAcquire(1, int(timeout.count())))
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);  // the deliveries just queued
}

// Audio thread.
void AudioController::deliverStats(const StatsDelta& delta)
{
    // The receiver is looked up inside the queued call, so m_onStats is only touched on the main
    // thread.
    QMetaObject::invokeMethod(this, [this, delta] {
        if (m_onStats)
            m_onStats(delta);
    }, Qt::QueuedConnection);
}

// --- settings and output device ---

void AudioController::observeSettings()
{
    // All values are read on every run, before pushHotSettings() can return early, so the
    // observation covers each of them.
    const std::optional<QString> reason = m_state->silenceReason();
    const bool on = m_state->isEnabled();
    logSoundState(on, reason);
    HotSettings settings;
    settings.enabled = on;
    settings.keyUpSounds = m_state->keyUpSounds();
    settings.stereoWidth = static_cast<float>(m_state->stereoWidth());
    settings.suppressed = reason.has_value();
    settings.volume = static_cast<float>(m_state->volume());
    settings.keepAudioReady = m_state->keepAudioReady();
    pushHotSettings(settings);
}

void AudioController::logSoundState(bool on, const std::optional<QString>& reason)
{
    // m_loggedOn starts empty and so differs from both true and false, which means the first state
    // is always logged.
    if (m_loggedOn == on && m_loggedReason == reason)
        return;
    m_loggedOn = on;
    m_loggedReason = reason;
    const QString muted = reason ? QStringLiteral(", muted: ") + *reason : QString();
    qCWarning(lcAudio, "Sound %s%s", on ? "on" : "off", qUtf8Printable(muted));
}

void AudioController::pushHotSettings(const HotSettings& settings)
{
    // m_lastSettings starts with the defaults of HotSettings, so a first push equal to them posts
    // nothing and the engine stays with its own starting values.
    if (settings == m_lastSettings)
        return;
    m_lastSettings = settings;
    ++m_settingsPosts;
    performOnAudioThread([this, settings] { m_engine->apply(settings); });
}

void AudioController::observeOutputDevice()
{
    const std::optional<QString> uid = m_state->outputDeviceUID();
    (void)m_state->outputDevices();  // a new device list runs this again
    bindOutputDevice(uid);
}

void AudioController::bindOutputDevice(const std::optional<QString>& uid)
{
    // Stays empty when no device was picked, when there is no device list or when the picked
    // device isn't in it; the engine is then told to use the default output.
    std::optional<QString> chosen;
    if (uid && m_services.devices) {
        for (const OutputDevice& device : m_services.devices->outputDevices()) {
            if (device.uid == *uid) {
                chosen = device.uid;
                break;
            }
        }
    }
    // The outer optional tells "never bound" from "bound to the default". The first bind to the
    // default finds the outer one absent and posts; the second finds an inner none equal to the
    // new none and posts nothing.
    const bool same = m_boundDevice && *m_boundDevice == chosen;
    m_boundDevice = chosen;
    // Comes before the early return, because the system's default output can change while the
    // binding stays the same. It reads m_boundDevice, so that must be set first.
    watchOverloads();
    if (same)
        return;
    ++m_devicePosts;
    performOnAudioThread([this, chosen] { m_engine->setOutputDevice(chosen); });
}

// --- key table ---

void AudioController::refreshKeyTable()
{
    (void)m_state->profiles();
    (void)m_state->activeProfileId();
    (void)m_state->userSoundsVersion();
    scheduleKeyTableBuild(m_state->activeProfile());
}

void AudioController::scheduleKeyTableBuild(const Profile& profile)
{
    const int userSoundsVersion = m_state->userSoundsVersion();
    const bool userSoundsChanged = userSoundsVersion != m_builtUserSoundsVersion;
    // A request equal to the last one is dropped, even if that one is still being built. The first
    // request always gets through, as no profile is stored yet.
    if (!userSoundsChanged && m_lastBuiltProfile == profile)
        return;
    m_lastBuiltProfile = profile;
    m_builtUserSoundsVersion = userSoundsVersion;
    // The number is kept twice: m_generation for the check on the main thread, and the shared
    // counter for jobs on the load queue, which compare it without touching this object's fields.
    const int generation = ++m_generation;
    m_latestBuild->set(generation);

    m_loadQueue->post([this, work = m_work, counter = m_latestBuild, generation, profile, userSoundsChanged] {
        if (counter->value() != generation) {
            // A newer request is queued behind this one; it must still forget
            // the user sounds this one would have.
            if (userSoundsChanged)
                counter->carryUserSoundsChange();
            return;
        }
        // The order of the operands matters: the carried change must be taken even if this job has
        // one itself, or it would stay behind for the next build. Example: job 4 saw new user
        // sounds but is skipped because 5 is the latest; job 5, with no change of its own, takes
        // the carried one and forgets the sounds.
        const bool forgetUserSounds = counter->takeUserSoundsChange() || userSoundsChanged;
        BuildResult result;
        result.generation = generation;
        result.profile = profile;
        try {
            KeyTableWork::Built built = work->build(profile, forgetUserSounds);
            result.table = std::move(built.table);
            result.problem = std::move(built.problem);
            result.referenceRMS = built.referenceRMS;
        } catch (const std::exception& error) {
            // The result goes on without a table, so the main thread still learns of the problem
            // and buildFinished is still emitted.
            qCCritical(lcPacks, "Building key table failed: %s", error.what());
            result.problem = QString::fromUtf8(kReinstallProblem);
        }
        // Dropped with this object if it is gone by then.
        QMetaObject::invokeMethod(this, [this, result = std::move(result)]() mutable {
            installKeyTable(std::move(result));
        }, Qt::QueuedConnection);
    });
}

void AudioController::installKeyTable(BuildResult result)
{
    // The job checked its number before building, but a newer request may have come in during the
    // build or while this call was queued.
    if (result.generation != m_generation) {
        Q_EMIT buildFinished(result.generation, false);
        return;
    }
    if (m_state)
        m_state->setPackProblem(result.problem);
    // Without a table the engine keeps the one it has, so a failed build doesn't silence a working
    // profile.
    if (result.table) {
        if (result.referenceRMS)
            m_referenceRMS = *result.referenceRMS;
        ++m_tablesInstalled;
        performOnAudioThread([this, table = result.table] { m_engine->setTable(table); });
        // Once per run. The table was posted just above and blocks run in posting order, so the
        // engine has it before it pre-starts.
        if (!m_warmedAtLaunch) {
            m_warmedAtLaunch = true;
            prewarm();
        }
        qCInfo(lcPacks, "Built key table for base %s", qUtf8Printable(result.profile.basePack));
    }
    Q_EMIT buildFinished(result.generation, true);
}

void AudioController::prewarm()
{
    if (!m_started)
        return;
    performOnAudioThread([this] {
        m_engine->prestart();
        // The tick has to run along with the engine: it calls idleTick() and tells the main thread
        // when the engine plays or rests.
        m_thread->wakeTick();
    });
}

// --- previews ---

void AudioController::previewKey(std::uint16_t code, const Profile& profile)
{
    // The lambda owns copies of its arguments, because it runs on the load queue after this call
    // has returned.
    loadPreview([code, profile](KeyTableWork& work) { return work.keyPreview(code, profile); }, 1.0f);
}

void AudioController::previewSound(const SoundRef& ref, float volume)
{
    loadPreview([ref](KeyTableWork& work) { return work.soundPreview(ref); }, volume);
}

void AudioController::previewPack(const QString& packId)
{
    if (const auto cached = m_previewCache.constFind(packId); cached != m_previewCache.cend()) {
        postPreview(*cached, 1.0f);
        return;
    }
    // An unknown pack id is ignored without a message.
    const std::optional<PackInfo> pack = m_work->findPack(packId);
    if (!pack)
        return;
    // The callback runs on the main thread, so the cache needs no lock. Two requests made before
    // the first has loaded both load the pack, and the later insert replaces the earlier one.
    loadPreview([info = *pack](KeyTableWork& work) { return work.packPreview(info); }, 1.0f,
                [this, packId](std::shared_ptr<const AudioBuffer> buffer) { m_previewCache.insert(packId, buffer); });
}

void AudioController::playPreviewBuffer(std::shared_ptr<const AudioBuffer> buffer, float volume)
{
    postPreview(std::move(buffer), volume);
}

void AudioController::loadPreview(std::function<AudioBuffer(KeyTableWork&)> make, float volume,
                                  std::function<void(std::shared_ptr<const AudioBuffer>)> done)
{
    m_loadQueue->post([this, work = m_work, make = std::move(make), volume, done = std::move(done)] {
        std::shared_ptr<const AudioBuffer> buffer;
        try {
            buffer = std::make_shared<const AudioBuffer>(make(*work));
        } catch (const std::exception&) {
            return;  // previews fail silently
        }
        // Only shared pointers and plain values cross back to the main thread. The callback comes
        // before playing, so a pack is cached even if postPreview() then drops the buffer.
        QMetaObject::invokeMethod(this, [this, buffer, volume, done] {
            if (done)
                done(buffer);
            postPreview(buffer, volume);
        }, Qt::QueuedConnection);
    });
}

void AudioController::postPreview(std::shared_ptr<const AudioBuffer> buffer, float volume)
{
    // Before start() a preview is dropped, not kept for later.
    if (!buffer || !m_started)
        return;
    performOnAudioThread([this, buffer = std::move(buffer), volume] {
        m_engine->playPreview(buffer, volume);
        m_thread->wakeTick();
    });
}

}  // namespace tacta
