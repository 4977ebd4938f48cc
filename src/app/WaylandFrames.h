#pragma once

namespace tacta {

// On Wayland, before the first window shows: leaves the windows' frames to a
// compositor that draws them, so that Qt's Wayland plugin loads no GL driver
// the software scene graph never uses (leaveFramesToCompositor). Main thread.
void chooseWaylandFrames();

}  // namespace tacta
