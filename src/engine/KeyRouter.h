#pragma once

#include "engine/KeyEventSink.h"
#include "engine/KeySoundPlayer.h"
#include "platform/Clock.h"
#include "model/StatsDelta.h"
#include "model/WPMCounter.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>

namespace tacta {

class SecureInputFlag;

// Between the key monitor and the sound engine, on the audio thread: drops
// everything during secure input, wakes the tick, drops a key down that
// follows the previous one too closely (and its up), counts presses for the
// statistics while sound is on, and plays. Takes no lock and allocates
// nothing on a key event.
class KeyRouter final : public KeyEventSink {
public:
    // Key downs closer together than this are one bounce: the second is dropped.
    static constexpr std::chrono::nanoseconds kDebounce = std::chrono::milliseconds(4);

    KeyRouter(KeySoundPlayer& player, const SecureInputFlag& secureInput, const Clock& clock = systemClock());

    // Audio thread.
    void keyEvent(std::uint16_t code, bool down, std::optional<std::chrono::nanoseconds> at = std::nullopt) override;
    // Audio thread.
    void pointerDownPrestart() override;
    // Audio thread, once per tick: hands the pending counts to the receiver
    // when there are any.
    void flushStats();

    // Audio thread, before the first key: wakes the audio thread's tick.
    void setWakeTick(std::function<void()> wake) { m_wakeTick = std::move(wake); }
    // Audio thread, before the first tick: receives each hand-over.
    void setStatsReceiver(std::function<void(const StatsDelta&)> receiver) { m_onStats = std::move(receiver); }

    // Audio thread. What has not been handed over yet.
    const StatsDelta& pending() const { return m_pending; }

private:
    void route(std::uint16_t code, bool down, std::optional<std::chrono::nanoseconds> at);
    void recordStats(std::uint16_t code);

    KeySoundPlayer& m_player;
    const SecureInputFlag& m_secureInput;
    const Clock& m_clock;
    std::function<void()> m_wakeTick;
    std::function<void(const StatsDelta&)> m_onStats;
    StatsDelta m_pending;
    WPMCounter m_wpm;
    // The source's time of the last key down when it gave one, else the
    // monotonic clock's: a wall clock set back cannot silence keys, and keys
    // read late in one batch keep the spacing they were typed with.
    std::chrono::nanoseconds m_lastDown = std::chrono::nanoseconds::min();
    bool m_lastDownFromSource = false;
    std::array<bool, 256> m_suppressedUp{};
};

}  // namespace tacta
