// The file choosers of Import, Add App and Export as the views make them,
// with Qt's dialog (no desktop portal runs here): what they offer, how many
// files they take and what their buttons say.
#include "ViewChooser.h"
#include "ui/design/FileChooser.h"
#include "ui/shell/ViewEngine.h"
#include "usersounds/ImportRules.h"
#include "platform/DesktopApps.h"

#include "support/TempDir.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QToolButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using tacta::FileChooser;

// True as soon as one glob fits the whole name; an empty list matches nothing.
bool matchesAny(const QStringList& globs, const QString& name)
{
    for (const QString& glob : globs) {
        // The converted pattern is anchored at both ends, so "*.[wW][aA][vV]" takes "UPPER.WAV"
        // but neither "g.wav.txt" nor a bare "wav". Matching is case-sensitive: any tolerance for
        // case has to come from the glob itself.
        if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(glob)).match(name).hasMatch())
            return true;
    }
    return false;
}

TEST(FileChooserRule, GlobsMatchAnExtensionInAnyCase)
{
    // Each letter turns into a lower/upper pair whatever case it came in, and a digit stays as it
    // is. An empty extension still yields the "*." prefix.
    const struct {
        const char* extension;
        const char* glob;
    } cases[] = {
        {"wav", "*.[wW][aA][vV]"},
        {"m4a", "*.[mM]4[aA]"},
        {"JSON", "*.[jJ][sS][oO][nN]"},
        {"", "*."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tacta::anyCaseGlob(QString::fromLatin1(c.extension)), QString::fromLatin1(c.glob)) << c.extension;
}

// The chooser offers exactly the files the import rules take when dropped.
TEST(FileChooserRule, ImportOffersWhatTheImportRulesTake)
{
    const QStringList globs = tacta::anyCaseGlobs(tacta::ImportRules::acceptedExtensionList());
    // The last two names probe the edges: "wav" has no dot and so no suffix, and "g.wav.txt" has
    // the suffix "txt", since suffix() takes what follows the last dot.
    const char* names[] = {"lower.wav", "UPPER.WAV", "Mixed.WaVe", "x.aifc", "y.AIF", "z.aiff", "a.Mp3",
                           "b.M4A",     "c.caf",     "d.ogg",      "e.flac", "f.txt", "wav",   "g.wav.txt"};
    for (const char* name : names) {
        const QString file = QString::fromLatin1(name);
        const QString extension = QFileInfo(file).suffix();
        // An empty result from check() means the file is taken. The other two arguments are the
        // same for every name, so only the extension can change the verdict.
        const bool taken = !tacta::ImportRules::check(extension, 1000, 1.0).has_value();
        EXPECT_EQ(matchesAny(globs, file), taken) << name;
    }
}

// GoogleTest builds a new fixture for each test, so no files or loaded types carry over. The
// choosers are locals of the test bodies and are gone before the engine.
class FileChooserView : public ::testing::Test {
protected:
    // The import paths must be in place before make() asks the engine for a module's type.
    void SetUp() override { tacta::addViewImportPaths(engine); }

    // The result may be null, so each test asserts it before use.
    std::unique_ptr<FileChooser> make(const char* module, const char* type)
    {
        return tacta::test::makeViewChooser(engine, module, type);
    }

    // Creates an empty file, enough where only names are listed. A failed ASSERT here leaves this
    // helper, not the calling test.
    void touch(const QString& name) const
    {
        QFile file(folder.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // The names the dialog lists in its folder, once it has read it.
    static QStringList listed(QFileDialog& dialog, int expected)
    {
        auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
        QStringList names;
        // The caller compares the names: a short list shows what did arrive.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                // The folder is read in the background and this runs once per poll. Without the
                // clear, two rows seen in two polls would count as four names.
                names.clear();
                const QModelIndex root = list->rootIndex();
                for (int row = 0; row < list->model()->rowCount(root); ++row)
                    names << list->model()->index(row, 0, root).data().toString();
                // Surplus names end the wait as well, so a file that should be filtered out shows
                // up in the caller's comparison instead of as a timeout.
                return names.size() >= expected;
            },
            20000));
        // The sort is case-sensitive, with capitals first: "UPPER.WAV" comes before "lower.wav".
        // Expected lists must be written in that order.
        names.sort();
        return names;
    }

    static QPushButton* acceptButton(QFileDialog& dialog)
    {
        // Takes the box's first button as the accepting one. value(0) gives null for a box without
        // buttons, and the cast passes null on.
        auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        return box ? qobject_cast<QPushButton*>(box->buttons().value(0)) : nullptr;
    }

    QQmlEngine engine;
    tacta::test::TempDir folder;
};

