#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tacta {

// The sizes a window asks the window system for. An invalid minimum or
// maximum asks for no limit.
struct WindowSizes {
    QSize size;
    QSize minimum;
    QSize maximum;
    bool operator==(const WindowSizes&) const = default;
};

// How the window system treats a window's minimum size.
enum class MinimumHint {
    Advisory,  // a hint for the window manager, which may still tile the window smaller (X11)
    Enforced,  // Qt holds the surface at least that big whatever the compositor asks (Wayland)
};

// Fits what a window asks for to the screen's free area: the first size
// within the area; a minimum only where it fits the area and the window
// system leaves the final size to the window manager, so below it the
// content reflows and scrolls. A window sized by its content (minimum equal
// to maximum) keeps a fixed size, shrunk to the area where it is too big.
WindowSizes fitToScreen(const WindowSizes& wanted, const QSize& available, MinimumHint hint);

// Where a window's client area goes so that the frame around it (`frame`: the
// window manager's title bar and borders) lies centred in the free `area`. A
// frame larger than the area keeps its top-left corner inside it, so the
// title bar by which the window is moved stays on the screen.
QPoint placeInArea(const QSize& client, const QMargins& frame, const QRect& area);

}  // namespace tacta
