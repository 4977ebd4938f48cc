#pragma once

#include "engine/InputDevices.h"

#include <QString>

#include <fcntl.h>

#include <vector>

namespace tacta::bench {

// One keyboard: the read end of a pipe the bench writes evdev records to.
class PipeDevices final : public InputDeviceSource {
public:
    explicit PipeDevices(int readEnd) : m_read(readEnd) {}
    std::vector<InputDevice> devices() override { return {{QStringLiteral("/dev/input/bench"), true, false}}; }
    int changesDescriptor() override { return -1; }
    std::vector<InputDeviceChange> takeChanges() override { return {}; }
    int open(const QString&) override { return ::fcntl(m_read, F_DUPFD_CLOEXEC, 0); }
    bool canRead(const QString&) override { return true; }

private:
    int m_read;
};

}  // namespace tacta::bench
