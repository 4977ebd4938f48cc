#pragma once

namespace tacta::bench {

// The menu window on Wayland: the real program on a headless sway, run as
// the compositor's user, its menu opened and closed `cycles` times by clicks
// on waybar's tray icon; prints what it holds before, with the menu open and
// after each closing. Returns the process's exit status.
int waylandMenuMemory(int cycles);

}  // namespace tacta::bench
