#include "engine/KeyRouter.h"

#include "engine/KeyCodeMap.h"
#include "model/KeyInfo.h"
#include "platform/SecureInput.h"

#include <algorithm>

namespace tacta {

namespace {
// Seconds from 1970 to 2001, the epoch of the absolute clock the typing
// speed buckets are counted in.
constexpr std::int64_t kAbsoluteEpochOffset = 978307200;
}  // namespace

KeyRouter::KeyRouter(KeySoundPlayer& player, const SecureInputFlag& secureInput, const Clock& clock)
    : m_player(player), m_secureInput(secureInput), m_clock(clock)
{
    // The key table is built on first use, under a guard: here, not on the first key.
    (void)KeyInfo::table();
}

void KeyRouter::keyEvent(std::uint16_t code, bool down, std::optional<std::chrono::nanoseconds> at)
{
    if (m_secureInput.isOn())
        return;
    route(code, down, at);
    // Only once the sound is on its way: waking a sleeping tick re-arms its
    // timer, and that allocates.
    if (m_wakeTick)
        m_wakeTick();
}

void KeyRouter::route(std::uint16_t code, bool down, std::optional<std::chrono::nanoseconds> at)
{
    bool& suppressUp = m_suppressedUp[code & 0xFF];
    if (down) {
        // When the source tells when the key moved, two keys typed apart stay
        // apart even when a busy moment delivers them together.
        const std::chrono::nanoseconds now = at.value_or(m_clock.monotonic());
        // Integers: exactly 4 ms compares exactly. Times of two clocks are not compared;
        // keys of two keyboards can be read out of order, so the distance counts, not its sign.
        const bool sameClock = at.has_value() == m_lastDownFromSource;
        const bool bounce = m_lastDown != std::chrono::nanoseconds::min() && sameClock
                            && std::chrono::abs(now - m_lastDown) < kDebounce;
        m_lastDown = now;
        m_lastDownFromSource = at.has_value();
        suppressUp = bounce;
        if (bounce)
            return;
        if (m_player.soundEnabled())
            recordStats(code);
    } else if (suppressUp) {
        suppressUp = false;
        return;
    }
    m_player.play(code, down);
}

void KeyRouter::pointerDownPrestart()
{
    m_player.prestart();
}

void KeyRouter::recordStats(std::uint16_t code)
{
    const KeyInfo* info = KeyInfo::find(code);
    const Slot slot = info ? info->slot : Slot::r4;
    ++m_pending.total;
    ++m_pending.rows[std::size_t(slotRawValue(slot))];
    if (code == kSpaceKeyCode || (info && info->isLetter)) {
        const auto sinceEpoch = m_clock.wall().time_since_epoch();
        const std::int64_t second =
            std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count() - kAbsoluteEpochOffset;
        m_pending.wpm = std::max(m_pending.wpm, m_wpm.record(second));
    }
}

void KeyRouter::flushStats()
{
    if (m_pending.isEmpty())
        return;
    const StatsDelta delta = m_pending;
    m_pending = StatsDelta{};
    if (m_onStats)
        m_onStats(delta);
}

}  // namespace tacta
