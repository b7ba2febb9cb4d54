#include "frame/instance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "frame/frmmditqxeditor.h"
#include "platform/doevents.h"
#include "platform/globals.h"
#include "frame/startup.h"
#include "platform/registry.h"

namespace instance {

int PollLimitMs()
{
    static const int limit = [] {
        bool ok = false;
        const int ms = qEnvironmentVariableIntValue("TQX_HANDOVER_LIMIT_MS", &ok);
        return ok && ms > 0 ? ms : 10000;
    }();
    return limit;
}

namespace {
// The lock file, open and locked while this process holds the lock; removed
// as the process ends, while still locked.
struct HeldLock
{
    int fd = -1;
    QByteArray path;
    ~HeldLock()
    {
        if (fd >= 0) {
            ::unlink(path.constData());
            ::close(fd);
        }
    }
} g_lock;
constexpr int kRetryMs = 100;
constexpr int kEndpointCheckMs = 1000;

// A folder, not a link, owned by this user, that no one else may enter.
bool isPrivateFolder(const QString &path)
{
    struct stat st{};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode)
           && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// The user id of the process at the other end of a connected socket.
bool peerIsThisUser(const QLocalSocket &socket)
{
    struct ucred cred{};
    socklen_t len = sizeof cred;
    return socket.socketDescriptor() >= 0
           && ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0
           && cred.uid == ::geteuid();
}

// True when the other end has closed its side and nothing is left to read.
bool peerHasGone(const QLocalSocket &socket)
{
    char c;
    return socket.state() != QLocalSocket::ConnectedState
           || (socket.socketDescriptor() >= 0
               && ::recv(int(socket.socketDescriptor()), &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0);
}

QString g_displayArgument;

// A short name for a key, fit for a file name whatever the key holds.
QString hashOf(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
}

bool exists(const QString &path)
{
    struct stat st{};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}
} // namespace

QString DisplayKeyOf(const QString &platform, const QString &display)
{
    if (platform == QLatin1String("xcb")) {
        // [host]:number[.screen]: the screen is one of the same server's.
        const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
        QString host = colon < 0 ? QString() : display.left(colon);
        QString number = colon < 0 ? display : display.mid(colon + 1);
        if (host == QLatin1String("unix"))
            host.clear();
        if (const qsizetype dot = number.indexOf(QLatin1Char('.')); dot >= 0)
            number.truncate(dot);
        return platform + QLatin1Char('/') + host + QLatin1Char(':') + number;
    }
    if (platform.startsWith(QLatin1String("wayland")))
        return QStringLiteral("wayland/")
               + (display.isEmpty() ? QStringLiteral("wayland-0") : display);
    return platform;
}

void SetDisplayArgument(const QString &display) { g_displayArgument = display; }

QString DisplayKey()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return DisplayKeyOf(platform, g_displayArgument.isEmpty() ? qEnvironmentVariable("DISPLAY")
                                                                  : g_displayArgument);
    if (platform.startsWith(QLatin1String("wayland")))
        return DisplayKeyOf(platform, qEnvironmentVariable("WAYLAND_DISPLAY"));
    return DisplayKeyOf(platform, QString());
}

QString LockFilePath()
{
    return platform::ConfigDir() + QStringLiteral("/tqxedit-") + hashOf(DisplayKey())
           + QStringLiteral(".lock");
}

QString EndpointFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return runtime;
    // No runtime folder of the user's own: a private one in the settings folder.
    const QString own = platform::ConfigDir() + QStringLiteral("/run");
    const QByteArray ownEnc = QFile::encodeName(own);
    if (::mkdir(ownEnc.constData(), 0700) != 0 && errno == ENOENT && QDir().mkpath(platform::ConfigDir()))
        ::mkdir(ownEnc.constData(), 0700);
    return isPrivateFolder(own) ? own : QString();
}

QString ServerName()
{
    const QString folder = EndpointFolder();
    if (folder.isEmpty())
        return QString();
    return folder + QStringLiteral("/tqxedit-")
           + hashOf(QDir(platform::ConfigDir()).absolutePath() + QChar(0) + DisplayKey());
}

bool EndpointIsTrusted(const QString &path)
{
    struct stat st{};
    return !path.isEmpty() && isPrivateFolder(QFileInfo(path).absolutePath())
           && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISSOCK(st.st_mode)
           && st.st_uid == ::geteuid();
}

QByteArray EncodeHandOver(const QStringList &names)
{
    QString text;
    for (const QString &name : names)
        text += name + QChar(0);
    QByteArray body(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), body.data() + 2 * i);
    QByteArray msg(4, Qt::Uninitialized);
    qToLittleEndian<quint32>(quint32(body.size()), msg.data());
    return msg + body;
}

