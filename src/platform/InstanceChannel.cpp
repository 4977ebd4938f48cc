#include "platform/InstanceChannel.h"

namespace tacta {

QString requestName(InstanceRequest request)
{
    switch (request) {
    case InstanceRequest::Activate: return QStringLiteral("Activate");
    case InstanceRequest::ToggleSound: return QStringLiteral("ToggleSound");
    }
    return {};
}

std::optional<InstanceRequest> requestFromName(const QString& name)
{
    for (InstanceRequest request : {InstanceRequest::Activate, InstanceRequest::ToggleSound}) {
        if (requestName(request) == name)
            return request;
    }
    return std::nullopt;
}

}  // namespace tacta
