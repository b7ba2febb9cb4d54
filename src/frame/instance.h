#pragma once
// Single instance and hand-over. The first start of the program holds a lock
// file in the settings folder and listens on a local server named from the
// user and that folder (so that tests with a private folder never meet a
// user's running editor). A second start polls to connect every 250 ms for up
// to 10 s, sends its command line and ends.
//
// Message: a 32-bit little-endian byte count, then the command line as UTF-16
// little-endian characters. Odd or oversized counts are refused. The receiver
// answers one byte once the files are open.
//
// The receiver raises its main window and opens the files, but waits while
// the start-up runs, Busy is held or a modal dialog is open.
#include <QByteArray>
#include <QList>
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <memory>

class QLocalSocket;

namespace instance {

constexpr quint32 MaxHandOverBytes = 1u << 20;
constexpr int PollStepMs = 250;
constexpr int PollLimitMs = 10000;

QString ServerName();
QByteArray EncodeHandOver(const QString &commandLine);
// Decodes one complete message; false when it is odd, oversized or incomplete.
bool DecodeHandOver(const QByteArray &message, QString &commandLine);

// True when this is the only start (the lock is ours, or cannot be used).
bool AcquireFirstInstanceLock();
// True when this process holds the lock (only then does it listen).
bool HoldsInstanceLock();

// Second start: hands the command line to the first instance. False when no
// instance answered within the poll limit.
bool HandOverToFirstInstance(const QString &commandLine);

class HandOverServer : public QObject
{
    Q_OBJECT
public:
    explicit HandOverServer(QObject *parent = nullptr);
    bool Listen();
    int Pending() const { return int(m_queue.size()); }

private:
    struct Request
    {
        QString commandLine;
        QPointer<QLocalSocket> socket;
    };
    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);
    void tryProcess();

    QLocalServer m_server;
    QList<Request> m_queue;
    bool m_retryPending = false;
};

} // namespace instance
