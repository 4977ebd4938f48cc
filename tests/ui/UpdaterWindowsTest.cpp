// The tests run on a QGuiApplication: QTest's key helpers must not take it for
// a QApplication.
#undef QT_WIDGETS_LIB
#include "app/AppState.h"
#include "model/PackCatalog.h"
#include "model/ResourceDirectory.h"
#include "app/ViewContext.h"
#include "app/WindowOpener.h"
#include "ui/shell/UpdaterWindows.h"
#include "ui/shell/WindowManager.h"

#include "UpdaterPreview.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace tacta;

// Drives an updater through its preview and watches which windows the window manager opens and
// closes in answer. State flows both ways: a change in the updater opens or closes a window, and
// closing a window by hand is reported back to the updater. Openings are checked at once, while
// closings, focus and keys are waited for with this helper, which keeps the event loop running for
// up to 30 seconds.
bool eventually(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 30000);
}

class UpdaterWindowsTest : public ::testing::Test {
protected:
    UpdaterWindowsTest()
    {
        context.state = &state;
        state.lookUpPacksIn(catalog);
        preview.setPlace(QStringLiteral("running"));
        context.updater = preview.updater();
        // Comes last, once the context has its state and its updater: from here on the window
        // manager follows what the updater does.
        followUpdater(*windows, context.updater);
    }
    // The members below build on one another: context takes the catalog and windows takes the
    // context, so the order of declaration has to stay.
    PackCatalog catalog{resourceDirectory()};

    AppState state;
    ViewContext context{catalog};
    UpdaterPreview preview;
    std::shared_ptr<WindowManager> windows = std::make_shared<WindowManager>(context);
};

TEST_F(UpdaterWindowsTest, TheUpdateWindowIsOnScreenWhileTheSessionWantsIt)
{
    EXPECT_EQ(windows->window(window::kUpdate), nullptr);
    preview.showFound("1.1", "110", "- Faster");
    QQuickWindow* update = windows->window(window::kUpdate);
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(update->isVisible());
    EXPECT_EQ(update->title(), "Software Update");

    // Remind Me Later closes it.
    preview.session()->remindLater();
    // The closed window leaves the manager only after events have run, hence the wait.
    EXPECT_TRUE(eventually([&] { return windows->window(window::kUpdate) == nullptr; }));

    // Closing the window by hand dismisses the session.
    preview.showFailed("The download was cut off.");
    update = windows->window(window::kUpdate);
    ASSERT_NE(update, nullptr);
    update->close();
    // Here the news travels the other way, from the window to the session, and is expected as soon
    // as close returns.
    EXPECT_FALSE(preview.session()->windowWanted());
}

TEST_F(UpdaterWindowsTest, NoticesOpenAndCloseTheirWindow)
{
    // With checking not possible, a check by hand ends in a notice instead of a search.
    preview.setCanCheck(false);
    preview.updater()->checkByHand();
    ASSERT_TRUE(preview.updater()->noticeOpen());
    QQuickWindow* notice = windows->window(window::kUpdateNotice);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    // An application-modal notice would block input to the program's other windows.
    EXPECT_NE(notice->modality(), Qt::ApplicationModal);

    preview.updater()->closeNotice();
    EXPECT_TRUE(eventually([&] { return windows->window(window::kUpdateNotice) == nullptr; }));

    // A second notice, as the first was closed from the updater's side and this one is closed from
    // the window's. It also shows that a notice can open again.
    preview.updater()->checkByHand();
    notice = windows->window(window::kUpdateNotice);
    ASSERT_NE(notice, nullptr);
    notice->close();
    EXPECT_FALSE(preview.updater()->noticeOpen()) << "closing the window closes the notice";
}

// The notice is named for what it says, opens with OK focused, and Return
// and Escape both take it as read.
TEST_F(UpdaterWindowsTest, TheNoticeIsNamedAndAnswersReturnAndEscape)
{
    // Each key gets a notice of its own. The round ends only when the window is gone, so the next
    // one cannot pick up the old window.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        preview.setCanCheck(false);
        preview.updater()->checkByHand();
        QQuickWindow* notice = windows->window(window::kUpdateNotice);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->title(), preview.updater()->noticeTitle());
        EXPECT_NE(notice->title(), "Tacta") << "the menu window's name";
        notice->requestActivate();
        // The key is sent only once the window and its OK button have the focus; before that it
        // would not test what OK does with it.
        ASSERT_TRUE(eventually([&] { return QGuiApplication::focusWindow() == notice; }));
        ASSERT_TRUE(eventually([&] { return notice->activeFocusItem() != nullptr
                                            && notice->activeFocusItem()->objectName() == "noticeOk"; }))
            << "OK has the focus";
        QTest::keyClick(notice, key);
        EXPECT_TRUE(eventually([&] { return !preview.updater()->noticeOpen(); })) << "key " << int(key);
        EXPECT_TRUE(eventually([&] { return windows->window(window::kUpdateNotice) == nullptr; }));
    }
}

// Windows the program opens start with a control focused; Escape closes them.
TEST_F(UpdaterWindowsTest, AboutAndWhatsNewOpenFocusedAndCloseOnEscape)
{
    for (const QString& identifier : {QString(window::kAbout), QString(window::kWhatsNew)}) {
        windows->openWindow(identifier);
        QQuickWindow* opened = windows->window(identifier);
        ASSERT_NE(opened, nullptr) << identifier.toStdString();
        opened->requestActivate();
        ASSERT_TRUE(eventually([&] { return QGuiApplication::focusWindow() == opened; }));
        EXPECT_TRUE(eventually([&] {
            QQuickItem* item = opened->activeFocusItem();
            // The content item is the window's root, so focus there means that no control has it.
            // Being reachable with Tab is what marks an item as a control here.
            return item && item != opened->contentItem() && item->activeFocusOnTab();
        })) << identifier.toStdString() << ": a control has the focus";
        QTest::keyClick(opened, Qt::Key_Escape);
        EXPECT_TRUE(eventually([&] { return windows->window(identifier) == nullptr; })) << identifier.toStdString();
    }
}

// Ctrl+, opens settings from every window, these two included.
TEST_F(UpdaterWindowsTest, CtrlCommaOpensSettingsFromTheUpdateWindowAndTheNotice)
{
    // Gives the state the window manager as its opener for the length of this test; the last line
    // takes it away again.
    state.setWindowOpener(windows);
    const auto pressCtrlComma = [](QQuickWindow* window) {
        window->requestActivate();
        EXPECT_TRUE(eventually([&] { return QGuiApplication::focusWindow() == window; }));
        QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
    };

    preview.showFound("1.1", "110", "- Faster");
    QQuickWindow* update = windows->window(window::kUpdate);
    ASSERT_NE(update, nullptr);
    pressCtrlComma(update);
    EXPECT_TRUE(eventually([&] { return windows->window(window::kSettings) != nullptr; })) << "from the update window";
    windows->window(window::kSettings)->close();
    // Settings must be gone before the notice has its turn, or the second check would be met by
    // the window opened from the first.
    EXPECT_TRUE(eventually([&] { return windows->window(window::kSettings) == nullptr; }));

    preview.setCanCheck(false);
    preview.updater()->checkByHand();
    QQuickWindow* notice = windows->window(window::kUpdateNotice);
    ASSERT_NE(notice, nullptr);
    pressCtrlComma(notice);
    EXPECT_TRUE(eventually([&] { return windows->window(window::kSettings) != nullptr; })) << "from the notice";
    state.setWindowOpener(nullptr);
}

}  // namespace
