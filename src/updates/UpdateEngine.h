#pragma once

#include "updates/Download.h"
#include "updates/Feed.h"
#include "updates/Minisign.h"
#include "updates/SafeUnpack.h"
#include "updates/UpdateChoice.h"
#include "updates/UpdateFramework.h"
#include "updates/UpdateInstall.h"
#include "updates/UpdateSession.h"
#include "updates/UpdateStateFile.h"

#include "platform/Scheduler.h"

#include <QBuffer>
#include <QFile>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace tacta {

class Clock;

struct UpdateEngineConfig {
    QUrl feedUrl;             // https; its signature is at the same address + ".minisig"
    QByteArray publicKey;     // minisign public key, the file or its base64 line
    QString dataFolder;       // updater.json and the staging folder go here
    QString bundleRoot;       // the running copy's tree
    RunningSystem system;     // this copy's build and this computer
    QString displayVersion;   // this copy's version
    NetworkPolicy network;
    FeedLimits feedLimits;
    UnpackLimits unpackLimits;
    qint64 maxFeedBytes = 1024 * 1024;
    std::chrono::seconds firstCheckDelay{60};
    std::chrono::seconds checkInterval{24 * 60 * 60};
    Clock* clock = nullptr;          // the system clock when null
    Scheduler* scheduler = nullptr;  // the main scheduler when null
    // Starts the installed copy once this process has gone, and quits.
    std::function<void(const QString& executable)> relaunch;
    // Watches an install's steps (the application logs them).
    std::function<void(InstallStage)> onInstallStage;
};

// Our update framework: reads the signed feed, offers what is newer, downloads
// and checks it, unpacks it into staging and swaps it in at the Updater's
// word or at quit. Main thread.
class UpdateEngine final : public UpdateFramework {
    Q_OBJECT
public:
    explicit UpdateEngine(UpdateEngineConfig config, QObject* parent = nullptr);
    ~UpdateEngine() override;

    void setDelegate(UpdateDelegate* delegate) override { m_delegate = delegate; }
    std::optional<UpdateError> start() override;
    bool automaticallyChecks() const override { return m_state.automaticallyChecks; }
    void setAutomaticallyChecks(bool on) override;
    bool automaticallyDownloads() const override { return m_state.automaticallyDownloads; }
    void setAutomaticallyDownloads(bool on) override;
    bool canCheckForUpdates() const override;
    QDateTime lastCheckDate() const override { return m_state.lastCheck; }
    bool sessionInProgress() const override;
    void checkForUpdates() override;
    void checkForUpdateInformation() override;
    int compareVersions(const QString& a, const QString& b) const override { return compareBuilds(a, b); }
    UpdateSession* session() override { return &m_session; }

    // A scheduled check, now (the schedule calls it).
    void checkInBackground();
    // At quit: swaps a ready update in, without starting it. True when one was installed.
    bool installOnQuit();

    QString stagingFolder() const;
    QString stateFile() const;

private:
    enum class Phase { idle, checking, found, downloading, ready, installed };

    void setPhase(Phase phase);
    void check(CheckKind kind);
    // Fetches `url` into `into`; `then` runs when it arrived, a failure ends the check.
    void fetch(QByteArray& into, const QUrl& url, qint64 maxBytes, CheckKind kind, std::function<void()> then);
    void newDownload();
    void dropDownload();
    void feedArrived(CheckKind kind);
    void checkFailed(CheckKind kind, int code, const QString& why);
    void offer(CheckKind kind, const FeedEntry& entry);
    void startDownload();
    void downloadEnded(const std::optional<QString>& error);
    void abort(int code, const QString& why);
    bool install(bool relaunch);
    void scheduleNext(std::chrono::nanoseconds delay);
    void saveState();
    QDateTime now() const;
    UpdateItem itemOf(const FeedEntry& entry) const;

    UpdateEngineConfig m_config;
    UpdateDelegate* m_delegate = nullptr;
    std::optional<MinisignPublicKey> m_key;
    UpdateState m_state;
    Phase m_phase = Phase::idle;
    UpdateSession m_session;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<Download> m_download;
    QByteArray m_feedBody;
    QByteArray m_feedSignature;
    QBuffer m_memorySink;
    std::unique_ptr<QFile> m_archive;
    QString m_archivePath;  // in the staging folder
    std::optional<FeedEntry> m_entry;
    std::optional<PreparedUpdate> m_prepared;
    ScheduledTask m_nextCheck;
};

}  // namespace tacta
