/*
 * Reads sound files and reduces them to a few figures by which packs can be compared. readMono
 * averages the channels, describe derives level, onset, decay and centroid from the samples, and
 * mean folds several results into one. Spectra come from spectrumDb, which windows a frame and
 * runs the in-place fft on it. The functions share no state, and empty input yields default
 * Descriptors.
 */
#include "Analysis.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <complex>

namespace tacta::packscope {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Iterative radix-2 transform in place; the length must be a power of two.
void fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    // Puts the input in bit-reversed order. j counts like i but carries from the top bit down: for
    // n = 8, i = 1, 2, 3 gives j = 4, 2, 6. The i < j test swaps each pair once, not back again.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    // Merges neighbouring half-length transforms into one of length len, doubling until the whole
    // array is covered. w steps through the roots of unity for that length.
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * kPi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// The floor of 1e-6 makes silence -120 dB, the same as the Descriptors defaults, instead of minus
// infinity.
double toDb(double v) { return 20.0 * std::log10(std::max(v, 1e-6)); }

} // namespace

std::vector<float> readMono(const QString& path, double* rate)
{
    SF_INFO info{};
    SNDFILE* sf = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    // A file that cannot be opened gives an empty vector and leaves *rate untouched.
    if (!sf)
        return {};
    std::vector<float> frames(size_t(info.frames) * size_t(info.channels));
    sf_readf_float(sf, frames.data(), info.frames);
    sf_close(sf);
    std::vector<float> mono(size_t(info.frames));
    for (size_t i = 0; i < mono.size(); ++i) {
        double sum = 0;
        for (int c = 0; c < info.channels; ++c)
            sum += frames[i * size_t(info.channels) + size_t(c)];
        mono[i] = float(sum / info.channels);
    }
    if (rate)
        *rate = info.samplerate;
    return mono;
}

std::vector<double> spectrumDb(const std::vector<float>& samples, long at, int size)
{
    std::vector<std::complex<double>> frame(size_t(size), 0.0);
    for (int i = 0; i < size; ++i) {
        const long k = at + i;
        const double w = 0.5 - 0.5 * std::cos(2.0 * kPi * i / (size - 1));
        // Positions outside the samples stay zero, so at may be negative or the frame may run past
        // the end.
        if (k >= 0 && k < long(samples.size()))
            frame[size_t(i)] = samples[size_t(k)] * w;
    }
    fft(frame);
    std::vector<double> db(size_t(size / 2));
    // A sine of amplitude A centred on a bin reaches A * size / 2, and the Hann window halves
    // that. The factor 4 / size undoes both, so full scale reads about 0 dB.
    for (size_t i = 0; i < db.size(); ++i)
        db[i] = toDb(std::abs(frame[i]) * 4.0 / size);
    return db;
}

Descriptors describe(const std::vector<float>& x, double rate)
{
    Descriptors d;
    if (x.empty())
        return d;
    double peak = 0, sum = 0;
    size_t peakAt = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double a = std::fabs(x[i]);
        sum += a * a;
        if (a > peak) {
            peak = a;
            peakAt = i;
        }
    }
    (void)peakAt;
    d.lengthMs = 1000.0 * double(x.size()) / rate;
    d.peakDb = toDb(peak);
    d.rmsDb = toDb(std::sqrt(sum / double(x.size())));
    // With a peak of 0.5 the onset is the first sample at 0.015 or more. In a silent file the
    // threshold is 0, so the onset is sample 0.
    for (size_t i = 0; i < x.size(); ++i)
        if (std::fabs(x[i]) >= 0.03 * peak) {
            d.onsetMs = 1000.0 * double(i) / rate;
            break;
        }

    // Energy envelope in 2 ms blocks: decay runs from the loudest block to 30 dB below it.
    const size_t block = size_t(rate * 0.002);
    std::vector<double> env;
    for (size_t i = 0; i + block <= x.size(); i += block) {
        double e = 0;
        for (size_t k = i; k < i + block; ++k)
            e += double(x[k]) * x[k];
        env.push_back(e / double(block));
    }
    if (!env.empty()) {
        const size_t loudest = size_t(std::max_element(env.begin(), env.end()) - env.begin());
        // Stays at the end of the envelope when the sound never falls far enough, so decay then
        // runs to the last full block.
        size_t end = env.size();
        // The envelope holds power, so a factor of 1e-3 is 30 dB.
        for (size_t i = loudest; i < env.size(); ++i)
            if (env[i] < env[loudest] * 1e-3) {
                end = i;
                break;
            }
        d.decayMs = 2.0 * double(end - loudest);
    }

    // Centroid of the summed power spectra of 2048-sample frames over the file.
    const int size = 2048;
    std::vector<double> power(size / 2, 0.0);
    // Frames overlap by half, and those reaching past the end are zero-padded, so short files are
    // measured too.
    for (long at = 0; at < long(x.size()); at += size / 2) {
        const auto db = spectrumDb(x, at, size);
        for (size_t i = 0; i < db.size(); ++i)
            power[i] += std::pow(10.0, db[i] / 10.0);
    }
    double weighted = 0, total = 0;
    // Starts at bin 1 to keep a constant offset out of the centroid.
    for (size_t i = 1; i < power.size(); ++i) {
        const double hz = double(i) * rate / size;
        weighted += hz * power[i];
        total += power[i];
    }
    d.centroidHz = total > 0 ? weighted / total : 0;
    return d;
}

Descriptors mean(const std::vector<Descriptors>& list)
{
    // Zeroed explicitly, because the -120 dB defaults would be added into the sums.
    Descriptors m{0, 0, 0, 0, 0, 0};
    if (list.empty())
        return Descriptors{};
    for (const auto& d : list) {
        m.onsetMs += d.onsetMs;
        m.peakDb += d.peakDb;
        m.rmsDb += d.rmsDb;
        m.centroidHz += d.centroidHz;
        m.decayMs += d.decayMs;
        m.lengthMs += d.lengthMs;
    }
    const double n = double(list.size());
    // The values must follow the field order of Descriptors.
    return {m.onsetMs / n, m.peakDb / n, m.rmsDb / n, m.centroidHz / n, m.decayMs / n, m.lengthMs / n};
}

} // namespace tacta::packscope
