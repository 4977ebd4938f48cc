#pragma once

#include <QStringList>

#include <chrono>

namespace tacta {

// The interfaces the Wayland compositor named by WAYLAND_DISPLAY lists, asked
// over a short connection of our own; empty when there is no compositor or it
// gives no answer within `timeout`. Main thread.
QStringList compositorGlobals(std::chrono::milliseconds timeout);

}  // namespace tacta
