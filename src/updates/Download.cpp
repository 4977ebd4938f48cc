/*
 * Fetches one https address into a device the caller provides, within a byte limit. Data is
 * written as it arrives, and success, failure and cancelling all meet in end(), which lets go of
 * the reply before it emits finished. The handlers therefore treat a null m_reply as a download
 * already over. On failure the sink keeps what was written so far.
 */
#include "updates/Download.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

namespace tacta {

Download::Download(QNetworkAccessManager& network, const NetworkPolicy& policy, QObject* parent)
    : QObject(parent), m_network(network), m_policy(policy)
{
}

Download::~Download()
{
    if (m_reply) {
        // Disconnected first, because abort() emits finished at once and would call into an object
        // being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

// The sink is kept by address and must outlive the download. Run one download at a time, as
// m_reply holds a single reply.
void Download::start(const QUrl& url, QIODevice& sink, qint64 maxBytes)
{
    m_sink = &sink;
    m_maxBytes = maxBytes;
    m_received = 0;
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        // Reported from the event loop, as a network failure would be.
        QTimer::singleShot(0, this, [this, url] {
            Q_EMIT finished(QStringLiteral("refused a download that is not https: %1").arg(url.toDisplayString()));
        });
        return;
    }
    QNetworkRequest request(url);
    // A redirect may never go from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    // Gives up after 60 seconds without any bytes, not after 60 seconds in all.
    request.setTransferTimeout(60 * 1000);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // Extra authorities are added to the system's, not put in their place.
    if (!m_policy.extraAuthorities.isEmpty())
        ssl.addCaCertificates(m_policy.extraAuthorities);
    request.setSslConfiguration(ssl);
    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &Download::readAvailable);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64, qint64 total) {
        // An unknown total is -1 and passes; readAvailable then enforces the limit on the bytes
        // that arrive.
        if (total > m_maxBytes) {
            end(QStringLiteral("the server offers %1 bytes, more than %2").arg(total).arg(m_maxBytes));
            return;
        }
        Q_EMIT progress(m_received, total);
    });
    connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl& to) {
        if (to.scheme() != QLatin1String("https"))
            end(QStringLiteral("refused a redirect that is not https"));
    });
    connect(m_reply, &QNetworkReply::finished, this, [this] {
        if (!m_reply)
            return;
        // Takes what is left in the reply. This may itself end the download, hence the second test
        // of m_reply.
        readAvailable();
        if (!m_reply)
            return;
        if (m_reply->error() != QNetworkReply::NoError) {
            end(m_reply->errorString());
            return;
        }
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Other success codes fail too: 206, for example, would bring only part of the file.
        if (status != 200) {
            end(QStringLiteral("the server answered %1").arg(status));
            return;
        }
        end(std::nullopt);
    });
}

void Download::readAvailable()
{
    if (!m_reply)
        return;
    const QByteArray chunk = m_reply->readAll();
    m_received += chunk.size();
    // Tested before writing: with a limit of 100, 90 received and a chunk of 20, the sink stays at
    // 90 bytes.
    if (m_received > m_maxBytes) {
        end(QStringLiteral("more than %1 bytes").arg(m_maxBytes));
        return;
    }
    if (!chunk.isEmpty() && m_sink->write(chunk) != chunk.size())
        end(QStringLiteral("cannot write the download: ") + m_sink->errorString());
}

void Download::cancel()
{
    if (m_reply)
        end(QStringLiteral("cancelled"));
}

void Download::end(const std::optional<QString>& error)
{
    QNetworkReply* reply = m_reply;
    // Cleared and disconnected before abort(), whose own finished signal would otherwise lead back
    // here and report twice.
    m_reply = nullptr;
    if (reply) {
        reply->disconnect(this);
        if (error)
            reply->abort();
        // Deleted later, since this often runs inside one of the reply's own signals.
        reply->deleteLater();
    }
    // Emitted last, when the state is already reset, so a receiver may start another download.
    Q_EMIT finished(error);
}

}  // namespace tacta
