#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tacta {

// One background thread that writes files in the order they were asked for,
// so an older snapshot can never land after a newer one.
class SerialFileWriter {
public:
    SerialFileWriter();
    ~SerialFileWriter();  // finishes every queued write first

    enum class Outcome {
        written,
        tooLarge,  // over the job's bound: the old file stays
        failed,
    };
    using Done = std::function<void(Outcome)>;

    // Any thread. The bytes are made on the writer's thread by `encode`; bytes
    // over `maxBytes` are not written. `done` runs on the writer's thread.
    void enqueue(QString path, std::function<QByteArray()> encode, qint64 maxBytes, Done done = {});
    // Blocks until everything queued so far is written.
    void drain();

private:
    struct Job {
        QString path;
        std::function<QByteArray()> encode;
        qint64 maxBytes;
        Done done;
    };
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace tacta
