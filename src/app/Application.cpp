/*
 * Makes the program's services, connects them to the shared state and takes them through launch
 * and quit. start() sets up quitting and leaves launch() to the event loop; launch() then hands
 * AppDelegate a set of callbacks that create the services. These callbacks keep their results in
 * members that others read, so their order matters: startAudio uses the devices and the front app
 * that startMuteWatcher makes. The window opener comes last, because the views get pointers to
 * whatever services exist by then.
 */
#include "app/Application.h"

#include "app/AppState.h"
#include "app/AudioController.h"
#include "app/MuteWatcher.h"
#include "app/MySoundsController.h"
#include "app/SessionAudio.h"
#include "app/SingleInstance.h"
#include "app/StatsHostAdapter.h"
#include "app/ToggleShortcut.h"
#include "app/Updater.h"
#include "app/ViewContext.h"
#include "adapters/pulse/AudioDevices.h"
#include "adapters/input/InputAccessHelper.h"
#include "adapters/input/KeyBackendChoice.h"
#include "model/DataFolder.h"
#include "model/PackCatalog.h"
#include "model/ResourceDirectory.h"
#include "platform/FrontmostApp.h"
#include "platform/Clock.h"
#include "platform/GlobalShortcut.h"
#include "platform/Log.h"
#include "platform/LoginItem.h"
#include "platform/OpenedDisplay.h"
#include "dbus/PortalShortcut.h"
#include "adapters/pulse/PulseCapture.h"
#include "platform/QuitSignals.h"
#include "platform/Scheduler.h"
#include "platform/SecureInput.h"
#include "dbus/SessionWatcher.h"
#include "platform/TimeZoneWatcher.h"
#include "adapters/wayland/ActivationToken.h"
#include "stats/StatsStore.h"
#include "tacta/Config.h"
#include "usersounds/CustomSoundStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QWindow>
#include <QTimer>

#include <cstdio>

namespace tacta {

Application::Application(const QStringList& arguments, const QString& executable)
    : m_arguments(arguments), m_executable(executable), m_catalog(resourceDirectory())
{
    m_state.lookUpPacksIn(m_catalog);
}

// Once the state has let go of the opener, the member m_windowOpener is destroyed ahead of
// m_state, since members go in reverse order of declaration.
Application::~Application()
{
    // The windows and their engine go before the state they show.
    if (m_windowOpener)
        m_state.setWindowOpener(nullptr);
}

void Application::start()
{
    m_quitSignals = std::make_unique<QuitSignals>();
    connect(m_quitSignals.get(), &QuitSignals::quitRequested, qApp, [] { QCoreApplication::quit(); });
    // Logout (SIGTERM) and Ctrl+C end here too, so everything pending is written.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        // The delegate exists from launch() on; a quit before that has no services to end.
        if (m_delegate)
            m_delegate->applicationWillTerminate();
    });
    // Deferred because an exit asked for before the event loop runs has no effect, and the launch
    // may end in one.
    QTimer::singleShot(0, this, [this] { launch(); });
}

