#pragma once

#include "app/MoveToApplications.h"
#include "platform/BundleLocation.h"

#include <QObject>
#include <QString>

#include <functional>

namespace tacta {

// "Couldn't move it: <error>. Drag Tacta to ~/Applications in your file
// manager instead.", the error without its own leading or trailing full stops
// and spaces.
QString moveFailureText(const QString& error);

// The copy is in ~/Applications but the new copy could not be started.
QString movedButNotRestartedText();

// Under the move button: what becomes of the copy that runs now. Only a
// removable volume is ejected; a download in a folder stays there.
QString afterMoveText(BundleLocation::Kind from);

// The install step's state: fresh each time the step is entered. Main thread.
class InstallStepModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool alreadyThere READ alreadyThere NOTIFY changed)
    Q_PROPERTY(QString restartText READ restartText NOTIFY changed)
    Q_PROPERTY(QString afterMoveText READ afterMoveText CONSTANT)
public:
    using Mover = std::function<MoveResult()>;
    explicit InstallStepModel(QObject* parent = nullptr);

    void setMover(Mover mover) { m_mover = std::move(mover); }
    QString errorText() const { return m_errorText; }
    bool alreadyThere() const { return m_alreadyThere; }
    // Set when the copy was installed but could not be started from there.
    QString restartText() const { return m_restartText; }
    // For the place this copy runs from.
    QString afterMoveText() const { return m_afterMoveText; }

    // "Move to Applications".
    Q_INVOKABLE void move();

Q_SIGNALS:
    void changed();

private:
    Mover m_mover;
    QString m_errorText;
    QString m_restartText;
    QString m_afterMoveText;
    bool m_alreadyThere = false;
};

}  // namespace tacta