bool DecodeHandOver(const QByteArray &message, QStringList &names)
{
    if (message.size() < 4)
        return false;
    const quint32 n = qFromLittleEndian<quint32>(message.constData());
    if (n % 2 != 0 || n > MaxHandOverBytes || quint32(message.size() - 4) != n)
        return false;
    QString text(qsizetype(n / 2), Qt::Uninitialized);
    for (quint32 i = 0; i < n / 2; ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(message.constData() + 4 + 2 * i));
    if (!text.isEmpty() && text.back() != QChar(0))
        return false;
    names = text.isEmpty() ? QStringList() : text.first(text.size() - 1).split(QChar(0));
    return true;
}

LockState AcquireFirstInstanceLock()
{
    if (g_lock.fd >= 0)
        return LockState::Acquired;
    QDir().mkpath(platform::ConfigDir());
    // The kernel's lock on the open file: it ends with the process however
    // that ends, so a lock left by an ended instance never stands, and taking
    // it writes nothing that must reach the disk first.
    const QByteArray path = QFile::encodeName(LockFilePath());
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);   // a folder that is read-only now
        if (fd < 0)
            return LockState::Unusable;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int why = errno;
            ::close(fd);
            // Only a lock that another live process holds means another instance.
            return why == EWOULDBLOCK ? LockState::HeldByOther : LockState::Unusable;
        }
        // The instance before may have removed the file as it ended, between
        // the open and the lock: a lock on a removed file holds nothing.
        struct stat locked{}, named{};
        if (::fstat(fd, &locked) == 0 && ::stat(path.constData(), &named) == 0
            && locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
            g_lock.fd = fd;
            g_lock.path = path;
            return LockState::Acquired;
        }
        ::close(fd);
    }
    return LockState::Unusable;
}

bool HoldsInstanceLock() { return g_lock.fd >= 0; }

namespace {
enum class Answer { Taken, Refused, None };

// Sends the names and waits, within the time left, for Accepted (the files
// are queued there and will be opened once that instance is free: a modal
// dialog may hold it for long) or Done (they are open). Refused: the
// instance closed the connection without an answer (it is ending).
Answer sendHandOver(QLocalSocket &socket, const QStringList &names, const QElapsedTimer &clock)
{
    auto remaining = [&] { return int(std::max<qint64>(0, PollLimitMs() - clock.elapsed())); };
    QByteArray message = EncodeHandOver(names);
    if (message.size() - 4 > qsizetype(MaxHandOverBytes))
        message = EncodeHandOver({});   // too long to hand over: the first instance is only raised
    socket.write(message);
    socket.flush();
    QByteArray answer;
    bool closed = false;
    while (!answer.contains(Done) && !answer.contains(Accepted) && remaining() > 0) {
        if (socket.bytesToWrite() > 0) {
            socket.waitForBytesWritten(std::min(PollStepMs, remaining()));
        } else if (!socket.waitForReadyRead(std::min(PollStepMs, remaining()))
                   && socket.state() != QLocalSocket::ConnectedState) {
            closed = true;
            break;
        }
        answer += socket.readAll();
    }
    answer += socket.readAll();
    if (answer.contains(Accepted) || answer.contains(Done))
        return Answer::Taken;
    return closed || socket.state() != QLocalSocket::ConnectedState ? Answer::Refused : Answer::None;
}

// Whether a command runs now (Busy held, a modal dialog open, or events let
// run inside a command): handed-over files wait until it has ended.
bool commandRunning()
{
    return Busy() || QApplication::activeModalWidget() || platform::InDoEvents();
}
} // namespace

bool HandOverToFirstInstance(const QStringList &names, bool poll)
{
    const QString name = ServerName();
    if (name.isEmpty())
        return false;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (exists(name)) {
            // Another user's endpoint never gets our file names.
            if (!EndpointIsTrusted(name))
                return false;
            QLocalSocket socket;
            socket.connectToServer(name);
            if (socket.waitForConnected(PollStepMs)) {
                if (!peerIsThisUser(socket))
                    return false;
                const Answer answer = sendHandOver(socket, names, clock);
                if (answer == Answer::Taken)
                    return true;
                if (answer == Answer::None)
                    return false;     // no answer within the limit
                // Refused: that instance is ending; its lock is free once it has.
            }
            socket.abort();
        }
        // The instance that held the lock has ended: this start is the first now.
        if (poll && AcquireFirstInstanceLock() == LockState::Acquired)
            return false;
        if (!poll || clock.elapsed() + PollStepMs >= PollLimitMs())
            return false;
        QThread::msleep(PollStepMs);
    }
}

HandOverServer::HandOverServer(QObject *parent) : QObject(parent)
{
    // No socket options: the endpoint's folder is this user's alone (see
    // EndpointFolder) and every connection's peer is checked. With an access
    // option, Qt binds the socket in a new temporary folder and removes that
    // folder again, two writes to the disk at every start.
    connect(&m_server, &QLocalServer::newConnection, this, &HandOverServer::onNewConnection);
}

