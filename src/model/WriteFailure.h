#pragma once

#include <QString>

namespace tacta {

// The description a store logs when a file could not be written, naming the
// file and its folder: The file “settings.json” couldn’t be saved in the folder “Tacta”.
QString writeFailureDescription(const QString& path);

}  // namespace tacta
