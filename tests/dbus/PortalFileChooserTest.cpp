// The desktop's file chooser through the real desktop portal and its GTK
// chooser, on a private X server and session bus this test starts.
#include "dbus/PortalFileChooser.h"

#include "support/DesktopPortal.h"
#include "support/PrivateSessionBus.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using tacta::FileRequest;
using tacta::PortalFileChooser;

// Starts the X server, the bus and the portal for each test, and leaves a folder with two files
// that fit the audio filter and one that does not. The tests then work the real dialog by
// keyboard, as a user would.
class RealPortal : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.isRunning());
        ASSERT_TRUE(bus.isRunning());
        // Connected only once the bus is known to run, which is why the member is a pointer.
        connection = std::make_unique<QDBusConnection>(bus.connect(QStringLiteral("chooser")));
        ASSERT_TRUE(connection->isConnected());
        // Means something only before portal.start(); it shows that the wait below sees a real
        // change.
        EXPECT_FALSE(PortalFileChooser::runs(*connection)) << "no portal before it starts";
        // GTK's chooser starts in its working folder, the one with the files:
        // this backend passes no starting folder on to an open dialog.
        ASSERT_TRUE(portal.start("[org/gtk/settings/file-chooser]\nstartup-mode='cwd'\n", files.path()))
            << portal.error().toStdString();
        // The portal takes its bus name some time after its process starts, so this is polled.
        ASSERT_TRUE(QTest::qWaitFor([&] { return PortalFileChooser::runs(*connection); }, 30000));

        // The files are empty, as the filter goes by name alone. They need only exist before a
        // chooser opens.
        for (const char* name : {"UPPER.WAV", "x.aifc", "notes.txt"}) {
            QFile file(files.file(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    // Waits until the chooser titled `title` shows and takes the keyboard focus.
    bool focusChooser(const QString& title, const QSignalSpy& failed) const
    {
        // A failed request ends the wait early, and the check after it turns that into false, so
        // the caller can print the reason without sitting out the minute.
        return QTest::qWaitFor(
            [&] {
                // xdotool prints one window id per line and the first is taken. No output means
                // the dialog is not up yet, and the next poll asks again.
                const QString window = x.query(QStringLiteral("xdotool"), {QStringLiteral("search"),
                                                                           QStringLiteral("--onlyvisible"),
                                                                           QStringLiteral("--name"), title})
                                           .section(u'\n', 0, 0);
                return !failed.isEmpty()
                       || (!window.isEmpty()
                           && x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
            },
            60000)
               && failed.isEmpty();
    }

    // Keys sent without a window go to whichever has the focus, so focusChooser() must have
    // succeeded first.
    bool keys(const QStringList& args) const { return x.xdotool(args); }

    tacta::test::XvfbServer x;
    tacta::test::PrivateSessionBus bus;
    tacta::test::TempDir files;
    std::unique_ptr<QDBusConnection> connection;
    // Declared last because it is built from the bus and the X server; members are destroyed in
    // reverse order, so it also goes before them.
    tacta::test::DesktopPortal portal{bus, x};
};

TEST_F(RealPortal, OffersFilesInAnyCaseAndTakesSeveral)
{
    PortalFileChooser chooser(*connection);
    QSignalSpy chosen(&chooser, &PortalFileChooser::chosen);
    QSignalSpy failed(&chooser, &PortalFileChooser::failed);
    FileRequest request;
    request.title = QStringLiteral("Import sounds");
    request.acceptLabel = QStringLiteral("Import");
    request.filterLabel = QStringLiteral("Audio files");
    // Each bracket takes one letter in either case, so the first pattern fits "UPPER.WAV" as well
    // as "upper.wav", while "notes.txt" fits neither.
    request.patterns = QStringList{QStringLiteral("*.[wW][aA][vV]"), QStringLiteral("*.[aA][iI][fF][cC]")};
    request.folder = files.path();
    chooser.ask(request, {});

    ASSERT_TRUE(focusChooser(request.title, failed)) << failed.value(0).value(0).toString().toStdString();
    // It opens in its working folder, the one with the files; select all it
    // offers and confirm, again until the folder's listing had come in.
    const QDeadlineTimer deadline(90000);
    // Each try waits up to 3 s for an answer, which makes at most about 30 tries in the 90 s
    // allowed. Confirming an empty listing leaves the dialog open, so the keys can simply be sent
    // again.
    while (chosen.isEmpty() && failed.isEmpty() && !deadline.hasExpired()) {
        ASSERT_TRUE(keys({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
        ASSERT_TRUE(keys({QStringLiteral("key"), QStringLiteral("Return")}));
        if (QTest::qWaitFor([&] { return !chosen.isEmpty() || !failed.isEmpty(); }, 3000))
            break;
    }
    // Tells a dialog that stayed silent from one that failed; the next check covers the second
    // case.
    ASSERT_FALSE(chosen.isEmpty() && failed.isEmpty()) << "the chooser never answered";
    ASSERT_TRUE(failed.isEmpty()) << failed.value(0).value(0).toString().toStdString();
    QStringList names;
    for (const QUrl& url : chosen.value(0).value(0).value<QList<QUrl>>())
        names << url.fileName();
    // The order in which the chooser returns the files is not part of the test.
    names.sort();
    EXPECT_EQ(names, (QStringList{"UPPER.WAV", "x.aifc"}));
}

TEST_F(RealPortal, EscapeCancels)
{
    PortalFileChooser chooser(*connection);
    QSignalSpy cancelled(&chooser, &PortalFileChooser::cancelled);
    QSignalSpy failed(&chooser, &PortalFileChooser::failed);
    FileRequest request;
    // This one goes through the save dialog, so the two tests cover both modes.
    request.mode = FileRequest::Mode::saveFile;
    request.title = QStringLiteral("Export Statistics");
    request.fileName = QStringLiteral("Tacta Stats 2024-03-07.json");
    request.folder = files.path();
    chooser.ask(request, {});
    ASSERT_TRUE(focusChooser(request.title, failed)) << failed.value(0).value(0).toString().toStdString();
    ASSERT_TRUE(keys({QStringLiteral("key"), QStringLiteral("Escape")}));
    // Only `cancelled` ends this wait: a dismissed dialog that came back as a failure would time
    // out here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cancelled.isEmpty(); }, 60000));
}

}  // namespace
