/*
 * Builds and measures sounds held as vectors of double samples at kRate: struck resonances,
 * pulses, noise, filters, a room tail, fades and levels. Functions that make a sound return a new
 * Signal, while resonate and mixInto add to the caller's buffer and lengthen it as needed, so
 * layers can be stacked in one buffer. A Biquad remembers its last two inputs and outputs, so one
 * instance belongs to one continuous stream.
 */
#include "Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tacta::packgen {

void resonate(const Signal& excitation, const std::vector<Mode>& modes, double level, Signal& out,
              size_t at)
{
    for (const Mode& mode : modes) {
        // A mode at or above half the rate, 24 kHz, would fold back to a lower, wrong pitch, so it
        // is left out along with silent ones.
        if (mode.gain == 0.0 || mode.hz <= 0.0 || mode.hz >= kRate / 2)
            continue;
        // Shrink factor per frame: a decayMs of 10 gives exp(-1/480), so 480 frames later the
        // envelope is at 1/e.
        const double r = std::exp(-1000.0 / (mode.decayMs * kRate));
        const double w = 2.0 * kPi * mode.hz / kRate;
        const double pr = r * std::cos(w);
        const double pi = r * std::sin(w);
        const double gain = mode.gain * level;
        // Ring until the mode is 100 dB down after the excitation ends.
        const size_t ring = size_t(mode.decayMs * kRate / 1000.0 * 11.5);
        const size_t length = excitation.size() + ring;
        if (out.size() < at + length)
            out.resize(at + length, 0.0);
        double zr = 0.0, zi = 0.0;
        for (size_t n = 0; n < length; ++n) {
            const double x = n < excitation.size() ? excitation[n] : 0.0;
            // Both new parts are computed from the old zr and zi before either is stored. The step
            // turns the state by w and shrinks it by r; the output takes the imaginary part, a
            // sine that starts from zero without a click.
            const double nr = pr * zr - pi * zi + x;
            const double ni = pr * zi + pi * zr;
            zr = nr;
            zi = ni;
            out[at + n] += gain * zi;
        }
    }
}

Signal halfSinePulse(double widthMs)
{
    // Two frames at least, so the area divided by below is never zero. Sampling at half steps
    // keeps both ends above zero: n = 2 gives 0.707 twice, scaled to 0.5 and 0.5.
    const size_t n = std::max<size_t>(2, framesFor(widthMs));
    Signal pulse(n);
    double area = 0.0;
    for (size_t i = 0; i < n; ++i) {
        pulse[i] = std::sin(kPi * (double(i) + 0.5) / double(n));
        area += pulse[i];
    }
    for (double& v : pulse)
        v /= area;
    return pulse;
}

Signal noiseBurst(Random& random, double lengthMs, double attackMs, double decayMs)
{
    const size_t n = std::max<size_t>(1, framesFor(lengthMs));
    // At least one frame, because the rise divides by it.
    const double attack = std::max(1.0, attackMs * kRate / 1000.0);
    const double fall = std::exp(-1000.0 / (decayMs * kRate));
    Signal burst(n);
    double env = 1.0;
    for (size_t i = 0; i < n; ++i) {
        const double rise = std::min(1.0, double(i) / attack);
        if (double(i) >= attack)
            env *= fall;
        burst[i] = random.bipolar() * rise * env;
    }
    return burst;
}

// `in` must be another signal than `out`: growing out would otherwise lengthen in during the loop.
void mixInto(Signal& out, const Signal& in, double level, size_t at)
{
    if (out.size() < at + in.size())
        out.resize(at + in.size(), 0.0);
    for (size_t i = 0; i < in.size(); ++i)
        out[at + i] += level * in[i];
}

namespace {
struct Coefficients {
    double w, cw, alpha;
};
Coefficients coefficientsFor(double hz, double q)
{
    // The clamp to 10 Hz up to 21.6 kHz keeps sin(w) above zero, so for a positive q alpha is
    // positive and the filter stable.
    const double w = 2.0 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    return {w, std::cos(w), std::sin(w) / (2.0 * q)};
}
} // namespace

