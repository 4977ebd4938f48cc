// A stand-in for a starting copy of Tacta: it runs the single-instance
// hand-over and reports on stdout what happened, so tests can start several
// at once and see which one stayed.
//
// Options: --lock-dir DIR (lock file and socket instead of the bus),
// --name NAME, --stay-ms N (how long the running copy stays), --exit-on-request,
// --ignore-term (a copy that will not quit), --grace-ms N, --send-only (only
// hands the request to a running copy, as "tacta --toggle-sound"), and the program's own
// --toggle-sound and --replace-pid PID.
#include "app/SingleInstance.h"
#include "platform/LocalInstance.h"
#include "dbus/SessionBusInstance.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace tacta;

namespace {

QString option(const QStringList& args, const QString& name, const QString& fallback = {})
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
}

void say(const QByteArray& line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--ignore-term")))
        std::signal(SIGTERM, SIG_IGN);

    const QString name = option(args, QStringLiteral("--name"), QStringLiteral("org.tacta.Tacta"));
    const QString lockDir = option(args, QStringLiteral("--lock-dir"));
    std::unique_ptr<InstanceChannel> channel;
    std::unique_ptr<InstanceChannel> alsoAt;
    if (!lockDir.isEmpty()) {
        channel = std::make_unique<LocalInstance>(lockDir, name);
    } else if (name != QLatin1String("org.tacta.Tacta")) {
        channel = std::make_unique<SessionBusInstance>(QDBusConnection::sessionBus(), name);
    } else {
        // As the program makes them.
        channel = SingleInstance::localChannel();
        alsoAt = SingleInstance::busChannel();
    }

    SingleInstance instance(std::move(channel), std::move(alsoAt));
    SingleInstance::Options options = SingleInstance::Options::fromArguments(args);
    options.replaceGrace = std::chrono::milliseconds(option(args, QStringLiteral("--grace-ms"), QStringLiteral("3000")).toInt());
    if (args.contains(QStringLiteral("--send-only"))) {
        // As "tacta --toggle-sound" does: only to a running copy, never becoming one.
        const SingleInstance::Delivery delivery = instance.sendToRunningCopy(options);
        say(delivery == SingleInstance::Delivery::Delivered ? "delivered" : "not-delivered");
        return delivery == SingleInstance::Delivery::Delivered ? 3 : 1;
    }
    switch (instance.handOverToRunningCopy(options)) {
    case SingleInstance::HandOver::HandedOver:
        say("handed-over");
        return 3;
    case SingleInstance::HandOver::NoAnswer:
        say("no-answer");
        return 4;
    case SingleInstance::HandOver::Run:
        break;
    }
    say("primary " + QByteArray::number(qint64(::getpid())));

    const bool exitOnRequest = args.contains(QStringLiteral("--exit-on-request"));
    auto received = [&](const char* what) {
        say(QByteArray("got ") + what);
        if (exitOnRequest)
            app.quit();
    };
    QObject::connect(&instance, &SingleInstance::activateRequested, [&](const tacta::ActivationHints& hints) {
        if (!hints.isEmpty())
            say("hints token=" + hints.activationToken.toUtf8() + " startup=" + hints.desktopStartupId.toUtf8());
        received("Activate");
    });
    QObject::connect(&instance, &SingleInstance::toggleSoundRequested, [&] { received("ToggleSound"); });
    QTimer::singleShot(option(args, QStringLiteral("--stay-ms"), QStringLiteral("10000")).toInt(), &app,
                       &QCoreApplication::quit);
    return app.exec();
}