TEST_F(FileChooserView, ImportOffersEveryCaseAndTakesSeveralFiles)
{
    // "notes.txt" is there to be filtered out, which is why three names are expected below and not
    // four.
    for (const char* name : {"UPPER.WAV", "lower.wav", "x.aifc", "notes.txt"})
        touch(QString::fromLatin1(name));
    auto chooser = make("Tacta.MySounds", "ImportDialog");
    ASSERT_TRUE(chooser);
    chooser->setProperty("currentFolder", QUrl::fromLocalFile(folder.path()));
    chooser->open();
    ASSERT_TRUE(chooser->isVisible());
    QFileDialog* dialog = chooser->qtDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    // The clicks below aim at positions in the list, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(listed(*dialog, 3), (QStringList{"UPPER.WAV", "lower.wav", "x.aifc"}));

    // Click one file, Ctrl+click another: both are chosen.
    auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    // In this mode a plain click replaces the selection and Ctrl+click adds to it; the two clicks
    // below depend on that.
    ASSERT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Looks a row up by its name, so the test doesn't depend on the view's sort order. An unknown
    // name gives an invalid index.
    const auto rowOf = [&](const QString& name) {
        const QModelIndex root = list->rootIndex();
        for (int row = 0; row < list->model()->rowCount(root); ++row) {
            const QModelIndex index = list->model()->index(row, 0, root);
            if (index.data().toString() == name)
                return index;
        }
        return QModelIndex();
    };
    const QModelIndex upper = rowOf(QStringLiteral("UPPER.WAV"));
    const QModelIndex aifc = rowOf(QStringLiteral("x.aifc"));
    ASSERT_TRUE(upper.isValid() && aifc.isValid());
    // visualRect() is in the viewport's coordinates, so the clicks go to the viewport and not to
    // the list widget.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(upper).center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualRect(aifc).center());

    QPushButton* accept = acceptButton(*dialog);
    ASSERT_TRUE(accept);
    // The label may carry a mnemonic mark: "&Import" is compared as "Import".
    EXPECT_EQ(accept->text().remove(u'&'), QStringLiteral("Import"));
    // The spy must exist before the click, or a signal sent during it would be missed.
    QSignalSpy accepted(chooser.get(), &FileChooser::accepted);
    QTest::mouseClick(accept, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return accepted.count() == 1; }, 20000));
    QStringList chosen;
    // "lower.wav" was listed but not clicked, so it must be absent. The names are sorted because
    // the order of selection is not part of the check.
    for (const QUrl& url : chooser->selectedFiles())
        chosen << url.fileName();
    chosen.sort();
    EXPECT_EQ(chosen, (QStringList{"UPPER.WAV", "x.aifc"}));
    EXPECT_FALSE(chooser->isVisible());
}

// What a screen reader meets in Qt's dialog: named buttons and rows.
TEST_F(FileChooserView, QtsDialogNamesItsButtonsAndRows)
{
    touch(QStringLiteral("UPPER.WAV"));
    auto chooser = make("Tacta.MySounds", "ImportDialog");
    ASSERT_TRUE(chooser);
    chooser->setProperty("currentFolder", QUrl::fromLocalFile(folder.path()));
    chooser->open();
    QFileDialog* dialog = chooser->qtDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    ASSERT_EQ(listed(*dialog, 1), QStringList{"UPPER.WAV"});

    // An object without an accessible interface gives an empty name and so fails the same check as
    // an unnamed one.
    const auto nameOf = [](QObject* object) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
        return face ? face->text(QAccessible::Name) : QString();
    };
    const auto buttons = dialog->findChildren<QToolButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    for (QToolButton* button : buttons) {
        // Hidden buttons may be nameless, as a screen reader does not reach them.
        if (button->isVisible()) {
            EXPECT_FALSE(nameOf(button).isEmpty()) << button->objectName().toStdString();
        }
    }
    auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QAccessibleInterface* listFace = QAccessible::queryAccessibleInterface(list);
    ASSERT_TRUE(listFace);
    QStringList rows;
    for (int i = 0; i < listFace->childCount(); ++i)
        rows << listFace->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(rows.contains(QStringLiteral("UPPER.WAV"))) << rows.join(u',').toStdString();

    // Closes the dialog while the chooser and its folder still exist.
    chooser->reject();
}