Biquad Biquad::lowPass(double hz, double q)
{
    const auto c = coefficientsFor(hz, q);
    const double a0 = 1.0 + c.alpha;
    Biquad f;
    f.b0_ = (1.0 - c.cw) / 2.0 / a0;
    f.b1_ = (1.0 - c.cw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0 * c.cw / a0;
    f.a2_ = (1.0 - c.alpha) / a0;
    return f;
}

Biquad Biquad::highPass(double hz, double q)
{
    const auto c = coefficientsFor(hz, q);
    const double a0 = 1.0 + c.alpha;
    Biquad f;
    f.b0_ = (1.0 + c.cw) / 2.0 / a0;
    f.b1_ = -(1.0 + c.cw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0 * c.cw / a0;
    f.a2_ = (1.0 - c.alpha) / a0;
    return f;
}

Biquad Biquad::bandPass(double hz, double q)
{
    const auto c = coefficientsFor(hz, q);
    const double a0 = 1.0 + c.alpha;
    Biquad f;
    f.b0_ = c.alpha / a0;
    f.b1_ = 0.0;
    f.b2_ = -c.alpha / a0;
    f.a1_ = -2.0 * c.cw / a0;
    f.a2_ = (1.0 - c.alpha) / a0;
    return f;
}

double Biquad::process(double x)
{
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value moves first; the other way round x2_ would receive the new input.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void Biquad::apply(Signal& signal)
{
    for (double& v : signal)
        v = process(v);
}

Signal roomOf(const Signal& dry, double decayMs, double damping)
{
    // Four mutually prime delays of 3 to 8 ms mixed by a Householder matrix.
    constexpr std::array<size_t, 4> delays{149, 211, 277, 373};
    std::array<std::vector<double>, 4> lines;
    std::array<size_t, 4> heads{};
    std::array<double, 4> gains{};
    std::array<double, 4> lows{};
    for (size_t i = 0; i < 4; ++i) {
        // Each delay line is a ring as long as its delay, so the slot at the head holds what was
        // written that many frames ago.
        lines[i].assign(delays[i], 0.0);
        // 60 dB down after decayMs: per pass the loss is delay / (decay time) * 60 dB.
        gains[i] = std::pow(10.0, -3.0 * double(delays[i]) / (decayMs * kRate / 1000.0));
    }
    // Only the reflections are returned, without the dry sound; the first appears after 149
    // frames, the shortest delay.
    const size_t tail = framesFor(decayMs * 1.2);
    Signal wet(dry.size() + tail, 0.0);
    for (size_t n = 0; n < wet.size(); ++n) {
        const double x = n < dry.size() ? dry[n] : 0.0;
        std::array<double, 4> outs{};
        double sum = 0.0;
        // All four outputs are read before any slot is overwritten, since the mixing needs their
        // full sum.
        for (size_t i = 0; i < 4; ++i) {
            outs[i] = lines[i][heads[i]];
            sum += outs[i];
        }
        wet[n] = 0.5 * (outs[0] - outs[1] + outs[2] - outs[3]);
        for (size_t i = 0; i < 4; ++i) {
            // Mixing keeps the energy: outputs 1, 0, 0, 0 become 0.5, -0.5, -0.5, -0.5. The loss
            // comes from gains and the low-pass alone.
            const double mixed = outs[i] - 0.5 * sum;
            // A damping of 0 passes everything; closer to 1, high tones die sooner.
            lows[i] += (1.0 - damping) * (mixed - lows[i]);
            lines[i][heads[i]] = x + gains[i] * lows[i];
            heads[i] = (heads[i] + 1) % delays[i];
        }
    }
    return wet;
}

void fadeOut(Signal& signal, double ms)
{
    const size_t m = std::min(signal.size(), std::max<size_t>(2, framesFor(ms)));
    const size_t start = signal.size() - m;
    for (size_t i = 0; i < m; ++i)
        signal[start + i] *= 0.5 * (1.0 + std::cos(kPi * double(i) / double(m - 1)));
    // Also settles a one-frame signal, where the division by m - 1 has no usable result.
    if (!signal.empty())
        signal.back() = 0.0;
}

double peakOf(const Signal& signal)
{
    double peak = 0.0;
    for (double v : signal)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

double rmsOf(const Signal& signal)
{
    if (signal.empty())
        return 0.0;
    double sum = 0.0;
    for (double v : signal)
        sum += v * v;
    return std::sqrt(sum / double(signal.size()));
}

size_t onsetOf(const Signal& signal, double fraction)
{
    const double threshold = peakOf(signal) * fraction;
    if (threshold <= 0.0)
        return signal.size();
    for (size_t i = 0; i < signal.size(); ++i)
        if (std::fabs(signal[i]) >= threshold)
            return i;
    return signal.size();
}

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

} // namespace tacta::packgen
