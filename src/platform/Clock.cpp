/*
 * Backs Clock with the standard steady and system clocks; the one instance is built on the first
 * call, which may come from any thread.
 */
#include "platform/Clock.h"

namespace tacta {

namespace {
class SystemClock final : public Clock {
public:
    std::chrono::nanoseconds monotonic() const override
    {
        return std::chrono::steady_clock::now().time_since_epoch();
    }
    std::chrono::system_clock::time_point wall() const override
    {
        return std::chrono::system_clock::now();
    }
};
}  // namespace

Clock& systemClock()
{
    static SystemClock clock;
    return clock;
}

}  // namespace tacta
