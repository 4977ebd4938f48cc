#pragma once

#include "Dsp.h"

namespace tacta::packgen {

// Loudness of every switch pack's first home-row take (RMS of the whole file); the
// application matches the user's own sounds to it.
constexpr double kReferenceRms = 0.025;
// Highest sample of any file: -3 dBFS, with room for rounding to 16 bits.
constexpr double kPeakCeiling = 0.7;
// Where a sound starts: the first sample reaching this share of its peak (about -30 dB).
constexpr double kOnsetFraction = 0.03;
// Frames of lead-in kept before the onset (0.25 ms).
constexpr size_t kLeadIn = 12;

// Moves the onset to kLeadIn, cuts the sound to `lengthMs` and fades its tail to silence.
void shapeTake(Signal& signal, double lengthMs, double fadeMs);

// Multiplies by gain; pulls a take that would pass the ceiling back under it and says so.
// Returns the gain applied.
double applyGain(Signal& signal, double gain);

} // namespace tacta::packgen
