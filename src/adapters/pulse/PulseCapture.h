#pragma once

#include "platform/AudioCapture.h"

#include <QObject>

#include <memory>

namespace tacta {

// A PulseAudio record stream on the server's default source, in 32-bit float
// at the source's own rate and channels. Each capture has its own connection.
class PulseCapture final : public QObject, public AudioCapture {
public:
    explicit PulseCapture(QObject* parent = nullptr);
    ~PulseCapture() override;

    void start(Sink sink, Done done) override;
    void stop() override;

    // Frames asked for per delivered block.
    static constexpr std::size_t kBlockFrames = 1024;

private:
    struct Session;
    void finishStart(Outcome outcome, unsigned generation);

    std::unique_ptr<Session> m_session;
    Done m_done;
    unsigned m_generation = 0;
};

}  // namespace tacta
