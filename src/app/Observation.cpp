/*
 * Re-runs a function when something it read has changed. While the body runs, a thread-local
 * pointer names its loop, getters report their reads to that loop, and run() then connects to the
 * signals noted. The first of them to fire drops the connections and queues one new run, which
 * gathers its reads from scratch.
 */
#include "app/Observation.h"

#include <algorithm>

namespace tacta {

namespace {

thread_local ObservationLoop* t_current = nullptr;

// Puts the former loop back on exit, so a loop created inside another's body, which runs at once,
// does not cut off the outer one's recording.
class CurrentLoop {
public:
    explicit CurrentLoop(ObservationLoop* loop) : m_saved(t_current) { t_current = loop; }
    ~CurrentLoop() { t_current = m_saved; }

private:
    ObservationLoop* m_saved;
};

const QMetaMethod& dependencyChangedSlot()
{
    static const QMetaMethod slot = [] {
        const QMetaObject& meta = ObservationLoop::staticMetaObject;
        return meta.method(meta.indexOfSlot("dependencyChanged()"));
    }();
    return slot;
}

}  // namespace

ObservationLoop::ObservationLoop(std::function<void()> body, QObject* owner)
    : QObject(owner), m_body(std::move(body))
{
    run();
}

ObservationLoop::~ObservationLoop()
{
    stopListening();
}

// A null sender or a negative index, as an invalid QMetaMethod gives, is ignored; a property read
// twice gets one connection.
void ObservationLoop::recordRead(const QObject* sender, int signalIndex)
{
    if (!sender || signalIndex < 0)
        return;
    const bool known = std::any_of(m_reads.begin(), m_reads.end(), [&](const Read& read) {
        return read.sender == sender && read.signalIndex == signalIndex;
    });
    if (!known)
        m_reads.push_back({sender, signalIndex});
}

void ObservationLoop::run()
{
    stopListening();
    m_rerunPosted = false;
    m_reads.clear();
    {
        CurrentLoop scope(this);
        ++m_runs;
        m_body();
    }
    // Listening starts after the body, so its own writes do not re-run it.
    m_connections.reserve(m_reads.size());
    for (const Read& read : m_reads) {
        const QMetaMethod signal = read.sender->metaObject()->method(read.signalIndex);
        // Direct, so the slot runs inside the emit and has disconnected before the emitter
        // continues.
        m_connections.push_back(
            QObject::connect(read.sender, signal, this, dependencyChangedSlot(), Qt::DirectConnection));
    }
    // The raw sender pointers are not kept past this point; the connections alone stay.
    m_reads.clear();
}

void ObservationLoop::stopListening()
{
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    m_connections.clear();
}

void ObservationLoop::dependencyChanged()
{
    if (m_rerunPosted)
        return;
    m_rerunPosted = true;
    // One run for however many changes come before it.
    stopListening();
    QMetaObject::invokeMethod(this, &ObservationLoop::run, Qt::QueuedConnection);
}

ObservationLoop* keepObserving(QObject* owner, std::function<void()> body)
{
    return new ObservationLoop(std::move(body), owner);
}

namespace observation {

ObservationLoop* current()
{
    return t_current;
}

UntrackedScope::UntrackedScope() : m_saved(t_current)
{
    t_current = nullptr;
}

UntrackedScope::~UntrackedScope()
{
    t_current = m_saved;
}

}  // namespace observation

}  // namespace tacta
