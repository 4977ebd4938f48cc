/*
 * Takes an update from the feed check to the swapped-in copy, with m_phase deciding which requests
 * are honoured at each moment. A check fetches the feed and then its signature into memory, has
 * them verified and an entry chosen; the archive then goes to the staging folder, is verified and
 * unpacked, and waits there for install(). The network steps are chained through Download's
 * finished signal, so control returns to the event loop between them. A failed check ends in
 * checkFailed(), a later failure in abort(), and both go back to idle. start() must have succeeded
 * before a check, as it makes the network object.
 */
#include "updates/UpdateEngine.h"

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/OwnEntry.h"
#include "updates/ArchiveVerify.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>

#include <unistd.h>

namespace tacta {

namespace {

// "UpdateStaging/<archive>": the folder and the archive are Tacta's own.
constexpr int kStagedSteps = 2;

UpdateError frameworkError(int code, const QString& description)
{
    return {kUpdateErrorDomain, code, description, {}, {}};
}

}  // namespace

UpdateEngine::UpdateEngine(UpdateEngineConfig config, QObject* parent)
    : UpdateFramework(parent), m_config(std::move(config))
{
    connect(&m_session, &UpdateSession::installRequested, this, [this] {
        // A repeated request finds a later phase and is dropped, so it cannot restart a running
        // download.
        if (m_phase == Phase::found)
            startDownload();
    });
    connect(&m_session, &UpdateSession::skipRequested, this, [this] {
        // Taken before m_entry is cleared. Once saved, it makes later checks pass over this build
        // and older ones, except those the user starts with the window.
        if (m_entry)
            m_state.skippedBuild = m_entry->build;
        saveState();
        m_entry.reset();
        m_session.reset();
        setPhase(Phase::idle);
    });
    // Nothing is saved here, so the next check can offer the same entry again.
    connect(&m_session, &UpdateSession::remindLaterRequested, this, [this] {
        m_entry.reset();
        m_session.reset();
        setPhase(Phase::idle);
    });
    connect(&m_session, &UpdateSession::cancelRequested, this, [this] {
        if (m_phase == Phase::downloading)
            abort(updateError::cancelled, QStringLiteral("The download was stopped."));
    });
    connect(&m_session, &UpdateSession::installAndRelaunchRequested, this, [this] {
        if (m_phase == Phase::ready)
            install(true);
    });
}

UpdateEngine::~UpdateEngine()
{
    m_nextCheck.cancel();
    // Members are destroyed in reverse order of declaration, so the archive file and the memory
    // buffer would go before the download that was given them to write into. Ending it here by
    // hand keeps them alive longer than it.
    m_download.reset();
}

QString UpdateEngine::stagingFolder() const { return m_config.dataFolder + QStringLiteral("/UpdateStaging"); }
QString UpdateEngine::stateFile() const { return m_config.dataFolder + QStringLiteral("/updater.json"); }

QDateTime UpdateEngine::now() const
{
    const Clock& clock = m_config.clock ? *m_config.clock : systemClock();
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(clock.wall().time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(since.count(), Qt::UTC);
}

// Returns at the first problem. The clean-up stands after the shared-folder check on purpose, and
// the schedule after reading the state, which holds both the switch and the date of the last
// check.
std::optional<UpdateError> UpdateEngine::start()
{
    if (!sodiumReady())
        return frameworkError(updateError::notConfigured, QStringLiteral("libsodium did not start"));
    m_key = parseMinisignPublicKey(m_config.publicKey);
    if (!m_key)
        return frameworkError(updateError::notConfigured, QStringLiteral("no public key is built in"));
    if (m_config.feedUrl.scheme() != QLatin1String("https") || m_config.feedUrl.host().isEmpty())
        return frameworkError(updateError::insecureAddress, QStringLiteral("the feed address is not https"));
    if (!QDir().mkpath(m_config.dataFolder))
        return frameworkError(updateError::notConfigured, QStringLiteral("no data folder"));
    // Where others may change the copy or its folder, they could swap in a
    // copy of their own or have the clean-up remove their files.
    if (const auto shared = sharedCopyProblem(m_config.bundleRoot))
        return frameworkError(updateError::sharedFolder, *shared);
    m_state = readUpdateState(stateFile());
    // What a killed install or download left behind.
    removeInstallLeftovers(m_config.bundleRoot);
    removeOwnFolder(stagingFolder());
    m_network = std::make_unique<QNetworkAccessManager>();
    if (m_state.automaticallyChecks) {
        auto delay = std::chrono::duration_cast<std::chrono::nanoseconds>(m_config.firstCheckDelay);
        if (m_state.lastCheck.isValid()) {
            // With a 24-hour interval and a last check 20 hours ago, this is 4 hours and wins over
            // the 60-second first delay. After 30 hours it is minus 6 hours, and the 60 seconds
            // stand.
            const auto due = std::chrono::milliseconds(now().msecsTo(m_state.lastCheck.addSecs(m_config.checkInterval.count())));
            delay = std::max(delay, std::chrono::duration_cast<std::chrono::nanoseconds>(due));
        }
        scheduleNext(delay);
    }
    return std::nullopt;
}

// Keeps at most one check pending by cancelling the earlier task first. With automatic checks off
// it does nothing more than that.
void UpdateEngine::scheduleNext(std::chrono::nanoseconds delay)
{
    m_nextCheck.cancel();
    if (!m_state.automaticallyChecks)
        return;
    Scheduler& scheduler = m_config.scheduler ? *m_config.scheduler : mainScheduler();
    m_nextCheck = scheduler.schedule(delay, this, [this] { checkInBackground(); });
}

void UpdateEngine::setAutomaticallyChecks(bool on)
{
    if (on == m_state.automaticallyChecks)
        return;
    // Must be set before scheduleNext(), which schedules nothing while this is false.
    m_state.automaticallyChecks = on;
    saveState();
    if (on)
        scheduleNext(m_config.firstCheckDelay);
    else
        m_nextCheck.cancel();
}

void UpdateEngine::setAutomaticallyDownloads(bool on)
{
    if (on == m_state.automaticallyDownloads)
        return;
    m_state.automaticallyDownloads = on;
    saveState();
}

void UpdateEngine::saveState()
{
    if (!writeUpdateState(stateFile(), m_state))
        qCWarning(lcUpdates, "Could not write %s", qUtf8Printable(stateFile()));
}

// False until start() has parsed the key. An open offer does not block a check: checkForUpdates()
// brings its window forward, while checkForUpdateInformation() drops the offer and reads the feed
// again, if the delegate agrees.
bool UpdateEngine::canCheckForUpdates() const
{
    return m_key && (m_phase == Phase::idle || m_phase == Phase::found);
}

bool UpdateEngine::sessionInProgress() const
{
    return m_phase == Phase::found || m_phase == Phase::downloading || m_phase == Phase::ready;
}

void UpdateEngine::setPhase(Phase phase)
{
    if (phase == m_phase)
        return;
    // Asked before and after the change, so the signal goes out only when the answer differs:
    // checking to found emits it, found to idle or downloading to ready does not.
    const bool could = canCheckForUpdates();
    m_phase = phase;
    if (could != canCheckForUpdates())
        Q_EMIT canCheckForUpdatesChanged();
}

void UpdateEngine::checkForUpdates()
{
    // A session in progress is brought forward instead of checking again.
    if (sessionInProgress()) {
        m_session.setWindowWanted(true);
        return;
    }
    check(CheckKind::userWithWindow);
}

void UpdateEngine::checkForUpdateInformation() { check(CheckKind::informationOnly); }

void UpdateEngine::checkInBackground()
{
    // A busy phase puts the check off by a whole interval instead of disturbing an open offer or a
    // download. Without rescheduling here, the chain of scheduled checks would end.
    if (m_phase != Phase::idle) {
        scheduleNext(m_config.checkInterval);
        return;
    }
    check(CheckKind::scheduled);
}

void UpdateEngine::check(CheckKind kind)
{
    if (!m_key || !(m_phase == Phase::idle || m_phase == Phase::found))
        return;
    if (m_delegate) {
        if (const auto refused = m_delegate->mayPerformCheck(kind)) {
            qCInfo(lcUpdates, "Check refused: %s", qUtf8Printable(refused->description));
            // The task that led here has already fired, so a refused scheduled check has to book
            // its successor itself. The phase was not touched yet and needs no undoing.
            if (kind == CheckKind::scheduled)
                scheduleNext(m_config.checkInterval);
            m_delegate->didFinishCycle(kind, refused);
            return;
        }
    }
    if (m_phase == Phase::found) {
        m_entry.reset();
        m_session.reset();
    }
    setPhase(Phase::checking);
    QUrl signatureUrl = m_config.feedUrl;
    // The suffix goes on the path, not on the end of the address: /feed.json?x=1 gives
    // /feed.json.minisig?x=1.
    signatureUrl.setPath(signatureUrl.path() + QStringLiteral(".minisig"));
    fetch(m_feedBody, m_config.feedUrl, m_config.maxFeedBytes, kind, [this, kind, signatureUrl] {
        fetch(m_feedSignature, signatureUrl, 64 * 1024, kind, [this, kind] { feedArrived(kind); });
    });
}

// Both fetches share m_memorySink, so only one can run at a time, and `into` must outlive the
// download.
void UpdateEngine::fetch(QByteArray& into, const QUrl& url, qint64 maxBytes, CheckKind kind, std::function<void()> then)
{
    into.clear();
    // QBuffer ignores setBuffer() while it is open, so without this close the signature could land
    // in the feed's array.
    m_memorySink.close();
    m_memorySink.setBuffer(&into);
    m_memorySink.open(QIODevice::WriteOnly);
    newDownload();
    connect(m_download.get(), &Download::finished, this,
            [this, kind, then = std::move(then)](const std::optional<QString>& error) {
                m_memorySink.close();
                if (error) {
                    checkFailed(kind, updateError::feedUnreachable, *error);
                    return;
                }
                // This may start the next fetch, which replaces m_download while its signal is
                // still being delivered; dropDownload() defers the deletion for that reason.
                then();
            });
    m_download->start(url, m_memorySink, maxBytes);
}

void UpdateEngine::newDownload()
{
    dropDownload();
    m_download = std::make_unique<Download>(*m_network, m_config.network);
}

void UpdateEngine::dropDownload()
{
    // It may be the one whose signal runs now.
    if (m_download)
        m_download.release()->deleteLater();
}

// The last check date stays as it was, so after a restart the schedule still counts from the last
// feed that was accepted. Only a check with the window shows the failure to the user.
void UpdateEngine::checkFailed(CheckKind kind, int code, const QString& why)
{
    qCWarning(lcUpdates, "Update check failed: %s", qUtf8Printable(why));
    dropDownload();
    // Idle comes before the delegate is told, so a check it starts from didFinishCycle() is not
    // turned away by the phase.
    setPhase(Phase::idle);
    if (kind == CheckKind::scheduled)
        scheduleNext(m_config.checkInterval);
    const UpdateError error = frameworkError(code, why);
    if (kind == CheckKind::userWithWindow) {
        m_session.showFailed(QStringLiteral("Tacta couldn't check for updates. Please try again later."));
        m_session.setWindowWanted(true);
    }
    if (m_delegate)
        m_delegate->didFinishCycle(kind, error);
}

void UpdateEngine::feedArrived(CheckKind kind)
{
    dropDownload();
    const FeedVerdict verdict =
        readSignedFeed(m_feedBody, m_feedSignature, *m_key, now(), m_config.feedLimits, m_state.newestFeed);
    if (!verdict.feed) {
        checkFailed(kind, updateError::feedRefused, verdict.problem);
        return;
    }
    // Set only once the feed is accepted, whether or not it holds anything to offer.
    m_state.lastCheck = now();
    // The date only moves forward: a feed with no date or an older one leaves it alone. The next
    // check hands it to readSignedFeed().
    if (verdict.feed->published.isValid()
        && (!m_state.newestFeed.isValid() || verdict.feed->published > m_state.newestFeed))
        m_state.newestFeed = verdict.feed->published;
    saveState();
    Q_EMIT lastCheckDateChanged();
    if (kind == CheckKind::scheduled)
        scheduleNext(m_config.checkInterval);

    // The user asking with the window gets a skipped version too.
    const QString skipped = kind == CheckKind::userWithWindow ? QString() : m_state.skippedBuild;
    const UpdateChoice choice = chooseUpdate(*verdict.feed, m_config.system, skipped);
    if (choice.offer) {
        qCInfo(lcUpdates, "Found %s (%s)", qUtf8Printable(choice.offer->version), qUtf8Printable(choice.offer->build));
        offer(kind, *choice.offer);
        return;
    }
    setPhase(Phase::idle);
    UpdateError error = frameworkError(updateError::noUpdateFound, QStringLiteral("No update found."));
    if (choice.latest)
        error.latestVersionText = choice.latest->build;
    error.reason = choice.reason;
    if (m_delegate) {
        m_delegate->didNotFindUpdate(error);
        m_delegate->didFinishCycle(kind, error);
    }
}

UpdateItem UpdateEngine::itemOf(const FeedEntry& entry) const { return {entry.version, entry.build}; }

void UpdateEngine::offer(CheckKind kind, const FeedEntry& entry)
{
    m_entry = entry;
    if (m_delegate)
        m_delegate->didFindValidUpdate(itemOf(entry));
    // An information-only check tells the delegate and goes idle; the session is shown nothing,
    // and an install request would not find the phase it needs.
    if (kind == CheckKind::informationOnly) {
        setPhase(Phase::idle);
    } else {
        setPhase(Phase::found);
        m_session.showFound(entry.version, entry.build, entry.releaseNotes);
        // An automatic download starts without asking for the window. If the staging folder cannot
        // be made, abort() runs inside this call, and the delegate hears didAbort() before
        // didFinishCycle().
        if (kind == CheckKind::scheduled && m_state.automaticallyDownloads)
            startDownload();
        else
            m_session.setWindowWanted(true);
    }
    if (m_delegate)
        m_delegate->didFinishCycle(kind, std::nullopt);
}

void UpdateEngine::startDownload()
{
    if (!m_entry)
        return;
    // A link in the staging folder's place is left alone, and nothing is staged.
    removeOwnFolder(stagingFolder());
    if (!makeOwnFolder(stagingFolder())) {
        abort(updateError::downloadFailed, QStringLiteral("cannot make the staging folder"));
        return;
    }
    m_archivePath = stagingFolder() + QStringLiteral("/update-%1.tar.zst").arg(m_entry->build);
    m_archive = std::make_unique<QFile>();
    const int archiveFd = openOwnFile(m_archivePath, true, kStagedSteps);
    // The file object takes over the descriptor only when open() succeeds; otherwise it is closed
    // by hand below.
    if (archiveFd < 0 || !m_archive->open(archiveFd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        if (archiveFd >= 0)
            ::close(archiveFd);
        m_archive.reset();
        abort(updateError::downloadFailed, QStringLiteral("cannot write ") + m_archivePath);
        return;
    }
    setPhase(Phase::downloading);
    m_session.showDownloading(0, m_entry->length);
    newDownload();
    connect(m_download.get(), &Download::progress, this,
            [this](qint64 received, qint64) { m_session.showDownloading(received, m_entry->length); });
    connect(m_download.get(), &Download::finished, this, &UpdateEngine::downloadEnded);
    // One byte over the promised length is enough to know it is wrong.
    m_download->start(m_entry->url, *m_archive, m_entry->length + 1);
}

void UpdateEngine::downloadEnded(const std::optional<QString>& error)
{
    dropDownload();
    // Closing writes out what QFile still buffers, so the checks below read the complete file.
    m_archive->close();
    if (error) {
        abort(updateError::downloadFailed, *error);
        return;
    }
    // Nothing of the archive is read before all three checks pass, and what
    // is unpacked is read through the same descriptor the checks read.
    QFile archive;
    const int archiveFd = openOwnFile(m_archivePath, false, kStagedSteps);
    if (archiveFd < 0 || !archive.open(archiveFd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (archiveFd >= 0)
            ::close(archiveFd);
        abort(updateError::archiveRefused, QStringLiteral("the archive cannot be read"));
        return;
    }
    if (const auto refused = verifyArchive(archive, *m_entry, *m_key)) {
        abort(updateError::archiveRefused, *refused);
        return;
    }
    const QString tree = stagingFolder() + QStringLiteral("/Tacta");
    const PrepareResult prepared =
        prepareUpdate(archive.handle(), tree, m_entry->build, m_config.system.build, m_config.unpackLimits);
    // The file has to stay open until prepareUpdate() has read it through the descriptor. From
    // here on only the unpacked tree is needed.
    archive.close();
    removeOwnEntry(m_archivePath, kStagedSteps);
    m_archive.reset();
    if (!prepared.update) {
        abort(updateError::unpackRefused, prepared.error);
        return;
    }
    // Both this and the ready phase are set before the delegate gets its callback, because
    // install() refuses to run without them. The callback may come late or twice: install() checks
    // again each time.
    m_prepared = prepared.update;
    setPhase(Phase::ready);
    m_session.showReady();
    qCInfo(lcUpdates, "Update %s (%s) is ready", qUtf8Printable(m_entry->version), qUtf8Printable(m_entry->build));
    if (m_delegate)
        m_delegate->willInstallOnQuit(itemOf(*m_entry), [this] { install(true); });
}

// Works from any stage of an update, since a download, open archive or prepared tree that does not
// exist is simply passed over.
void UpdateEngine::abort(int code, const QString& why)
{
    qCWarning(lcUpdates, "Update stopped: %s", qUtf8Printable(why));
    dropDownload();
    if (m_archive) {
        m_archive->close();
        m_archive.reset();
    }
    removeOwnFolder(stagingFolder());
    m_prepared.reset();
    setPhase(Phase::idle);
    // Cancelling clears the offer and puts the window away. A failure shows a message instead, and
    // as the phase is idle, another try needs a new check.
    if (code == updateError::cancelled) {
        m_entry.reset();
        m_session.reset();
        m_session.setWindowWanted(false);
    } else {
        m_session.showFailed(QStringLiteral("The update could not be installed. Please try again later."));
    }
    if (m_delegate)
        m_delegate->didAbort(frameworkError(code, why));
}

bool UpdateEngine::install(bool relaunch)
{
    // Success leaves the ready phase, so when the window, the delegate's callback and quit all
    // ask, the swap happens once.
    if (m_phase != Phase::ready || !m_prepared)
        return false;
    if (const auto failed = installPrepared(*m_prepared, m_config.bundleRoot, m_config.onInstallStage)) {
        abort(updateError::installFailed, *failed);
        return false;
    }
    qCInfo(lcUpdates, "Installed build %s", qUtf8Printable(m_prepared->version.build));
    m_prepared.reset();
    // The process still runs the old build, and check() starts nothing in this phase.
    setPhase(Phase::installed);
    // The path is the same as before the swap, but the new tree now lies there.
    if (relaunch && m_config.relaunch)
        m_config.relaunch(m_config.bundleRoot + QStringLiteral("/bin/tacta"));
    return true;
}

// No relaunch is asked for, as the process is already quitting; false also covers an install that
// failed.
bool UpdateEngine::installOnQuit() { return install(false); }

}  // namespace tacta
