#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

#include <type_traits>
#include <utility>

namespace tacta {

// Runs `work` on the thread pool, then hands its result to `done` on the
// owner's thread. When the owner is destroyed first, `done` never runs (the
// work finishes and its result is dropped). Call from the owner's thread.
template <typename Work, typename Done>
void runInBackground(QObject* owner, Work work, Done done)
{
    using Result = std::invoke_result_t<Work&>;
    auto* watcher = new QFutureWatcher<Result>(owner);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, done = std::move(done)]() mutable {
                         watcher->deleteLater();
                         done(watcher->future().takeResult());
                     });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

}  // namespace tacta
