#pragma once

#include "platform/InstanceChannel.h"

#include <QString>

namespace tacta {

// The window identifiers the application opens.
namespace window {
inline const QString kSettings = QStringLiteral("settings");
inline const QString kOnboarding = QStringLiteral("onboarding");
inline const QString kWhatsNew = QStringLiteral("whats-new");
inline const QString kAbout = QStringLiteral("about");
// The updater's own: its update window and its short notices.
inline const QString kUpdate = QStringLiteral("update");
inline const QString kUpdateNotice = QStringLiteral("update-notice");
}  // namespace window

// Opens a window by identifier, or brings it forward when it is open already.
// Views hand one to AppState when they come on screen; the latest one wins.
class WindowOpener {
public:
    virtual ~WindowOpener() = default;
    // Main thread.
    virtual void openWindow(const QString& identifier) = 0;
    // Main thread. What a second start got from the desktop to let a window
    // come to the front; used by the next window brought forward.
    virtual void setActivation(const ActivationHints& hints) { Q_UNUSED(hints); }
};

}  // namespace tacta
