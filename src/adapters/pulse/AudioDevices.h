#pragma once

#include "engine/OutputDevice.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tacta {

// The sound server's devices as the rest of the program asks for them: output
// sinks, microphones, the default output and whether another process records.
// Kept in a cache that a subscription to the server refreshes; the queries
// never wait for the server. Without a server every list is empty.
class AudioDevices {
public:
    enum class InputUse { Yes, No, Undetermined };

    // Any thread. Connects in the background (and again after the server comes back).
    AudioDevices();
    // Owner's thread.
    ~AudioDevices();
    AudioDevices(const AudioDevices&) = delete;
    AudioDevices& operator=(const AudioDevices&) = delete;

    // Any thread. Output sinks in the server's order (monitor-only devices never appear).
    std::vector<OutputDevice> outputDevices() const;
    // Any thread. Indexes of the sources that count as microphones (no monitors).
    std::vector<uint32_t> inputDevices() const;
    // Any thread. Name of the server's default sink; empty when unknown.
    QString defaultOutputUid() const;
    // Any thread. Whether a process other than this one records from a microphone;
    // undetermined while the server is not reachable.
    InputUse otherProcessUsesInput() const;
    // Any thread. Another process records from a microphone.
    bool microphoneInUse() const;
    // Any thread. True once the cache holds the server's lists.
    bool isReady() const;

    // Any thread. `handler` runs on the main thread after any device, default
    // device or recording change. Handlers stay for the object's life.
    void addSystemListeners(std::function<void()> handler);

    // Pure rule: the answer to "another process records" from the cache.
    struct SourceInfo {
        uint32_t index = 0;
        bool isMonitor = false;
        bool isSuspended = false;  // nothing is captured from it
    };
    struct RecordingInfo {
        uint32_t sourceIndex = 0;
        long long processId = -1;  // -1: the server did not say
        bool corked = false;       // paused by its program
    };
    static InputUse inputUse(bool connected, const std::vector<SourceInfo>& sources,
                             const std::vector<RecordingInfo>& recordings, long long ownPid);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace tacta
