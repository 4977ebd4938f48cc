/*
 * Lets QML shots put a real Updater into a chosen state without any update service. Setting the
 * place builds a new environment and a new Updater, which gets its PreviewFramework through a
 * factory. That factory also records a bare pointer, through which the setters and makeWaiting()
 * play the framework's part. The pointer is held only while the Updater is running, so in other
 * places those calls do nothing. The show functions go through the Updater's session instead.
 */
#include "UpdaterPreview.h"

#include <QtQml/qqml.h>

namespace tacta {

// Keeps what it is told and counts the checks asked of it.
class PreviewFramework final : public UpdateFramework {
public:
    explicit PreviewFramework(bool starts) : m_starts(starts) {}

    void setDelegate(UpdateDelegate* delegate) override { m_delegate = delegate; }
    // An empty result means success; the error is what the "failed" place relies on.
    std::optional<UpdateError> start() override
    {
        if (m_starts)
            return std::nullopt;
        return UpdateError{kUpdateErrorDomain, updateError::notConfigured, QStringLiteral("Not configured"), {}, {}};
    }
    // Checks and downloads share one flag, so switching either switches both.
    bool automaticallyChecks() const override { return m_automatic; }
    void setAutomaticallyChecks(bool on) override { m_automatic = on; }
    bool automaticallyDownloads() const override { return m_automatic; }
    void setAutomaticallyDownloads(bool on) override { m_automatic = on; }
    bool canCheckForUpdates() const override { return m_canCheck; }
    QDateTime lastCheckDate() const override { return m_lastChecked; }
    bool sessionInProgress() const override { return false; }
    void checkForUpdates() override { ++checks; }
    void checkForUpdateInformation() override { ++checks; }
    int compareVersions(const QString& a, const QString& b) const override
    {
        // Compares build numbers as integers, so "99" comes before "100", which a text comparison
        // would reverse. Text that is no number counts as 0.
        return a.toLongLong() < b.toLongLong() ? -1 : a.toLongLong() > b.toLongLong() ? 1 : 0;
    }
    UpdateSession* session() override { return &m_session; }

    void setCanCheck(bool can)
    {
        m_canCheck = can;
        Q_EMIT canCheckForUpdatesChanged();
    }
    void setLastChecked(const QDateTime& date)
    {
        m_lastChecked = date;
        Q_EMIT lastCheckDateChanged();
    }
    UpdateDelegate* delegate() const { return m_delegate; }

    int checks = 0;

private:
    bool m_starts;
    UpdateDelegate* m_delegate = nullptr;
    bool m_automatic = true;
    bool m_canCheck = true;
    QDateTime m_lastChecked;
    UpdateSession m_session;
};

UpdaterPreview::UpdaterPreview(QObject* parent) : QObject(parent)
{
    setPlace(QStringLiteral("testBuild"));
}

UpdaterPreview::~UpdaterPreview() = default;

void UpdaterPreview::setPlace(const QString& place)
{
    // Setting the same place again keeps the Updater and all that was set on it. The second
    // condition makes sure one gets built if there is none yet.
    if (place == m_place && m_updater)
        return;
    m_place = place;
    // Paths of their own kind; nothing is read from them.
    const QString home = QStringLiteral("/home/preview");
    UpdaterEnvironment environment;
    environment.updatesBuiltIn = place != u"testBuild";
    environment.home = home;
    environment.userFolders = {home + QStringLiteral("/Downloads"), home + QStringLiteral("/Desktop")};
    // The path is what tells these places apart. "running", "failed" and any unknown name share
    // the last one; of these only "failed" has a framework that refuses to start.
    environment.bundlePath = place == u"notInApplications" ? home + QStringLiteral("/Downloads/Tacta")
                           : place == u"packageManaged"    ? QStringLiteral("/usr/lib/tacta")
                                                           : home + QStringLiteral("/Applications/Tacta");
    environment.shortVersion = QStringLiteral("1.0");
    environment.bundleVersion = QStringLiteral("100");
    const bool starts = place != u"failed";
    environment.makeFramework = [this, starts]() -> std::unique_ptr<UpdateFramework> {
        auto framework = std::make_unique<PreviewFramework>(starts);
        m_framework = framework.get();
        return framework;
    };
    // Cleared before the old Updater goes, since that one owns the framework; otherwise the
    // pointer would dangle while the old one is torn down.
    m_framework = nullptr;
    m_updater.reset();
    m_updater = std::make_unique<Updater>(std::move(environment));
    m_updater->start();
    // Without a running Updater there is no promise that the framework is still alive, so the
    // pointer is dropped and checks() reads 0.
    if (m_updater->status() != Updater::Running)
        m_framework = nullptr;
    Q_EMIT updaterChanged();
}

int UpdaterPreview::checks() const
{
    return m_framework ? m_framework->checks : 0;
}

void UpdaterPreview::setCanCheck(bool can)
{
    if (m_framework)
        m_framework->setCanCheck(can);
}

void UpdaterPreview::setLastChecked(const QDateTime& date)
{
    if (m_framework)
        m_framework->setLastChecked(date);
}

void UpdaterPreview::makeWaiting(const QString& displayVersion, const QString& build)
{
    if (!m_framework || !m_framework->delegate())
        return;
    // The callback stands for "install now": it only counts, and nothing is installed. The count
    // belongs to this object and survives a change of place, unlike checks, which start again with
    // each framework.
    m_framework->delegate()->willInstallOnQuit({displayVersion, build}, [this] {
        ++m_installs;
        Q_EMIT counted();
    });
}

void UpdaterPreview::showFound(const QString& version, const QString& build, const QString& notes)
{
    // The state is set before the window is asked for, here and in the functions below, so the
    // window has something to show when it is wanted.
    if (UpdateSession* session = this->session()) {
        session->showFound(version, build, notes);
        session->setWindowWanted(true);
    }
}

void UpdaterPreview::showDownloading(qint64 received, qint64 total)
{
    if (UpdateSession* session = this->session()) {
        session->showDownloading(received, total);
        session->setWindowWanted(true);
    }
}

void UpdaterPreview::showReady()
{
    if (UpdateSession* session = this->session()) {
        session->showReady();
        session->setWindowWanted(true);
    }
}

void UpdaterPreview::showFailed(const QString& error)
{
    if (UpdateSession* session = this->session()) {
        session->showFailed(error);
        session->setWindowWanted(true);
    }
}

}  // namespace tacta

namespace {
void registerUpdaterPreview()
{
    qmlRegisterType<tacta::UpdaterPreview>("TactaShots", 1, 0, "UpdaterPreview");
}
}  // namespace
// Runs the registration when the program is loaded, before main(), so the type is known before any
// engine reads a file that imports TactaShots.
Q_CONSTRUCTOR_FUNCTION(registerUpdaterPreview)
