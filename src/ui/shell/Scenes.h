#pragma once

#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace tacta {

// One window the application can show, opened by its identifier.
struct Scene {
    QString identifier;
    QString title;
    // The window's QML file in the Tacta.Shell module.
    QString qmlFile;
    // Opening size; none sizes the window by its content.
    std::optional<QSize> defaultSize;
};

// The windows: "onboarding", "whats-new", "about", "settings", and the updater's "update" and "update-notice".
const std::vector<Scene>& scenes();
// None for an identifier no window has.
const Scene* sceneFor(const QString& identifier);

}  // namespace tacta
