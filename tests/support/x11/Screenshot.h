#pragma once

#include <QImage>

namespace tacta::test {

class XvfbServer;

// A picture of the whole screen of `x` (ImageMagick's import); null when it failed.
QImage screenshot(const XvfbServer& x);

}  // namespace tacta::test
