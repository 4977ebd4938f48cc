/*
 * Turns a sound into a short, trimmed clip at a set loudness, and computes scaled waveform peaks.
 * process() runs its steps in a fixed order: bad samples out, range cut, offset and rumble
 * removed, start and end found, fades, then level. The order matters, since the peak test, onset
 * and tail all measure the filtered signal, and the level is measured on the faded clip. The
 * helpers keep no state between calls.
 */
#include "usersounds/AudioProcessor.h"

#include "model/Sample.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tacta::AudioProcessor {

namespace {
constexpr double kHighPassHz = 35.0;
constexpr size_t kShortestInput = 17;
constexpr float kSilencePeak = 1e-4f;
constexpr float kOnsetFraction = 0.1f;
constexpr double kEnvelopeMs = 2.0;
constexpr double kNoiseFloorSeconds = 0.02;
constexpr double kNoiseFloorPoint = 0.9;
constexpr double kTailSeconds = 0.005;
constexpr float kLevelToleranceDb = 0.05f;
constexpr int kLevelPasses = 8;
constexpr float kLimiterKnee = 0.9f;
// Keeps the logarithm finite: silence reads as -240 dB.
constexpr float kLevelFloor = 1e-12f;
constexpr float kWaveformFloor = 1e-6f;

// Seconds (or a product with the rate) to a sample count, truncated toward
// zero and kept inside the 64-bit range; NaN counts as 0.
qint64 truncatedCount(double value)
{
    if (std::isnan(value))
        return 0;
    // Converting a double beyond the integer's range is undefined, so infinities and huge values
    // are clamped first. 88.2 becomes 88.
    return qint64(std::clamp(std::trunc(value), -4.0e18, 4.0e18));
}

float peakMagnitude(const float* samples, size_t count)
{
    float peak = 0;
    for (size_t k = 0; k < count; ++k)
        peak = std::max(peak, std::fabs(samples[k]));
    return peak;
}

float decibels(float level)
{
    return 20.0f * std::log10(std::max(level, kLevelFloor));
}
}  // namespace

Options Options::forLevel(float level)
{
    Options options;
    // NaN, infinity, zero and negative levels all fall back to the default.
    options.targetRMS = std::isfinite(level) && level > 0 ? level : kDefaultTargetRMS;
    return options;
}

QString describe(ProcessError)
{
    return QStringLiteral("This sound is silent or far too quiet to use.");
}

void replaceNonFinite(std::vector<float>& samples)
{
    for (float& s : samples) {
        if (!std::isfinite(s))
            s = 0;
    }
}

void highPass(std::vector<float>& samples, double cutoffHz, double sampleRate)
{
    // Coefficients of a second-order high-pass; dividing by the square root of 2 sets a Q of about
    // 0.707, which gives no resonant bump at the cutoff.
    const double w0 = 2.0 * std::numbers::pi * cutoffHz / sampleRate;
    const double alpha = std::sin(w0) / 1.41421356;
    const double a0 = 1.0 + alpha;
    const double cosW0 = std::cos(w0);
    const double b0 = (1.0 + cosW0) / 2.0 / a0;
    const double b1 = -(1.0 + cosW0) / a0;
    const double b2 = b0;
    const double a1 = -2.0 * cosW0 / a0;
    const double a2 = (1.0 - alpha) / a0;
    for (double c : {b0, b1, b2, a1, a2}) {
        if (!std::isfinite(c))
            return;  // no usable filter: the signal passes unchanged
    }
    // Each output depends on the two before it, so the history runs in double, and a single NaN
    // would spread to every later sample.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& s : samples) {
        const double x0 = s;
        const double y0 = b0 * x0 + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x0;
        y2 = y1;
        y1 = y0;
        s = float(y0);
    }
}

