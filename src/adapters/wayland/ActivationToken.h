#pragma once

#include <QString>

#include <chrono>

namespace tacta {

// An xdg-activation token of the program's own, asked of the Wayland
// compositor named by WAYLAND_DISPLAY over a short connection of its own.
// With it a window may ask to come forward when no launcher gave a token:
// compositors that do not let it take the focus mark it as wanting
// attention instead. Empty when there is no compositor, it lacks
// xdg-activation, or gives no answer within `timeout`. Main thread.
QString requestActivationToken(const QString& appId, std::chrono::milliseconds timeout);

}  // namespace tacta
