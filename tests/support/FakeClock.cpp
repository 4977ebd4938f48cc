/*
 * Runs armed tasks from a multimap keyed by absolute due time, moving the time only inside
 * advance().
 */
#include "FakeClock.h"

namespace tacta::test {

void FakeClock::arm(Duration delay, std::function<void()> fire)
{
    m_tasks.emplace(m_now + std::max(delay, Duration::zero()), std::move(fire));
}

void FakeClock::advance(Duration by)
{
    const Duration end = m_now + by;
    // The map is read afresh each round, so a task armed by a callback still runs in this call if
    // due by `end`.
    while (!m_tasks.empty() && m_tasks.begin()->first <= end) {
        auto node = m_tasks.extract(m_tasks.begin());
        m_now = std::max(m_now, node.key());
        node.mapped()();
    }
    m_now = std::max(m_now, end);
}

}  // namespace tacta::test
