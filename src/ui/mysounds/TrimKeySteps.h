#pragma once

#include <QString>
#include <Qt>

#include <optional>

namespace tacta {

// How far a key moves a trim handle, in seconds of source: the arrows a
// hundredth (a tenth with Shift), Page Up and Page Down half a second; none
// for any other key. Right, Up and Page Up move it later.
std::optional<double> trimKeyStep(int key, Qt::KeyboardModifiers modifiers);

// The steps above as a handle's description tells them.
QString trimKeyStepsText();

}  // namespace tacta
