// Qt's file dialog, as the views' choosers show it where no desktop portal
// runs, on a real X server: Tab, pressed on the keyboard, goes round every
// part of the dialog, the list of files among them, and back to where it began.
#include "../OnDisplay.h"
#include "../ViewChooser.h"
#include "ui/design/FileChooser.h"
#include "ui/shell/ViewEngine.h"

#include "support/TempDir.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QQmlEngine>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

using tacta::FileChooser;
using tacta::test::xdotool;

constexpr int kWaitMs = 20000;  // generous: the machine may be busy

QString describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    return QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
}

struct Chooser {
    const char* module;
    const char* type;
};

// Named by its type in the test's name and in ctest's list.
void PrintTo(const Chooser& chooser, std::ostream* out)
{
    *out << chooser.type;
}

class FileDialogTab : public ::testing::TestWithParam<Chooser> {
protected:
    void SetUp() override { tacta::addViewImportPaths(engine); }

    std::unique_ptr<FileChooser> make(const Chooser& which)
    {
        return tacta::test::makeViewChooser(engine, which.module, which.type);
    }

    QQmlEngine engine;
    tacta::test::TempDir folder;
};

TEST_P(FileDialogTab, TabGoesRoundTheDialogThroughTheFileList)
{
    {
        QFile file(folder.file(QStringLiteral("a.wav")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    auto chooser = make(GetParam());
    ASSERT_TRUE(chooser);
    chooser->setProperty("currentFolder", QUrl::fromLocalFile(folder.path()));
    chooser->open();
    // Where the bus starts a portal without a file chooser, Qt's dialog comes once it has failed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->qtDialog() != nullptr; }, kWaitMs))
        << "the chooser did not show Qt's dialog";
    QFileDialog* dialog = chooser->qtDialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, kWaitMs));

    // The view of the files the dialog shows (a list or the detailed tree).
    QAbstractItemView* files = nullptr;
    for (const char* name : {"listView", "treeView"}) {
        auto* view = dialog->findChild<QAbstractItemView*>(QLatin1String(name));
        if (view && view->isVisible())
            files = view;
    }
    ASSERT_TRUE(files);

    // The keys go where the X server sends them: to the dialog's window once it has the input focus.
    const QString window = QString::number(dialog->windowHandle()->winId());
    ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }, kWaitMs));

    QWidget* const start = QApplication::focusWidget();
    QStringList visited{describe(start)};
    bool reachedFiles = start == files;
    bool roundAgain = false;
    // Far more presses than the dialog has parts: a cycle shows within them.
    for (int press = 0; press < 40 && !roundAgain; ++press) {
        QWidget* const before = QApplication::focusWidget();
        ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
        const bool moved = QTest::qWaitFor([&] { return QApplication::focusWidget() != before; }, kWaitMs);
        ASSERT_TRUE(moved) << "Tab did not move the focus from " << describe(before).toStdString() << " after "
                           << visited.join(u", ").toStdString();
        QWidget* const now = QApplication::focusWidget();
        ASSERT_TRUE(now && now->window() == dialog) << "Tab left the dialog for " << describe(now).toStdString();
        visited << describe(now);
        reachedFiles = reachedFiles || now == files;
        roundAgain = now == start;
    }
    EXPECT_TRUE(roundAgain) << "Tab never came back to where it began: " << visited.join(u", ").toStdString();
    EXPECT_TRUE(reachedFiles) << "the list of files is not among " << visited.join(u", ").toStdString();
    chooser->reject();
}

INSTANTIATE_TEST_SUITE_P(Choosers, FileDialogTab,
                         ::testing::Values(Chooser{"Tacta.MySounds", "ImportDialog"},
                                           Chooser{"Tacta.Settings", "AppChooserDialog"},
                                           Chooser{"Tacta.Stats", "ExportDialog"}),
                         [](const ::testing::TestParamInfo<Chooser>& info) { return std::string(info.param.type); });

}  // namespace
