/*
 * Runs a small Python web server as a child process for download tests. The constructor makes the
 * certificate if TLS is wanted, writes the script, starts it and waits for the port it prints. If
 * a step fails, the port stays 0 and isRunning() is false, so a test should check that before it
 * uses url().
 */
#include "HttpsServer.h"

#include "support/ChildProcess.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tacta::test {

namespace {

// Binding to port 0 lets the system pick a free one, so servers can run side by side. The port
// line must be flushed, as Python buffers output to a pipe and the constructor would wait for it.
// An empty certificate argument counts as false and leaves the server on plain http. For
// "?truncate", a file of 1001 bytes is announced as 1001 and cut off after 500.
const char* kServer = R"PY(
import http.server, os, ssl, sys

root, cert, key = sys.argv[1], sys.argv[2], sys.argv[3]

class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *a, **k):
        super().__init__(*a, directory=root, **k)
    def log_message(self, *a):
        pass
    def do_GET(self):
        path, _, query = self.path.partition('?')
        if query == 'truncate':
            data = open(os.path.join(root, path.lstrip('/')), 'rb').read()
            self.send_response(200)
            self.send_header('Content-Length', str(len(data)))
            self.end_headers()
            self.wfile.write(data[: len(data) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        super().do_GET()

server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
if cert:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

}  // namespace

WebServer::WebServer(const QString& root, bool tls) : m_tls(tls)
{
    QString cert;
    QString key;
    if (tls) {
        cert = m_dir.filePath(QStringLiteral("cert.pem"));
        key = m_dir.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                       QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                       QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert, QStringLiteral("-days"),
                       QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                       QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
        if (!openssl.waitForFinished(120000) || openssl.exitCode() != 0) {
            ADD_FAILURE() << "openssl failed: " << openssl.readAllStandardError().toStdString();
            return;
        }
        // The certificate is self-signed, so a client accepts it only if the test adds it to those
        // it trusts.
        QFile file(cert);
        if (file.open(QIODevice::ReadOnly))
            m_certificate = QSslCertificate(file.readAll(), QSsl::Pem);
    }
    const QString script = m_dir.filePath(QStringLiteral("server.py"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly) || file.write(kServer) < 0)
        return;
    // Python opens the script by name, so the buffered text has to be on disk before the child
    // starts.
    file.close();
    if (!startChild(m_process, QStringLiteral("python3"), {script, root, cert, key}))
        return;
    m_port = readFirstLine(m_process).toInt();
    EXPECT_GT(m_port, 0) << "the web server did not start: " << m_process.readAllStandardError().toStdString();
}

WebServer::~WebServer() { stopChild(m_process); }

QUrl WebServer::url(const QString& path) const
{
    // The path is filled in last, so a percent sequence in it is not taken for a placeholder. It
    // is given without a leading slash and may carry a query.
    return QUrl(QStringLiteral("%1://127.0.0.1:%2/%3").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(m_port).arg(path));
}

}  // namespace tacta::test
