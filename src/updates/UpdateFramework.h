#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace tacta {

class UpdateSession;

// The error domain of the update framework's own failures.
inline const QString kUpdateErrorDomain = QStringLiteral("org.tacta.Tacta.update-framework");

// Codes in kUpdateErrorDomain.
namespace updateError {
inline constexpr int noUpdateFound = 1001;   // a check found nothing newer to offer
inline constexpr int feedUnreachable = 1002; // the feed could not be fetched
inline constexpr int feedRefused = 1003;     // bad signature, unreadable, expired, or older than one seen
inline constexpr int downloadFailed = 1004;  // the archive could not be fetched
inline constexpr int archiveRefused = 1005;  // wrong length, hash or signature
inline constexpr int unpackRefused = 1006;   // the archive's contents are not a safe copy of Tacta
inline constexpr int installFailed = 1007;   // the folders could not be swapped
inline constexpr int cancelled = 1008;       // the user stopped the download
inline constexpr int insecureAddress = 1009; // not https
inline constexpr int notConfigured = 1010;   // no public key built in, no feed address
inline constexpr int checkRefused = 1011;    // the delegate refused the check
inline constexpr int sharedFolder = 1012;    // other users may change the copy or its folder
}  // namespace updateError

// Why a check offered nothing, carried by a noUpdateFound error. 3, 4 and 5
// are versions this computer cannot run: never counted as passed over.
enum class NoUpdateReason {
    unknown = 0,
    onLatestVersion = 1,        // the newest entry is this build
    onNewerThanLatest = 2,      // this build is newer than every entry
    systemTooOld = 3,           // the newest entry needs a newer C library
    systemTooNew = 4,           // the newest entry is for older systems only
    architectureNotSupported = 5, // the newest entry is for another processor
    skippedVersion = 6,         // the user skipped the newest entry
};

struct UpdateError {
    QString domain;
    int code = 0;
    QString description;
    // For noUpdateFound: the newest entry the feed had, and why it was not offered.
    std::optional<QString> latestVersionText;  // build number
    std::optional<NoUpdateReason> reason;
};

// An entry of the feed as the application sees it.
struct UpdateItem {
    QString displayVersion;  // "2.1"
    QString versionText;     // the build number, "215"
};

// What a check is for.
enum class CheckKind {
    userWithWindow = 0,   // "Check for Updates…" with the update window
    scheduled = 1,        // in the background, on the schedule
    informationOnly = 2,  // finds out, shows nothing; the delegate reports
};

// The callbacks of the framework. All on the main thread.
class UpdateDelegate {
public:
    virtual ~UpdateDelegate() = default;
    // None: the check may run.
    virtual std::optional<UpdateError> mayPerformCheck(CheckKind kind) = 0;
    // An update is downloaded and verified; it is installed when the
    // application quits, or at once through `installNow` (which relaunches).
    virtual void willInstallOnQuit(const UpdateItem& item, std::function<void()> installNow) = 0;
    virtual void didFindValidUpdate(const UpdateItem& item) = 0;
    virtual void didNotFindUpdate(const UpdateError& error) = 0;
    virtual void didFinishCycle(CheckKind kind, const std::optional<UpdateError>& error) = 0;
    virtual void didAbort(const UpdateError& error) = 0;
};

// The software-update framework the Updater drives. Main thread.
class UpdateFramework : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void setDelegate(UpdateDelegate* delegate) = 0;
    // None when it started.
    virtual std::optional<UpdateError> start() = 0;

    virtual bool automaticallyChecks() const = 0;
    virtual void setAutomaticallyChecks(bool on) = 0;
    virtual bool automaticallyDownloads() const = 0;
    virtual void setAutomaticallyDownloads(bool on) = 0;

    virtual bool canCheckForUpdates() const = 0;
    // Invalid: never checked.
    virtual QDateTime lastCheckDate() const = 0;
    virtual bool sessionInProgress() const = 0;

    virtual void checkForUpdates() = 0;  // with the update window
    virtual void checkForUpdateInformation() = 0;

    // Negative, zero or positive as `a` is older than, as old as or newer than `b`.
    virtual int compareVersions(const QString& a, const QString& b) const = 0;

    // The update window's state.
    virtual UpdateSession* session() = 0;

Q_SIGNALS:
    void canCheckForUpdatesChanged();
    void lastCheckDateChanged();
};

}  // namespace tacta
