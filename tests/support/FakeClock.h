#pragma once

#include "platform/Clock.h"
#include "platform/Scheduler.h"

#include <chrono>
#include <functional>
#include <map>

namespace tacta::test {

// A clock and main-thread scheduler that move only when told to.
// advance() runs every due task in time order, each at its own due time.
class FakeClock final : public Clock, public Scheduler {
public:
    using Duration = std::chrono::nanoseconds;

    std::chrono::nanoseconds monotonic() const override { return m_now; }
    std::chrono::system_clock::time_point wall() const override { return m_wallBase + m_now; }

    void setWall(std::chrono::system_clock::time_point wall) { m_wallBase = wall - m_now; }
    void advance(Duration by);
    void advanceSeconds(double seconds)
    {
        advance(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds)));
    }
    // Sets the time to an absolute point (not earlier than now).
    void advanceTo(Duration at) { advance(at - m_now); }
    double seconds() const { return std::chrono::duration<double>(m_now).count(); }
    std::size_t armedCount() const { return m_tasks.size(); }

protected:
    void arm(Duration delay, std::function<void()> fire) override;

private:
    Duration m_now{std::chrono::seconds(1000)};
    std::chrono::system_clock::time_point m_wallBase{
        std::chrono::sys_days{std::chrono::year{2026} / 12 / 16}};
    std::multimap<Duration, std::function<void()>> m_tasks;
};

}  // namespace tacta::test
