/*
 * Synthesises short effect sounds by name. renderFunSound looks the recipe's voice up in
 * voiceTable, fills in the default pitch and length where the recipe has none, and calls the
 * voice's render function. That function computes a buffer of the asked length sample by sample
 * from oscillators, filters and envelopes that live only for the call. Noise comes from the
 * caller's Random in sample order, so adding or removing a draw in one voice also changes what is
 * rendered after it from the same generator.
 */
#include "FunSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace tacta::packgen {
namespace {

// Band-limited oscillator: phase in cycles, PolyBLEP corrections at the jumps.
class Oscillator {
public:
    enum class Shape { sine, saw, square, triangle };
    explicit Oscillator(Shape shape, double duty = 0.5) : shape_(shape), duty_(duty) {}

    // Returns the sample at the current phase and then advances, so the pitch may change on every
    // call without a jump in the wave.
    double next(double hz)
    {
        // Cycles per sample: 480 Hz gives 0.01. The cap of 0.45 keeps the tone below half the
        // rate.
        const double dt = std::clamp(hz / kRate, 0.0, 0.45);
        double y = 0.0;
        switch (shape_) {
        case Shape::sine:
            y = std::sin(2.0 * kPi * phase_);
            break;
        case Shape::saw:
            y = 2.0 * phase_ - 1.0 - blep(phase_, dt);
            break;
        case Shape::square:
        case Shape::triangle: {
            // The wave jumps up at phase 0 and down at duty_, so one correction is added and the
            // other subtracted.
            y = (phase_ < duty_ ? 1.0 : -1.0) + blep(phase_, dt) - blep(wrap(phase_ - duty_), dt);
            // The factor 4 * dt fits the height: half a cycle lasts 0.5 / dt samples, so the sum
            // climbs by 2, from -1 to 1. The leak of 0.999 lets a constant offset die away instead
            // of piling up.
            if (shape_ == Shape::triangle) {
                // Leaky integration of the square gives a band-limited triangle.
                tri_ = 0.999 * tri_ + 4.0 * dt * y;
                y = tri_;
            }
            break;
        }
        }
        phase_ = wrap(phase_ + dt);
        return y;
    }

private:
    // floor() also brings negative values into range, -0.2 to 0.8, which the square needs for
    // phase_ - duty_.
    static double wrap(double p) { return p - std::floor(p); }
    // Differs from zero only within one sample of a jump, where it rounds the corner. At t = 0 it
    // is -1, so the saw gives -1 + 1 = 0 there, the middle of its jump.
    static double blep(double t, double dt)
    {
        if (dt <= 0.0)
            return 0.0;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }
    Shape shape_;
    double duty_;
    double phase_ = 0.0;
    double tri_ = 0.0;
};

using Shape = Oscillator::Shape;

double seconds(size_t n) { return double(n) / kRate; }
// Moves by equal ratios in equal times, as pitch is heard: 1000 to 250 over 0.2 s passes 500 at
// 0.1 s. Both ends must be above zero; after length the value stays at to.
double expGlide(double from, double to, double t, double length)
{
    const double x = std::clamp(t / length, 0.0, 1.0);
    return from * std::pow(to / from, x);
}
// decay is a time constant, not a length: with an attack of 0.003 and a decay of 0.07 the level is
// 1/e at 0.073 s.
double attackDecay(double t, double attack, double decay)
{
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}
double smoothStep(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

// What a render function is asked for. The chip voices treat hz as a ratio to 1000, not as the
// pitch itself.
struct Voice {
    double hz;
    double seconds;
};

// Sum of the first harmonics with 1/k amplitudes, each kept below 18 kHz: a saw-like tone
// that cannot alias however fast its pitch sweeps.
class Harmonics {
public:
    explicit Harmonics(int count) : phases_(size_t(count), 0.0) {}
    double next(double hz)
    {
        double y = 0.0;
        // A harmonic above the limit is muted but its phase keeps running, so it comes back in
        // step when the pitch falls. At 4000 Hz the first four of five harmonics sound and the one
        // at 20 kHz is muted.
        for (size_t k = 0; k < phases_.size(); ++k) {
            const double f = hz * double(k + 1);
            if (f < 18000.0)
                y += std::sin(2.0 * kPi * phases_[k]) / double(k + 1);
            phases_[k] += f / kRate;
            phases_[k] -= std::floor(phases_[k]);
        }
        return y;
    }

private:
    std::vector<double> phases_;
};

// The pitch drops to 9 % within 0.2 s, from 2600 Hz to 234 Hz by default, with a 55 Hz wobble of 3
// % on top.
Signal laser(const Voice& v, Random&)
{
    Signal out(framesFor(v.seconds * 1000.0));
    Harmonics body(5);
    Oscillator sub(Shape::sine);
    Biquad tone = Biquad::lowPass(5000, 0.9);
    const double sweep = 0.2;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = seconds(n);
        const double hz = expGlide(v.hz, v.hz * 0.09, t, sweep) * (1.0 + 0.03 * std::sin(2 * kPi * 55 * t));
        const double env = attackDecay(t, 0.003, 0.07);
        out[n] = tone.process(0.5 * body.next(hz) + 0.6 * sub.next(hz * 0.5)) * env;
    }
    // Two fading echoes off the far wall.
    Signal echo = out;
    // Both echoes come from the copy, so the second does not repeat the first, and out is not
    // mixed into itself. mixInto lengthens out, hence the cut back to the asked length.
    mixInto(out, echo, 0.35, framesFor(95));
    mixInto(out, echo, 0.12, framesFor(190));
    out.resize(framesFor(v.seconds * 1000.0));
    return out;
}

Signal explosion(const Voice& v, Random& r)
{
    Signal out(framesFor(v.seconds * 1000.0));
    Oscillator thump(Shape::sine);
    Biquad rumble = Biquad::lowPass(2500, 0.7);
    double crackle = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = seconds(n);
        if (n % 48 == 0)
            rumble = Biquad::lowPass(expGlide(3200, 160, t, 1.1), 0.8);
        const double noise = rumble.process(r.bipolar()) * attackDecay(t, 0.006, 0.38);
        const double boom = thump.next(expGlide(v.hz, v.hz * 0.45, t, 0.35)) * attackDecay(t, 0.002, 0.22);
        // The chance of a pop falls from 0.004 per sample, some 190 a second, to nothing at 0.7 s.
        // The time is tested first, so no random number is drawn after that.
        if (t < 0.7 && r.uniform() < 0.004 * (1.0 - t / 0.7))
            crackle = r.bipolar();
        // Halves the pop about every ten samples, which leaves a short tick.
        crackle *= 0.93;
        out[n] = 1.4 * noise + 0.9 * boom + 0.35 * crackle;
    }
    return out;
}

