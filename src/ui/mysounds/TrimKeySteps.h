#pragma once

#include <QString>
#include <Qt>

#include <optional>

namespace tacta {

// How far a key moves a trim handle, in seconds of a source `duration`
// long: the arrows a hundredth (a tenth with Shift), Page Up and Page Down a
// tenth of the source, never less than Shift's step; none for any other key.
// Right, Up and Page Up move it later.
std::optional<double> trimKeyStep(int key, Qt::KeyboardModifiers modifiers, double duration);

// The steps above as a handle's description tells them.
QString trimKeyStepsText();

}  // namespace tacta
