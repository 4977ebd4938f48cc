/*
 * Reads the DPMS power level of the opened X11 display over a short Xlib connection of its own,
 * answering false whenever a step fails.
 */
#include "adapters/x11/X11DisplaySleep.h"

#include "platform/OpenedDisplay.h"

#include <QByteArray>

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

namespace tacta {

bool x11DisplayAsleep()
{
    const QByteArray name = openedDisplay().x11Name.toLocal8Bit();
    if (name.isEmpty())
        return false;
    Display* display = XOpenDisplay(name.constData());
    if (!display)
        return false;
    bool asleep = false;
    int eventBase = 0;
    int errorBase = 0;
    if (DPMSQueryExtension(display, &eventBase, &errorBase) && DPMSCapable(display)) {
        CARD16 level = DPMSModeOn;
        BOOL enabled = False;
        // The level counts only while DPMS is enabled: enabled at standby gives true, enabled at
        // DPMSModeOn gives false.
        if (DPMSInfo(display, &level, &enabled) && enabled)
            asleep = level != DPMSModeOn;
    }
    XCloseDisplay(display);
    return asleep;
}

}  // namespace tacta
