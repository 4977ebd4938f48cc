#pragma once

#include <memory>

class QQmlEngine;

namespace tacta {

// Main thread. Once per process before the first engine: the Fusion style and
// the theme's palette.
void prepareViews();
// Tells `engine` where the Tacta modules lie (also for engines made by test tools).
void addViewImportPaths(QQmlEngine& engine);
// A QML engine for the application's windows, ready for the Tacta modules.
std::unique_ptr<QQmlEngine> makeViewEngine();

}  // namespace tacta
