/*
 * Checks the table of windows that the application can open: looking up an identifier gives the
 * title, the optional default size and the QML file, and an unknown identifier gives null.
 */
#include "app/WindowOpener.h"
#include "ui/shell/Scenes.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(Scenes, EachWindowHasItsTitleSizeAndView)
{
    struct Expected {
        QString identifier;
        QString title;
        // Empty when the scene sets no default size, which must be told apart from any real size.
        std::optional<QSize> size;
    };
    const std::vector<Expected> expected{
        {tacta::window::kOnboarding, "Welcome to Tacta", std::nullopt},
        {tacta::window::kWhatsNew, "What's New", std::nullopt},
        {tacta::window::kAbout, "About Tacta", std::nullopt},
        {tacta::window::kSettings, "Tacta Settings", QSize(1180, 780)},
        {tacta::window::kUpdate, "Software Update", std::nullopt},
        {tacta::window::kUpdateNotice, "Tacta Updates", std::nullopt},
    };
    // The lookups below would not notice an additional scene; comparing the counts does, so a new
    // window needs a row here too.
    ASSERT_EQ(tacta::scenes().size(), expected.size());
    for (const Expected& e : expected) {
        const tacta::Scene* scene = tacta::sceneFor(e.identifier);
        ASSERT_NE(scene, nullptr) << e.identifier.toStdString();
        EXPECT_EQ(scene->title, e.title);
        EXPECT_EQ(scene->defaultSize, e.size);
        // The file name is a plain string, so a misspelt or unbundled view would otherwise show up
        // only when the window is opened.
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/qt/qml/Tacta/Shell/") + scene->qmlFile))
            << scene->qmlFile.toStdString();
    }
}

TEST(Scenes, UnknownIdentifierHasNoWindow)
{
    // A near miss and an empty identifier must both give null, not some default window.
    EXPECT_EQ(tacta::sceneFor(QStringLiteral("Settings")), nullptr);
    EXPECT_EQ(tacta::sceneFor(QString()), nullptr);
}

}  // namespace
