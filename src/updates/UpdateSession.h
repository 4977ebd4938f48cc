#pragma once

#include <QObject>
#include <QString>

namespace tacta {

// The update window's state: what was found, how far its download is, and
// whether the window should be on screen. The framework fills it in; the
// window's buttons come back as the requests below. Main thread.
class UpdateSession : public QObject {
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(QString version READ version NOTIFY changed)
    Q_PROPERTY(QString build READ build NOTIFY changed)
    Q_PROPERTY(QString releaseNotes READ releaseNotes NOTIFY changed)
    Q_PROPERTY(qint64 bytesReceived READ bytesReceived NOTIFY progressChanged)
    Q_PROPERTY(qint64 bytesTotal READ bytesTotal NOTIFY progressChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool windowWanted READ windowWanted NOTIFY windowWantedChanged)
public:
    enum State { Idle, Found, Downloading, Ready, Failed };
    Q_ENUM(State)

    using QObject::QObject;

    State state() const { return m_state; }
    QString version() const { return m_version; }
    QString build() const { return m_build; }
    QString releaseNotes() const { return m_releaseNotes; }
    qint64 bytesReceived() const { return m_bytesReceived; }
    qint64 bytesTotal() const { return m_bytesTotal; }
    QString errorText() const { return m_errorText; }
    bool windowWanted() const { return m_windowWanted; }

    // Found: download and get it ready.
    Q_INVOKABLE void install();
    // Found: never offer this build again.
    Q_INVOKABLE void skipThisVersion();
    // Found: close; the next scheduled check offers it again.
    Q_INVOKABLE void remindLater();
    // Downloading: stop.
    Q_INVOKABLE void cancel();
    // Ready: install now and start the new copy.
    Q_INVOKABLE void installAndRelaunch();
    // Closes the window, whatever the state.
    Q_INVOKABLE void dismiss();

    // The framework's side.
    void showFound(const QString& version, const QString& build, const QString& releaseNotes);
    void showDownloading(qint64 received, qint64 total);
    void showReady();
    void showFailed(const QString& errorText);
    void reset();
    void setWindowWanted(bool wanted);

Q_SIGNALS:
    void changed();
    void progressChanged();
    void windowWantedChanged();

    void installRequested();
    void skipRequested();
    void remindLaterRequested();
    void cancelRequested();
    void installAndRelaunchRequested();

private:
    void setState(State state);

    State m_state = Idle;
    QString m_version;
    QString m_build;
    QString m_releaseNotes;
    qint64 m_bytesReceived = 0;
    qint64 m_bytesTotal = 0;
    QString m_errorText;
    bool m_windowWanted = false;
};

}  // namespace tacta