std::vector<float> envelope(const float* samples, size_t count, double windowMs, double sampleRate)
{
    const qint64 m = qint64(count);
    qint64 c = truncatedCount(windowMs / 1000.0 * sampleRate);
    if (c < 1)
        c = 1;
    const qint64 half = c / 2;
    std::vector<float> env(count);
    // env[i] averages y[i + half - c + 1] ... y[i + half]; a running sum in
    // double keeps long inputs from drifting.
    double sum = 0;
    // First window, for i = 0. At 44100 Hz, 2 ms gives c = 88 and half = 44, so env[i] covers
    // samples i - 43 to i + 44.
    for (qint64 k = std::max<qint64>(half - c + 1, 0); k <= std::min(half, m - 1); ++k)
        sum += std::fabs(samples[k]);
    for (qint64 i = 0; i < m; ++i) {
        // Divides by the full window even where it hangs over an end, so values there come out
        // lower.
        env[size_t(i)] = float(sum / double(c));
        const qint64 entering = i + 1 + half;
        const qint64 leaving = i + half - c + 1;
        if (entering < m)
            sum += std::fabs(samples[entering]);
        if (leaving >= 0 && leaving < m)
            sum -= std::fabs(samples[leaving]);
    }
    return env;
}

float noiseFloor(const float* samples, size_t count, double sampleRate)
{
    if (double(count) / sampleRate < kNoiseFloorSeconds)
        return 0;
    std::vector<float> env = envelope(samples, count, kEnvelopeMs, sampleRate);
    if (env.empty())
        return 0;
    // The 90th percentile rather than the peak, so a brief click does not raise the floor: of 1000
    // values, sorted index 899 is taken.
    const size_t index = size_t(double(env.size() - 1) * kNoiseFloorPoint);
    std::nth_element(env.begin(), env.begin() + qsizetype(index), env.end());
    return env[index];
}

void softLimit(std::vector<float>& samples, float ceilingDb)
{
    const float c = std::pow(10.0f, ceilingDb / 20.0f);
    // Peaks up to 0.9 of the ceiling pass untouched. Above that the curve bends every sample: one
    // at the ceiling falls to about 0.76 of it, one at half to about 0.46.
    if (samples.empty() || !(peakMagnitude(samples.data(), samples.size()) > kLimiterKnee * c))
        return;
    for (float& s : samples)
        s = c * std::tanh(s / c);
}

std::vector<float> matchLevel(const std::vector<float>& samples, float targetRMS, float ceilingDb, float maxGainDb)
{
    const float rms0 = rootMeanSquare(samples);
    if (samples.empty() || !(rms0 > 0))
        return samples;
    const float maxGain = std::pow(10.0f, maxGainDb / 20.0f);
    float gain = std::min(targetRMS / rms0, maxGain);
    const float targetDb = decibels(targetRMS);

    std::vector<float> y(samples.size());
    // Limiting lowers the loudness, so each pass measures the result and corrects the gain,
    // starting again from the original samples so that limiting does not pile up. A result 6 dB
    // short about doubles the gain.
    for (int pass = 0; pass < kLevelPasses; ++pass) {
        for (size_t k = 0; k < samples.size(); ++k)
            y[k] = samples[k] * gain;
        softLimit(y, ceilingDb);
        const float err = targetDb - decibels(rootMeanSquare(y));
        // At the maximum gain the loop ends even if the target is missed.
        if (std::fabs(err) < kLevelToleranceDb || gain >= maxGain)
            return y;
        gain = std::min(gain * std::pow(10.0f, err / 20.0f), maxGain);
    }
    return y;
}