Signal whoosh(const Voice& v, Random& r)
{
    Signal out(framesFor(v.seconds * 1000.0));
    Biquad band = Biquad::bandPass(500, 1.4), air = Biquad::bandPass(900, 0.8);
    const double length = v.seconds;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = seconds(n);
        const double x = t / length;
        // Sweeps up and back: with 700 Hz the centre starts at 245 Hz, peaks at 1785 Hz a little
        // before the middle and returns to 245 Hz.
        const double centre = v.hz * (0.35 + 2.2 * std::sin(kPi * std::min(1.0, x * 1.1)));
        if (n % 32 == 0) {
            band = Biquad::bandPass(centre, 1.6);
            air = Biquad::bandPass(centre * 1.7, 0.9);
        }
        // The clamp is needed, since past 1 the sine turns negative and pow() of a negative number
        // with exponent 1.6 is not a number. It also means silence for the last twentieth.
        const double swell = std::pow(std::sin(kPi * std::clamp(x * 1.05, 0.0, 1.0)), 1.6);
        // Drawn once and given to both filters, so they colour the same noise.
        const double noise = r.bipolar();
        out[n] = (2.2 * band.process(noise) + 0.8 * air.process(noise)) * swell;
    }
    return out;
}

Signal chargeUp(const Voice& v, Random&)
{
    Signal out(framesFor(v.seconds * 1000.0));
    Harmonics a(8), b(8);
    Oscillator ring(Shape::sine);
    Biquad tone = Biquad::lowPass(3800, 0.8);
    const double rise = 0.42;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = seconds(n);
        const double hz = expGlide(v.hz, v.hz * 6.0, t, rise);
        // The phase grows with the square of the time, so the wobble speeds up: its rate is 8 + 60
        // t, from 8 Hz at the start to about 33 Hz at the end of the rise.
        const double wobble = 0.6 + 0.4 * std::sin(2 * kPi * (8.0 * t + 30.0 * t * t));
        const double env = std::min(1.0, t / 0.02) * (t < rise ? 1.0 : std::exp(-(t - rise) / 0.12));
        // The ring oscillator first runs after the rise, so it enters at phase zero without a
        // click.
        const double shimmer = t > rise ? 0.5 * ring.next(hz * 2.0) * std::exp(-(t - rise) / 0.15) : 0.0;
        // The second tone is 0.6 % sharp, which makes the pair beat slowly, about 6 times a second
        // at 1080 Hz.
        out[n] = (tone.process(0.5 * a.next(hz) + 0.5 * b.next(hz * 1.006)) * wobble + shimmer) * env;
    }
    return out;
}

