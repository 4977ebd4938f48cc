// Tacta's audio side with a sound thread that gets stuck for good: the
// heartbeat relaunch quits the event loop, and the process must then end on
// its own although the thread never comes back. Prints "stuck" once the
// thread is held and "destroyed" should the controller ever be gone.
#include "ControllerFakes.h"
#include "app/AppState.h"
#include "platform/Log.h"
#include "platform/SecureInput.h"
#include "support/FakeClock.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace tacta;

int main(int argc, char** argv)
{
    log::installHandler();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    test::FakeClock clock;
    SecureInputFlag secure;
    AppState state;
    std::atomic<int> starts{0};

    AudioServices services =
        test::fakeAudioServices(clock, secure, starts, dir.filePath(QStringLiteral("restarts.ini")));
    services.relaunch = [] { QCoreApplication::quit(); };
    auto controller = std::make_unique<AudioController>(std::move(services));
    controller->start(state);

    // Never released: the thread stays in this block until the process ends.
    auto* held = new QSemaphore;
    auto* never = new QSemaphore;
    controller->performOnAudioThread([held, never] {
        held->release();
        never->acquire();
    });
    held->acquire();
    std::puts("stuck");
    std::fflush(stdout);

    // Past the grace and the probe's limit: the heartbeat relaunches, which quits.
    QTimer::singleShot(0, [&clock] { clock.advanceSeconds(120); });
    app.exec();
    controller.reset();
    std::puts("destroyed");
    return 0;
}