bool HandOverServer::Listen(bool takeOver, QString *error)
{
    m_name = ServerName();
    if (m_name.isEmpty()) {
        if (error)
            *error = platform::ConfigDir() + QStringLiteral("/run cannot be made a folder that only this user can reach");
        return false;
    }
    if (!takeOver && exists(m_name)) {
        // Someone of ours may be listening there already: leave it be.
        QLocalSocket probe;
        probe.connectToServer(m_name);
        if (probe.waitForConnected(PollStepMs)) {
            if (error)
                *error = QStringLiteral("another instance answers at ") + m_name;
            return false;
        }
    }
    // A socket left by an ended instance is stale.
    QLocalServer::removeServer(m_name);
    if (!m_server.listen(m_name)) {
        if (error)
            *error = m_name + QStringLiteral(": ") + m_server.errorString();
        return false;
    }
    // A timer rather than a watch on the folder: a check each second costs a
    // few microseconds, while an inotify watch makes the process wait in the
    // kernel when it is removed, at every exit.
    if (!m_checkTimer) {
        m_checkTimer = new QTimer(this);
        m_checkTimer->setTimerType(Qt::CoarseTimer);
        connect(m_checkTimer, &QTimer::timeout, this, &HandOverServer::checkEndpoint);
        m_checkTimer->start(kEndpointCheckMs);
    }
    return true;
}

void HandOverServer::Stop()
{
    m_stopped = true;
    if (m_checkTimer)
        m_checkTimer->stop();
    m_server.close();     // the socket's file goes with it
    for (QLocalSocket *socket : m_server.findChildren<QLocalSocket *>())
        socket->abort();
}

void HandOverServer::checkEndpoint()
{
    // Deleted (by a clean-up of temporary files, say): put it back, so that
    // later starts find this instance instead of starting a second one.
    if (m_stopped || !m_server.isListening() || exists(m_name))
        return;
    m_server.close();
    m_server.listen(m_name);
}

void HandOverServer::onNewConnection()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        if (!peerIsThisUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void HandOverServer::onReadyRead(QLocalSocket *socket)
{
    if (m_stopped) {
        socket->abort();      // ending: the sender opens its files itself
        return;
    }
    QByteArray buf = socket->property("tqxBuffer").toByteArray() + socket->readAll();
    if (buf.size() >= 4) {
        const quint32 n = qFromLittleEndian<quint32>(buf.constData());
        if (n % 2 != 0 || n > MaxHandOverBytes) {
            socket->abort();      // not ours, or too big: refused
            return;
        }
        if (quint32(buf.size() - 4) >= n) {
            QStringList names;
            if (!DecodeHandOver(buf.left(4 + n), names)) {
                socket->abort();
                return;
            }
            socket->setProperty("tqxBuffer", QByteArray());
            // A sender that has given up (this instance was stopped) opens
            // its files itself: they must not open here as well.
            if (peerHasGone(*socket)) {
                socket->abort();
                return;
            }
            socket->write(&Accepted, 1);
            socket->flush();
            m_queue.append({names, socket});
            // Opened from the event loop, not inside the socket's signal: an
            // open lets events run, and a sender that leaves then has its
            // socket deleted, which must not happen while it is still
            // emitting.
            QTimer::singleShot(0, this, [this] { tryProcess(); });
            return;
        }
    }
    socket->setProperty("tqxBuffer", buf);
}

void HandOverServer::tryProcess()
{
    if (m_queue.isEmpty())
        return;
    // Wait while the start-up runs, Busy is held, a modal dialog is open or
    // a command lets events run (it starts no other command meanwhile).
    if (!StartupDone || commandRunning()) {
        if (!m_retryPending) {
            m_retryPending = true;
            QTimer::singleShot(kRetryMs, this, [this] {
                m_retryPending = false;
                tryProcess();
            });
        }
        return;
    }
    while (!m_queue.isEmpty()) {
        const Request r = m_queue.takeFirst();
        if (frmMDITQXEditor *main = ExistingMainForm())
            main->RestoreAndRaise();
        if (!r.names.isEmpty()) {
            BusyGuard busy;
            modVariables::ProcessCommandLine(r.names);
        }
        // The main window may have been closed while the files waited, and
        // a new one made for them: it shows too.
        if (frmMDITQXEditor *main = ExistingMainForm(); main && !main->isVisible())
            main->RestoreAndRaise();
        if (r.socket) {
            r.socket->write(&Done, 1);
            r.socket->flush();
            r.socket->disconnectFromServer();
        }
        if (commandRunning()) {
            tryProcess();     // the rest waits again
            return;
        }
    }
    // A hand-over that opened no window (it named no file) to a program
    // whose windows had closed while it waited: the program ends now.
    modVariables::EndWhenNoWindowIsOpen();
}

} // namespace instance
