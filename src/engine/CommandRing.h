#pragma once

#include "engine/VoiceCommand.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace tacta {

// Bounded single-producer/single-consumer queue of voice commands: the audio
// thread pushes, the render thread pops. Neither side blocks or allocates.
class CommandRing {
public:
    static constexpr std::size_t kCapacity = 512;  // power of two

    // Producer thread. False when full (the command is dropped).
    bool push(const VoiceCommand& command)
    {
        const std::size_t head = m_head.load(std::memory_order_relaxed);
        const std::size_t tail = m_tail.load(std::memory_order_acquire);
        if (head - tail >= kCapacity)
            return false;
        m_slots[head & (kCapacity - 1)] = command;
        m_head.store(head + 1, std::memory_order_release);
        return true;
    }

    // Consumer thread. False when empty.
    bool pop(VoiceCommand& command)
    {
        const std::size_t tail = m_tail.load(std::memory_order_relaxed);
        const std::size_t head = m_head.load(std::memory_order_acquire);
        if (tail == head)
            return false;
        command = m_slots[tail & (kCapacity - 1)];
        m_tail.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Any thread. A snapshot, exact only on the producer side when the consumer is idle.
    std::size_t size() const
    {
        return m_head.load(std::memory_order_acquire) - m_tail.load(std::memory_order_acquire);
    }

private:
    std::array<VoiceCommand, kCapacity> m_slots{};
    alignas(64) std::atomic<std::size_t> m_head{0};
    alignas(64) std::atomic<std::size_t> m_tail{0};
};

}  // namespace tacta
