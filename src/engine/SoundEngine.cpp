#include "engine/SoundEngine.h"

#include "model/KeyInfo.h"
#include "model/Sample.h"
#include "platform/Clock.h"
#include "platform/Log.h"

#include <algorithm>

namespace tacta {

namespace {
constexpr double kStartTimeout = 3.0;  // seconds a start may take before it counts as failed
constexpr std::size_t kRetiredCapacity = 1024;
}  // namespace

SoundEngine::SoundEngine(AudioOutput& output, const Clock& clock) : m_output(output), m_clock(clock)
{
    m_keyVoice.fill(-1);
    m_voiceOwner.fill(-1);
    m_retired.reserve(kRetiredCapacity);
    m_output.setVolume(m_settings.volume);
    m_output.setBufferFrames(m_bufferFrames);
}

SoundEngine::~SoundEngine()
{
    // The held frames go with us: the render side must be done with them first.
    m_output.stopRendering();
}

double SoundEngine::now() const
{
    return m_clock.monotonicSeconds();
}

// Audio thread.
void SoundEngine::apply(const HotSettings& settings)
{
    if (settings == m_settings)
        return;
    m_settings = settings;
    m_output.setVolume(settings.volume);
}

// Audio thread.
void SoundEngine::setTable(std::shared_ptr<const KeyTable> table)
{
    if (table == m_table)
        return;
    // Voices still playing from the old table hold their own samples.
    m_table = std::move(table);
}

// Audio thread.
bool SoundEngine::isRunning() const
{
    const auto state = m_output.state();
    return state == AudioOutput::State::Running || state == AudioOutput::State::Starting;
}

// Audio thread. Lock-free; called on the key path.
void SoundEngine::followOutputState()
{
    switch (m_output.state()) {
    case AudioOutput::State::Running:
        if (m_startRequested) {
            m_startRequested = false;
            m_pendingLogs |= LogStarted;
        }
        break;
    case AudioOutput::State::Lost:
        // It ran and broke under us: the server went away or the sink did.
        m_pendingLogs |= LogConfigurationChanged;
        resetOutput(m_idleDeadline > now());
        break;
    case AudioOutput::State::Failed:
        m_startRetryAfter = now() + kStartRetry;
        m_pendingLogs |= LogStartFailed;
        m_startRequested = false;
        m_output.reset();
        break;
    default:
        break;
    }
}

// Audio thread.
bool SoundEngine::ensureRunning()
{
    followOutputState();
    if (isRunning())
        return true;
    const auto state = m_output.state();
    const double t = now();
    if (t < m_startRetryAfter || state == AudioOutput::State::Failed || state == AudioOutput::State::Lost)
        return false;
    m_output.start();
    m_startRequested = true;
    m_startRequestedAt = t;
    followOutputState();
    return isRunning();
}

// Audio thread.
int SoundEngine::pickVoice(double t)
{
    for (int i = 0; i < kKeyVoices; ++i) {
        const int v = (m_nextVoice + i) % kKeyVoices;
        if (t >= m_voiceBusyUntil[v]) {
            m_nextVoice = (v + 1) % kKeyVoices;
            return v;
        }
    }
    const int v = m_nextVoice;
    m_nextVoice = (m_nextVoice + 1) % kKeyVoices;
    return v;
}

// Audio thread. Frees only what the render side has passed (never on the key path
// unless the hold list is full).
void SoundEngine::releaseRendered()
{
    const uint64_t rendered = m_output.renderedSequence();
    std::erase_if(m_retired, [rendered](const Held& h) { return h.sequence <= rendered; });
}

// Audio thread. The voice's previous frames are kept until command `sequence` is rendered.
void SoundEngine::holdForVoice(int voice, std::shared_ptr<const void> owner, uint64_t sequence)
{
    std::shared_ptr<const void>& slot = m_voiceHolds[voice];
    if (slot)
        m_retired.push_back(Held{std::move(slot), sequence});
    slot = std::move(owner);
}

// Audio thread. True when `count` more holds fit, after freeing what the
// render side has passed.
bool SoundEngine::roomToRetire(std::size_t count)
{
    if (m_retired.size() + count > m_retired.capacity())
        releaseRendered();
    return m_retired.size() + count <= m_retired.capacity();
}

// Audio thread. Sends `command` and holds `owner` for its voice until the
// render side has taken it in; false when either cannot be done.
bool SoundEngine::send(VoiceCommand command, std::shared_ptr<const void> owner)
{
    if (!roomToRetire(1))
        return false;
    command.sequence = m_sequence + 1;
    if (!m_output.send(command))
        return false;
    ++m_sequence;
    holdForVoice(command.voice, std::move(owner), m_sequence);
    return true;
}

// Audio thread.
bool SoundEngine::sendPlay(int voice, std::shared_ptr<const void> owner, const float* frames,
                           uint32_t frameCount, float gain, float pan)
{
    VoiceCommand command;
    command.kind = VoiceCommand::Kind::Play;
    command.voice = uint8_t(voice);
    command.frames = frames;
    command.frameCount = frameCount;
    command.gain = gain;
    command.pan = pan;
    return send(command, std::move(owner));
}

// Audio thread.
bool SoundEngine::sendCut(int voice)
{
    VoiceCommand command;
    command.kind = VoiceCommand::Kind::Cut;
    command.voice = uint8_t(voice);
    return send(command, nullptr);
}

// Audio thread. The key path: no lock, no allocation, no log.
void SoundEngine::play(uint16_t keyCode, bool down)
{
    if (!m_settings.enabled || m_settings.suppressed || !m_table || keyCode >= KeyTable::kKeyCount)
        return;
    const KeyTable& table = *m_table;
    const SampleSet* set = nullptr;
    if (down)
        set = table.press[keyCode].get();
    else if (m_settings.keyUpSounds)
        set = table.release[keyCode].get();
    if (!set || set->empty())
        return;

    const double t = now();
    m_idleDeadline = t + kIdleAfterKey;
    if (!ensureRunning())
        return;

    const KeyInfo& info = KeyInfo::table()[keyCode];
    const auto& takes = set->takes();
    const int take = takeIndexFor(keyCode, int(takes.size()));
    const int variant = table.pitched[keyCode] ? int(info.pitchStep) : 1;
    m_lastPlayedTake = take;
    m_lastPlayedPitch = variant;
    const SamplePtr& sample = takes[take];
    if (!sample)
        return;
    const AudioBuffer& buffer = sample->variant(std::size_t(variant));
    const float pan = panFor(info.column, m_settings.stereoWidth);

    const bool exclusive = down && table.exclusive[keyCode];
    if (exclusive && m_keyVoice[keyCode] >= 0) {
        const int u = m_keyVoice[keyCode];
        sendCut(u);  // cuts the key's previous sound short
        m_voiceBusyUntil[u] = 0;
        m_voiceOwner[u] = -1;
        m_keyVoice[keyCode] = -1;
    }

    const int v = pickVoice(t);
    if (const int owner = m_voiceOwner[v]; owner >= 0) {
        m_keyVoice[owner] = -1;  // its exclusive sound is taken over
        m_voiceOwner[v] = -1;
        m_voiceBusyUntil[v] = 0;
    }
    // The sample (not just the buffer) is held: it owns every variant.
    if (!sendPlay(v, sample, buffer.data(), uint32_t(buffer.size()), table.gain[keyCode], pan))
        return;

    if (exclusive) {
        m_keyVoice[keyCode] = v;
        m_voiceOwner[v] = keyCode;
        m_voiceBusyUntil[v] = t + sample->durationSeconds();
    }
}

// Audio thread.
void SoundEngine::playPreview(std::shared_ptr<const void> owner, const float* frames,
                              uint32_t frameCount, float volume)
{
    if (!ensureRunning())
        return;
    m_idleDeadline = std::max(m_idleDeadline, now() + kIdleAfterPreview);
    sendPlay(kPreviewVoice, std::move(owner), frames, frameCount, volume, 0.0f);
}

// Audio thread.
void SoundEngine::playPreview(std::shared_ptr<const std::vector<float>> buffer, float volume)
{
    if (!buffer)
        return;
    const float* frames = buffer->data();
    const auto count = uint32_t(buffer->size());
    playPreview(std::shared_ptr<const void>(std::move(buffer)), frames, count, volume);
}

// Audio thread.
void SoundEngine::prestart()
{
    if (!m_settings.enabled || m_settings.suppressed || !m_table || isRunning())
        return;
    m_idleDeadline = now() + kIdleAfterPreview;
    ensureRunning();
}

// Audio thread.
void SoundEngine::idleTick()
{
    const double t = now();
    followOutputState();
    releaseRendered();

    if (m_startRequested && m_output.state() == AudioOutput::State::Starting
        && t - m_startRequestedAt > kStartTimeout) {
        // The server accepted nothing for seconds: treat it as a failed start.
        m_failure = QStringLiteral("the sound server did not answer");
        m_pendingLogs |= LogStartFailed;
        m_startRequested = false;
        m_startRetryAfter = t + kStartRetry;
        m_output.reset();
    }

    std::optional<int64_t> renderTime;
    if (m_output.state() == AudioOutput::State::Running) {
        if (const auto last = m_output.lastRenderTime())
            renderTime = last->count();
    }
    if (m_stall.check(renderTime)) {
        m_stalled.store(true, std::memory_order_relaxed);
        restartAfterStall();
        flushLogs();
        return;
    }
    if (m_stall.frozen == 0 && renderTime)
        m_stalled.store(false, std::memory_order_relaxed);

    if (isRunning() && !m_settings.keepAudioReady && t > m_idleDeadline) {
        m_output.pause();
        m_startRequested = false;
        m_stall.reset();
        m_idlePauses.fetch_add(1, std::memory_order_relaxed);
        qCDebug(lcAudio, "Engine paused (idle)");
    }
    flushLogs();
}

// Audio thread, off the key path: logs what the key path only noted.
void SoundEngine::flushLogs()
{
    const auto ms = [](std::chrono::nanoseconds d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const uint64_t lost = m_output.drainLateCycleNotes([&](const LateCycleNote& n) {
        qCDebug(lcAudio,
                "Late render cycle counted %.3f s after the stream began: budget %.3f ms; our render took %.3f ms; "
                "render thread over the last cycle %.3f ms on a processor, %.3f ms waiting for one; since the last "
                "render (%.3f ms ago) %.3f ms on a processor, %.3f ms waiting",
                std::chrono::duration<double>(n.sinceBegan).count(), ms(n.budget), ms(n.renderTook),
                ms(n.lastCycleOnProcessor), ms(n.lastCycleWaiting), ms(n.sinceRender), ms(n.sinceRenderOnProcessor),
                ms(n.sinceRenderWaiting));
    });
    if (lost)
        qCDebug(lcAudio, "Late render cycles not described: %llu", static_cast<unsigned long long>(lost));
    const uint32_t pending = m_pendingLogs;
    m_pendingLogs = 0;
    if (pending & LogConfigurationChanged)
        qCWarning(lcAudio, "Audio configuration changed");
    if (pending & LogStartFailed) {
        QString reason = m_failure.isEmpty() ? m_output.failureReason() : m_failure;
        m_failure.clear();
        qCCritical(lcAudio, "Engine start failed: %s", qUtf8Printable(reason));
    }
    if (pending & LogStarted)
        qCDebug(lcAudio, "Engine started");
}

// Audio thread. Stops the output and forgets every voice; the next start
// builds the stream anew with the current device and buffer size.
void SoundEngine::resetOutput(bool restart)
{
    VoiceCommand stop;
    stop.kind = VoiceCommand::Kind::StopAll;
    stop.sequence = m_sequence + 1;
    if (roomToRetire(kVoiceCount) && m_output.send(stop)) {
        ++m_sequence;
        for (int v = 0; v < kVoiceCount; ++v)
            holdForVoice(v, nullptr, m_sequence);
    }
    m_output.reset();
    m_stall.reset();
    m_startRequested = false;
    m_startRetryAfter = 0;
    m_keyVoice.fill(-1);
    m_voiceOwner.fill(-1);
    m_voiceBusyUntil.fill(0);
    if (restart)
        ensureRunning();
}

// Audio thread.
void SoundEngine::restartAfterStall()
{
    const double t = now();
    if (t - m_lastStallRestart <= kStallRestartSpacing)
        return;
    m_lastStallRestart = t;
    qCWarning(lcAudio, "Audio output stalled; restarting it");
    resetOutput(true);
}

// Audio thread.
void SoundEngine::wake()
{
    qCWarning(lcAudio, "Woke from sleep: audio starts fresh on the next key");
    resetOutput(false);
}

// Audio thread.
void SoundEngine::configurationChanged()
{
    qCWarning(lcAudio, "Audio configuration changed");
    resetOutput(m_idleDeadline > now());
}

// Audio thread.
void SoundEngine::setOutputDevice(const std::optional<QString>& sinkName)
{
    if (sinkName == m_outputDevice)
        return;
    m_outputDevice = sinkName;
    m_output.setDevice(sinkName.value_or(QString()));
    qCWarning(lcAudio, "Output device: %s", sinkName ? "chosen in Settings" : "system default");
    resetOutput(isRunning());
}

// Audio thread.
void SoundEngine::switchToSaferBuffer()
{
    if (m_bufferFrames >= kSaferBufferFrames)
        return;
    m_bufferFrames = kSaferBufferFrames;
    m_output.setBufferFrames(m_bufferFrames);
    qCWarning(lcAudio, "Audio overloads: switching to a %u-frame buffer", unsigned(kSaferBufferFrames));
    resetOutput(isRunning());
}

// Audio thread.
void SoundEngine::returnToShortBuffer()
{
    if (m_bufferFrames <= kShortBufferFrames)
        return;
    m_bufferFrames = kShortBufferFrames;
    m_output.setBufferFrames(m_bufferFrames);
    qCWarning(lcAudio, "Audio: back to a %u-frame buffer", unsigned(kShortBufferFrames));
    resetOutput(isRunning());
}

}  // namespace tacta