Result process(std::vector<float> samples, std::optional<Range> range, const Options& options)
{
    const double sr = options.sampleRate;
    // Must come before the filter: one NaN would spoil the mean and the filter's whole history.
    replaceNonFinite(samples);

    // 1. The requested range.
    std::vector<float> x;
    if (range) {
        const qint64 n = qint64(samples.size());
        const qint64 s = truncatedCount(range->start * sr);
        const qint64 first = s < 0 ? 0 : std::min(s, n);
        const qint64 e = truncatedCount(range->end * sr);
        // An end before the start gives an empty range, which the length test below refuses.
        const qint64 last = std::max(std::min(e, n), first);
        x.assign(samples.begin() + first, samples.begin() + last);
    } else {
        x = std::move(samples);
    }
    if (x.size() < kShortestInput)
        return ProcessError::Silent;

    // 2. DC and rumble.
    double sum = 0;
    for (float s : x)
        sum += s;
    const float mean = float(sum / double(x.size()));
    for (float& s : x)
        s -= mean;
    highPass(x, kHighPassHz, sr);

    const float peak = peakMagnitude(x.data(), x.size());
    if (!(peak > kSilencePeak))
        return ProcessError::Silent;

    // 3. Start a little before the first loud sample.
    const qint64 leadIn = truncatedCount(options.leadInMs / 1000.0 * sr);
    qint64 onset = 0;
    // The peak sample itself passes this test, so an onset is always found.
    for (size_t k = 0; k < x.size(); ++k) {
        if (std::fabs(x[k]) > kOnsetFraction * peak) {
            onset = qint64(k);
            break;
        }
    }
    const qint64 keptStart = std::max<qint64>(onset - leadIn, 0);

    // 4. End where the envelope sinks under the tail floor or the noise before the sound.
    const float floor = noiseFloor(x.data(), size_t(keptStart), sr);
    const float* y = x.data() + keptStart;
    const qint64 m = qint64(x.size()) - keptStart;
    const std::vector<float> env = envelope(y, size_t(m), kEnvelopeMs, sr);
    const float envPeak = env.empty() ? 0.0f : *std::max_element(env.begin(), env.end());
    // With tailFloorDb at -40 and an envelope peak of 0.5 the first term is 0.005; noise of 0.004
    // before the sound raises the threshold to 0.008.
    const float threshold = std::max(std::pow(10.0f, options.tailFloorDb / 20.0f) * envPeak, 2.0f * floor);
    qint64 last = m - 1;
    for (qint64 i = m - 1; i >= 0; --i) {
        if (env[size_t(i)] > threshold) {
            last = i;
            break;
        }
    }
    // At 44100 Hz the tail adds 220, so a last loud index of 1000 gives a length of 1220 before
    // the limits below.
    qint64 length = last + truncatedCount(kTailSeconds * sr);
    length = std::min(length, m);
    length = std::min(length, truncatedCount(options.maxSeconds * sr));
    length = std::max<qint64>(length, 1);
    std::vector<float> result(y, y + length);

    // 5. Fades at both ends.
    const qint64 fadeIn = std::min(length, leadIn);
    // A ramp of one sample would divide by zero below.
    if (fadeIn >= 2) {
        for (qint64 k = 0; k < fadeIn; ++k)
            result[size_t(k)] *= float(k) / float(fadeIn - 1);
    }
    const qint64 fadeOut = std::min(truncatedCount(options.fadeOutMs / 1000.0 * sr), length);
    if (fadeOut >= 2) {
        for (qint64 k = 0; k < fadeOut; ++k) {
            const double gain = (std::cos(double(k) * std::numbers::pi / double(fadeOut - 1)) + 1.0) / 2.0;
            result[size_t(length - fadeOut + k)] *= float(gain);
        }
    }

    // 6. The pack's loudness, under the ceiling.
    return matchLevel(result, options.targetRMS, options.ceilingDb, options.maxGainDb);
}

std::vector<float> waveformPeaks(const std::vector<float>& samples, int buckets)
{
    const size_t n = samples.size();
    if (n == 0 || buckets <= 0)
        return {};
    // The floor avoids dividing by zero, so silence gives zeros rather than NaN.
    const float overall = std::max(peakMagnitude(samples.data(), n), kWaveformFloor);
    // With more buckets than samples each sample gets its own bucket and the rest stay 0: 3
    // samples in 5 buckets leave the last two empty.
    const size_t step = size_t(buckets) > n ? 1 : n / size_t(buckets);
    std::vector<float> peaks(size_t(buckets), 0.0f);
    for (size_t i = 0; i < size_t(buckets); ++i) {
        const size_t s = i * step;
        if (s >= n)
            break;
        peaks[i] = peakMagnitude(samples.data() + s, std::min(s + step, n) - s) / overall;
    }
    return peaks;
}

}  // namespace tacta::AudioProcessor
