#include "model/WPMCounter.h"

namespace tacta {

std::int64_t WPMCounter::record(std::int64_t second)
{
    std::int64_t i = second % kSeconds;
    if (i < 0)
        i += kSeconds;
    if (m_bucketSecond[i] != second) {
        m_buckets[i] = 0;
        m_bucketSecond[i] = second;
    }
    ++m_buckets[i];
    return currentWPM(second);
}

std::int64_t WPMCounter::currentWPM(std::int64_t second) const
{
    std::int64_t sum = 0;
    for (int i = 0; i < kSeconds; ++i) {
        // Compared as an age so a never-used bucket (far in the past) cannot overflow.
        const std::int64_t age = second - m_bucketSecond[i];
        if (age >= 0 && age < kSeconds)
            sum += m_buckets[i];
    }
    return sum / 5;
}

}  // namespace tacta