TEST_F(FileChooserView, AddAppTakesSeveralApplicationsUnderMute)
{
    for (const char* name : {"chat.desktop", "player.desktop", "Editor.DESKTOP", "readme.txt"})
        touch(QString::fromLatin1(name));
    auto chooser = make("Tacta.Settings", "AppChooserDialog");
    ASSERT_TRUE(chooser);
    chooser->setProperty("currentFolder", QUrl::fromLocalFile(folder.path()));
    chooser->open();
    QFileDialog* dialog = chooser->qtDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"))->selectionMode(),
              QAbstractItemView::ExtendedSelection);
    // Only what the desktop-entry reader takes: it refuses "Editor.DESKTOP".
    EXPECT_EQ(listed(*dialog, 2), (QStringList{"chat.desktop", "player.desktop"}));
    ASSERT_TRUE(acceptButton(*dialog));
    EXPECT_EQ(acceptButton(*dialog)->text().remove(u'&'), QStringLiteral("Mute"));
    // Cancelling must report itself exactly once and hide the chooser, with no file chosen.
    QSignalSpy rejected(chooser.get(), &FileChooser::rejected);
    chooser->reject();
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_FALSE(chooser->isVisible());
}

// "Add App…" offers exactly the files the desktop-entry reader takes.
TEST_F(FileChooserView, AddAppOffersWhatTheDesktopEntryReaderTakes)
{
    auto chooser = make("Tacta.Settings", "AppChooserDialog");
    ASSERT_TRUE(chooser);
    // The patterns come from the request, so this test needs no open dialog.
    const QStringList globs = chooser->request().patterns;
    for (const char* name : {"chat.desktop", "Editor.DESKTOP", "mixed.Desktop", "x.desktop.txt", "desktop", "y.txt"}) {
        const QString file = folder.file(QString::fromLatin1(name));
        QFile entry(file);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        // Every file gets the same valid entry, so only its name can make the reader refuse it.
        entry.write("[Desktop Entry]\nType=Application\nName=Chat\nExec=chat\n");
        // Closing flushes the buffered text to disk before the reader opens the file.
        entry.close();
        const bool taken = tacta::readDesktopApp(file, QStringLiteral("chat")).has_value();
        EXPECT_EQ(matchesAny(globs, QString::fromLatin1(name)), taken) << name;
    }
}

// The export's button says Save, and Return in the name field saves.
TEST_F(FileChooserView, ExportSavesWithItsButtonOrReturnInTheName)
{
    auto chooser = make("Tacta.Stats", "ExportDialog");
    ASSERT_TRUE(chooser);
    chooser->setProperty("currentFolder", QUrl::fromLocalFile(folder.path()));
    // The proposed file is set before open(), and the name field then shows it without its folder.
    chooser->setSelectedFile(QUrl::fromLocalFile(folder.file(QStringLiteral("Tacta Stats 2024-03-07.json"))));
    chooser->open();
    QFileDialog* dialog = chooser->qtDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    ASSERT_TRUE(acceptButton(*dialog));
    EXPECT_EQ(acceptButton(*dialog)->text().remove(u'&'), QStringLiteral("Save"));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QStringLiteral("Tacta Stats 2024-03-07.json"));

    name->setFocus();
    // With everything selected, typing replaces the proposed name, extension included.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("week"));
    QSignalSpy accepted(chooser.get(), &FileChooser::accepted);
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return accepted.count() == 1; }, 20000));
    // Only "week" was typed: the chooser has to add ".json" and keep the folder it was opened in.
    EXPECT_EQ(chooser->selectedFile(), QUrl::fromLocalFile(folder.file(QStringLiteral("week.json"))));
}

}  // namespace
