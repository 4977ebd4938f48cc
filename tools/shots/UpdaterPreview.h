#pragma once

#include "app/Updater.h"
#include "updates/UpdateFramework.h"
#include "updates/UpdateSession.h"

#include <QDateTime>
#include <QObject>

#include <memory>

namespace tacta {

class PreviewFramework;

// A real Updater over an in-memory update framework, for screenshots and
// view tests: the place decides the status, and the framework's side (can
// check, last check, an update that waits, the update window's session) is
// set by hand. Counts what the views asked of it. Registered as
// TactaShots.UpdaterPreview, so the shipped program holds none. Main thread.
class UpdaterPreview : public QObject {
    Q_OBJECT
    // "running", "failed", "notInApplications", "packageManaged" or "testBuild".
    Q_PROPERTY(QString place READ place WRITE setPlace NOTIFY updaterChanged)
    Q_PROPERTY(tacta::Updater* updater READ updater NOTIFY updaterChanged)
    Q_PROPERTY(tacta::UpdateSession* session READ session NOTIFY updaterChanged)
    Q_PROPERTY(int checks READ checks NOTIFY counted)
    Q_PROPERTY(int installs READ installs NOTIFY counted)

public:
    explicit UpdaterPreview(QObject* parent = nullptr);
    ~UpdaterPreview() override;

    QString place() const { return m_place; }
    void setPlace(const QString& place);
    Updater* updater() const { return m_updater.get(); }
    UpdateSession* session() const { return m_updater ? m_updater->session() : nullptr; }
    // Checks the framework was asked for, with or without its window.
    int checks() const;
    // Immediate installs of a waiting update.
    int installs() const { return m_installs; }

    Q_INVOKABLE void setCanCheck(bool can);
    Q_INVOKABLE void setLastChecked(const QDateTime& date);
    // The framework reports an update that is ready and installs at quit.
    Q_INVOKABLE void makeWaiting(const QString& displayVersion, const QString& build);
    // The update window's states, as the framework sets them.
    Q_INVOKABLE void showFound(const QString& version, const QString& build, const QString& notes);
    Q_INVOKABLE void showDownloading(qint64 received, qint64 total);
    Q_INVOKABLE void showReady();
    Q_INVOKABLE void showFailed(const QString& error);

Q_SIGNALS:
    void updaterChanged();
    void counted();

private:
    QString m_place;
    PreviewFramework* m_framework = nullptr;  // owned by the updater
    std::unique_ptr<Updater> m_updater;
    int m_installs = 0;
};

}  // namespace tacta
