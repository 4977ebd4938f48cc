/*
 * Presents the updater to the settings page and passes the user's actions back to it. Getters take
 * a fresh snapshot through facts() and hand it to the text functions, and one changed signal
 * refreshes them all. A timer sends that signal too, because the age of the last check grows
 * without any event from the updater.
 */
#include "UpdatesSectionModel.h"

#include "app/AppInfo.h"

namespace tacta {

UpdatesSectionModel::UpdatesSectionModel(QObject* parent) : UpdatesSectionModel(appVersion(), appBuild(), parent) {}

UpdatesSectionModel::UpdatesSectionModel(const QString& version, const QString& build, QObject* parent)
    : QObject(parent), m_versionTitle(updates::versionTitle(version, build))
{
    m_clock.setInterval(30 * 1000);
    connect(&m_clock, &QTimer::timeout, this, [this] {
        // Without a valid last check no text depends on the time, so the tick is skipped.
        if (m_updater && m_updater->lastChecked().isValid())
            Q_EMIT changed();
    });
    m_clock.start();
}

void UpdatesSectionModel::setUpdater(Updater* updater)
{
    if (updater == m_updater)
        return;
    // A replaced updater must stop refreshing this model.
    if (m_updater)
        disconnect(m_updater, nullptr, this, nullptr);
    m_updater = updater;
    if (updater) {
        for (auto signal : {&Updater::statusChanged, &Updater::canCheckChanged, &Updater::installsAutomaticallyChanged,
                            &Updater::lastCheckedChanged, &Updater::waitingVersionChanged})
            connect(updater, signal, this, &UpdatesSectionModel::changed);
    }
    Q_EMIT changed();
}

updates::UpdaterFacts UpdatesSectionModel::facts() const
{
    // The defaults describe a test build, so the automatic-install switch is locked while no
    // updater is set.
    if (!m_updater)
        return {};
    return {m_updater->status(), m_updater->canCheck(), m_updater->installsAutomatically(), m_updater->lastChecked(),
            m_updater->waitingVersion()};
}

void UpdatesSectionModel::setInstallsAutomatically(bool on)
{
    // Checked here as well as in the page, so a write while the updater is not running changes
    // nothing.
    if (m_updater && autoInstallEditable())
        m_updater->setInstallsAutomatically(on);
}

QString UpdatesSectionModel::versionSubtitle() const
{
    return updates::versionSubtitle(facts(), QDateTime::currentDateTime());
}

void UpdatesSectionModel::activate()
{
    if (!m_updater || !buttonEnabled())
        return;
    // The same test picks the button's label, so label and action agree.
    if (showsRestart())
        m_updater->restartToUpdate();
    else
        m_updater->checkByHand();
}

}  // namespace tacta