// Inharmonic ring of a struck bar or blade, struck with a short noise.
Signal modalStrike(const Voice& v, Random& r, const std::vector<Mode>& ratios, double strikeMs)
{
    Signal out(framesFor(v.seconds * 1000.0));
    std::vector<Mode> modes;
    for (const Mode& m : ratios)
        modes.push_back({v.hz * m.hz, m.decayMs, m.gain});
    Signal strike = noiseBurst(r, strikeMs, 0.1, strikeMs * 0.3);
    Biquad::highPass(600, 0.7).apply(strike);
    // The smooth pulse starts a clear ring; the noise then drives the same modes weakly and is
    // also mixed in directly as the contact sound.
    resonate(halfSinePulse(0.2), modes, 1.0, out, 0);
    resonate(strike, modes, 0.15, out, 0);
    mixInto(out, strike, 0.5, 0);
    // resonate lets a mode ring for 11.5 time constants, 4.8 s for a decay of 420 ms, so the
    // buffer has to be cut back.
    out.resize(framesFor(v.seconds * 1000.0));
    return out;
}

// The partial at 1.007 lies close to the first and beats against it, 3.6 times a second at 520 Hz.
Signal clang(const Voice& v, Random& r)
{
    return modalStrike(v, r, {{1.0, 420, 1.0}, {2.76, 260, 0.6}, {5.40, 150, 0.45},
                              {8.93, 90, 0.3}, {1.007, 400, 0.5}, {13.3, 50, 0.2}},
                       3.0);
}

// The body falls to 40 % of its pitch in 0.12 s, 130 Hz to 52 Hz by default, while the noise is
// gone much sooner and marks only the impact.
Signal punch(const Voice& v, Random& r)
{
    Signal out(framesFor(v.seconds * 1000.0));
    Oscillator body(Shape::sine);
    Biquad snap = Biquad::lowPass(2400, 0.7);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = seconds(n);
        out[n] = body.next(expGlide(v.hz, v.hz * 0.4, t, 0.12)) * attackDecay(t, 0.002, 0.07)
                 + 0.8 * snap.process(r.bipolar()) * attackDecay(t, 0.0005, 0.018);
    }
    return out;
}

