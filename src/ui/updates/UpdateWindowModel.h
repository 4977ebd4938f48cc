#pragma once

#include "updates/UpdateSession.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tacta {

// The update window's texts for the session it shows. Main thread.
class UpdateWindowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tacta::UpdateSession* session READ session WRITE setSession NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)
    // 0 to 1; -1 while the size is unknown.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)

public:
    // QML: this copy's version.
    explicit UpdateWindowModel(QObject* parent = nullptr);
    UpdateWindowModel(const QString& currentVersion, QObject* parent = nullptr);

    UpdateSession* session() const { return m_session; }
    void setSession(UpdateSession* session);

    QString title() const;
    QString message() const;
    QString progressText() const;
    double progress() const;

Q_SIGNALS:
    void changed();
    void progressChanged();

private:
    QPointer<UpdateSession> m_session;
    QString m_current;
};

}  // namespace tacta
