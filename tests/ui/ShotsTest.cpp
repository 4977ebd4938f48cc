/*
 * Runs the screenshot tool as a separate process and checks the PNG files it leaves in a temporary
 * folder. The expected names are computed from the scene list and from the QML shot files in the
 * source tree, so a new shot is covered without a change here. One test renders everything in both
 * themes, the other narrows the run by name.
 */
#include "support/TempDir.h"
#include "ui/shell/Scenes.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Every shot the tool must make: each window, and each shot file of each area.
QStringList expectedShots()
{
    QStringList names;
    for (const tacta::Scene& scene : tacta::scenes())
        names << QStringLiteral("shell-") + scene.identifier;
    const QString ui = QStringLiteral(TACTA_TEST_SOURCE_DIR "/src/ui");
    for (const QString& area : QDir(ui).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir shots(ui + u'/' + area + QStringLiteral("/shots"));
        // An area without a shots folder adds nothing. A file stats/shots/Empty.qml would give the
        // name "stats-Empty".
        for (const QFileInfo& file : shots.entryInfoList({QStringLiteral("*.qml")}, QDir::Files))
            names << area + u'-' + file.completeBaseName();
    }
    return names;
}

// A blank image has one colour all over.
bool hasContent(const QImage& image)
{
    // The image must not be null, since it needs a first pixel. The caller asserts that before
    // asking.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

TEST(Shots, EveryShotIsRenderedInBothThemesAndShowsSomething)
{
    tacta::test::TempDir out;
    QProcess tool;
    // Sends the tool's messages to the test's own error output, so a failed render can be read in
    // the log.
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(QStringLiteral(TACTA_SHOTS_TOOL), {QStringLiteral("--out"), out.path()});
    ASSERT_TRUE(tool.waitForFinished(300000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0);

    const QStringList expected = expectedShots();
    // Requires at least one shot beyond the windows. With a wrong source path the folder scan
    // would find nothing, and the test would pass on the windows alone.
    ASSERT_GE(expected.size(), int(tacta::scenes().size()) + 1);
    QSet<QString> wanted;
    for (const QString& name : expected) {
        for (const char* theme : {"light", "dark"}) {
            const QString file = name + u'-' + QLatin1String(theme) + QStringLiteral(".png");
            wanted.insert(file);
            const QImage image(out.file(file));
            ASSERT_FALSE(image.isNull()) << "missing " << file.toStdString();
            EXPECT_TRUE(hasContent(image)) << "blank " << file.toStdString();
        }
    }
    // Light and dark differ, so the theme really changed.
    for (const QString& name : expected) {
        // Only the top left pixel is compared, so each shot has to show a themed colour in that
        // corner.
        const QImage light(out.file(name + QStringLiteral("-light.png")));
        const QImage dark(out.file(name + QStringLiteral("-dark.png")));
        EXPECT_NE(light.pixel(0, 0), dark.pixel(0, 0)) << name.toStdString();
    }
    // Nothing written that no one asked for (a misnamed shot file).
    for (const QString& file : QDir(out.path()).entryList({QStringLiteral("*.png")}))
        EXPECT_TRUE(wanted.contains(file)) << "unexpected " << file.toStdString();
}

TEST(Shots, OnlyPicksByNameAndANameThatMatchesNothingFailsWithTheList)
{
    const QStringList expected = expectedShots();
    ASSERT_FALSE(expected.isEmpty());
    struct Case {
        QString only;
        int exitCode;
        QStringList written;
    };
    // The filter is matched against the name with its theme, so adding "-dark" selects one file of
    // the pair.
    const Case cases[] = {
        {QStringLiteral("no-such-shot"), 2, {}},
        {expected.first() + QStringLiteral("-dark"), 0, {expected.first() + QStringLiteral("-dark.png")}},
    };
    for (const Case& c : cases) {
        tacta::test::TempDir out;
        QProcess tool;
        // The error channel is not forwarded here, because the list of names is read from it
        // below.
        tool.start(QStringLiteral(TACTA_SHOTS_TOOL), {QStringLiteral("--out"), out.path(), QStringLiteral("--only"), c.only});
        ASSERT_TRUE(tool.waitForFinished(300000));
        EXPECT_EQ(tool.exitCode(), c.exitCode) << c.only.toStdString();
        EXPECT_EQ(QDir(out.path()).entryList({QStringLiteral("*.png")}), c.written) << c.only.toStdString();
        if (c.exitCode != 0) {
            const QString error = QString::fromUtf8(tool.readAllStandardError());
            // The two spaces and the newline around the name make it match a whole line, so a
            // longer name that merely contains this one does not count.
            for (const QString& name : expected)
                EXPECT_TRUE(error.contains(QStringLiteral("  ") + name + u'\n')) << name.toStdString();
        }
    }
}

}  // namespace