Signal airHorn(const Voice& v, Random& r)
{
    Signal out(framesFor(v.seconds * 1000.0));
    Oscillator a(Shape::saw), b(Shape::saw), c(Shape::saw);
    Biquad formant = Biquad::bandPass(1250, 1.2), bright = Biquad::lowPass(4200, 0.7);
    // The release starts 80 ms before the end, four of its time constants, so the level is down to
    // about 2 % when the buffer stops.
    const double hold = v.seconds - 0.08;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = seconds(n);
        // The pitch starts 5 % flat and settles within a few times 30 ms, like a reed coming up to
        // pressure.
        const double bend = 1.0 - 0.05 * std::exp(-t / 0.03);
        const double hz = v.hz * bend * (1.0 + 0.004 * r.bipolar());
        const double env = std::min(1.0, t / 0.012) * (t < hold ? 1.0 : std::exp(-(t - hold) / 0.02));
        const double reed = a.next(hz) + 0.8 * b.next(hz * 1.2599) + 0.5 * c.next(hz * 0.5);
        out[n] = bright.process(0.6 * reed + 1.8 * formant.process(reed)) * env;
    }
    return out;
}

Signal boing(const Voice& v, Random&)
{
    Signal out(framesFor(v.seconds * 1000.0));
    Oscillator tone(Shape::triangle), over(Shape::sine);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = seconds(n);
        // The 13 Hz swing of the pitch fades with the sound; the second factor starts the tone at
        // 1.6 times its pitch, 304 Hz for 190, and is gone almost at once.
        const double wob = 1.0 + 0.45 * std::exp(-t / 0.22) * std::sin(2 * kPi * 13.0 * t);
        const double hz = v.hz * wob * (1.0 + 0.6 * std::exp(-t / 0.015));
        const double env = attackDecay(t, 0.004, 0.28);
        out[n] = (0.8 * tone.next(hz) + 0.35 * over.next(hz * 2.0)) * env;
    }
    return out;
}

// A drum: pitched body that drops a little, and a slap of noise.
void addDrum(Signal& out, Random& r, double at, double hz, double decay, double noise, double noiseHz)
{
    // Six times the decay in seconds, 540 ms for 0.09, by which point the envelope is below 0.3 %
    // and the cut is not heard.
    Signal hit(framesFor(decay * 6000.0));
    Oscillator body(Shape::sine);
    Biquad snare = Biquad::highPass(noiseHz, 0.7);
    for (size_t n = 0; n < hit.size(); ++n) {
        const double t = seconds(n);
        hit[n] = body.next(expGlide(hz * 1.5, hz, t, 0.02)) * attackDecay(t, 0.001, decay)
                 + noise * snare.process(r.bipolar()) * attackDecay(t, 0.001, decay * 0.7);
    }
    mixInto(out, hit, 1.0, framesFor(at * 1000.0));
}

Signal rimshot(const Voice& v, Random& r)
{
    Signal out(framesFor(v.seconds * 1000.0));
    addDrum(out, r, 0.0, v.hz, 0.09, 0.5, 1500);
    addDrum(out, r, 0.15, v.hz * 0.78, 0.11, 0.4, 1200);
    addDrum(out, r, 0.3, v.hz * 1.1, 0.06, 1.1, 2000);
    // Cymbal: dense metallic partials over bright noise.
    Signal cymbal(framesFor(v.seconds * 1000.0 - 300.0));
    Biquad sizzle = Biquad::highPass(6000, 0.7);
    std::vector<Oscillator> partials(6, Oscillator(Shape::square, 0.5));
    // Ratios that are not whole numbers keep the partials from blending into one pitch: 540 Hz
    // stands beside about 725 Hz, not 1080.
    const double ratios[6] = {1.0, 1.342, 1.563, 1.787, 2.135, 2.51};
    for (size_t n = 0; n < cymbal.size(); ++n) {
        const double t = seconds(n);
        double metal = 0.0;
        for (size_t i = 0; i < partials.size(); ++i)
            metal += partials[i].next(540.0 * ratios[i]);
        cymbal[n] = sizzle.process(0.3 * r.bipolar() + 0.08 * metal) * attackDecay(t, 0.002, 0.3);
    }
    // The cymbal enters with the third drum, and its buffer is 300 ms shorter than the voice, so
    // both end together.
    mixInto(out, cymbal, 1.6, framesFor(300));
    out.resize(framesFor(v.seconds * 1000.0));
    return out;
}

