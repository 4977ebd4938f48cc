#pragma once

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace tacta::AudioProcessor {

// The level used when the caller's level cannot be matched (no pack loaded yet,
// or a pack whose reference take is silent).
inline constexpr float kDefaultTargetRMS = 0.1f;

struct Options {
    double sampleRate = 48000;
    float targetRMS = kDefaultTargetRMS;
    double maxSeconds = 2.0;
    double leadInMs = 2.0;
    float tailFloorDb = -50;
    double fadeOutMs = 6.0;
    float ceilingDb = -1.0f;
    float maxGainDb = 40;

    // The block every caller uses, matched to `level`. A level that is not a
    // positive finite number would turn every sound into silence, so the
    // default level stands in for it.
    static Options forLevel(float level);
};

// A start and an end in seconds of the input.
struct Range {
    double start = 0;
    double end = 0;
    friend bool operator==(const Range&, const Range&) = default;
};

enum class ProcessError { Silent };
QString describe(ProcessError error);

using Result = std::variant<std::vector<float>, ProcessError>;

// Any thread. Cuts `range` (or takes everything), cleans, trims silence at both
// ends, fades, keeps at most maxSeconds and matches the level. Never empty.
Result process(std::vector<float> samples, std::optional<Range> range, const Options& options);

// Any thread. `buckets` peak values in 0...1 for drawing, or none for no input.
std::vector<float> waveformPeaks(const std::vector<float>& samples, int buckets);

// The steps of process(), each pure, any thread.
void replaceNonFinite(std::vector<float>& samples);
void highPass(std::vector<float>& samples, double cutoffHz, double sampleRate);
std::vector<float> envelope(const float* samples, size_t count, double windowMs, double sampleRate);
float noiseFloor(const float* samples, size_t count, double sampleRate);
void softLimit(std::vector<float>& samples, float ceilingDb);
std::vector<float> matchLevel(const std::vector<float>& samples, float targetRMS, float ceilingDb, float maxGainDb);

}  // namespace tacta::AudioProcessor
