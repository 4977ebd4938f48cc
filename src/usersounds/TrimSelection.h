#pragma once

#include "usersounds/AudioProcessor.h"
#include "usersounds/UserSound.h"

#include <QString>

#include <optional>

namespace tacta {

// The part of a sound's source to keep, as fractions 0...1 of its length.
struct TrimSelection {
    enum class Edge { Start, End };

    double start = 0;
    double end = 1;

    friend bool operator==(const TrimSelection&, const TrimSelection&) = default;

    // Sources are 48 kHz; a key plays at most two seconds.
    static constexpr double kSampleRate = 48000;
    static constexpr double kKeySeconds = 2.0;
    static constexpr int kWaveformBuckets = 120;

    // Handles stay 50 ms of source apart, at most half the source; 0.02 for
    // an empty source.
    static double minimumGap(double duration);
    // Moves one edge to `position`, within 0...1 and at least the gap from the other.
    void move(Edge edge, double position, double duration);
    // Close enough to 0...1 to count as the whole sound.
    bool isWhole() const { return start <= 0.0005 && end >= 0.9995; }
    // Seconds of the source to keep; none for the whole sound or no source.
    std::optional<AudioProcessor::Range> keptRange(double duration) const;
    // "0.32 – 2.56 s · 2.24 s", with a warning past a key's length; one space
    // for no source, so that the line keeps its height.
    QString caption(double duration) const;
    // The handle a pointer at `position` takes: the side it is on, else the
    // nearer one (the start on a tie).
    Edge edgeNear(double position) const;

    // The selection a sound opens with: its stored trim when it is a real
    // range of a real source, else the whole sound.
    static TrimSelection initial(const UserSound& sound, double duration);
};

}  // namespace tacta
