#include "frame/instance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <unistd.h>

#include "frame/frmmditqxeditor.h"
#include "platform/globals.h"
#include "frame/startup.h"
#include "platform/registry.h"

namespace instance {

namespace {
std::unique_ptr<QLockFile> g_lock;
constexpr int kRetryMs = 100;
constexpr int kAnswerWaitMs = 60000;
} // namespace

QString ServerName()
{
    const QByteArray dir = QDir(platform::ConfigDir()).absolutePath().toUtf8();
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(dir, QCryptographicHash::Sha1).toHex().left(12));
    return QStringLiteral("tqxedit-%1-%2").arg(::getuid()).arg(hash);
}

QByteArray EncodeHandOver(const QString &commandLine)
{
    QByteArray body(commandLine.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < commandLine.size(); ++i)
        qToLittleEndian<quint16>(commandLine.at(i).unicode(), body.data() + 2 * i);
    QByteArray msg(4, Qt::Uninitialized);
    qToLittleEndian<quint32>(quint32(body.size()), msg.data());
    return msg + body;
}

bool DecodeHandOver(const QByteArray &message, QString &commandLine)
{
    if (message.size() < 4)
        return false;
    const quint32 n = qFromLittleEndian<quint32>(message.constData());
    if (n % 2 != 0 || n > MaxHandOverBytes || quint32(message.size() - 4) != n)
        return false;
    commandLine.resize(n / 2);
    for (quint32 i = 0; i < n / 2; ++i)
        commandLine[i] = QChar(qFromLittleEndian<quint16>(message.constData() + 4 + 2 * i));
    return true;
}

bool AcquireFirstInstanceLock()
{
    if (g_lock)
        return true;
    QDir().mkpath(platform::ConfigDir());
    auto lock = std::make_unique<QLockFile>(platform::ConfigDir() + QStringLiteral("/tqxedit.lock"));
    lock->setStaleLockTime(0);    // a lock whose process has ended is taken over
    if (lock->tryLock(0)) {
        g_lock = std::move(lock);
        return true;
    }
    // Only a lock that another live process holds means another instance.
    return lock->error() != QLockFile::LockFailedError;
}

bool HoldsInstanceLock() { return g_lock != nullptr; }

bool HandOverToFirstInstance(const QString &commandLine)
{
    QLocalSocket socket;
    for (int waited = 0; waited < PollLimitMs; waited += PollStepMs) {
        socket.connectToServer(ServerName());
        if (socket.waitForConnected(PollStepMs))
            break;
        socket.abort();
        QThread::msleep(PollStepMs);
    }
    if (socket.state() != QLocalSocket::ConnectedState)
        return false;
    QString text = commandLine;
    if (text.size() * 2 > qsizetype(MaxHandOverBytes))
        text.clear();     // too long to hand over: the first instance is only raised
    socket.write(EncodeHandOver(text));
    socket.flush();
    socket.waitForBytesWritten(kAnswerWaitMs);
    // Synchronous like the platform's message: wait until the files are open.
    QElapsedTimer t;
    t.start();
    while (socket.state() == QLocalSocket::ConnectedState && socket.bytesAvailable() == 0
           && t.elapsed() < kAnswerWaitMs)
        socket.waitForReadyRead(PollStepMs);
    return true;
}

HandOverServer::HandOverServer(QObject *parent) : QObject(parent)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &HandOverServer::onNewConnection);
}

bool HandOverServer::Listen()
{
    // We hold the lock: a socket left by an ended instance is stale.
    QLocalServer::removeServer(ServerName());
    return m_server.listen(ServerName());
}

void HandOverServer::onNewConnection()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void HandOverServer::onReadyRead(QLocalSocket *socket)
{
    QByteArray buf = socket->property("tqxBuffer").toByteArray() + socket->readAll();
    if (buf.size() >= 4) {
        const quint32 n = qFromLittleEndian<quint32>(buf.constData());
        if (n % 2 != 0 || n > MaxHandOverBytes) {
            socket->abort();      // not ours, or too big: refused
            return;
        }
        if (quint32(buf.size() - 4) >= n) {
            QString text;
            if (!DecodeHandOver(buf.left(4 + n), text)) {
                socket->abort();
                return;
            }
            socket->setProperty("tqxBuffer", QByteArray());
            m_queue.append({text, socket});
            tryProcess();
            return;
        }
    }
    socket->setProperty("tqxBuffer", buf);
}

void HandOverServer::tryProcess()
{
    if (m_queue.isEmpty())
        return;
    // Wait while the start-up runs, Busy is held or a modal dialog is open.
    if (!StartupDone || Busy() || QApplication::activeModalWidget()) {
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
        if (!r.commandLine.trimmed().isEmpty()) {
            BusyGuard busy;
            modVariables::ProcessCommandLine(r.commandLine);
        }
        if (r.socket) {
            r.socket->write("\1", 1);
            r.socket->flush();
            r.socket->disconnectFromServer();
        }
        if (Busy() || QApplication::activeModalWidget()) {
            tryProcess();     // the rest waits again
            return;
        }
    }
}

} // namespace instance
