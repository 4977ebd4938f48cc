#pragma once

#include <cstddef>
#include <vector>

namespace tacta {

// Longest a fun or user sound may play: on a letter key, and on any other key.
inline constexpr std::size_t kLetterKeySoundFrames = 24'000;  // 0.5 s at 48 kHz
inline constexpr std::size_t kOtherKeySoundFrames = 96'000;   // 2 s at 48 kHz
// Frames faded out at the end of a cut sound, so it stops without a click.
inline constexpr std::size_t kCutFadeFrames = 288;

// Keeps the first `limit` frames of a longer sound and fades out its last
// kCutFadeFrames with a raised-cosine ramp (first faded frame unchanged, last 0).
// A sound at or under the limit is left whole and unfaded.
void cutWithFade(std::vector<float>& samples, std::size_t limit);

}  // namespace tacta
