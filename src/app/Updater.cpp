#include "app/Updater.h"

#include "platform/Log.h"
#include "platform/Scheduler.h"

#include <chrono>

namespace tacta {

namespace {

const QString kCouldNotCheck = QStringLiteral("Tacta couldn't check for updates");

}  // namespace

UpdateError busyRefusal()
{
    // The application id and ".updates", written out: never derived at run time.
    return {QStringLiteral("org.tacta.Tacta.updates"), 1, QStringLiteral("The welcome is open."), {}, {}};
}

Updater::Updater(UpdaterEnvironment environment, QObject* parent) : QObject(parent), m_env(std::move(environment)) {}

Updater::~Updater()
{
    if (m_framework)
        m_framework->setDelegate(nullptr);
}

UpdateSession* Updater::session()
{
    if (m_framework)
        return m_framework->session();
    return &m_idleSession;
}

void Updater::setInstallsAutomatically(bool on)
{
    if (on != m_installsAutomatically) {
        m_installsAutomatically = on;
        Q_EMIT installsAutomaticallyChanged();
    }
    // Runs on every assignment, equal or not.
    if (m_readingFromFramework || !m_framework)
        return;
    if (m_framework->automaticallyChecks() != on)
        m_framework->setAutomaticallyChecks(on);
    if (m_framework->automaticallyDownloads() != on)
        m_framework->setAutomaticallyDownloads(on);
}

bool updatesBuiltIn(bool updatesOption, std::string_view publicKey)
{
    const auto blank = publicKey.find_first_not_of(" \t\r\n");
    return updatesOption && blank != std::string_view::npos;
}

void Updater::start()
{
    if (m_framework || !m_env.updatesBuiltIn)
        return;
    switch (updatePlace(m_env.bundlePath, m_env.home, m_env.removableMounts, m_env.userFolders)) {
    case UpdatePlace::notAllowed:
        setStatus(NotInApplications);
        return;
    case UpdatePlace::packageManaged:
        setStatus(PackageManaged);
        return;
    case UpdatePlace::allowed:
        break;
    }
    std::unique_ptr<UpdateFramework> framework = m_env.makeFramework ? m_env.makeFramework() : nullptr;
    if (!framework) {
        qCCritical(lcUpdates, "The update framework did not start: no framework in this build");
        setStatus(Failed);
        return;
    }
    framework->setDelegate(this);
    if (const auto error = framework->start()) {
        qCCritical(lcUpdates, "The update framework did not start: %s %d: %s", qUtf8Printable(error->domain),
                   error->code, qUtf8Printable(error->description));
        framework->setDelegate(nullptr);
        setStatus(Failed);
        return;
    }
    m_framework = std::move(framework);
    setStatus(Running);
    Q_EMIT sessionChanged();

    m_readingFromFramework = true;
    setInstallsAutomatically(m_framework->automaticallyChecks() && m_framework->automaticallyDownloads());
    m_readingFromFramework = false;

    UpdateFramework* fw = m_framework.get();
    setCanCheck(fw->canCheckForUpdates());
    connect(fw, &UpdateFramework::canCheckForUpdatesChanged, this, [this, fw] { setCanCheck(fw->canCheckForUpdates()); });
    setLastChecked(fw->lastCheckDate());
    connect(fw, &UpdateFramework::lastCheckDateChanged, this, [this, fw] { setLastChecked(fw->lastCheckDate()); });

    watchQuietMoments();
}

void Updater::watchQuietMoments()
{
    if (m_env.quietMoments)
        connect(m_env.quietMoments, &QuietMomentSource::quietMoment, this, &Updater::installAtQuietMoment);
}

void Updater::installAtQuietMoment()
{
    if (!m_installNow || m_installing || !m_installsAutomatically || busy())
        return;
    qCInfo(lcUpdates, "Installing %s at a quiet moment",
           qUtf8Printable(m_waitingVersion.isEmpty() ? QStringLiteral("?") : m_waitingVersion));
    beginInstall();
}

void Updater::restartToUpdate()
{
    if (!m_installNow || m_installing)
        return;
    qCInfo(lcUpdates, "Installing %s now (asked in Settings)",
           qUtf8Printable(m_waitingVersion.isEmpty() ? QStringLiteral("?") : m_waitingVersion));
    beginInstall();
}

void Updater::beginInstall()
{
    m_installing = true;
    // A second quiet moment within a minute must not start a second install.
    Scheduler& scheduler = m_env.scheduler ? *m_env.scheduler : mainScheduler();
    scheduler.schedule(std::chrono::seconds(60), this, [this] { m_installing = false; });
    const auto installNow = m_installNow;
    installNow();
}

void Updater::checkByHand()
{
    if (!m_framework || m_status != Running) {
        explainUnavailable();
        return;
    }
    if (m_env.bringToFront)
        m_env.bringToFront();
    if (!m_waitingVersion.isEmpty()) {
        showNotice(QStringLiteral("Tacta %1 is ready").arg(m_waitingVersion),
                   QStringLiteral("It goes in %1. To have it now, use Restart to Update in Tacta Settings → General.")
                       .arg(m_installsAutomatically
                                ? QStringLiteral("quietly the next time your computer is locked")
                                : QStringLiteral("the next time Tacta quits or your computer restarts")));
        return;
    }
    if (!m_framework->canCheckForUpdates()) {
        showNotice(QStringLiteral("Tacta is checking for updates"),
                   QStringLiteral("This takes a moment. Try again in a few seconds."));
        return;
    }
    if (m_framework->sessionInProgress()) {
        m_framework->checkForUpdates();
        return;
    }
    m_checkingByHand = true;
    m_foundByHand = false;
    m_passedOverByHand = false;
    m_framework->checkForUpdateInformation();
}

void Updater::explainUnavailable()
{
    switch (m_status) {
    case NotInApplications:
        showNotice(QStringLiteral("Tacta updates itself from ~/Applications"),
                   QStringLiteral("Move Tacta into ~/Applications, and it will keep itself up to date quietly."));
        return;
    case TestBuild:
        showNotice(QStringLiteral("Updates are off in this test build"),
                   QStringLiteral("Only Tacta downloaded from %1 updates itself.").arg(m_env.webSiteHost));
        return;
    case PackageManaged:
        showNotice(QStringLiteral("Your package manager updates Tacta"),
                   QStringLiteral("This copy came with your system's packages. It gets new versions with your "
                                  "other system updates."));
        return;
    case Running:
    case Failed:
        showNotice(kCouldNotCheck, QStringLiteral("Please try again later. ") + supportMailLine());
        return;
    }
}

QString Updater::supportMailLine() const
{
    if (m_env.supportEmail.isEmpty())
        return {};
    return QStringLiteral("If it keeps happening, write to us at %1.").arg(m_env.supportEmail);
}

std::optional<UpdateError> Updater::mayPerformCheck(CheckKind kind)
{
    if (kind == CheckKind::scheduled && busy())
        return busyRefusal();
    return std::nullopt;
}

void Updater::willInstallOnQuit(const UpdateItem& item, std::function<void()> installNow)
{
    m_installNow = std::move(installNow);
    // Two builds of one version stay apart.
    if (!m_env.shortVersion.isEmpty() && m_env.shortVersion == item.displayVersion)
        setWaitingVersion(QStringLiteral("%1 (%2)").arg(item.displayVersion, item.versionText));
    else
        setWaitingVersion(item.displayVersion);
    qCInfo(lcUpdates, "Update %s is ready; waiting for a quiet moment", qUtf8Printable(m_waitingVersion));
    if (m_env.quietMoments) {
        const SessionLockState state = m_env.quietMoments->lockState();
        if (state.screenLocked || state.displayAsleep || !state.onConsole)
            installAtQuietMoment();
    }
}

void Updater::didFindValidUpdate(const UpdateItem&)
{
    if (m_checkingByHand)
        m_foundByHand = true;
}

void Updater::didNotFindUpdate(const UpdateError& error)
{
    if (!m_checkingByHand || !m_framework)
        return;
    if (!error.latestVersionText || m_env.bundleVersion.isEmpty())
        return;
    if (m_framework->compareVersions(*error.latestVersionText, m_env.bundleVersion) <= 0)
        return;
    if (error.reason) {
        const int reason = static_cast<int>(*error.reason);
        if (reason == 3 || reason == 4 || reason == 5)
            return;
    }
    m_passedOverByHand = true;
}

void Updater::didFinishCycle(CheckKind kind, const std::optional<UpdateError>& error)
{
    if (kind == CheckKind::informationOnly)
        reportByHandResult(error);
}

void Updater::reportByHandResult(const std::optional<UpdateError>& error)
{
    if (!m_checkingByHand)
        return;
    m_checkingByHand = false;
    if (m_foundByHand || m_passedOverByHand) {
        m_framework->checkForUpdates();
        return;
    }
    if (error && error->code != updateError::noUpdateFound) {
        showNotice(kCouldNotCheck, QStringLiteral("Please try again later. ") + supportMailLine());
        return;
    }
    showNotice(QStringLiteral("You're up to date!"),
               QStringLiteral("Tacta %1 is the newest version.").arg(m_env.shortVersion));
}

void Updater::didAbort(const UpdateError& error)
{
    m_installing = false;
    if (error.code == updateError::noUpdateFound)
        return;
    qCCritical(lcUpdates, "Update stopped: %s %d", qUtf8Printable(error.domain), error.code);
}

void Updater::showNotice(const QString& title, const QString& message)
{
    closeNotice();
    m_noticeTitle = title;
    m_noticeMessage = message;
    m_noticeOpen = true;
    Q_EMIT noticeChanged();
    if (m_env.bringToFront)
        m_env.bringToFront();
}

void Updater::closeNotice()
{
    if (!m_noticeOpen)
        return;
    m_noticeOpen = false;
    m_noticeTitle.clear();
    m_noticeMessage.clear();
    Q_EMIT noticeChanged();
}

void Updater::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void Updater::setCanCheck(bool on)
{
    if (on == m_canCheck)
        return;
    m_canCheck = on;
    Q_EMIT canCheckChanged();
}

void Updater::setLastChecked(const QDateTime& date)
{
    if (date == m_lastChecked)
        return;
    m_lastChecked = date;
    Q_EMIT lastCheckedChanged();
}

void Updater::setWaitingVersion(const QString& version)
{
    if (version == m_waitingVersion)
        return;
    m_waitingVersion = version;
    Q_EMIT waitingVersionChanged();
}

}  // namespace tacta