void Application::launch()
{
    // Set first, since the callbacks below build their paths from it.
    m_dataFolder = supportDirectory();
    m_autostart = std::make_unique<AutostartEntry>(AutostartEntry::forCurrentUser(m_executable));

    LaunchServices services;
    services.appVersion = QLatin1String(config::kVersion);
    services.loginItems = m_autostart.get();
    services.terminate = [this] {
        // Queued, so the launch in progress can return before the loop ends. The status is copied
        // when terminate is called, so m_exitStatus has to be set before that.
        QMetaObject::invokeMethod(qApp, [status = m_exitStatus] { QCoreApplication::exit(status); }, Qt::QueuedConnection);
    };
    services.handOverToRunningCopy = [this] {
        m_instance = std::make_unique<SingleInstance>(SingleInstance::localChannel(), SingleInstance::busChannel());
        // Run means this copy carries on. Other results count as handed over, including NoAnswer,
        // which differs by its message and the exit status 1 instead of 0.
        const SingleInstance::HandOver handOver =
            m_instance->handOverToRunningCopy(SingleInstance::Options::fromArguments(m_arguments));
        if (handOver == SingleInstance::HandOver::NoAnswer) {
            // As a toggle the copy does not take: one line, status 1.
            fputs(qUtf8Printable(SingleInstance::noAnswerLine(QFileInfo(m_executable).fileName())), stderr);
            m_exitStatus = 1;
        }
        const bool handedOver = handOver != SingleInstance::HandOver::Run;
        if (!handedOver) {
            connect(m_instance.get(), &SingleInstance::activateRequested, this, [this](ActivationHints hints) {
                // Without a launcher's token a Wayland window can only ask to come forward
                // with one of its own: the compositor then focuses it or marks it urgent.
                if (hints.activationToken.isEmpty() && QGuiApplication::platformName() == QLatin1String("wayland"))
                    hints.activationToken = requestActivationToken(QGuiApplication::desktopFileName(), std::chrono::seconds(2));
                // The hints go to the opener before the reopen handling, so they are in place when
                // that opens a window.
                if (m_windowOpener)
                    m_windowOpener->setActivation(hints);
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
        // The capture is made first because the controller takes a reference to it; being declared
        // earlier, it also outlives the controller.
        m_capture = std::make_unique<PulseCapture>();
        m_mySounds = std::make_unique<MySoundsController>(
            m_state, std::make_unique<CustomSoundStore>(userSoundsDirectory(m_dataFolder)), *m_capture, systemClock(),
            mainScheduler());
        return m_mySounds->store().load();
    };
    services.startStatistics = [this](AppState& state) {
        m_statsHost = makeStatsHost(state);
        m_stats = std::make_unique<StatsStore>(m_dataFolder);
        // The store gets a plain pointer to the host, which is declared before it and so is
        // destroyed after it.
        m_stats->start(m_statsHost.get());
        watchTimeZone();
        // A window coming to the front shows today's figures, also after midnight.
        if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            connect(gui, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
                // The signal also comes with a null window when focus leaves the program; that
                // needs no refresh.
                if (window && m_stats)
                    m_stats->refresh();
            });
        }
    };
    services.startMuteWatcher = [this](AppState& state) {
        m_devices = std::make_unique<AudioDevices>();
        // May be null, so it is passed on as a pointer here and checked before the audio
        // controller is attached to it.
        m_front = makeFrontmostApp();
        m_muteWatcher = std::make_unique<MuteWatcher>(*m_devices, m_front.get());
        m_muteWatcher->start(state);
    };
    services.startAudio = [this](AppState& state) {
        // The session watcher and the audio services share this one flag.
        m_session = std::make_unique<SessionWatcher>(secureInputFlag());
        m_session->start();
        SessionAudioParts parts;
        parts.clock = &systemClock();
        parts.scheduler = &mainScheduler();
        parts.secureInput = &secureInputFlag();
        parts.catalog = &m_catalog;
        // Null unless startMuteWatcher has run before.
        parts.devices = m_devices.get();
        parts.dataFolder = m_dataFolder;
        parts.keyAccess = [this] { return keyAccess(); };
        parts.relaunch = [] { SingleInstance::relaunch(); };
        m_audio = std::make_unique<AudioController>(makeSessionAudioServices(parts));
        // Key counts travel from the audio controller to the store through this receiver. It is
        // set before start(), so that no early delta is missed.
        m_audio->setStatsReceiver([this](const StatsDelta& delta) {
            if (m_stats)
                m_stats->record(delta);
        });
        m_audio->attachSession(*m_session);
        if (m_front)
            m_audio->attachFrontmostApp(*m_front);
        connect(m_session.get(), &SessionWatcher::aboutToSleep, this, [this] { flushStatistics(); });
        // The day may have changed during sleep.
        connect(m_session.get(), &SessionWatcher::woke, this, [this] {
            if (m_stats)
                m_stats->calendarChanged();
        });
        m_audio->start(state);
        if (m_mySounds) {
            // The callbacks hold a plain pointer, so they are valid just as long as m_audio keeps
            // this controller.
            AudioController* audioController = m_audio.get();
            m_mySounds->setAudio({
                [audioController] { return audioController->referenceRMS(); },
                [audioController](std::shared_ptr<const AudioBuffer> buffer, float volume) {
                    audioController->playPreviewBuffer(std::move(buffer), volume);
                },
                [audioController](const SoundRef& ref, float volume) { audioController->previewSound(ref, volume); },
            });
        }
    };
    services.registerToggleShortcut = [this](std::function<void()> onRelease) {
        registerToggleShortcut(std::move(onRelease));
    };
    services.keyAccess = [this] { return keyAccess(); };
    // Builds a result handler that logs the given text on success and ignores other results. The
    // text is kept as a bare pointer, so pass string literals, which outlive a late answer.
    const auto showAccess = [](const char* done) {
        return [done](InputAccessHelper::Result result) {
            if (result == InputAccessHelper::Result::granted)
                qCInfo(lcApp, "%s", done);
        };
    };
    m_state.setKeyboardAccessActions([showAccess] { InputAccessHelper::request(showAccess("Keyboard access granted")); },
                                     [showAccess] { InputAccessHelper::revoke(showAccess("Keyboard access taken back")); });
    services.flushStatistics = [this] { flushStatistics(); };
    services.startUpdater = [this](std::function<bool()> isBusy) { startUpdater(std::move(isBusy)); };

    m_delegate = std::make_unique<AppDelegate>(m_state, std::move(services), m_dataFolder);
    // The delegate is stored before it launches, so the quit handler can already reach it while
    // services start.
    m_delegate->applicationDidFinishLaunching();
    // A copy that handed over makes no windows and does not report itself as launched.
    if (m_delegate->launchedPastHandOver())
        installWindowOpener();
    if (m_launched && m_delegate->launchedPastHandOver())
        m_launched();
}

void Application::fillViewContext()
{
    // The context does not own the services it points to, and a service that was not made stays
    // null in it. It therefore has to be filled after the delegate has launched.
    m_viewContext = std::make_unique<ViewContext>(m_catalog);
    m_viewContext->state = &m_state;
    m_viewContext->audio = m_audio.get();
    m_viewContext->userSounds = m_mySounds ? &m_mySounds->store() : nullptr;
    m_viewContext->mySounds = m_mySounds.get();
    m_viewContext->updater = m_updater.get();
    m_viewContext->statsStore = m_stats.get();
    m_viewContext->toggleShortcut = m_shortcut.get();
    m_viewContext->quit = [] { QCoreApplication::quit(); };
    // With a shortcut object the text follows its changes; without one it is fixed to the default
    // binding's text.
    if (m_shortcut)
        followToggleShortcut(*m_viewContext, *m_shortcut);
    else
        m_viewContext->setToggleShortcut(toggleShortcutText());
}

void Application::installWindowOpener()
{
    // Without a factory the state gets no opener, the tray is not started and requested windows
    // stay queued.
    if (!m_windowOpenerFactory)
        return;
    fillViewContext();
    m_windowOpener = m_windowOpenerFactory(*m_viewContext);
    if (m_trayStarter) {
        // The opener reaches the state when the tray calls back; until then requestWindow keeps
        // queueing.
        m_trayStarter(*m_viewContext, [this] { m_state.setWindowOpener(m_windowOpener); });
        return;
    }
    // The launch's queued requests run now, in order, so the first-run window ends up in front.
    m_state.setWindowOpener(m_windowOpener);
    // Has to follow setWindowOpener: without an opener, a queued openWindow could raise an
    // existing window but not make one.
    m_state.runPendingWindowActions();
}

KeyAccess Application::keyAccess()
{
    // Made on first use, so the display has to be open by then. The backend stays the same for the
    // rest of the run, while access() is asked anew on each call.
    if (!m_keyAccess)
        m_keyAccess = makeKeyAccessCheck(chooseKeyBackend(openedDisplay()));
    return m_keyAccess->access();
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
    ToggleShortcut::Backends backends;
    backends.portal = [](const ShortcutBinding& binding) {
        return makePortalShortcut(QDBusConnection::sessionBus(), binding);
    };
    // Under Wayland an X11 grab would only see XWayland's own windows.
    if (const OpenedDisplay display = openedDisplay(); display.isX11())
        backends.x11 = [name = display.x11Name](const ShortcutBinding& binding) { return makeX11Shortcut(binding, name); };
    backends.executable = m_executable;
    m_shortcut = std::make_unique<ToggleShortcut>(m_dataFolder + QStringLiteral("/shortcuts.json"),
                                                  std::move(backends));
    // Connected before start(), so no release is lost.
    connect(m_shortcut.get(), &ToggleShortcut::released, this, [onRelease] { onRelease(); });
    m_shortcut->start();
}

QString Application::toggleShortcutText() const
{
    if (!m_shortcut)
        return defaultToggleSoundBinding().text();
    // In Command mode the user is shown a command instead of a key combination.
    return m_shortcut->mode() == ToggleShortcut::Mode::Command ? m_shortcut->command() : m_shortcut->bindingText();
}

void Application::watchTimeZone()
{
    // Owned by this object as its parent, so no member keeps it. A new time zone moves midnight,
    // and with it the day that counts belong to.
    auto* watcher = new TimeZoneWatcher(QStringLiteral("/etc/localtime"), this);
    connect(watcher, &TimeZoneWatcher::changed, this, [this] {
        if (m_stats)
            m_stats->calendarChanged();
    });
}

}  // namespace tacta
