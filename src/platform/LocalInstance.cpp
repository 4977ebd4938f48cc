/*
 * Lets one process own a name through an flock on a file, and serves requests from other copies on
 * a local socket beside it. claim() takes the lock first, then replaces the socket and listens;
 * serve() reads a line, answers it and passes the request to deliver(). send() is the other end:
 * it connects, checks the peer, writes the line and waits for "ok". The descriptor in m_lockFd
 * stays open after claim() finds another holder or look() has tested the lock, and later calls try
 * the lock again on it.
 */
#include "platform/LocalInstance.h"

#include "platform/Log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tacta {

namespace {

// A request name and two percent-encoded activation hints of at most 512 characters.
constexpr qint64 kMaxLine = 4096;
constexpr int kServeTimeoutMs = 2000;

bool peerIsThisUser(const QLocalSocket* socket)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // The kernel fills in these credentials, not the peer; when they cannot be read, the peer
    // counts as a stranger.
    if (::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == ::getuid();
}

}  // namespace

LocalInstance::LocalInstance(QString directory, QString name, QObject* parent)
    : InstanceChannel(parent), m_directory(std::move(directory)), m_name(std::move(name))
{
}

LocalInstance::~LocalInstance()
{
    // The server goes first: close() removes the socket file, and with the lock already free that
    // could be the file of the next owner.
    if (m_server)
        m_server->close();
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

QString LocalInstance::defaultDirectory()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return isPrivateFolder(runtime) ? runtime : QString();
}

bool LocalInstance::isPrivateFolder(const QString& path)
{
    // Anyone who may write in the folder may put a lock or a socket of theirs there.
    struct stat info {};
    if (!QDir::isAbsolutePath(path) || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    // All permission bits have to match: 0700 passes, while 0750 or 01700 (sticky) is refused.
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 07777) == 0700;
}

QString LocalInstance::unusable() const
{
    if (m_directory.isEmpty())
        return QStringLiteral("there is no runtime folder of this user's own (XDG_RUNTIME_DIR)");
    // sun_path holds 108 bytes on Linux including the final NUL, so 107 encoded bytes fit; bytes
    // count here, not characters.
    if (QFile::encodeName(socketPath()).size() >= qsizetype(sizeof(sockaddr_un::sun_path)))
        return QStringLiteral("the runtime folder's path is too long for a socket");
    return {};
}

QString LocalInstance::lockPath() const
{
    return QDir(m_directory).filePath(m_name + QStringLiteral(".lock"));
}

QString LocalInstance::socketPath() const
{
    return QDir(m_directory).filePath(m_name + QStringLiteral(".socket"));
}

InstanceChannel::Claim LocalInstance::claim()
{
    if (m_server)
        return Claim::Owned;
    if (const QString why = unusable(); !why.isEmpty()) {
        qCWarning(lcApp, "Tacta takes no lock in the runtime folder: %s", qUtf8Printable(why));
        return Claim::Failed;
    }
    if (m_lockFd < 0) {
        const QByteArray path = QFile::encodeName(lockPath());
        // O_CLOEXEC matters because a child program that inherited the descriptor would keep the
        // lock after this process ends. O_NOFOLLOW refuses a symbolic link in the lock file's
        // place.
        m_lockFd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_lockFd < 0) {
            qCCritical(lcApp) << "Couldn't open the instance lock" << lockPath() << ::strerror(errno);
            return Claim::Failed;
        }
    }
    // Taking the lock again through the same descriptor succeeds, so a lock won in send() carries
    // over to this call.
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return Claim::HeldByOther;
        qCCritical(lcApp) << "Couldn't take the instance lock" << ::strerror(errno);
        return Claim::Failed;
    }
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    // Truncated first so that a shorter pid leaves no digits of a longer one behind. The pid is
    // only information; the lock counts without it.
    if (::ftruncate(m_lockFd, 0) != 0 || ::pwrite(m_lockFd, pid.constData(), size_t(pid.size()), 0) != pid.size())
        qCWarning(lcApp) << "Couldn't note this process in the instance lock";

    // Holding the lock makes a socket file left by a crashed owner ours to replace.
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath());
    if (!m_server->listen(socketPath())) {
        // A lock no later copy can reach would hold them all up: let it go.
        qCWarning(lcApp) << "Couldn't listen for other copies:" << m_server->errorString();
        delete m_server;
        m_server = nullptr;
        ::close(m_lockFd);
        m_lockFd = -1;
        return Claim::Failed;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            serve(socket);
    });
    return Claim::Owned;
}

