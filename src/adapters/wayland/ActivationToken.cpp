/*
 * Gets one activation token over a private Wayland connection that lives only for the call. A
 * first round trip lists the registry's globals and binds xdg_activation_v1; then a token object
 * is created, committed and dispatched until its done event. Both waits share one deadline, and
 * the listeners hand their results back through an Exchange on the caller's stack.
 */
#include "adapters/wayland/ActivationToken.h"

#include "adapters/wayland/DispatchUntil.h"

#include "xdg-activation-v1-client.h"

#include <cstring>

namespace tacta {

namespace {

struct Exchange {
    xdg_activation_v1* activation = nullptr;
    QString token;
    bool done = false;
};

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* exchange = static_cast<Exchange*>(data);
    // Binds the first match only, so a second announcement cannot overwrite, and leak, the proxy
    // already held.
    if (!exchange->activation && std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
        exchange->activation =
            static_cast<xdg_activation_v1*>(wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener{onGlobal, onGlobalRemove};

void onDone(void* data, xdg_activation_token_v1*, const char* token)
{
    auto* exchange = static_cast<Exchange*>(data);
    exchange->token = QString::fromUtf8(token);
    // Kept apart from the token so that the wait ends on the event itself, even if the string is
    // empty.
    exchange->done = true;
}

const xdg_activation_token_v1_listener kTokenListener{onDone};

}  // namespace

QString requestActivationToken(const QString& appId, std::chrono::milliseconds timeout)
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return {};
    const QDeadlineTimer deadline(timeout);
    Exchange exchange;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &exchange);
    const bool listed = wayland::syncWith(display, deadline);
    if (listed && exchange.activation) {
        xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(exchange.activation);
        xdg_activation_token_v1_add_listener(token, &kTokenListener, &exchange);
        if (!appId.isEmpty())
            xdg_activation_token_v1_set_app_id(token, appId.toUtf8().constData());
        // The app id has to be set before this: commit ends the setup and makes the compositor
        // send done.
        xdg_activation_token_v1_commit(token);
        wayland::dispatchUntil(display, deadline, [&] { return exchange.done; });
        xdg_activation_token_v1_destroy(token);
    }
    // Proxies are destroyed while the display is still connected, on the timeout path as well.
    if (exchange.activation)
        xdg_activation_v1_destroy(exchange.activation);
    wl_registry_destroy(registry);
    wl_display_flush(display);
    wl_display_disconnect(display);
    return exchange.done ? exchange.token : QString();
}

}  // namespace tacta
