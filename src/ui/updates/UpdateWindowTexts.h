#pragma once

#include "updates/UpdateSession.h"

#include <QString>

namespace tacta::updates {

struct WindowTexts {
    QString title;
    QString message;
    bool operator==(const WindowTexts&) const = default;
};

// The update window's heading and line of text in each state of the session.
// `version` is the new version, `current` the running one.
WindowTexts windowTexts(UpdateSession::State state, const QString& version, const QString& current,
                        const QString& errorText);

// How far the download is, 0 to 1; -1 while its size is unknown.
double progressFraction(qint64 received, qint64 total);

}  // namespace tacta::updates
