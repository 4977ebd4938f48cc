/*
 * Collects the interface names a Wayland registry announces, using a connection opened and closed
 * within the call. The listener appends each name to the list passed as its data pointer while
 * syncWith dispatches.
 */
#include "adapters/wayland/CompositorGlobals.h"

#include "adapters/wayland/DispatchUntil.h"

namespace tacta {

namespace {

void onListedGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t)
{
    static_cast<QStringList*>(data)->append(QString::fromUtf8(interface));
}

void onListedGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kListingListener{onListedGlobal, onListedGlobalRemove};

}  // namespace

QStringList compositorGlobals(std::chrono::milliseconds timeout)
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return {};
    QStringList globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kListingListener, &globals);
    // A list cut short by the deadline is dropped, so the caller gets the whole list or nothing.
    if (!wayland::syncWith(display, QDeadlineTimer(timeout)))
        globals.clear();
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return globals;
}

}  // namespace tacta
