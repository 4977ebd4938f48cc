#pragma once

#include <QString>

namespace tacta {

// This copy's version as users see it ("0.3.1").
QString appVersion();
// This copy's build number ("42"), "?" when the build did not set one.
QString appBuild();
// Where users write to us; empty when this build names no address.
QString supportEmail();
// The host name of the product's web site ("tacta.example.org").
QString webSiteHost();

}  // namespace tacta
