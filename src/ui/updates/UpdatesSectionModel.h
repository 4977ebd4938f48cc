#pragma once

#include "UpdatesTexts.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace tacta {

// The Updates section of the General page: the updater's state as the
// section's texts, and its two actions. Keeps no data of its own. Main thread.
class UpdatesSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tacta::Updater* updater READ updater WRITE setUpdater NOTIFY changed)
    Q_PROPERTY(bool installsAutomatically READ installsAutomatically WRITE setInstallsAutomatically NOTIFY changed)
    Q_PROPERTY(bool autoInstallEditable READ autoInstallEditable NOTIFY changed)
    Q_PROPERTY(QString autoInstallSubtitle READ autoInstallSubtitle NOTIFY changed)
    Q_PROPERTY(QString versionTitle READ versionTitle CONSTANT)
    Q_PROPERTY(QString versionSubtitle READ versionSubtitle NOTIFY changed)
    Q_PROPERTY(bool showsRestart READ showsRestart NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY changed)

public:
    // QML: this copy's version and build.
    explicit UpdatesSectionModel(QObject* parent = nullptr);
    UpdatesSectionModel(const QString& version, const QString& build, QObject* parent = nullptr);

    Updater* updater() const { return m_updater; }
    void setUpdater(Updater* updater);

    bool installsAutomatically() const { return facts().installsAutomatically; }
    void setInstallsAutomatically(bool on);
    bool autoInstallEditable() const { return updates::autoInstallEditable(facts().status); }
    QString autoInstallSubtitle() const { return updates::autoInstallSubtitle(facts()); }
    QString versionTitle() const { return m_versionTitle; }
    QString versionSubtitle() const;
    bool showsRestart() const { return updates::showsRestart(facts()); }
    QString buttonText() const { return updates::buttonText(facts()); }
    bool buttonEnabled() const { return updates::buttonEnabled(facts()); }

    // The version row's button: restart into the waiting update, or check.
    Q_INVOKABLE void activate();

Q_SIGNALS:
    void changed();

private:
    updates::UpdaterFacts facts() const;

    QPointer<Updater> m_updater;
    QString m_versionTitle;
    // "Last checked 5 minutes ago" ages while the page is open.
    QTimer m_clock;
};

}  // namespace tacta
