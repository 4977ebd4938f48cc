/*
 * Decides the wording and the enabled state of the updates section from a snapshot of the updater,
 * and words the download progress. The functions hold no state; the current time and the locale
 * come in as arguments. The updater's status is weighed first for the subtitles, since the other
 * facts matter there only while it runs.
 */
#include "UpdatesTexts.h"

#include "RelativeDate.h"

#include <QCoreApplication>

namespace tacta::updates {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("UpdatesSection", text);
}

}  // namespace

QString autoInstallSubtitle(const UpdaterFacts& facts)
{
    switch (facts.status) {
    case Updater::NotInApplications:
        return tr("Once Tacta is in ~/Applications.");
    case Updater::TestBuild:
        return tr("Off in test builds.");
    case Updater::Failed:
        return tr("Not available right now.");
    case Updater::PackageManaged:
        return tr("Your package manager updates this copy.");
    case Updater::Running:
        break;
    }
    // Tested before the waiting version: with automatic installs off, the promise to install at
    // the next lock would not fit.
    if (!facts.installsAutomatically)
        return tr("Off: use Check for Updates… to look for a new version.");
    if (!facts.waitingVersion.isEmpty())
        return tr("Version %1 is ready and goes in the next time your computer is locked.").arg(facts.waitingVersion);
    return tr("Quietly, while your computer is locked or restarting. Nothing to click.");
}

bool autoInstallEditable(Updater::Status status)
{
    return status == Updater::Running;
}

QString versionTitle(const QString& version, const QString& build)
{
    const auto orUnknown = [](const QString& text) { return text.isEmpty() ? QStringLiteral("?") : text; };
    // Both parts are filled in one pass, so a percent sign in the version cannot take the build's
    // place.
    return QStringLiteral("Tacta %1 (%2)").arg(orUnknown(version), orUnknown(build));
}

QString versionSubtitle(const UpdaterFacts& facts, const QDateTime& now)
{
    if (facts.status != Updater::Running)
        return tr("The version on this computer.");
    // An invalid date means no check has happened, and must not reach relativeDateText, which
    // would answer "now".
    if (!facts.lastChecked.isValid())
        return tr("Not checked yet.");
    return tr("Last checked %1.").arg(relativeDateText(facts.lastChecked, now));
}

bool showsRestart(const UpdaterFacts& facts)
{
    return !facts.waitingVersion.isEmpty();
}

QString buttonText(const UpdaterFacts& facts)
{
    return showsRestart(facts) ? tr("Restart to Update") : tr("Check for Updates…");
}

// While the updater runs and cannot check, the button is off, unless an update waits: restarting
// needs no check.
bool buttonEnabled(const UpdaterFacts& facts)
{
    // Without a running updater the button explains why.
    return showsRestart(facts) || facts.status != Updater::Running || facts.canCheck;
}

QString progressText(qint64 received, qint64 total, const QLocale& locale)
{
    const auto size = [&](qint64 bytes) { return locale.formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat); };
    // With no known total only the received amount is shown, never below zero.
    if (total <= 0)
        return size(std::max<qint64>(0, received));
    // Clamped so the first figure cannot pass the second: 5,000,000 of 4,500,000 bytes shows 4.5
    // MB twice.
    return tr("%1 of %2").arg(size(std::clamp<qint64>(received, 0, total)), size(total));
}

}  // namespace tacta::updates
