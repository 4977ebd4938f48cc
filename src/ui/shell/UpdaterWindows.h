#pragma once

namespace tacta {

class Updater;
class WindowManager;

// Opens the update window whenever the update session wants it on screen,
// and the notice window whenever the updater shows a notice. The windows
// close themselves when they are no longer wanted. Lives as long as `windows`.
void followUpdater(WindowManager& windows, Updater* updater);

}  // namespace tacta
