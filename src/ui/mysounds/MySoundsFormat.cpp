/*
 * Forwards to the usersounds code, so QML shows the wording, time limit and file types defined
 * there.
 */
#include "MySoundsFormat.h"

#include "usersounds/ImportRules.h"
#include "usersounds/MySoundsTexts.h"
#include "usersounds/Recorder.h"

#include <algorithm>

namespace tacta {

QString MySoundsFormat::recordingTime(double seconds) const
{
    return MySoundsTexts::recordingTime(seconds);
}

double MySoundsFormat::recordingProgress(double seconds) const
{
    // Clamped, so a time past the longest recording leaves the ring full.
    return std::clamp(seconds / Recorder::kMaxSeconds, 0.0, 1.0);
}

QStringList MySoundsFormat::importExtensions() const
{
    return ImportRules::acceptedExtensionList();
}

}  // namespace tacta