Signal slideWhistle(const Voice& v, Random& r)
{
    Signal out(framesFor(v.seconds * 1000.0));
    Oscillator tone(Shape::sine);
    Biquad breath = Biquad::bandPass(2000, 2.0);
    const double up = 0.38, total = v.seconds;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = seconds(n);
        double pitch;
        // Both branches give 3.2 times the base pitch at t = up, so the turn has no jump: 520 Hz
        // rises to 1664 and falls to about 749. The fall is over 50 ms before the end.
        if (t < up)
            pitch = v.hz * std::pow(3.2, smoothStep(t / up));
        else
            pitch = v.hz * 3.2 * std::pow(0.45, smoothStep((t - up) / (total - up - 0.05)));
        pitch *= 1.0 + 0.012 * std::sin(2 * kPi * 6.0 * t);
        // A product of two ramps, 20 ms in and 60 ms out, reaching zero at the end of the voice.
        const double env = std::min(1.0, t / 0.02) * std::min(1.0, (total - t) / 0.06);
        out[n] = (tone.next(pitch) + 0.08 * breath.process(r.bipolar())) * env;
    }
    return out;
}

Signal honk(const Voice& v, Random&)
{
    Signal out(framesFor(v.seconds * 1000.0));
    // With a duty of 0.3 the wave also holds even harmonics, which a duty of 0.5 lacks; that gives
    // the nasal tone.
    Oscillator reed(Shape::square, 0.3);
    Biquad nose = Biquad::bandPass(900, 1.5), round = Biquad::lowPass(3000, 0.7);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = seconds(n);
        // Two squeezes of the bulb: each bends the reed up as the air gets going.
        const double local = t < 0.22 ? t : t - 0.26;
        const bool sounding = (t < 0.2) || (t >= 0.26 && t < 0.5);
        const double env = sounding ? std::min(1.0, local / 0.01) * std::min(1.0, (0.2 - std::min(local, 0.2) + 0.001) / 0.03) : 0.0;
        // Between the squeezes local is negative and smoothStep holds the pitch at its start, 306
        // Hz for 340. The reed keeps running through the pause, so only the envelope separates the
        // two sounds.
        const double hz = v.hz * (0.9 + 0.12 * smoothStep(local / 0.06));
        const double x = reed.next(hz);
        out[n] = round.process(0.5 * x + 1.5 * nose.process(x)) * env;
    }
    return out;
}

Signal bonk(const Voice& v, Random& r)
{
    Signal out(framesFor(v.seconds * 1000.0));
    Oscillator knock(Shape::sine);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = seconds(n);
        out[n] = knock.next(expGlide(v.hz * 1.3, v.hz * 0.7, t, 0.15)) * attackDecay(t, 0.001, 0.07);
    }
    resonate(halfSinePulse(0.3), {{v.hz * 2.6, 35, 0.6}, {v.hz * 5.9, 15, 0.3}}, 1.0, out, 0);
    Signal wood = noiseBurst(r, 4, 0.1, 1.0);
    mixInto(out, wood, 0.2, 0);
    // The 35 ms mode rings for about 400 ms, longer than the default 350 ms, so resonate has
    // lengthened the buffer.
    out.resize(framesFor(v.seconds * 1000.0));
    return out;
}