InstanceChannel::Claim LocalInstance::look()
{
    if (m_server)
        return Claim::Owned;
    if (!unusable().isEmpty())
        return Claim::Failed;
    if (m_lockFd < 0) {
        m_lockFd = ::open(QFile::encodeName(lockPath()).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        // No lock file means that no process has claimed the name in this folder yet.
        if (m_lockFd < 0)
            return errno == ENOENT ? Claim::Owned : Claim::Failed;
    }
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0) {
        ::flock(m_lockFd, LOCK_UN);
        return Claim::Owned;
    }
    return errno == EWOULDBLOCK ? Claim::HeldByOther : Claim::Failed;
}

void LocalInstance::serve(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!peerIsThisUser(socket)) {
        qCWarning(lcApp) << "Refused a connection from another user";
        socket->abort();
        socket->deleteLater();
        return;
    }
    // A peer that never finishes its line is dropped.
    QTimer::singleShot(kServeTimeoutMs, socket, [socket] { socket->abort(); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->canReadLine()) {
            // The longest line that requestLine makes from filtered hints is 3119 bytes with its
            // newline: two hints of 512 characters at three bytes each make 3072, and names and
            // separators the other 47.
            if (socket->bytesAvailable() > kMaxLine)
                socket->abort();
            return;
        }
        const auto request = parseRequestLine(socket->readLine(kMaxLine + 1));
        socket->write(request ? "ok\n" : "unknown\n");
        // The answer leaves now, before a request that quits this copy can stop the loop.
        socket->flush();
        socket->disconnectFromServer();
        // An unknown request is answered but not delivered.
        if (request)
            deliver(request->first, request->second);
    });
}

std::optional<qint64> LocalInstance::ownerPid() const
{
    // Reads the note without testing the lock. The number stays in the file after its writer has
    // ended, so it is meaningful only while claim() or look() reports another holder.
    QFile file(lockPath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const qint64 pid = file.readLine(32).trimmed().toLongLong(&ok);
    if (!ok || pid <= 0)
        return std::nullopt;
    return pid;
}

bool LocalInstance::send(InstanceRequest request, std::chrono::milliseconds timeout)
{
    QElapsedTimer clock;
    clock.start();
    // One time budget covers connecting, writing and reading. Each wait gets what is left of it,
    // never a negative number, since Qt takes -1 as no limit.
    auto left = [&] { return int(std::max<qint64>(0, timeout.count() - clock.elapsed())); };
    // The owner may hold the lock a moment before it listens.
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(left()))
            break;
        // An owner that quit before it listened left the lock free: it is
        // ours now, and the caller's next claim takes over rather than waits.
        if (left() == 0 || (m_lockFd >= 0 && ::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0))
            return false;
        QThread::msleep(20);
    }
    if (!peerIsThisUser(&socket)) {
        qCWarning(lcApp, "The socket of Tacta in the runtime folder is another user's; not handing over to it");
        return false;
    }
    const ActivationHints hints = request == InstanceRequest::Activate ? m_outgoingHints : ActivationHints{};
    socket.write(requestLine(request, hints) + '\n');
    if (!socket.waitForBytesWritten(left()))
        return false;
    // Data can arrive before the whole answer is there, so the wait repeats until the newline has
    // come.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(left()))
            return false;
    }
    return socket.readLine(kMaxLine).trimmed() == "ok";
}

}  // namespace tacta
