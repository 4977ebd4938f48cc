/*
 * Drives the settings output picker against a real sound server that belongs to the test, while
 * the key backend, work queue and timers are fakes. The picker is built from the AppState alone,
 * so a sink loaded or unloaded on the server has to reach the state before a row can change.
 * Choosing a row writes the device id to the state, and the controller's PulseOutput then has to
 * follow it. These steps finish asynchronously, so the test polls with an event loop running and
 * takes its counts before the change they measure.
 */
#include "ui/settings/OutputPickerModel.h"

#include "app/AppState.h"
#include "app/AudioController.h"
#include "app/ControllerFakes.h"
#include "app/MuteWatcher.h"
#include "adapters/pulse/AudioDevices.h"
#include "adapters/pulse/PulseOutput.h"
#include "platform/SecureInput.h"
#include "support/FakeClock.h"
#include "support/pulse/PulseServer.h"
#include "support/TempDir.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <gtest/gtest.h>

namespace tacta {
namespace {

QStringList pickerLabels(const OutputPickerModel& picker)
{
    QStringList out;
    for (int row = 0; row < picker.rowCount(); ++row)
        out << picker.index(row).data(OutputPickerModel::LabelRole).toString();
    return out;
}

int rowOf(const OutputPickerModel& picker, const QString& label)
{
    // Gives -1 when no row has the label, which the test uses to check that a sink has left the
    // list.
    return int(pickerLabels(picker).indexOf(label));
}

// The picker against a private sound server: a null sink loaded while the
// page is open shows up; unloading the chosen one shows the unavailable row
// and the sound goes to the default sink.
TEST(OutputPickerPulse, FollowsSinksComingAndGoingAndFallsBackToTheDefault)
{
    test::PulseServer server;
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    AudioDevices devices;
    ASSERT_TRUE(QTest::qWaitFor([&] { return devices.isReady(); }, 10000));

    std::atomic<int> listenerStarts{0};
    test::FakeClock timers;
    test::TempDir dir;
    SecureInputFlag secure;
    auto output = std::make_unique<PulseOutput>(systemClock());
    // The unique_ptr moves into the services and on to the controller, so this plain pointer is
    // kept to ask which sink is playing. It owns nothing.
    PulseOutput* pulse = output.get();
    AudioServices services;
    services.output = std::move(output);
    services.keyBackend = std::make_unique<test::CountingBackend>(listenerStarts);
    services.work = std::make_unique<test::GatedWork>(std::make_shared<test::GatedWork::Shared>());
    // The devices, the secure input flag and the timers are passed by address. They are declared
    // before the controller, so they are destroyed after it.
    services.devices = &devices;
    services.secureInput = &secure;
    services.scheduler = &timers;
    services.clock = &tacta::systemClock();
    services.keyAccess = [] { return KeyAccess::granted; };
    services.relaunch = [] {};
    services.restartRecordFile = dir.file(QStringLiteral("restarts.ini"));
    AudioController controller(std::move(services));
    AppState state;
    MuteWatcher watcher(devices, nullptr);
    watcher.start(state);
    controller.start(state);

    OutputPickerModel picker(state);
    QAbstractItemModelTester tester(&picker, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker.count() == 3; }, 10000)) << pickerLabels(picker).join(", ").toStdString();
    EXPECT_EQ(picker.currentIndex(), 0);

    // pactl prints the index of the loaded module followed by a newline. The trimmed index is what
    // unload-module needs later.
    const QString module =
        server.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"), QStringLiteral("sink_name=sink_c"),
                      QStringLiteral("sink_properties=device.description=Desk")})
            .trimmed();
    ASSERT_FALSE(module.isEmpty());
    // Row 0 is the one selected while no device is chosen, so a new sink has to appear below it.
    // The comparison also rejects the -1 of a missing label.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(picker, QStringLiteral("Desk")) > 0; }, 10000))
        << pickerLabels(picker).join(", ").toStdString();

    picker.choose(rowOf(picker, QStringLiteral("Desk")));
    EXPECT_EQ(state.outputDeviceUID(), QStringLiteral("sink_c"));
    const auto click = std::make_shared<const AudioBuffer>(AudioBuffer(4800, 0.2f));
    controller.playPreviewBuffer(click, 1.0f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pulse->currentSink() == QStringLiteral("sink_c"); }, 10000));

    // Taken before the unload. Read afterwards, the count could already include the post for this
    // change, and the wait for one more would time out.
    const int postsBefore = controller.devicePosts();
    server.pactl({QStringLiteral("unload-module"), module});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return pickerLabels(picker).last() == QStringLiteral("Unavailable device (using default)"); }, 10000))
        << pickerLabels(picker).join(", ").toStdString();
    EXPECT_EQ(rowOf(picker, QStringLiteral("Desk")), -1);
    // Falling back changes where the sound goes, not what was chosen: the last row is current and
    // the state still holds sink_c.
    EXPECT_EQ(picker.currentIndex(), picker.count() - 1) << "the gone device stays chosen";
    EXPECT_EQ(state.outputDeviceUID(), QStringLiteral("sink_c"));
    // The next sound after the controller has rebound plays on the default.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.devicePosts() == postsBefore + 1; }, 10000));
    controller.playPreviewBuffer(click, 1.0f);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pulse->currentSink() == QStringLiteral("sink_a"); }, 10000))
        << "sound goes to the default sink, not " << pulse->currentSink().toStdString();
}

}  // namespace
}  // namespace tacta
