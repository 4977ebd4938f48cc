/*
 * Sets up in-app updates once the application is running. Facts about the installation (paths,
 * versions, mounts) and a factory for the update engine are gathered into one environment, which
 * is moved into the Updater; the updater then gets its busy check and is started. After that its
 * session is tied to a desktop notification in both directions, and the quit signal is tied to
 * installing a waiting update.
 */
#include "app/AppInfo.h"
#include "app/Application.h"
#include "app/Updater.h"
#include "app/UpdaterQuietMoments.h"
#include "adapters/x11/X11DisplaySleep.h"
#include "platform/BundleLocation.h"
#include "platform/Log.h"
#include "platform/RelaunchScript.h"
#include "updates/UpdateEngine.h"
#include "updates/UpdateNotification.h"
#include "tacta/Config.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QWindow>
#include <QDir>

#include <algorithm>

namespace tacta {

void Application::startUpdater(std::function<bool()> isBusy)
{
    UpdaterEnvironment environment;
    environment.updatesBuiltIn = updatesBuiltIn(config::kUpdatesEnabled, config::kUpdatePublicKey);
    // Only a build that wants updates but ends up without them is logged; one with updates
    // switched off in its configuration stays silent.
    if (config::kUpdatesEnabled && !environment.updatesBuiltIn)
        qCInfo(lcUpdates, "Updates are off: this build carries no release key");
    environment.bundlePath = bundleRootOf(m_executable);
    environment.home = QDir::homePath();
    environment.removableMounts = removableMountPoints();
    environment.userFolders = downloadAndDesktopFolders(environment.home);
    environment.shortVersion = appVersion();
    // A build number of "?" becomes a null string here, and the engine's system description below
    // gets that same null value.
    environment.bundleVersion = appBuild() == QStringLiteral("?") ? QString() : appBuild();
    environment.supportEmail = supportEmail();
    environment.webSiteHost = webSiteHost();
    // The factory below owns copies of these values, because the environment is moved away further
    // down and this call may have returned by the time the factory runs.
    const QString bundleRoot = environment.bundlePath;
    const QString build = environment.bundleVersion;
    const QString dataFolder = m_dataFolder;
    environment.makeFramework = [bundleRoot, build, dataFolder]() -> std::unique_ptr<UpdateFramework> {
        UpdateEngineConfig config;
        config.feedUrl = QUrl(QString::fromUtf8(config::kUpdateFeedUrl));
        config.publicKey = QByteArray(config::kUpdatePublicKey);
        config.dataFolder = dataFolder;
        config.bundleRoot = bundleRoot;
        config.system = runningSystem(build);
        config.displayVersion = appVersion();
        config.relaunch = [](const QString& executable) {
            if (!startRelaunchScript(executable, QCoreApplication::applicationPid(), std::nullopt))
                qCCritical(lcUpdates, "Could not start the updated copy; it starts next time");
            // Reached on both paths: when the script can't be started the process still quits, and
            // the log line is the only trace.
            QCoreApplication::quit();
        };
        return std::make_unique<UpdateEngine>(std::move(config));
    };
    if (m_session) {
        // The environment holds a bare pointer, so m_quietMoments has to keep the object alive for
        // as long as the updater uses it. Without a session the field keeps its default.
        m_quietMoments = std::make_unique<SessionQuietMoments>(*m_session, [] { return x11DisplayAsleep(); });
        environment.quietMoments = m_quietMoments.get();
    }
    m_updater = std::make_unique<Updater>(std::move(environment));
    m_updater->setIsBusy(std::move(isBusy));
    m_updater->start();
    // An update found while none of our windows is open is announced by the desktop.
    UpdateSession* session = m_updater->session();
    auto* notification = new UpdateNotification(QDBusConnection::sessionBus(), m_updater.get());
    // The notification is the receiver here and the session is in the next connection, so neither
    // lambda runs once its receiver is destroyed.
    connect(session, &UpdateSession::windowWantedChanged, notification, [session, notification] {
        if (!session->windowWanted() || session->state() != UpdateSession::Found)
            return;
        // An empty window list counts as "none visible", and so does a list holding only hidden
        // windows; a single visible window keeps the notification back.
        const auto windows = QGuiApplication::topLevelWindows();
        if (std::none_of(windows.begin(), windows.end(), [](QWindow* w) { return w->isVisible(); }))
            notification->show(session->version());
    });
    connect(notification, &UpdateNotification::activated, session, [session] {
        // The flag can still be true from the announcement, and setting true over true may pass as
        // no change. Going through false makes it a real change.
        session->setWindowWanted(false);
        session->setWindowWanted(true);
    });
    // Quitting (by hand or at logout's SIGTERM) installs a ready update without starting it.
    connect(qApp, &QCoreApplication::aboutToQuit, m_updater.get(), [updater = m_updater.get()] {
        // The cast gives null when there is no framework or when it is another kind, and then
        // quitting installs nothing.
        if (auto* engine = qobject_cast<UpdateEngine*>(updater->framework()); engine && engine->installOnQuit())
            qCInfo(lcUpdates, "Installed the waiting update at quit");
    });
}

}  // namespace tacta
