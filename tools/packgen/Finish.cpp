/*
 * Cuts a sound to its final length around its onset and scales it without letting its peak pass
 * kPeakCeiling.
 */
#include "Finish.h"

#include <algorithm>

namespace tacta::packgen {

void shapeTake(Signal& signal, double lengthMs, double fadeMs)
{
    const size_t onset = onsetOf(signal, kOnsetFraction);
    // A silent sound, whose onset equals its size, is not trimmed.
    if (onset > kLeadIn && onset < signal.size())
        signal.erase(signal.begin(), signal.begin() + std::ptrdiff_t(onset - kLeadIn));
    signal.resize(framesFor(lengthMs), 0.0);
    fadeOut(signal, fadeMs);
}

double applyGain(Signal& signal, double gain)
{
    const double peak = peakOf(signal) * gain;
    if (peak > kPeakCeiling)
        gain *= kPeakCeiling / peak;
    for (double& v : signal)
        v *= gain;
    return gain;
}

} // namespace tacta::packgen
