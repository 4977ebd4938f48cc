#pragma once

#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <optional>

class QIODevice;
class QNetworkAccessManager;

namespace tacta {

// How downloads reach the network.
struct NetworkPolicy {
    // Certificates trusted besides the system's (a test's own authority).
    QList<QSslCertificate> extraAuthorities;
};

// One HTTPS download into `sink`, at most `maxBytes` long. Plain http, a
// redirect to it, and more bytes than allowed are refused. finished() comes
// once, with none or the reason. Main thread.
class Download : public QObject {
    Q_OBJECT
public:
    Download(QNetworkAccessManager& network, const NetworkPolicy& policy, QObject* parent = nullptr);
    ~Download() override;

    void start(const QUrl& url, QIODevice& sink, qint64 maxBytes);
    void cancel();
    bool isRunning() const { return m_reply != nullptr; }

Q_SIGNALS:
    void progress(qint64 received, qint64 total);
    void finished(const std::optional<QString>& error);

private:
    void readAvailable();
    void end(const std::optional<QString>& error);

    QNetworkAccessManager& m_network;
    NetworkPolicy m_policy;
    QPointer<QNetworkReply> m_reply;
    QIODevice* m_sink = nullptr;
    qint64 m_maxBytes = 0;
    qint64 m_received = 0;
};

}  // namespace tacta
