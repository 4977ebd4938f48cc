#pragma once

struct pa_context;
struct pa_threaded_mainloop;

namespace tacta {

// Pulse thread (or with the loop locked). A context that the server's client
// list shows as Tacta; null when none could be made. Not yet connected.
pa_context* newPulseContext(pa_threaded_mainloop* loop, const char* name);

// Pulse thread (or with the loop locked). Silences the context's callbacks,
// disconnects and releases it, and sets it to null; none does nothing.
void dropPulseContext(pa_context*& context);

}  // namespace tacta
