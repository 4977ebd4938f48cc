/*
 * Maps a session state to the update window's heading and message, and byte counts to a progress
 * fraction. The functions keep no state: the result follows from the arguments and the installed
 * translation.
 */
#include "UpdateWindowTexts.h"

#include <QCoreApplication>

#include <algorithm>

namespace tacta::updates {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("UpdateWindow", text);
}

}  // namespace

WindowTexts windowTexts(UpdateSession::State state, const QString& version, const QString& current,
                        const QString& errorText)
{
    // An empty version still gives a readable sentence, with "?" in its place.
    const QString shown = version.isEmpty() ? QStringLiteral("?") : version;
    switch (state) {
    case UpdateSession::Found:
        // The two-argument arg() fills both places in one pass, so a percent sign in `shown` is
        // not taken for a placeholder.
        return {tr("A new version of Tacta is available"),
                current.isEmpty() ? tr("Tacta %1 is out. Here is what changed.").arg(shown)
                                  : tr("Tacta %1 is out; you have %2. Here is what changed.").arg(shown, current)};
    case UpdateSession::Downloading:
        return {tr("Downloading Tacta %1…").arg(shown), tr("Tacta checks the download before it installs anything.")};
    case UpdateSession::Ready:
        return {tr("Tacta %1 is ready to install").arg(shown),
                tr("Tacta quits, puts the new version in place and starts again.")};
    case UpdateSession::Failed:
        return {tr("Tacta couldn't update"),
                errorText.isEmpty() ? tr("Something went wrong. Please try again later.") : errorText};
    // Idle has nothing to report and gets the neutral heading below, with an empty message.
    case UpdateSession::Idle:
        break;
    }
    return {tr("Software Update"), QString()};
}

double progressFraction(qint64 received, qint64 total)
{
    if (total <= 0)
        return -1;
    // 50 of 200 bytes gives 0.25; 250 of 200 is held at 1.
    return std::clamp(double(received) / double(total), 0.0, 1.0);
}

}  // namespace tacta::updates
