// The line a second copy sends the running one over the local socket.
#include "platform/InstanceChannel.h"
#include "support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const auto request = tacta::parseRequestLine(tacta::fuzz::bytes(data, size));
    if (!request)
        return 0;
    // What was accepted is passed on as it would be sent again.
    const auto& [kind, hints] = *request;
    FUZZ_CHECK(tacta::ActivationHints::fromPlatformData(hints.toPlatformData()) == hints);
    FUZZ_CHECK(tacta::parseRequestLine(tacta::requestLine(kind, hints)) == request);
    return 0;
}
