/*
 * Edits the window's _NET_WM_STATE by reading the list, changing two atoms and writing the whole
 * list back; it leaves the window alone when any of the three atoms comes back as XCB_ATOM_NONE.
 */
#include "adapters/x11/X11WindowState.h"

#include "adapters/x11/X11Properties.h"

#include <QList>

namespace tacta {

void x11SetSkipTaskbar(xcb_connection_t* connection, xcb_window_t window, bool skip)
{
    const xcb_atom_t state = x11Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipping[] = {x11Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                   x11Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    if (state == XCB_ATOM_NONE || skipping[0] == XCB_ATOM_NONE || skipping[1] == XCB_ATOM_NONE)
        return;
    QList<xcb_atom_t> atoms = x11Atoms(connection, window, state);
    for (const xcb_atom_t atom : skipping) {
        // Removing before appending keeps each atom single: hiding a window twice still leaves one
        // entry.
        atoms.removeAll(atom);
        if (skip)
            atoms.append(atom);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()),
                        atoms.constData());
    xcb_flush(connection);
}

}  // namespace tacta
