/*
 * Renders one key stroke by exciting resonant modes with short half-sine pulses and adding
 * filtered noise. renderStroke draws one set of take deviations, lays an optional click or scrape
 * at the front, mixes the impact in after a lead time, then adds rattle, room, a high-pass and the
 * final gain. The helpers write into a buffer handed to them at a frame offset. They share one
 * Random, so the order of calls decides which values each step gets.
 */
#include "SwitchSynth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tacta::packgen {

const std::vector<KeyPlace>& keyPlaces()
{
    // Built once on first use and kept for the program's life, so the references handed out by
    // placeOf stay valid.
    static const std::vector<KeyPlace> places{
        {"R0", 1.04, 1.0, 0.0, 0.95},  {"R1", 1.02, 1.0, 0.0, 1.0},
        {"R2", 1.0, 1.0, 0.0, 1.0},    {"R3", 0.98, 1.0, 0.0, 1.0},
        {"R4", 0.96, 0.97, 0.0, 0.95}, {"ENTER", 1.0, 0.82, 0.7, 1.1},
        {"SPACE", 1.0, 0.68, 1.0, 1.15}, {"BACKSPACE", 1.0, 0.86, 0.6, 1.05},
    };
    return places;
}

const KeyPlace& placeOf(const std::string& slot)
{
    for (const KeyPlace& p : keyPlaces())
        if (slot == p.slot)
            return p;
    throw std::invalid_argument("no key place " + slot);
}

namespace {

// Per-take deviations: a real typist never strikes two keys alike.
struct TakeVariation {
    // Members initialise in this declaration order, and each initialiser draws from r. Reordering
    // them would give different takes for the same random sequence. timingMs is an offset in
    // milliseconds; the others are factors around 1.
    double pitch, level, decay, timingMs, hardness;
    explicit TakeVariation(Random& r)
        : pitch(1.0 + 0.012 * r.spread()), level(dbToGain(0.8 * r.spread())),
          decay(1.0 + 0.08 * r.spread()), timingMs(0.8 * r.spread()),
          hardness(1.0 + 0.1 * r.spread())
    {
    }
};

// Each named mode stands for a cluster of close modes, as a plate or a keycap has: the
// beating makes a clack instead of a pitched ping.
std::vector<Mode> shaped(const std::vector<Mode>& modes, double pitch, double decay, double gain,
                         Random& r)
{
    // A 1000 Hz mode at pitch 1 becomes partials near 1000, 1037 and 968 Hz, before the small
    // random detune.
    constexpr double kSpread[3] = {1.0, 1.037, 0.968};
    constexpr double kShare[3] = {0.62, 0.38, 0.3};
    std::vector<Mode> out;
    out.reserve(modes.size() * 3);
    // The two side partials also die sooner, at 85 % and 70 % of the main one's decay. Braced
    // initialisers run left to right, so the detune is drawn before the gain.
    for (const Mode& m : modes)
        for (int i = 0; i < 3; ++i)
            out.push_back({m.hz * pitch * kSpread[i] * (1.0 + 0.006 * r.spread()),
                           m.decayMs * decay * (1.0 - 0.15 * i),
                           m.gain * gain * kShare[i] * dbToGain(1.0 * r.spread())});
    return out;
}

void addNoise(Signal& out, Random& r, double lengthMs, double decayMs, double hz, double level,
              size_t at)
{
    // Filtered in its own buffer, so the high-pass leaves alone what is already in out.
    Signal noise = noiseBurst(r, lengthMs, 0.05, decayMs);
    Biquad::highPass(hz, 0.7).apply(noise);
    mixInto(out, noise, level, at);
}

// The stem landing on the housing floor (press) or snapping against its top (release).
void addImpact(Signal& out, const SwitchRecipe& s, const KeyPlace& place, Stroke stroke,
               const TakeVariation& v, Random& r, size_t at)
{
    const bool press = stroke == Stroke::press;
    const double depth = place.depth;
    // With depth 0.68 the body rings 1 + 0.32 * 1.6 = 1.512 times as long.
    const double longRing = 1.0 + (1.0 - depth) * 1.6;
    // The cap follows depth less than the body does: depth 0.68 lowers the cap to 0.792 of its
    // pitch, the body to the full 0.68.
    const double capPitch = place.pitch * v.pitch * (0.35 + 0.65 * depth) * (press ? 1.0 : s.releasePitch);
    const double bodyPitch = place.pitch * v.pitch * depth;
    // A wider pulse carries less treble, so long keys land duller: depth 0.68 divides by 0.872,
    // about 15 % wider. Releases get a narrower pulse.
    const double width = s.impactWidthMs * v.hardness * (press ? 1.0 : 0.75) / (0.6 + 0.4 * depth);
    const Signal pulse = halfSinePulse(width);

    resonate(pulse, shaped(s.cap, capPitch, v.decay * (press ? 1.0 : 0.8), 1.0, r), 1.0, out, at);
    std::vector<Mode> body = shaped(s.body, bodyPitch, v.decay * longRing, press ? 1.0 : 0.35, r);
    if (depth < 0.95 && !s.body.empty()) {
        // The long cap and its bar add a low, slower mode of their own.
        const Mode& low = s.body.front();
        // At depth 0.68 this mode has 0.32 * 2.2 = 0.704 of the first body mode's gain on a press.
        // It is read from the recipe, not from the vector being grown.
        body.push_back({low.hz * bodyPitch * 0.62, low.decayMs * longRing * 1.3,
                        low.gain * (1.0 - depth) * 2.2 * (press ? 1.0 : 0.4)});
    }
    resonate(pulse, body, 1.0, out, at);
    if (s.spring)
        resonate(pulse, shaped({*s.spring}, v.pitch, v.decay, press ? 1.0 : 1.6, r), 1.0, out, at);
    addNoise(out, r, 2.0, 0.35 * v.hardness, 1800.0 * capPitch, s.impactNoise * 0.9, at);
}

// The tactile leg sliding over the leaf: a short, band-limited friction noise.
void addScrape(Signal& out, const SwitchRecipe& s, double level, const TakeVariation& v, Random& r,
               size_t at)
{
    // The caller must have checked that s.bump is set.
    const SwitchRecipe::Bump& b = *s.bump;
    Signal scrape = noiseBurst(r, b.lengthMs, 0.4, b.lengthMs * 0.45);
    Biquad::bandPass(b.hz * v.pitch, 1.1).apply(scrape);
    mixInto(out, scrape, level * 3.0, at);
    // Passing the top of the bump lets the leg tick into the leaf.
    const Signal tick = halfSinePulse(0.35);
    // The tick starts 70 % of the way through the scrape, so 7 ms into a 10 ms one.
    resonate(tick, shaped(s.cap, v.pitch * 1.1, 0.5, 1.0, r), level * 0.35,
             out, at + framesFor(b.lengthMs * 0.7));
}

// A click jacket, click bar or buckling spring snapping.
void addClick(Signal& out, const SwitchRecipe& s, double level, const TakeVariation& v, Random& r,
              size_t at)
{
    // Needs s.click to be set, which renderStroke checks. The same pulse also rings the cap at a
    // fifth of the level.
    const SwitchRecipe::Click& c = *s.click;
    const Signal pulse = halfSinePulse(c.widthMs * v.hardness);
    resonate(pulse, shaped(c.modes, v.pitch, v.decay, 1.0, r), level, out, at);
    resonate(pulse, shaped(s.cap, v.pitch, 0.7, 1.0, r), level * 0.2, out, at);
    addNoise(out, r, 1.2, 0.2, 3000.0, level * 0.25, at);
}

// Stabiliser wires knocking in their housings just after a long key lands.
void addRattle(Signal& out, double amount, Random& r, size_t at)
{
    if (amount <= 0.0)
        return;
    const int knocks = 2 + int(r.uniform() * 2.0);
    double when = 0.0;
    for (int i = 0; i < knocks; ++i) {
        // Gaps accumulate, so knocks stay in order, and the divisor below makes each later one
        // weaker: full, half, a third.
        when += r.between(2.5, 7.0);
        const double spread = r.between(0.94, 1.06);
        const std::vector<Mode> wire{{3400 * spread, 4.0, 1.0}, {5100 * spread, 3.0, 0.6},
                                     {7300 * spread, 2.0, 0.35}, {1250 * spread, 6.0, 0.3}};
        resonate(halfSinePulse(0.08), wire, amount * 0.3 * r.between(0.4, 1.0) / (1.0 + i),
                 out, at + framesFor(when));
    }
}

} // namespace

