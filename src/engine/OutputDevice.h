#pragma once

#include <QString>

#include <cstdint>

namespace tacta {

// One sound output the user can choose. On PulseAudio: id is the sink's index
// (valid while the server runs), uid the sink's name (stable, stored in the
// settings) and name its description.
struct OutputDevice {
    uint32_t id = 0;
    QString uid;
    QString name;

    friend bool operator==(const OutputDevice&, const OutputDevice&) = default;
};

}  // namespace tacta
