/*
 * Holds the fixed table of windows, each with its title, QML file and optional opening size, and
 * looks one up by identifier.
 */
#include "Scenes.h"

#include "app/WindowOpener.h"

namespace tacta {

const std::vector<Scene>& scenes()
{
    // Built on the first call and unchanged afterwards, so the pointers sceneFor hands out into it
    // stay valid between calls.
    static const std::vector<Scene> table{
        {window::kOnboarding, QStringLiteral("Welcome to Tacta"), QStringLiteral("OnboardingWindow.qml"), std::nullopt},
        {window::kWhatsNew, QStringLiteral("What's New"), QStringLiteral("WhatsNewWindow.qml"), std::nullopt},
        {window::kAbout, QStringLiteral("About Tacta"), QStringLiteral("AboutWindow.qml"), std::nullopt},
        {window::kSettings, QStringLiteral("Tacta Settings"), QStringLiteral("SettingsWindow.qml"), QSize(1180, 780)},
        {window::kUpdate, QStringLiteral("Software Update"), QStringLiteral("UpdateWindow.qml"), std::nullopt},
        {window::kUpdateNotice, QStringLiteral("Tacta Updates"), QStringLiteral("UpdateNoticeWindow.qml"), std::nullopt},
    };
    return table;
}

const Scene* sceneFor(const QString& identifier)
{
    for (const Scene& scene : scenes()) {
        // The match is exact and case-sensitive: "About" does not find "about".
        if (scene.identifier == identifier)
            return &scene;
    }
    return nullptr;
}

}  // namespace tacta
