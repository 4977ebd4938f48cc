#pragma once

#include <QByteArray>
#include <QProcess>
#include <QSslCertificate>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

namespace tacta::test {

// A web server on the loopback address serving `root`, with a certificate
// and key made for it by openssl (tls) or plain http. "?truncate" after a
// path sends half the file under the full length and hangs up.
class WebServer {
public:
    WebServer(const QString& root, bool tls);
    ~WebServer();

    bool isRunning() const { return m_port > 0; }
    QUrl url(const QString& path) const;
    // The certificate to trust (tls only).
    QSslCertificate certificate() const { return m_certificate; }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QSslCertificate m_certificate;
    int m_port = 0;
    bool m_tls = false;
};

}  // namespace tacta::test
