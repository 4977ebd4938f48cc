#pragma once

#include <QMetaMethod>
#include <QObject>

#include <functional>
#include <utility>
#include <vector>

namespace tacta {

// A body that runs once now and again after any notify signal it read fires.
// Reads are recorded by the getters (observation::read); several changes before
// the re-run are seen by one run, which happens on a later turn of the event
// loop and records its reads afresh, so a value read only on some runs counts
// only on those runs. Writes made by the body itself do not re-run it.
class ObservationLoop final : public QObject {
    Q_OBJECT
public:
    // Main thread. Runs `body` at once.
    ObservationLoop(std::function<void()> body, QObject* owner);
    ~ObservationLoop() override;

    // Main thread. How many times the body has run (for tests and diagnostics).
    int runCount() const { return m_runs; }

    // Main thread. Called by getters through observation::read.
    void recordRead(const QObject* sender, int signalIndex);

private Q_SLOTS:
    void dependencyChanged();

private:
    void run();
    void stopListening();

    struct Read {
        const QObject* sender;
        int signalIndex;
    };

    std::function<void()> m_body;
    std::vector<Read> m_reads;
    std::vector<QMetaObject::Connection> m_connections;
    bool m_rerunPosted = false;
    int m_runs = 0;
};

// Main thread. Arms a loop that lives as long as `owner` (or until deleted).
ObservationLoop* keepObserving(QObject* owner, std::function<void()> body);

namespace observation {

// The loop whose body is running on this thread right now, if any.
ObservationLoop* current();

// Main thread. Records that the running body read the property whose change
// `signal` announces. Cheap when no body runs.
template <typename Sender, typename Signal>
void read(const Sender* sender, Signal signal)
{
    if (ObservationLoop* loop = current())
        loop->recordRead(sender, QMetaMethod::fromSignal(signal).methodIndex());
}

// While alive, reads on this thread register with no loop.
class UntrackedScope {
public:
    UntrackedScope();
    ~UntrackedScope();
    UntrackedScope(const UntrackedScope&) = delete;
    UntrackedScope& operator=(const UntrackedScope&) = delete;

private:
    ObservationLoop* m_saved;
};

// Runs `work` outside any observation scope: its reads register nothing.
template <typename Work>
decltype(auto) untracked(Work&& work)
{
    UntrackedScope scope;
    return std::forward<Work>(work)();
}

}  // namespace observation

}  // namespace tacta