// A pulse wave built from its harmonics below 18 kHz, so chip-tune sweeps stay clean.
class Pulse {
public:
    explicit Pulse(double duty) : duty_(duty) {}
    double next(double hz)
    {
        double y = 0.0;
        // As many harmonics as fit below 18 kHz: 18 at 1000 Hz. The upper limit of 200 bounds the
        // work at low pitches, the lower one keeps the fundamental, and max() avoids dividing by
        // zero.
        const int count = std::clamp(int(18000.0 / std::max(hz, 1.0)), 1, 200);
        // Fourier series of a pulse: at a duty of 0.5 the sine factor removes the even harmonics.
        // The constant term is left out, so a narrow pulse stays centred on zero.
        for (int k = 1; k <= count; ++k)
            y += std::sin(kPi * k * duty_) / k * std::cos(2.0 * kPi * k * phase_);
        phase_ += hz / kRate;
        phase_ -= std::floor(phase_);
        return y * 4.0 / kPi;
    }

private:
    double duty_;
    double phase_ = 0.0;
};

// Chiptune notes: a list of (start s, length s, hz), square at 50 % or 25 % duty.
Signal chipNotes(const Voice& v, const std::vector<std::array<double, 3>>& notes, double duty,
                 double decay)
{
    Signal out(framesFor(v.seconds * 1000.0));
    for (const auto& note : notes) {
        // A fresh oscillator per note starts at phase zero under an envelope of zero, so notes
        // begin without a click.
        Pulse osc(duty);
        const size_t at = framesFor(note[0] * 1000.0);
        // Taking the smaller value before subtracting keeps the unsigned result from wrapping: 100
        // frames and a start at 120 leave 0, and the note is skipped.
        const size_t length = std::min(out.size() - std::min(out.size(), at), framesFor(note[1] * 1000.0));
        for (size_t n = 0; n < length; ++n) {
            const double t = seconds(n);
            const double env = std::min(1.0, t / 0.003) * std::exp(-t / decay)
                               * std::min(1.0, (note[1] - t) / 0.005);
            out[at + n] += 0.5 * osc.next(note[2] * v.hz / 1000.0) * env;
        }
    }
    return out;
}

Signal coin(const Voice& v, Random&)
{
    return chipNotes(v, {{0.0, 0.07, 988}, {0.07, 0.36, 1319}}, 0.5, 0.16);
}

Signal powerUp(const Voice& v, Random&)
{
    std::vector<std::array<double, 3>> notes;
    const double steps[] = {523, 659, 784, 1047, 1319, 1568, 2093};
    // Notes start 45 ms apart but last 50, so each fades out over its last 5 ms while the next
    // begins. The last one ends at 0.47 s, inside the default 0.5.
    for (size_t i = 0; i < 7; ++i)
        notes.push_back({0.045 * double(i), i == 6 ? 0.2 : 0.05, steps[i]});
    return chipNotes(v, notes, 0.25, 0.2);
}

Signal sweepChip(const Voice& v, double from, double to, double length, double duty)
{
    Signal out(framesFor(v.seconds * 1000.0));
    Pulse osc(duty);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = seconds(n);
        // Pitch moves in steps of 1/120 s, as old sound chips did.
        const double stepped = std::floor(t * 120.0) / 120.0;
        // At t = 0.105 the stepped time is 12/120 = 0.1 s, so the pitch holds for 400 samples
        // before it moves.
        const double hz = expGlide(from, to, stepped, length) * v.hz / 1000.0;
        // max() keeps the level at zero after length; without it the ramp would go negative and
        // the tone would return upside down.
        const double env = std::min(1.0, t / 0.003) * std::min(1.0, std::max(0.0, (length - t) / 0.03));
        out[n] = 0.5 * osc.next(hz) * env;
    }
    return out;
}

Signal jump(const Voice& v, Random&) { return sweepChip(v, 280, 1100, 0.2, 0.25); }
Signal zap(const Voice& v, Random&) { return sweepChip(v, 1800, 110, 0.26, 0.5); }

