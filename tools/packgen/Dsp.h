#pragma once

#include "Random.h"

#include <cstddef>
#include <vector>

namespace tacta::packgen {

constexpr double kRate = 48000.0;
constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<double>;

inline size_t framesFor(double ms) { return size_t(ms * kRate / 1000.0 + 0.5); }

// One damped mode of a keycap, plate, housing or case.
struct Mode {
    double hz = 1000.0;
    double decayMs = 10.0; // time constant of the amplitude envelope
    double gain = 1.0;
};

// Drives every mode with the excitation and adds the sum into out, starting at frame `at`.
// Each mode is a complex one-pole, so a unit impulse rings at unit amplitude.
void resonate(const Signal& excitation, const std::vector<Mode>& modes, double level, Signal& out,
              size_t at);

// A contact force: half a sine period, unit area, so a wider (softer) pulse excites high modes less.
Signal halfSinePulse(double widthMs);

// Noise with a linear attack and an exponential decay.
Signal noiseBurst(Random& random, double lengthMs, double attackMs, double decayMs);

// Adds `in` scaled into out at frame `at`, growing out when needed.
void mixInto(Signal& out, const Signal& in, double level, size_t at);

// RBJ biquad, direct form I.
class Biquad {
public:
    static Biquad lowPass(double hz, double q);
    static Biquad highPass(double hz, double q);
    static Biquad bandPass(double hz, double q);
    double process(double x);
    void apply(Signal& signal);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A small feedback-delay network standing in for the desk and the room around the keyboard.
Signal roomOf(const Signal& dry, double decayMs, double damping);

// Raised-cosine fade over the last `ms` of the signal, ending at exactly zero.
void fadeOut(Signal& signal, double ms);

double peakOf(const Signal& signal);
double rmsOf(const Signal& signal);
// First frame whose magnitude reaches `fraction` of the peak; size() when silent.
size_t onsetOf(const Signal& signal, double fraction);

double dbToGain(double db);

} // namespace tacta::packgen
