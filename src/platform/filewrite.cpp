// Writing a file without losing the old one, and telling whether a file has
// been changed behind our back. POSIX calls: ownership, hard links and
// extended attributes are beyond QFile and QSaveFile.
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/registry.h"

namespace platform {

namespace {
// File systems keep modification times as coarsely as 2 s (FAT): a change
// made within that span of a stamp may leave the time as it was.
constexpr qint64 kTimeGranularityNs = 2'000'000'000;

QString reason(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

QByteArray enc(const QString &path) { return QFile::encodeName(path); }

qint64 nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    // Closes the descriptor; false (errno set) when close reports an error.
    bool reset()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAllAt(int fd, QByteArrayView bytes, off_t offset)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), offset + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

bool readAll(int fd, QByteArray &out)
{
    out.clear();
    char buf[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        out.append(buf, n);
        at += n;
    }
}

// The file a path names, following symbolic links (which then stay links).
QString resolveLinks(const QString &path)
{
    QString p = QFileInfo(path).absoluteFilePath();
    for (int i = 0; i < 40; ++i) {
        const QFileInfo fi(p);
        if (!fi.isSymLink())
            break;
        p = fi.symLinkTarget();
    }
    return p;
}

// Creates a new, empty file in dir with a name of its own derived from name;
// the descriptor, or -1 with errno set.
int createUnique(const QString &dir, const QString &name, const char *tag, mode_t mode, QString &created)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = dir + QStringLiteral("/.") + name.left(100) + QLatin1String(tag)
                                  + QString::number(QRandomGenerator::global()->generate(), 16);
        const int fd = ::open(enc(candidate), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            created = candidate;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

void syncFolder(const QString &dir)
{
    const int fd = ::open(enc(dir), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QList<QByteArray> xattrNames(const QByteArray &path, int fd)
{
    const ssize_t size = fd >= 0 ? ::flistxattr(fd, nullptr, 0) : ::listxattr(path.constData(), nullptr, 0);
    if (size <= 0)
        return {};
    QByteArray list(size, '\0');
    const ssize_t got = fd >= 0 ? ::flistxattr(fd, list.data(), list.size())
                                : ::listxattr(path.constData(), list.data(), list.size());
    if (got <= 0)
        return {};
    list.truncate(got);
    QList<QByteArray> names = list.split('\0');
    names.removeAll(QByteArray());
    return names;
}

// Gives fd exactly the extended attributes (ACLs among them) of the file at
// from; false when the user may not.
bool copyXattrs(const QByteArray &from, int fd)
{
    const QList<QByteArray> names = xattrNames(from, -1);
    for (const QByteArray &n : names) {
        const ssize_t size = ::getxattr(from.constData(), n.constData(), nullptr, 0);
        if (size < 0)
            return false;
        QByteArray value(size, '\0');
        const ssize_t got = ::getxattr(from.constData(), n.constData(), value.data(), value.size());
        if (got < 0 || ::fsetxattr(fd, n.constData(), value.constData(), size_t(got), 0) != 0)
            return false;
    }
    // A folder's default ACL may have given the new file one the old lacked.
    for (const QByteArray &n : xattrNames(QByteArray(), fd))
        if (!names.contains(n) && ::fremovexattr(fd, n.constData()) != 0)
            return false;
    return true;
}

enum class Outcome { Written, Failed, CannotKeep };

// Writes a new file beside target and renames it over target. With old (the
// existing file), the new one first takes its owner, group, mode and
// attributes; CannotKeep when that is not allowed, or the folder refuses a
// new file, target being untouched then.
Outcome replaceThroughNewFile(const QString &target, const struct stat *old, QByteArrayView bytes,
                              QString &why)
{
    const QFileInfo ti(target);
    const QString dir = ti.absolutePath();
    QString temp;
    // A new file gets the usual permissions (umask, default ACL); a copy of an
    // existing one stays private until it has that file's permissions.
    Fd fd(createUnique(dir, ti.fileName(), ".tqx-", old ? 0600 : 0666, temp));
    if (fd.get() < 0) {
        const int e = errno;
        why = reason(e);
        return old && (e == EACCES || e == EPERM) ? Outcome::CannotKeep : Outcome::Failed;
    }
    auto drop = [&](Outcome o, int e) {
        fd.reset();
        ::unlink(enc(temp));
        if (e)
            why = reason(e);
        return o;
    };
    if (old) {
        // Owner first: changing it clears set-id bits, which the mode restores.
        if (::fchown(fd.get(), old->st_uid, old->st_gid) != 0
            || ::fchmod(fd.get(), old->st_mode & 07777) != 0 || !copyXattrs(enc(target), fd.get()))
            return drop(Outcome::CannotKeep, errno);
    }
    if (!writeAllAt(fd.get(), bytes, 0) || ::fsync(fd.get()) != 0 || !fd.reset())
        return drop(Outcome::Failed, errno);
    if (::rename(enc(temp), enc(target)) != 0)
        return drop(Outcome::Failed, errno);
    syncFolder(dir);
    return Outcome::Written;
}

// A copy of the old content that outlives a failed rewrite: beside the file
// when its folder allows, else in the settings folder. Its path, or "" with
// *err set to why the last place refused.
QString keepSafetyCopy(const QString &target, QByteArrayView content, int *err)
{
    const QFileInfo ti(target);
    const QString settingsCopies = ConfigDir() + QStringLiteral("/unsaved");
    for (const QString &dir : {ti.absolutePath(), settingsCopies}) {
        if (dir == settingsCopies && QDir().mkpath(dir))
            ::chmod(enc(dir), 0700);
        QString copy;
        Fd fd(createUnique(dir, ti.fileName(), ".tqx-old-", 0600, copy));
        if (fd.get() < 0) {
            *err = errno;
            continue;
        }
        if (writeAllAt(fd.get(), content, 0) && ::fsync(fd.get()) == 0 && fd.reset())
            return copy;
        *err = errno;
        fd.reset();
        ::unlink(enc(copy));
    }
    return QString();
}

// Rewrites target itself, so that its inode (owner, group, mode, attributes,
// hard links) stays. The old content is kept in a safety copy until the new
// content is complete, and put back when the write fails.
bool rewriteInPlace(const QString &target, QByteArrayView bytes, QString &why)
{
    Fd fd(::open(enc(target), O_RDWR | O_CLOEXEC));
    QByteArray before;
    if (fd.get() < 0 || !readAll(fd.get(), before)) {
        why = reason(errno);
        return false;
    }
    int err = 0;
    const QString copy = keepSafetyCopy(target, before, &err);
    if (copy.isEmpty()) {
        why = QStringLiteral("no safety copy of the old content could be made: ") + reason(err);
        return false;
    }
    // Claim the room first, so that a full disk stops the save before the
    // old content is touched (where the file system cannot, the copy guards).
    if (bytes.size() > before.size() && ::fallocate(fd.get(), 0, 0, off_t(bytes.size())) != 0
        && (errno == ENOSPC || errno == EDQUOT)) {
        why = reason(errno);
        ::ftruncate(fd.get(), off_t(before.size()));
        ::unlink(enc(copy));
        return false;
    }
    if (!writeAllAt(fd.get(), bytes, 0) || ::ftruncate(fd.get(), off_t(bytes.size())) != 0
        || ::fsync(fd.get()) != 0) {
        why = reason(errno);
        if (writeAllAt(fd.get(), before, 0) && ::ftruncate(fd.get(), off_t(before.size())) == 0
            && ::fsync(fd.get()) == 0)
            ::unlink(enc(copy));
        else
            why += QStringLiteral("; the old content is kept in ") + copy;
        return false;
    }
    ::unlink(enc(copy));
    return true;
}
} // namespace

bool WriteFileAtomic(const QString &path, const QByteArray &bytes, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (path.isEmpty())
        return fail(reason(ENOENT));
    const QString target = resolveLinks(path);
    struct stat st{};
    if (::lstat(enc(target), &st) != 0) {
        if (errno != ENOENT)
            return fail(reason(errno));
        QString why;
        return replaceThroughNewFile(target, nullptr, bytes, why) == Outcome::Written || fail(why);
    }
    if (S_ISDIR(st.st_mode))
        return fail(QStringLiteral("it is a folder"));
    if (!S_ISREG(st.st_mode))
        return fail(QStringLiteral("it is not a regular file"));
    // A file the user may not write is not replaced behind its permissions.
    if (::faccessat(AT_FDCWD, enc(target), W_OK, AT_EACCESS) != 0)
        return fail(reason(errno));
    QString why;
    if (st.st_nlink == 1) {
        switch (replaceThroughNewFile(target, &st, bytes, why)) {
        case Outcome::Written: return true;
        case Outcome::Failed: return fail(why);
        case Outcome::CannotKeep: break;
        }
    }
    return rewriteInPlace(target, bytes, why) || fail(why);
}

namespace {
// The stamp of a file whose status call succeeded (ok) or failed.
FileStamp stampOf(bool ok, const struct stat &st)
{
    FileStamp s;
    if (ok) {
        s.exists = true;
        s.size = st.st_size;
        s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
        s.device = st.st_dev;
        s.inode = st.st_ino;
    }
    s.takenNs = nowNs();
    return s;
}
} // namespace

FileStamp StampFile(const QString &path)
{
    struct stat st{};
    return stampOf(::stat(enc(path), &st) == 0, st);
}

FileStamp StampOpenFile(int fd)
{
    struct stat st{};
    return stampOf(fd >= 0 && ::fstat(fd, &st) == 0, st);
}

bool FileChangedOnDisk(const QString &path, const FileStamp &stamp, const QByteArray &bytes)
{
    const FileStamp now = StampFile(path);
    if (!now.exists)
        return false;
    if (!stamp.exists || now.size != stamp.size)
        return true;
    const bool same = now.modifiedNs == stamp.modifiedNs && now.device == stamp.device
                      && now.inode == stamp.inode;
    const bool unsure = stamp.modifiedNs > stamp.takenNs - kTimeGranularityNs;
    if (same && !unsure)
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray content = f.readAll();
    return f.error() != QFileDevice::NoError || content != bytes;
}

} // namespace platform
