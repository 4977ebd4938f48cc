#pragma once

#include "app/UpdaterPlace.h"
#include "app/UpdaterQuietMoments.h"
#include "updates/UpdateFramework.h"
#include "updates/UpdateSession.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace tacta {

class Scheduler;

// Whether this build can update itself: updates switched on and the release
// public key built in. Without the key nothing could be verified, so such a
// build is a test build rather than one that fails.
bool updatesBuiltIn(bool updatesOption, std::string_view publicKey);

// What the Updater needs from the rest of the program.
struct UpdaterEnvironment {
    // false: a test build, which never updates.
    bool updatesBuiltIn = false;
    QString bundlePath;             // the running copy's tree root
    QString home;
    QStringList removableMounts;
    QStringList userFolders;        // Downloads and Desktop
    // Makes the framework; called at most once, in start().
    std::function<std::unique_ptr<UpdateFramework>()> makeFramework;
    QString shortVersion;           // "2.1"; empty when unknown
    QString bundleVersion;          // the build number; empty when unknown
    QString supportEmail;
    QString webSiteHost;
    QuietMomentSource* quietMoments = nullptr;
    std::function<void()> bringToFront;
    Scheduler* scheduler = nullptr;  // for the 60 s install guard; the main scheduler when null
};

// The one object between the application and the update framework: decides
// where updates are allowed, starts the framework, mirrors its state for the
// Updates section, keeps scheduled checks away while the welcome is open,
// installs a waiting update at a quiet moment, and answers "Check for
// Updates…" with short notices. The application makes one. Main thread.
// QML sees it through a foreign declaration of the views.
class Updater : public QObject, private UpdateDelegate {
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY canCheckChanged)
    Q_PROPERTY(bool installsAutomatically READ installsAutomatically WRITE setInstallsAutomatically NOTIFY
                   installsAutomaticallyChanged)
    Q_PROPERTY(QDateTime lastChecked READ lastChecked NOTIFY lastCheckedChanged)
    Q_PROPERTY(QString waitingVersion READ waitingVersion NOTIFY waitingVersionChanged)
    Q_PROPERTY(QString noticeTitle READ noticeTitle NOTIFY noticeChanged)
    Q_PROPERTY(QString noticeMessage READ noticeMessage NOTIFY noticeChanged)
    Q_PROPERTY(bool noticeOpen READ noticeOpen NOTIFY noticeChanged)
    // An idle session until the framework has started, then the framework's.
    Q_PROPERTY(tacta::UpdateSession* session READ session NOTIFY sessionChanged)
public:
    enum Status { Running, NotInApplications, TestBuild, Failed, PackageManaged };
    Q_ENUM(Status)

    explicit Updater(UpdaterEnvironment environment, QObject* parent = nullptr);
    ~Updater() override;

    Status status() const { return m_status; }
    bool canCheck() const { return m_canCheck; }
    bool installsAutomatically() const { return m_installsAutomatically; }
    void setInstallsAutomatically(bool on);
    // Invalid: never checked.
    QDateTime lastChecked() const { return m_lastChecked; }
    // Empty: no update waits.
    QString waitingVersion() const { return m_waitingVersion; }
    QString noticeTitle() const { return m_noticeTitle; }
    QString noticeMessage() const { return m_noticeMessage; }
    bool noticeOpen() const { return m_noticeOpen; }
    UpdateSession* session();

    // True while the application must not be interrupted by a scheduled check.
    void setIsBusy(std::function<bool()> isBusy) { m_isBusy = std::move(isBusy); }

    // Decides the status and starts the framework; runs once.
    void start();
    Q_INVOKABLE void checkByHand();
    Q_INVOKABLE void restartToUpdate();
    Q_INVOKABLE void closeNotice();

    // The framework, once started (for the composition root's quit hook).
    UpdateFramework* framework() const { return m_framework.get(); }

Q_SIGNALS:
    void statusChanged();
    void canCheckChanged();
    void installsAutomaticallyChanged();
    void lastCheckedChanged();
    void waitingVersionChanged();
    void noticeChanged();
    void sessionChanged();

private:
    // UpdateDelegate
    std::optional<UpdateError> mayPerformCheck(CheckKind kind) override;
    void willInstallOnQuit(const UpdateItem& item, std::function<void()> installNow) override;
    void didFindValidUpdate(const UpdateItem& item) override;
    void didNotFindUpdate(const UpdateError& error) override;
    void didFinishCycle(CheckKind kind, const std::optional<UpdateError>& error) override;
    void didAbort(const UpdateError& error) override;

    void setStatus(Status status);
    void setCanCheck(bool on);
    void setLastChecked(const QDateTime& date);
    void setWaitingVersion(const QString& version);
    void watchQuietMoments();
    void installAtQuietMoment();
    void beginInstall();
    void explainUnavailable();
    void reportByHandResult(const std::optional<UpdateError>& error);
    void showNotice(const QString& title, const QString& message);
    QString supportMailLine() const;
    bool busy() const { return m_isBusy && m_isBusy(); }

    UpdaterEnvironment m_env;
    Status m_status = TestBuild;
    bool m_canCheck = false;
    bool m_installsAutomatically = true;
    QDateTime m_lastChecked;
    QString m_waitingVersion;
    std::function<bool()> m_isBusy = [] { return false; };
    std::unique_ptr<UpdateFramework> m_framework;
    std::function<void()> m_installNow;
    bool m_installing = false;
    bool m_readingFromFramework = false;
    bool m_checkingByHand = false;
    bool m_foundByHand = false;
    bool m_passedOverByHand = false;
    QString m_noticeTitle;
    QString m_noticeMessage;
    bool m_noticeOpen = false;
    // The window's state while no framework runs: always idle.
    UpdateSession m_idleSession;
};

// The error a scheduled check gets while the welcome is open.
UpdateError busyRefusal();

}  // namespace tacta
