/*
 * Calls showInFileManager against a fake file manager on a private session bus and checks the URI
 * that arrives. Service and caller use separate connections, and the object and its name are
 * registered before the call is made.
 */
#include "platform/FileManager.h"

#include "support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The file manager's interface as a desktop's file manager serves it.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList shown;

public Q_SLOTS:
    // Qt finds the slot by name and argument types, so the signature must stay a string list
    // followed by a string.
    void ShowItems(const QStringList& uris, const QString& startupId) { shown += uris; }
};

TEST(FileManager, ShowsTheFileSelectedThroughTheFileManagerService)
{
    tacta::test::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection fileManagerSide = bus.connect("file-manager");
    FakeFileManager fake;
    ASSERT_TRUE(fileManagerSide.registerObject("/org/freedesktop/FileManager1", &fake, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(fileManagerSide.registerService("org.freedesktop.FileManager1"));

    tacta::showInFileManager("/home/someone/My Stats 2024-03-07.json", bus.connect("app"));
    // The call is delivered through the event loop, which qWaitFor keeps running until a URI is
    // there or 20 seconds have passed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fake.shown.isEmpty(); }, 20000));
    // The path is sent as a file URI, so each space becomes %20.
    EXPECT_EQ(fake.shown, QStringList{"file:///home/someone/My%20Stats%202024-03-07.json"});
}

}  // namespace

#include "FileManagerTest.moc"
