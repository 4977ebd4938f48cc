#pragma once

#include <QString>

#include <vector>

namespace tacta::packscope {

constexpr double kRate = 48000.0;

// Reads any file libsndfile opens, mixed down to mono; rates other than 48 kHz are left as
// they are and reported through `rate`.
std::vector<float> readMono(const QString& path, double* rate = nullptr);

// What a reviewer compares between packs.
struct Descriptors {
    double onsetMs = 0;      // first sample reaching 3 % of the peak (about -30 dB)
    double peakDb = -120;    // dBFS
    double rmsDb = -120;     // dBFS over the whole file
    double centroidHz = 0;   // power-weighted mean frequency of the whole file
    double decayMs = 0;      // from the loudest 2 ms to 30 dB below it
    double lengthMs = 0;
};

Descriptors describe(const std::vector<float>& samples, double rate = kRate);

// Mean of several descriptors (each field averaged; dB fields averaged in dB).
Descriptors mean(const std::vector<Descriptors>& list);

// Magnitudes in dB of a Hann-windowed frame of `size` (a power of two) starting at `at`;
// size / 2 bins from 0 Hz to just under half the rate.
std::vector<double> spectrumDb(const std::vector<float>& samples, long at, int size);

} // namespace tacta::packscope
