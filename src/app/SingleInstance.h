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
        // How long the running copy gets to answer. Long: a copy that is busy
        // for a moment must still get the request, and on the session bus it
        // refuses one whose caller has already gone. Only a hung copy, still
        // holding the name, makes this one give up.
        std::chrono::milliseconds answerTimeout{25000};

        // "--toggle-sound" and "--replace-pid <pid>" of the command line, and
        // the activation hints of the environment.
        static Options fromArguments(const QStringList& arguments);
    };

    // Sends a signal to a process; tests replace it.
    using SignalProcess = std::function<bool(qint64 pid, int signal)>;

    // `guard` decides which copy runs, and later copies hand over through it.
    // The copy that holds it also takes `alsoAt` (the session bus name), as
    // soon as it can, so the desktop reaches it there too; `alsoAt` decides
    // only when the guard cannot be had. Whoever else holds or lets go of
    // `alsoAt` meanwhile never makes a second copy run.
    explicit SingleInstance(std::unique_ptr<InstanceChannel> guard, std::unique_ptr<InstanceChannel> alsoAt = nullptr,
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    // The lock file and socket in the runtime folder, which only this user can enter.
    static std::unique_ptr<InstanceChannel> localChannel();
    // The session bus name, when there is a session bus; else none.
    static std::unique_ptr<InstanceChannel> busChannel();

    // Main thread, first thing at launch. True when another copy runs and was
    // given the request: this copy must quit and write nothing. False when this
    // copy now holds the name (or no guard could be had) and goes on.
    bool handOverToRunningCopy(const Options& options);

    enum class Delivery {
        Delivered,   // the running copy took the request
        NotRunning,  // no copy of this user runs (one of another user's is no copy of ours)
        NoAnswer,    // a copy holds the name but did not take the request
    };
    // Main thread. For a request only a running copy can act on: hands it
    // over, and never becomes the running copy itself. Its brief claim, when
    // nothing runs, ends with this object, before anything is written.
    Delivery sendToRunningCopy(const Options& options);

    void setSignalProcess(SignalProcess signalProcess);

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
    // This copy holds the guard: it is reachable at `alsoAt` too, now or once free.
    void becomeRunningCopy();
    // The guard cannot be had: `alsoAt`, if any, decides instead; false without one.
    bool fallBackToAlsoAt();
    bool endReplacedCopy(qint64 pid, std::chrono::milliseconds grace);
    bool claimWithin(std::chrono::milliseconds wait);

    void listen(InstanceChannel& channel);

    std::unique_ptr<InstanceChannel> m_channel;
    std::unique_ptr<InstanceChannel> m_alsoAt;
    SignalProcess m_signalProcess;
};

}  // namespace tacta
