/*
 * Runs queued jobs one at a time on a single thread. enqueue appends under the mutex and wakes
 * run, which takes the front job, encodes and writes it unlocked, then reports the outcome. The
 * destructor raises a flag and joins once the queue has run out.
 */
#include "stats/SerialFileWriter.h"

#include "model/StoredJson.h"
#include "model/WriteFailure.h"
#include "platform/Log.h"

#include <QFileInfo>

#include <pthread.h>

namespace tacta {

// The thread uses the mutex, queue and flags at once, so m_thread must stay the last member
// declared.
SerialFileWriter::SerialFileWriter() : m_thread([this] { run(); }) {}

SerialFileWriter::~SerialFileWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void SerialFileWriter::enqueue(QString path, std::function<QByteArray()> encode, qint64 maxBytes, Done done)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({std::move(path), std::move(encode), maxBytes, std::move(done)});
    }
    m_wake.notify_one();
}

void SerialFileWriter::drain()
{
    std::unique_lock lock(m_mutex);
    // m_busy stands for the job already popped: without it an empty queue would look finished
    // while its last file is still being written.
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

void SerialFileWriter::run()
{
    pthread_setname_np(pthread_self(), "tacta-stats");
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty())
            return;  // stopping, and everything is written
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        // Unlocked from here, so that enqueue does not wait for the disk.
        lock.unlock();
        const QByteArray bytes = job.encode();
        Outcome outcome = Outcome::written;
        // What could not be read back is not written: the last file that can stays.
        if (bytes.size() > job.maxBytes) {
            qCCritical(lcApp, "Statistics too large to save (%lld bytes, at most %lld); keeping %s as last saved",
                       qint64(bytes.size()), job.maxBytes, qUtf8Printable(QFileInfo(job.path).fileName()));
            outcome = Outcome::tooLarge;
        }
        // The statistics stay in memory and the next write tries again; say why this one failed.
        else if (!writeFileAtomically(job.path, bytes)) {
            qCCritical(lcApp, "Saving statistics failed: %s", qUtf8Printable(writeFailureDescription(job.path)));
            outcome = Outcome::failed;
        }
        // Runs before m_busy is cleared, so drain waits for it too; a done that called drain would
        // wait for itself.
        if (job.done)
            job.done(outcome);
        lock.lock();
        m_busy = false;
        if (m_jobs.empty())
            m_idle.notify_all();
    }
}

}  // namespace tacta
