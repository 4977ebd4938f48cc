#pragma once

#include "platform/InstanceChannel.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tacta {

// Keeps one copy of Tacta running per user and lets Tacta start itself
// again. The copy that claims the guard keeps it (and this object) until it
// quits and hears the requests of later copies.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    struct Options {
        // What this copy asks of the running one.
        InstanceRequest request = InstanceRequest::Activate;
        // Passed on with Activate so the running copy may bring a window forward.
        ActivationHints hints;
        // The process this copy was started to replace (a relaunch): when it
        // still holds the name, it is ended instead of handed over to.
        std::optional<qint64> replacePid;
        // How long an ended copy gets to let go, first after SIGTERM, then after SIGKILL.
        std::chrono::milliseconds replaceGrace{3000};
        // How long the running copy gets to answer: long enough for a copy
        // that is busy for a moment, short enough that a start or a key bound
        // to --toggle-sound never seems to hang when the copy has stopped.
        std::chrono::milliseconds answerTimeout{6000};

        // "--toggle-sound" and "--replace-pid <pid>" of the command line, and
        // the activation hints of the environment.
        static Options fromArguments(const QStringList& arguments);
    };

    // Sends a signal to a process; tests replace it.
    using SignalProcess = std::function<bool(qint64 pid, int signal)>;

    // `guard` decides which copy runs among those that share it, and later
    // copies hand over through it. The copy that holds it then looks at
    // `alsoAt` (the session bus name): a copy of this user's there runs with
    // another guard (another runtime folder), and this one hands over to it
    // instead; else this copy takes `alsoAt` too, as soon as another user's
    // program lets it go, so the desktop reaches it there. `alsoAt` decides
    // alone when the guard cannot be had.
    explicit SingleInstance(std::unique_ptr<InstanceChannel> guard, std::unique_ptr<InstanceChannel> alsoAt = nullptr,
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    // The lock file and socket in the runtime folder, which only this user can enter.
    static std::unique_ptr<InstanceChannel> localChannel();
    // The session bus name, when there is a session bus; else none.
    static std::unique_ptr<InstanceChannel> busChannel();

    enum class HandOver {
        Run,         // this copy holds the name (or no guard could be had) and goes on
        HandedOver,  // another copy runs and took the request: quit, writing nothing
        NoAnswer,    // another copy holds the name but did not take the request: quit too
    };
    // Main thread, first thing at launch.
    HandOver handOverToRunningCopy(const Options& options);

    enum class Delivery {
        Delivered,   // the running copy took the request
        NotRunning,  // no copy of this user runs (one of another user's is no copy of ours)
        NoAnswer,    // a copy holds the name but did not take the request
        NoWay,       // neither a runtime folder of this user's nor a session bus to look in
    };
    // Main thread. For a request only a running copy can act on: hands it
    // over, and never becomes the running copy itself. Its brief claim, when
    // nothing runs, ends with this object, before anything is written.
    Delivery sendToRunningCopy(const Options& options);

    void setSignalProcess(SignalProcess signalProcess);

    // The one line a start or a toggle prints when the running copy did not answer.
    static QString noAnswerLine(const QString& program);

    // Main thread. Starts the relaunch script for `executable` (with the
    // removable volume to unmount, if any) and then calls `terminate`. When the
    // script cannot start, logs "Couldn't schedule the relaunch" and returns
    // false; nothing quits.
    static bool relaunch(const QString& executable, const std::optional<QString>& volumeToDetach,
                         const std::function<void()>& terminate);
    // The same with the running executable and QCoreApplication::quit.
    static void relaunch(const std::optional<QString>& volumeToDetach = std::nullopt);

Q_SIGNALS:
    // On the running copy: a later copy asked it to come forward, with what
    // the desktop gave that copy to let a window come to the front.
    void activateRequested(const tacta::ActivationHints& hints);
    // On the running copy: "tacta --toggle-sound" was run.
    void toggleSoundRequested();

private:
    enum class Reach {
        Free,        // no one else holds the name: a start now holds it
        Delivered,   // its holder took the request
        NoAnswer,    // its holder did not
        Stranger,    // another user's program holds it
        Failed,      // the name cannot be had here
    };
    enum class Asker { Start, Toggle };
    // Claims `channel`'s name (a toggle only looks) and, held by another copy
    // of this user's, hands the request to it.
    Reach reach(InstanceChannel& channel, const Options& options, Asker asker);
    // The guard, then the bus name when the guard is free or cannot be had:
    // for a start, Free means this copy runs.
    Reach reachRunningCopy(const Options& options, Asker asker);
    // The guard cannot be had: `alsoAt`, if any, decides instead; false without one.
    bool fallBackToAlsoAt();
    bool endReplacedCopy(InstanceChannel& channel, qint64 pid, std::chrono::milliseconds grace);
    bool claimWithin(InstanceChannel& channel, std::chrono::milliseconds wait);

    void listen(InstanceChannel& channel);

    std::unique_ptr<InstanceChannel> m_channel;
    std::unique_ptr<InstanceChannel> m_alsoAt;
    SignalProcess m_signalProcess;
};

}  // namespace tacta
