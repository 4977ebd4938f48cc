/*
 * Builds the message once, at construction, so what() can hand out a pointer that lives as long as
 * the error.
 */
#include "model/PackLoaderError.h"

namespace tacta {

namespace {

std::string messageFor(PackLoaderError::Kind kind, const std::string& payload)
{
    switch (kind) {
    case PackLoaderError::Kind::missingFile:
        return "Missing sound file " + payload;
    case PackLoaderError::Kind::emptyPack:
        return "Pack " + payload + " has no sounds";
    case PackLoaderError::Kind::unreadable:
        return "Can't read " + payload;
    }
    return payload;
}

}  // namespace

// Members initialise in declaration order: the message reads m_payload, since the parameter has
// already been moved from.
PackLoaderError::PackLoaderError(Kind kind, std::string payload)
    : m_kind(kind)
    , m_payload(std::move(payload))
    , m_message(messageFor(m_kind, m_payload))
{
}

}  // namespace tacta
