#include "engine/BufferSizeRule.h"

#include <algorithm>

namespace tacta {

std::chrono::nanoseconds BufferSizeRule::quietNeeded() const
{
    auto quiet = kQuiet;
    for (int i = 0; i < m_failedRetries && quiet < kLongestQuiet; ++i)
        quiet *= 2;
    return std::min(quiet, kLongestQuiet);
}

BufferSizeRule::Step BufferSizeRule::late(std::chrono::nanoseconds now, std::uint64_t pauses)
{
    m_lastLate = now;
    if (m_larger || !m_window.note(now))
        return Step::none;
    if (m_retriedAt) {
        // The short buffer did not hold for a quiet period: wait longer next time.
        m_failedRetries = now - *m_retriedAt < quietNeeded() ? m_failedRetries + 1 : 0;
    }
    m_larger = true;
    m_pausesAtSwitch = pauses;
    return Step::larger;
}

BufferSizeRule::Step BufferSizeRule::tick(std::chrono::nanoseconds now, std::uint64_t pauses)
{
    if (!m_larger)
        return Step::none;
    Step step = Step::none;
    if (now - m_lastLate >= quietNeeded())
        step = Step::shorterAfterQuiet;
    else if (pauses != m_pausesAtSwitch && m_failedRetries == 0)
        step = Step::shorterAfterPause;
    if (step == Step::none)
        return step;
    m_larger = false;
    m_window = OverloadWindow();
    m_retriedAt = now;
    return step;
}

}  // namespace tacta
