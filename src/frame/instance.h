#pragma once
// Single instance and hand-over: one editor per user and display. The first
// start of the program on a display holds a lock on a file in the settings
// folder and listens on a local socket, both named from that folder (so that
// tests with a private folder never meet a user's running editor) and from
// the display (so that a start on another display, a second login of the
// same user, gets an editor where that user is). Editors on two displays
// share the settings file; each write merges its changes into the file. The socket lives in a folder only the user can reach: the runtime
// folder ($XDG_RUNTIME_DIR) when it is the user's own with mode 0700, else a
// folder "run" of the same kind in the settings folder. A second start talks
// only to a socket the user owns in such a folder, served by a process of the
// same user; anything else makes it start as a full instance.
//
// A second start polls to connect every 250 ms, sends its file names and
// waits for the answer, all within 10 s; a start that gets no answer in that
// time (the first instance hangs or is stopped) opens its files itself.
//
// Message: a 32-bit little-endian byte count, then the names of the files to
// open as UTF-16 little-endian characters, each name followed by U+0000 (a
// character no file name holds, so the names arrive whole, whatever they
// contain). Odd or oversized counts, and a last name without its U+0000, are
// refused. The receiver
// answers Accepted as soon as the message is queued and Done once the files
// are open; it drops a message whose sender has already given up.
//
// The receiver raises its main window and opens the files, but waits while
// the start-up runs, Busy is held or a modal dialog is open; the files open
// in a main window that shows, made anew if it was closed meanwhile. It puts
// its socket back within a second when the file has been deleted. A program
// that is ending stops listening first: a start that then finds no one to
// take its files waits for the lock to be free and becomes the first
// instance itself.
#include <QByteArray>
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class QLocalSocket;
class QTimer;

namespace instance {

constexpr quint32 MaxHandOverBytes = 1u << 20;
constexpr int PollStepMs = 250;
// The hand-over limit: 10 s, or the milliseconds TQX_HANDOVER_LIMIT_MS names
// (the tests shorten it).
int PollLimitMs();
constexpr char Accepted = '\1';
constexpr char Done = '\2';

// The display this process shows its windows on, as a key ("xcb/:0",
// "wayland/wayland-0", "offscreen"): the platform's name and, for X, the
// host and display number without the screen number.
QString DisplayKey();
// The key for a platform and a display name (X: [host]:number[.screen],
// where "unix" or no host is this machine; Wayland: the socket's name).
QString DisplayKeyOf(const QString &platform, const QString &display);
// The display named by "-display" on the command line, which the X platform
// takes out of the arguments: set before the application object is made.
void SetDisplayArgument(const QString &display);
// The lock file of the first instance on this display.
QString LockFilePath();

// The folder for the socket ("" when there is none the user alone can reach).
QString EndpointFolder();
// The socket's full path ("" when there is no folder for it).
QString ServerName();
// True when path is a socket the user owns in a folder only the user reaches.
bool EndpointIsTrusted(const QString &path);
QByteArray EncodeHandOver(const QStringList &names);
// Decodes one complete message; false when it is odd, oversized, incomplete
// or its last name is not ended.
bool DecodeHandOver(const QByteArray &message, QStringList &names);

enum class LockState { Acquired, HeldByOther, Unusable };
// Takes the lock of the first instance. Unusable: the settings folder does
// not allow a lock file (read-only), so only the socket can tell.
LockState AcquireFirstInstanceLock();
// True when this process holds the lock.
bool HoldsInstanceLock();

// Second start: hands the names of its files to the first instance (none:
// it is only raised). With poll, it tries to connect until the poll limit,
// and again after an instance closed the connection unanswered (it is
// ending); meanwhile it takes the lock as soon as it is free. Else it tries
// once. False when no trusted instance took the files within 10 s: this
// start then goes on as a full instance (the first one when it now holds the
// lock).
bool HandOverToFirstInstance(const QStringList &names, bool poll = true);

class HandOverServer : public QObject
{
    Q_OBJECT
public:
    explicit HandOverServer(QObject *parent = nullptr);
    // Listens on ServerName(). takeOver: a socket left there is stale (this
    // process holds the lock); else one that still accepts is left alone.
    // False with *error set when it cannot listen.
    bool Listen(bool takeOver, QString *error = nullptr);
    // True while handed-over files wait to be opened.
    bool HasWaiting() const { return !m_queue.isEmpty(); }
    // Stops listening for good (the program ends): later starts find no one
    // here, and connections not yet read are closed unanswered.
    void Stop();

private:
    struct Request
    {
        QStringList names;
        QPointer<QLocalSocket> socket;
    };
    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);
    void tryProcess();
    void checkEndpoint();

    QLocalServer m_server;
    QString m_name;
    // Checks each second that the socket's file is still there.
    QTimer *m_checkTimer = nullptr;
    QList<Request> m_queue;
    bool m_retryPending = false;
    bool m_stopped = false;
};

} // namespace instance
