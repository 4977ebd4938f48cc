#pragma once

#include "platform/AudioCapture.h"

#include <QMetaObject>
#include <QObject>

#include <vector>

namespace tacta::test {

// A microphone the test drives: it answers each start when told to and feeds
// blocks of samples to the running capture on the calling thread.
class FakeCapture final : public QObject, public AudioCapture {
public:
    void start(Sink sink, Done done) override
    {
        ++starts;
        m_sink = std::move(sink);
        m_done = std::move(done);
    }
    void stop() override
    {
        ++stops;
        m_sink = nullptr;
        m_done = nullptr;
    }

    bool pending() const { return bool(m_done); }
    bool running() const { return bool(m_sink) && !m_done; }

    // Answers the start under way, later on the main thread as the real one does.
    void answer(Outcome outcome)
    {
        Done done = std::move(m_done);
        m_done = nullptr;
        if (!outcome.format)
            m_sink = nullptr;
        QMetaObject::invokeMethod(
            this, [done, outcome] { done(outcome); }, Qt::QueuedConnection);
    }
    void grant(double rate = 48000, int channels = 1) { answer({Format{rate, channels}, {}, {}}); }
    void refuse(Failure failure, QString detail = {}) { answer({std::nullopt, failure, std::move(detail)}); }

    // Interleaved frames for the running capture.
    void feed(const std::vector<float>& interleaved, int channels = 1)
    {
        if (m_sink)
            m_sink(interleaved.data(), interleaved.size() / std::size_t(channels), channels);
    }

    int starts = 0;
    int stops = 0;

private:
    Sink m_sink;
    Done m_done;
};

}  // namespace tacta::test
