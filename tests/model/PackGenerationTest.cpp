// The pack synthesizer run again from the recipes writes exactly what the build holds.
#include "support/FileContents.h"
#include "support/TempDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace tacta {
using test::TempDir;
namespace {

// Paths are relative to root so that two trees in different places can be compared, and sorted
// because QDirIterator promises no order.
QStringList filesUnder(const QString& root)
{
    QStringList files;
    for (const QString& top : {QStringLiteral("Packs"), QStringLiteral("FunPacks")}) {
        QDirIterator it(root + "/" + top, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(root).relativeFilePath(it.next());
    }
    // Added without a look at the disk, so this entry is in the list even when the file is absent.
    files << "Credits/sounds.md";
    files.sort();
    return files;
}

TEST(PackGeneration, RenderingAgainGivesTheSameBytes)
{
    const QString tool = qEnvironmentVariable("TACTA_BINARY_DIR") + "/bin/tacta-packgen";
    const QString recipes = qEnvironmentVariable("TACTA_SOURCE_DIR") + "/resources";
    const QString built = qEnvironmentVariable("TACTA_RESOURCE_DIR");
    ASSERT_TRUE(QFile::exists(tool)) << tool.toStdString();
    TempDir out;

    QProcess run;
    run.start(tool, {recipes, out.path()});
    // This also returns false if the tool couldn't start, so the exit code is read only after a
    // real run.
    ASSERT_TRUE(run.waitForFinished(120000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

    const QStringList expected = filesUnder(built);
    // Without this, two trees with no packs would match, each listing just the credits file.
    ASSERT_GT(expected.size(), 100);
    // Comparing the lists first catches extra files in the new output, which the loop over
    // expected would miss.
    EXPECT_EQ(filesUnder(out.path()), expected);
    for (const QString& file : expected)
        EXPECT_EQ(test::readFile(out.path() + "/" + file), test::readFile(built + "/" + file)) << file.toStdString();
}

TEST(PackGeneration, ABrokenRecipeFailsWithItsName)
{
    const QString tool = qEnvironmentVariable("TACTA_BINARY_DIR") + "/bin/tacta-packgen";
    TempDir recipes;
    TempDir out;
    QDir(recipes.path()).mkpath("packs");
    // Each pair holds a recipe and the text its error must contain. In order: JSON cut short, a
    // tactile recipe with no bump, a swatch lacking its #, and a cap entry with two numbers
    // instead of three.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"id\": \"x\"", "not a JSON object"},
        {R"({"id":"x","name":"X","type":"tactile","description":"d","swatch":"#123456",
             "impact":{},"cap":[[2000,10,1]],"body":[[300,20,0.5]],"release":{}})", "needs a \"bump\""},
        {R"({"id":"x","name":"X","type":"linear","description":"d","swatch":"123456",
             "impact":{},"cap":[[2000,10,1]],"body":[[300,20,0.5]],"release":{}})", "\"swatch\""},
        {R"({"id":"x","name":"X","type":"linear","description":"d","swatch":"#123456",
             "impact":{},"cap":[[2000,10]],"body":[[300,20,0.5]],"release":{}})", "[hz, decay ms, gain]"},
    };
    for (const auto& [text, message] : cases) {
        QFile recipe(recipes.path() + "/packs/x.json");
        // Every case reuses x.json, so truncating removes the previous recipe and leaves just one
        // broken file per run.
        ASSERT_TRUE(recipe.open(QIODevice::WriteOnly | QIODevice::Truncate));
        recipe.write(text);
        recipe.close();
        QProcess run;
        run.start(tool, {recipes.path(), out.path()});
        ASSERT_TRUE(run.waitForFinished(60000));
        EXPECT_NE(run.exitCode(), 0) << message;
        // Reading empties the process's error buffer, so the text is kept for both checks.
        const QString err = QString::fromUtf8(run.readAllStandardError());
        EXPECT_TRUE(err.contains("x.json")) << err.toStdString();
        EXPECT_TRUE(err.contains(message)) << err.toStdString();
    }
}

} // namespace
} // namespace tacta
