#pragma once

#include <QDirIterator>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <future>

namespace tacta::test {

// Runs `read` on a thread of its own and gives its result. Should it still be
// at work after a generous deadline (waiting for a writer on a FIFO below
// `root`), the test fails and every FIFO there gets a writer so it can finish.
template <typename Read>
auto readReleasingFifos(const QString& root, Read read) -> decltype(read())
{
    using namespace std::chrono_literals;
    auto result = std::async(std::launch::async, std::move(read));
    if (result.wait_for(60s) == std::future_status::ready)
        return result.get();
    ADD_FAILURE() << "the reader waited on a pipe";
    while (result.wait_for(100ms) != std::future_status::ready) {
        QDirIterator pipes(root, QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (pipes.hasNext()) {
            const int fd = ::open(QFile::encodeName(pipes.next()).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        }
    }
    return result.get();
}

}  // namespace tacta::test