double strokeLengthMs(const SwitchRecipe& s, const KeyPlace& place, Stroke stroke)
{
    const double big = place.depth < 0.95 ? 1.6 : 1.0;
    const double release = stroke == Stroke::release ? 0.8 : 1.0;
    // A 200 ms recipe gives a long key 320 ms on press, cut to 290, and 256 ms on release.
    return std::clamp(s.lengthMs * big * release, 70.0, 290.0);
}

Signal renderStroke(const SwitchRecipe& s, const KeyPlace& place, Stroke stroke, Random& random)
{
    const TakeVariation v(random);
    const bool press = stroke == Stroke::press;
    Signal dry(framesFor(strokeLengthMs(s, place, stroke)), 0.0);
    const size_t start = framesFor(0.25);
    size_t impactAt = start;

    // Click wins over bump: a recipe with both gets no scrape.
    if (s.click) {
        // The 2 ms floor keeps the impact behind the click. A release with leadMs 4 and timing
        // -0.5 would come to 1.5 and is raised to 2.
        const double lead = std::max(2.0, s.click->leadMs * (press ? 1.0 : 0.5) + v.timingMs);
        addClick(dry, s, s.click->level * (press ? 1.0 : s.click->release), v, random, start);
        impactAt = start + framesFor(lead);
    } else if (s.bump) {
        const double lead = std::max(2.0, s.bump->leadMs * (press ? 1.0 : 0.6) + v.timingMs);
        addScrape(dry, s, s.bump->level * (press ? 1.0 : 0.5), v, random, start);
        impactAt = start + framesFor(lead);
    }

    Signal impact;
    // Rendered apart from dry so that the release level scales cap, body, spring and noise
    // together.
    addImpact(impact, s, place, stroke, v, random, 0);
    const double strokeLevel = press ? 1.0 : s.releaseLevel;
    mixInto(dry, impact, strokeLevel, impactAt);
    addRattle(dry, s.rattle * place.rattle * (press ? 1.0 : 1.3) * strokeLevel, random,
              impactAt + framesFor(1.0));

    // Computed from dry before it is mixed back, so the room does not feed on itself.
    Signal wet = roomOf(dry, s.roomDecayMs * (1.0 + (1.0 - place.depth)), 0.35);
    mixInto(dry, wet, s.roomLevel, 0);
    Biquad::highPass(70.0, 0.707).apply(dry);
    // Gain comes last, so click, impact and room keep their balance whatever the take or key.
    for (double& x : dry)
        x *= v.level * place.level;
    return dry;
}

} // namespace tacta::packgen
