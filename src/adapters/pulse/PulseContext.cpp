#include "adapters/pulse/PulseContext.h"

#include "tacta/Config.h"

#include <pulse/pulseaudio.h>

namespace tacta {

pa_context* newPulseContext(pa_threaded_mainloop* loop, const char* name)
{
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Tacta");
    pa_proplist_sets(props, PA_PROP_APPLICATION_ID, config::kAppId);
    pa_context* context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop), name, props);
    pa_proplist_free(props);
    return context;
}

void dropPulseContext(pa_context*& context)
{
    if (!context)
        return;
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_set_subscribe_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
    context = nullptr;
}

}  // namespace tacta
