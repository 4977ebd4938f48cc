/*
 * Maps pack kinds to their stored text and back.
 */
#include "model/PackType.h"

namespace tacta {

std::string_view packTypeRawValue(PackType type)
{
    switch (type) {
    case PackType::linear:
        return "linear";
    case PackType::tactile:
        return "tactile";
    case PackType::clicky:
        return "clicky";
    case PackType::fun:
        return "fun";
    }
    return "linear";
}

std::optional<PackType> packTypeFromRawValue(std::string_view raw)
{
    // Searching through packTypeRawValue() keeps both directions in step. The match is exact, so
    // "Linear" gives none.
    for (PackType type : kAllPackTypes) {
        if (packTypeRawValue(type) == raw)
            return type;
    }
    return std::nullopt;
}

}  // namespace tacta
