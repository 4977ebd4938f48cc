#include "WriteDrill.h"

#include "app/AppState.h"
#include "app/MySoundsController.h"
#include "platform/Log.h"

#include <QUrl>

namespace tacta {

namespace {

// Well over the settings and profile writers' 400 ms quiet time, so each
// round's changes land also when a loaded machine delays a round: at 500 ms
// a late round came within the quiet time and no write was tried at all.
constexpr int kRoundMs = 1000;
constexpr int kKeptSounds = 3;
constexpr std::uint16_t kDrillKey = 30;  // the A key

}  // namespace

WriteDrill::WriteDrill(AppState& state, MySoundsController& sounds, std::function<std::int64_t()> flushStatistics,
                       QString audioFile, QObject* parent)
    : QObject(parent),
      m_state(state),
      m_sounds(sounds),
      m_flushStatistics(std::move(flushStatistics)),
      m_audioFile(std::move(audioFile))
{
    m_timer.setInterval(kRoundMs);
    connect(&m_timer, &QTimer::timeout, this, &WriteDrill::round);
    connect(&m_sounds, &MySoundsController::messageChanged, this, [this] {
        if (m_sounds.message())
            qCWarning(lcApp, "My Sounds notice: %s", qUtf8Printable(*m_sounds.message()));
    });
}

void WriteDrill::start()
{
    qCWarning(lcApp, "Write drill on, importing %s", qUtf8Printable(m_audioFile));
    m_timer.start();
}

void WriteDrill::round()
{
    ++m_round;
    // Settings: a volume that names the round it was set in, never an earlier one's.
    m_state.setVolume(1.0 / (1 + m_round));

    // Profiles: the active one renamed; its A key plays the newest own sound.
    const QString profileId = m_state.activeProfile().id;
    m_state.renameProfile(profileId, QStringLiteral("Drill %1").arg(m_round));

    // Own sounds: one import in flight at a time; the oldest go, the newest is renamed.
    const QList<UserSound> sounds = m_state.userSounds();
    if (!sounds.isEmpty()) {
        m_state.assignUserSound(profileId, {kDrillKey}, sounds.last().id);
        m_sounds.rename(sounds.last().id, QStringLiteral("Drill sound %1").arg(m_round));
    }
    if (sounds.size() > kKeptSounds)
        m_sounds.deleteSound(sounds.first().id);
    if (!m_sounds.isBusy())
        m_sounds.importFiles({QUrl::fromLocalFile(m_audioFile)});

    const std::int64_t keys = m_flushStatistics ? m_flushStatistics() : 0;
    qCInfo(lcApp, "Write drill round %d, %lld keys saved", m_round, static_cast<long long>(keys));
}

}  // namespace tacta
