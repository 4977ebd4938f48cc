#include "app/Application.h"

#include "app/AppState.h"
#include "app/AudioController.h"
#include "app/MuteWatcher.h"
#include "app/SingleInstance.h"
#include "app/StatsHostAdapter.h"
#include "app/ViewContext.h"
#include "engine/AudioDevices.h"
#include "engine/KeyBackendChoice.h"
#include "model/DataFolder.h"
#include "platform/FrontmostApp.h"
#include "platform/GlobalShortcut.h"
#include "platform/Log.h"
#include "platform/LoginItem.h"
#include "platform/PortalShortcut.h"
#include "platform/QuitSignals.h"
#include "platform/SecureInput.h"
#include "platform/SessionWatcher.h"
#include "stats/StatsStore.h"
#include "tacta/Config.h"
#include "usersounds/CustomSoundStore.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QFileSystemWatcher>
#include <QTimer>

namespace tacta {

Application::Application(const QStringList& arguments, const QString& executable)
    : m_arguments(arguments), m_executable(executable), m_state(AppState::shared())
{
}

Application::~Application()
{
    // The shared state outlives us; the windows and their engine must not.
    if (m_windowOpener)
        m_state.setWindowOpener(nullptr);
}

void Application::start()
{
    m_quitSignals = std::make_unique<QuitSignals>();
    connect(m_quitSignals.get(), &QuitSignals::quitRequested, qApp, [] { QCoreApplication::quit(); });
    // Logout (SIGTERM) and Ctrl+C end here too, so everything pending is written.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (m_delegate)
            m_delegate->applicationWillTerminate();
    });
    QTimer::singleShot(0, this, [this] { launch(); });
}

void Application::launch()
{
    m_dataFolder = supportDirectory();
    m_autostart = std::make_unique<AutostartEntry>(AutostartEntry::forCurrentUser(m_executable));

    LaunchServices services;
    services.appVersion = QLatin1String(config::kVersion);
    services.loginItems = m_autostart.get();
    services.terminate = [] { QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection); };
    services.handOverToRunningCopy = [this] {
        m_instance = std::make_unique<SingleInstance>(SingleInstance::defaultChannel());
        const bool handedOver = m_instance->handOverToRunningCopy(SingleInstance::Options::fromArguments(m_arguments));
        if (!handedOver) {
            connect(m_instance.get(), &SingleInstance::activateRequested, this, [this] {
                if (m_delegate)
                    m_delegate->applicationShouldHandleReopen();
                if (m_reopenHandler)
                    m_reopenHandler();
            });
            connect(m_instance.get(), &SingleInstance::toggleSoundRequested, this,
                    [this] { m_state.setIsEnabled(!m_state.isEnabled()); });
        }
        return handedOver;
    };
    services.loadUserSounds = [this] {
        m_userSounds = std::make_unique<CustomSoundStore>(userSoundsDirectory(m_dataFolder));
        return m_userSounds->load();
    };
    services.startStatistics = [this](AppState& state) {
        m_statsHost = makeStatsHost(state);
        m_stats = std::make_unique<StatsStore>(m_dataFolder);
        m_stats->start(m_statsHost.get());
        watchTimeZone();
    };
    services.startMuteWatcher = [this](AppState& state) {
        m_devices = std::make_unique<AudioDevices>();
        m_front = makeFrontmostApp();
        m_muteWatcher = std::make_unique<MuteWatcher>(*m_devices, m_front.get());
        m_muteWatcher->start(state);
    };
    services.startAudio = [this](AppState& state) {
        m_session = std::make_unique<SessionWatcher>(secureInputFlag());
        m_session->start();
        AudioServices audio;
        audio.devices = m_devices.get();
        audio.restartRecordFile = m_dataFolder + QStringLiteral("/restarts.ini");
        m_audio = std::make_unique<AudioController>(std::move(audio));
        m_audio->setStatsReceiver([this](const StatsDelta& delta) {
            if (m_stats)
                m_stats->record(delta);
        });
        m_audio->attachSession(*m_session);
        if (m_front)
            m_audio->attachFrontmostApp(*m_front);
        connect(m_session.get(), &SessionWatcher::aboutToSleep, this, [this] { flushStatistics(); });
        connect(m_session.get(), &SessionWatcher::woke, this, [this] {
            if (m_stats)
                m_stats->calendarChanged();
        });
        m_audio->start(state);
    };
    services.registerToggleShortcut = [this](std::function<void()> onRelease) {
        registerToggleShortcut(std::move(onRelease));
    };
    services.isTrusted = [] { return checkKeyAccess() == KeyAccess::granted; };
    services.flushStatistics = [this] { flushStatistics(); };

    m_delegate = std::make_unique<AppDelegate>(m_state, std::move(services), m_dataFolder);
    m_delegate->applicationDidFinishLaunching();
    if (m_delegate->launchedPastHandOver())
        installWindowOpener();
}

void Application::fillViewContext()
{
    m_viewContext = std::make_unique<ViewContext>();
    m_viewContext->state = &m_state;
    m_viewContext->audio = m_audio.get();
    m_viewContext->userSounds = m_userSounds.get();
    m_viewContext->statsStore = m_stats.get();
    m_viewContext->toggleShortcutText = toggleShortcutText();
    if (m_shortcut && m_shortcut->backend() != GlobalShortcut::Backend::Command)
        m_viewContext->toggleShortcutKeys = m_shortcut->bindingText();
}

void Application::installWindowOpener()
{
    if (!m_windowOpenerFactory)
        return;
    fillViewContext();
    m_windowOpener = m_windowOpenerFactory(*m_viewContext);
    if (m_trayStarter) {
        m_trayStarter(*m_viewContext, [this] { m_state.setWindowOpener(m_windowOpener); });
        return;
    }
    // The launch's queued requests run now, in order, so the first-run window ends up in front.
    m_state.setWindowOpener(m_windowOpener);
    m_state.runPendingWindowActions();
}

void Application::flushStatistics()
{
    // Keys typed in the last moments are still counted on the audio thread.
    if (m_audio)
        m_audio->flushStatistics();
    if (m_stats)
        m_stats->flush();
}

void Application::registerToggleShortcut(std::function<void()> onRelease)
{
    const ShortcutBinding binding = defaultToggleSoundBinding();
    m_shortcut = makePortalShortcut(QDBusConnection::sessionBus(), binding);
    // Under Wayland an X11 grab would only see XWayland's own windows.
    if (!m_shortcut && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        m_shortcut = makeX11Shortcut(binding);
    if (!m_shortcut)
        m_shortcut = makeCommandShortcut(m_executable);
    connect(m_shortcut.get(), &GlobalShortcut::released, this, [onRelease] { onRelease(); });
    qCInfo(lcApp, "Sound on/off: %s", qUtf8Printable(m_shortcut->bindingText()));
}

QString Application::toggleShortcutText() const
{
    return m_shortcut ? m_shortcut->bindingText() : defaultToggleSoundBinding().text();
}

void Application::watchTimeZone()
{
    // The zone is a symbolic link that desktops replace; watch the folder.
    auto* watcher = new QFileSystemWatcher(this);
    watcher->addPath(QStringLiteral("/etc"));
    QString zone = QFile::symLinkTarget(QStringLiteral("/etc/localtime"));
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, [this, zone]() mutable {
        const QString now = QFile::symLinkTarget(QStringLiteral("/etc/localtime"));
        if (now == zone || !m_stats)
            return;
        zone = now;
        m_stats->calendarChanged();
    });
}

}  // namespace tacta
