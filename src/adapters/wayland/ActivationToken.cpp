#include "adapters/wayland/ActivationToken.h"

#include "xdg-activation-v1-client.h"

#include <QDeadlineTimer>

#include <cstring>

#include <poll.h>
#include <wayland-client.h>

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
    exchange->done = true;
}

const xdg_activation_token_v1_listener kTokenListener{onDone};

// Dispatches events until `finished` or the deadline; false on a broken
// connection or the deadline.
template <typename Finished>
bool dispatchUntil(wl_display* display, const QDeadlineTimer& deadline, Finished finished)
{
    while (!finished()) {
        while (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0)
                return false;
        }
        if (finished()) {
            wl_display_cancel_read(display);
            return true;
        }
        wl_display_flush(display);
        pollfd fd{wl_display_get_fd(display), POLLIN, 0};
        const int left = int(std::max<qint64>(0, deadline.remainingTime()));
        if (::poll(&fd, 1, left) <= 0) {
            wl_display_cancel_read(display);
            return false;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0)
            return false;
    }
    return true;
}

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
    // The globals come in answer to a sync sent after the registry request.
    bool synced = false;
    wl_callback* sync = wl_display_sync(display);
    static const wl_callback_listener syncListener{[](void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }};
    wl_callback_add_listener(sync, &syncListener, &synced);
    const bool listed = dispatchUntil(display, deadline, [&] { return synced; });
    wl_callback_destroy(sync);
    if (listed && exchange.activation) {
        xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(exchange.activation);
        xdg_activation_token_v1_add_listener(token, &kTokenListener, &exchange);
        if (!appId.isEmpty())
            xdg_activation_token_v1_set_app_id(token, appId.toUtf8().constData());
        xdg_activation_token_v1_commit(token);
        dispatchUntil(display, deadline, [&] { return exchange.done; });
        xdg_activation_token_v1_destroy(token);
    }
    if (exchange.activation)
        xdg_activation_v1_destroy(exchange.activation);
    wl_registry_destroy(registry);
    wl_display_flush(display);
    wl_display_disconnect(display);
    return exchange.done ? exchange.token : QString();
}

}  // namespace tacta