Signal blast(const Voice& v, Random&)
{
    // Periodic noise from a 15-bit shift register, clocked down as it fades.
    Signal out(framesFor(v.seconds * 1000.0));
    // Must not be zero: the feedback of an all-zero register is zero, and it would stay there for
    // good.
    uint32_t lfsr = 0x7FFF;
    double level = 0.0, phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = seconds(n);
        // Counts register steps, 9000 a second at first, so a level is held for about five
        // samples; slower steps later make the noise deeper.
        phase += expGlide(9000, 1200, t, 0.5) / kRate;
        while (phase >= 1.0) {
            phase -= 1.0;
            // The two lowest bits are combined and fed in at the top: 0x7FFF gives 1 ^ 1 = 0 and
            // becomes 0x3FFF.
            const uint32_t bit = (lfsr ^ (lfsr >> 1)) & 1u;
            lfsr = (lfsr >> 1) | (bit << 14);
            level = (lfsr & 1u) ? 1.0 : -1.0;
        }
        out[n] = 0.5 * level * std::exp(-t / 0.18) * std::min(1.0, t / 0.002) * (v.hz / 1000.0);
    }
    return out;
}

Signal blip(const Voice& v, Random&)
{
    return chipNotes(v, {{0.0, 0.04, 1047}, {0.045, 0.07, 1568}}, 0.5, 0.1);
}

Signal gameOver(const Voice& v, Random&)
{
    return chipNotes(v, {{0.0, 0.14, 784}, {0.15, 0.14, 659}, {0.3, 0.14, 523}, {0.45, 0.5, 392}},
                     0.5, 0.5);
}

// A render function with the pitch and length used when the recipe names none.
struct VoiceInfo {
    std::function<Signal(const Voice&, Random&)> render;
    double hz;
    double seconds;
};

// Built on the first call and kept for the rest of the program. Callers get a reference, so
// iterators from separate calls belong to the same map and can be compared.
const std::map<std::string, VoiceInfo>& voiceTable()
{
    static const std::map<std::string, VoiceInfo> table{
        {"laser", {laser, 2600, 0.45}},        {"explosion", {explosion, 62, 1.6}},
        {"whoosh", {whoosh, 700, 0.48}},       {"charge", {chargeUp, 180, 0.7}},
        {"clang", {clang, 520, 1.3}},          {"punch", {punch, 130, 0.3}},
        {"airhorn", {airHorn, 415, 0.5}},      {"boing", {boing, 190, 0.75}},
        {"rimshot", {rimshot, 190, 1.3}},      {"slidewhistle", {slideWhistle, 520, 0.9}},
        {"honk", {honk, 340, 0.5}},            {"bonk", {bonk, 300, 0.35}},
        {"coin", {coin, 1000, 0.45}},          {"powerup", {powerUp, 1000, 0.5}},
        {"jump", {jump, 1000, 0.24}},          {"zap", {zap, 1000, 0.3}},
        {"blast", {blast, 1000, 0.7}},         {"blip", {blip, 1000, 0.13}},
        {"gameover", {gameOver, 1000, 1.0}},
    };
    return table;
}

} // namespace

const std::vector<std::string>& funVoices()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        // The names come from the table itself, so a voice added there is listed too; the map's
        // order makes the list alphabetical.
        for (const auto& [name, info] : voiceTable())
            list.push_back(name);
        return list;
    }();
    return names;
}

Signal renderFunSound(const FunSoundRecipe& sound, Random& random)
{
    const auto it = voiceTable().find(sound.voice);
    if (it == voiceTable().end())
        throw std::invalid_argument("no voice \"" + sound.voice + "\"");
    // Zero or a negative value selects the default, each on its own: "coin" with hz 0 and seconds
    // 1 plays at 1000 for one second.
    const Voice voice{sound.hz > 0 ? sound.hz : it->second.hz,
                      sound.seconds > 0 ? sound.seconds : it->second.seconds};
    return it->second.render(voice, random);
}

} // namespace tacta::packgen
