/*
 * Tests reading and saving text files: bytes are decoded into text with a detected encoding and
 * line-break style, and encoded back with that format. They also check that NUL bytes and anything
 * but a regular file are refused, and that an atomic save keeps the file's mode, owner, group and
 * links and leaves nothing behind, both for a full disk and for a user other than root. A stamp
 * check tells when the file changed on disk. Cases that need root, the user nobody or a mountable
 * tmpfs skip themselves when these are missing.
 */
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/richtextbox.h"
#include "platform/textfile.h"
#include "testsupport.h"

using namespace platform;

namespace {
// Uses lstat, so a symbolic link would be described itself and not its target; the tests pass it
// the real file's path to compare mode, owner, inode and link count before and after a save.
struct stat statOf(const QString &path)
{
    struct stat st{};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// The system's text for an errno value, in the same form the save reports, so failures can be
// compared by exact text.
QString systemReason(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

// The names in a folder, hidden ones included.
QStringList entries(const QString &dir)
{
    // Hidden and system entries are included so that a leftover temporary or backup file, often
    // named with a leading dot, would make the listing differ.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The user "nobody", for the cases that need a user other than root.
const passwd *otherUser() { return ::getpwnam("nobody"); }

// Runs fn in a child process as the user "nobody"; its result, with the
// error text it passes back. Skips when the test cannot change users.
enum class Child { True, False, CannotRun };
// Returns CannotRun when not running as root, when nobody is unknown, or when pipe, fork or the
// change of user fails. Otherwise True or False reports fn's result, and error holds what fn wrote
// into its string.
Child runAsOtherUser(const std::function<bool(QString &)> &fn, QString &error)
{
    const passwd *pw = otherUser();
    if (::geteuid() != 0 || !pw)
        return Child::CannotRun;
    int pipeFd[2];
    if (::pipe(pipeFd) != 0)
        return Child::CannotRun;
    const pid_t pid = ::fork();
    if (pid < 0)
        return Child::CannotRun;
    if (pid == 0) {
        ::close(pipeFd[0]);
        // Supplementary groups are dropped and the group is set before the user, because once
        // setuid gives up root the process can no longer change its groups. Exit codes 3 and 4
        // mark setup failures, and the parent treats them as CannotRun.
        if (::setgroups(0, nullptr) != 0 || ::setgid(pw->pw_gid) != 0 || ::setuid(pw->pw_uid) != 0)
            ::_exit(3);
        QString why;
        // fn runs only in the child, so any change it makes to the environment or to the process
        // stays out of the test process.
        const bool ok = fn(why);
        const QByteArray text = why.toUtf8();
        if (::write(pipeFd[1], text.constData(), size_t(text.size())) < 0)
            ::_exit(4);
        ::_exit(ok ? 0 : 1);
    }
    ::close(pipeFd[1]);
    // The parent closes its write end first, so read returns 0 once the child exits; otherwise the
    // loop would wait for ever on its own open end.
    QByteArray text;
    char buf[256];
    for (ssize_t n; (n = ::read(pipeFd[0], buf, sizeof buf)) > 0;)
        text.append(buf, n);
    ::close(pipeFd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    error = QString::fromUtf8(text);
    // Only exit codes 0 and 1 come from fn's result; a signal or a code above 1 means the check
    // itself could not run.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return Child::CannotRun;
    return WEXITSTATUS(status) == 0 ? Child::True : Child::False;
}
} // namespace

class TestTextFile : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this once, before the first test function.
    void initTestCase() { testsupport::UseTemporarySettings(); }

    void everyByteRoundTrips()
    {
        // Bytes 1 to 255: 0 is left out because NUL bytes are refused. Each byte b sits at index b
        // - 1, which is why the checks below use 0x80 - 1 and 0x81 - 1.
        QByteArray all;
        for (int b = 1; b < 256; ++b)
            all += char(b);
        const QString text = DecodeWindows1252(all);
        // One character per byte: no byte is dropped or merged on decoding.
        QCOMPARE(text.size(), all.size());
        QCOMPARE(text.at(0x80 - 1), QChar(0x20AC));   // euro sign
        QCOMPARE(text.at(0x81 - 1), QChar(0x0081));   // undefined byte keeps its value
        QString bad;
        QCOMPARE(EncodeWindows1252(text, &bad), all);
        QVERIFY(bad.isEmpty());
    }

    // Bytes read into the document control and written back unchanged.
    void throughTheControl_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<int>("lineBreak");
        // CR and LF are kept out of the high bytes so that they add no line breaks and leave the
        // style that is detected unchanged.
        QByteArray high;
        for (int b = 1; b < 256; ++b)
            if (b != '\r' && b != '\n')
                high += char(b);
        const int w = int(TextEncoding::Windows1252);
        QTest::newRow("crlf") << QByteArray("Version=2\r\n[SKILLS]\r\nx\r\n") << w
                              << int(LineBreakStyle::CrLf);
        QTest::newRow("lf") << QByteArray("Version=2\n[SKILLS]\n\nx") << w << int(LineBreakStyle::Lf);
        QTest::newRow("cr only") << QByteArray("Version=2\r[SKILLS]\r\r") << w
                                 << int(LineBreakStyle::Cr);
        QTest::newRow("8-bit") << QByteArray("Version=2\r\n") + high + "\r\n" + high << w
                               << int(LineBreakStyle::CrLf);
        QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBFVersion=2\r\nK\xC3\xB6nig \xE2\x82\xAC")
                                   << int(TextEncoding::Utf8Bom) << int(LineBreakStyle::CrLf);
        // Invalid UTF-8 after the mark makes the whole file Windows-1252, and the mark's three
        // bytes must then save back as ordinary text.
        QTest::newRow("bom, bad utf-8") << QByteArray("\xEF\xBB\xBFVersion=2\r\n\xC3(")
                                        << w << int(LineBreakStyle::CrLf);
        const int u = int(TextEncoding::Utf8);
        QTest::newRow("utf-8, no bom") << QByteArray("Version=2\n* Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\n")
                                       << u << int(LineBreakStyle::Lf);
        // Plain ASCII is classed as Windows-1252, not UTF-8.
        QTest::newRow("ascii only") << QByteArray("Version=2\r\n* Cafe\r\n") << w
                                    << int(LineBreakStyle::CrLf);
        // A file that is only partly valid UTF-8 is read as Windows-1252 throughout.
        QTest::newRow("1252, utf-8 in part") << QByteArray("Version=2\r\n* Caf\xC3\xA9 caf\xE9\r\n")
                                             << w << int(LineBreakStyle::CrLf);
        QTest::newRow("overlong utf-8") << QByteArray("Version=2\r\n\xC0\xAF\xE0\x80\xAF") << w
                                        << int(LineBreakStyle::CrLf);
        QTest::newRow("encoded surrogate") << QByteArray("Version=2\r\n\xED\xA0\x80") << w
                                           << int(LineBreakStyle::CrLf);
        // An empty file still gives a format: Windows-1252 with CR LF.
        QTest::newRow("empty") << QByteArray() << w << int(LineBreakStyle::CrLf);
    }
    void throughTheControl()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(int, lineBreak);
        const TextReadResult r = DecodeTextFile(bytes);
        QVERIFY(r.ok);
        QCOMPARE(int(r.format.encoding), encoding);
        QCOMPARE(int(r.format.lineBreak), lineBreak);
        RichTextBox box;
        // The control must hold the decoded text exactly, CR LF breaks included, so that saving
        // its text with the read format gives back the original bytes.
        box.setText(r.text);
        QCOMPARE(box.Text(), r.text);
        QString bad;
        QCOMPARE(EncodeTextFile(box.Text(), r.format, &bad), bytes);
        QVERIFY(bad.isEmpty());
    }

    // What the editor shows, and what typing then saves.
    void utf8WithoutMark_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The file keeps its encoding when saved, so the same two typed characters give different
        // bytes in each row; the LF break stays LF although the editor shows CR LF.
        QTest::addColumn<QByteArray>("typedSaved");     // after typing "é€" at the end
        QTest::newRow("utf-8") << QByteArray("Caf\xC3\xA9\n") << QStringLiteral("Caf\u00E9\r\n")
                               << QByteArray("Caf\xC3\xA9\n\xC3\xA9\xE2\x82\xAC");
        QTest::newRow("1252") << QByteArray("Caf\xE9\n") << QStringLiteral("Caf\u00E9\r\n")
                              << QByteArray("Caf\xE9\n\xE9\x80");
        // Read as Windows-1252, every byte, even those forming a UTF-8 pair, becomes its own
        // character.
        QTest::newRow("1252 looking like utf-8 in part")
            << QByteArray("\xC3\xA9\xE9\n") << QStringLiteral("\u00C3\u00A9\u00E9\r\n")
            << QByteArray("\xC3\xA9\xE9\n\xE9\x80");
    }
    void utf8WithoutMark()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QByteArray, typedSaved);
        const TextReadResult r = DecodeTextFile(bytes);
        QVERIFY(r.ok);
        QCOMPARE(r.text, text);
        QString bad;
        QCOMPARE(EncodeTextFile(r.text + QStringLiteral("\u00E9\u20AC"), r.format, &bad), typedSaved);
        QVERIFY(bad.isEmpty());
    }

    void nulBytesAreRefused()
    {
        // The length 13 is given because the QByteArray constructor taking only a char pointer
        // would stop at the embedded NUL.
        const TextReadResult r = DecodeTextFile(QByteArray("Version=2\r\n\0x", 13));
        QVERIFY(!r.ok);
        QVERIFY(r.error.contains(QLatin1String("NUL")));
    }

    // Only regular files are read: the others are refused, saying what they
    // are, without waiting for a FIFO's writer or reading a device.
    void onlyRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("folder") << "folder" << "it is a folder, not a regular file";
        QTest::newRow("fifo") << "fifo" << "it is a FIFO (named pipe), not a regular file";
        QTest::newRow("/dev/null") << "/dev/null" << "it is a device, not a regular file";
        QTest::newRow("/dev/zero") << "/dev/zero" << "it is a device, not a regular file";
        QTest::newRow("missing") << "missing" << "No such file or directory";
        QTest::newRow("regular") << "regular" << "";
    }
    void onlyRegularFilesAreRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        QTemporaryDir dir;
        // Kinds starting with a slash are used as existing system paths; the others are made
        // inside the temporary folder, and missing is never created.
        const QString file = kind.startsWith(QLatin1Char('/')) ? kind : dir.filePath(kind);
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(file));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else if (kind == QLatin1String("regular"))
            QVERIFY(testsupport::WriteFileBytes(file, "Version=2\r\n"));
        const TextReadResult r = ReadTextFile(file);
        // A read succeeds exactly when no error text is expected; a missing file gives the
        // system's own reason.
        QCOMPARE(r.ok, error.isEmpty());
        QCOMPARE(r.error, error);
        if (r.ok)
            QCOMPARE(r.text, QStringLiteral("Version=2\r\n"));
    }

    void mixedBreaksUseTheMostCommon()
    {
        // Two LF breaks against one CR LF: the most common style, LF, is chosen and the mix is
        // flagged. The text holds CR LF throughout and saves with LF throughout.
        const TextReadResult r = DecodeTextFile("a\nb\nc\r\nd");
        QVERIFY(r.format.mixedBreaks);
        QCOMPARE(r.format.lineBreak, LineBreakStyle::Lf);
        QCOMPARE(r.text, QStringLiteral("a\r\nb\r\nc\r\nd"));
        QCOMPARE(EncodeTextFile(r.text, r.format), QByteArray("a\nb\nc\nd"));
    }

    // Every break, in any mix, is read as CR LF; a pair CR LF is one break.
    void breaksReadAsCrLf_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("all crlf") << QByteArray("a\r\nb\r\n") << QString("a\r\nb\r\n");
        // A lone CR followed by CR LF is two breaks.
        QTest::newRow("cr before crlf") << QByteArray("a\r\r\nb") << QString("a\r\n\r\nb");
        // LF then CR is two breaks, unlike CR then LF, which is one: the text starts and ends with
        // a break and has two between a and b.
        QTest::newRow("lf then cr") << QByteArray("\na\n\rb\r") << QString("\r\na\r\n\r\nb\r\n");
        QTest::newRow("lf after crlf") << QByteArray("a\r\n\nb") << QString("a\r\n\r\nb");
        QTest::newRow("no break") << QByteArray("abc") << QString("abc");
    }
    void breaksReadAsCrLf()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(DecodeTextFile(bytes).text, text);
    }

    void unencodableCharactersAreNamed()
    {
        // A default format encodes as Windows-1252 here, where the euro sign becomes one byte.
        TextFormat f;
        QString bad;
        const QString text = QStringLiteral("\u20AC \u4E2D\u4E2D x \U0001F600");
        // Each character that cannot be encoded is written as one question mark, the emoji too
        // although it is two UTF-16 units. The two identical CJK characters give two question
        // marks.
        QCOMPARE(EncodeTextFile(text, f, &bad), QByteArray("\x80 ?? x ?"));
        // bad names each character that could not be encoded once, however often it occurs.
        QCOMPARE(bad, QStringLiteral("\u4E2D\U0001F600"));
        f.encoding = TextEncoding::Utf8Bom;
        bad.clear();
        // With the UTF-8 format everything can be encoded, so nothing is named.
        EncodeTextFile(text, f, &bad);
        QVERIFY(bad.isEmpty());
    }

    void writesAtomicallyAndReportsFailure()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.tqx"));
        QString error;
        QVERIFY(WriteFileAtomic(path, "one", &error));
        // Saving over an existing file replaces its content fully: three bytes over three, and
        // only the second remains.
        QVERIFY(WriteFileAtomic(path, "two", &error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("two"));
        // A missing parent folder and a path that is itself a folder both fail and fill in the
        // error.
        QVERIFY(!WriteFileAtomic(dir.filePath(QStringLiteral("missing/b.tqx")), "x", &error));
        QVERIFY(!error.isEmpty());
        error.clear();
        QVERIFY(!WriteFileAtomic(dir.path(), "x", &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!ReadTextFile(dir.filePath(QStringLiteral("none.tqx"))).ok);
    }

    // What stays of the file when it is saved over: mode, owner and group,
    // hard links, symbolic links, and no files left behind.
    void writeKeepsTheFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("private mode") << "mode";
        QTest::newRow("another user's file (as root)") << "owner";
        QTest::newRow("hard link") << "hardlink";
        QTest::newRow("symbolic link") << "symlink";
        QTest::newRow("new file") << "new";
    }
    void writeKeepsTheFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("a.tqx"));
        const QString other = dir.filePath(QStringLiteral("b.tqx"));
        if (kind != QLatin1String("new"))
            QVERIFY(testsupport::WriteFileBytes(file, "Version=2\r\nold\r\n"));
        const QByteArray enc = QFile::encodeName(file);
        // 0640 is not what a new file would get by default, so keeping it shows the mode was
        // carried over.
        if (kind == QLatin1String("mode"))
            QCOMPARE(::chmod(enc, 0640), 0);
        if (kind == QLatin1String("owner")) {
            if (::geteuid() != 0 || !otherUser())
                QSKIP("giving a file to another user needs root and the user nobody");
            // Only root can give a file to another user; the save, running as root, must not take
            // ownership of it.
            QCOMPARE(::chown(enc, otherUser()->pw_uid, otherUser()->pw_gid), 0);
            QCOMPARE(::chmod(enc, 0664), 0);
        }
        if (kind == QLatin1String("hardlink"))
            QCOMPARE(::link(enc, QFile::encodeName(other)), 0);
        QString target = file;
        if (kind == QLatin1String("symlink")) {
            QVERIFY(QFile::link(file, other));
            target = other;
        }
        // The real file is described in every case, also when the save goes through the symbolic
        // link.
        const struct stat before = statOf(file);

        QString error;
        QVERIFY2(WriteFileAtomic(target, "Version=2\r\nnew\r\n", &error), qPrintable(error));
        QCOMPARE(testsupport::ReadFileBytes(target), QByteArray("Version=2\r\nnew\r\n"));
        const struct stat after = statOf(file);
        if (kind == QLatin1String("new")) {
            // umask can only be read by setting it, so it is set to 0 and put straight back; a new
            // file gets 0666 without the masked bits.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            QCOMPARE(after.st_mode & 0777, 0666 & ~mask);
        } else {
            QCOMPARE(after.st_mode, before.st_mode);
            QCOMPARE(after.st_uid, before.st_uid);
            QCOMPARE(after.st_gid, before.st_gid);
        }
        if (kind == QLatin1String("hardlink")) {
            // Same inode and still two links: a hard-linked file is rewritten in place, so the
            // other name sees the new content too.
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_nlink, nlink_t(2));
            QCOMPARE(testsupport::ReadFileBytes(other), QByteArray("Version=2\r\nnew\r\n"));
        }
        if (kind == QLatin1String("symlink"))
            QVERIFY(QFileInfo(other).isSymLink());
        QStringList expected{QStringLiteral("a.tqx")};
        if (kind == QLatin1String("hardlink") || kind == QLatin1String("symlink"))
            expected << QStringLiteral("b.tqx");
        // Exactly the files made by the test remain: no temporary or safety copy is left in the
        // folder.
        QCOMPARE(entries(dir.path()), expected);
    }

    // As an ordinary user: a writable file in a folder the user cannot write,
    // and a group member's save of a shared file, keep their owner; a file
    // the user may not write is refused and stays as it was.
    void writeAsAnotherUser_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("written");
        QTest::newRow("writable file, read-only folder") << "readonly-folder" << true;
        QTest::newRow("shared group file") << "group" << true;
        QTest::newRow("read-only file") << "readonly-file" << false;
    }
    void writeAsAnotherUser()
    {
        QFETCH(QString, kind);
        QFETCH(bool, written);
        const passwd *pw = otherUser();
        if (::geteuid() != 0 || !pw)
            QSKIP("dropping to another user needs root and the user nobody");
        QTemporaryDir base;
        // The base folder is opened to others so that nobody can reach the folders inside it.
        QCOMPARE(::chmod(QFile::encodeName(base.path()), 0755), 0);
        const QString folder = base.filePath(QStringLiteral("data"));
        const QString settings = base.filePath(QStringLiteral("settings"));
        QVERIFY(QDir().mkpath(folder) && QDir().mkpath(settings));
        // The settings folder belongs to nobody, and the child is pointed at it below, so the save
        // can keep whatever files it needs there.
        QCOMPARE(::chown(QFile::encodeName(settings), pw->pw_uid, pw->pw_gid), 0);
        const QString file = folder + QStringLiteral("/a.tqx");
        QVERIFY(testsupport::WriteFileBytes(file, "Version=2\r\nold\r\n"));
        const QByteArray f = QFile::encodeName(file);
        // nobody owns the file and may write it, but may not create files in the folder, so the
        // save cannot go through a new file beside it.
        if (kind == QLatin1String("readonly-folder")) {
            QCOMPARE(::chown(f, pw->pw_uid, pw->pw_gid), 0);
            QCOMPARE(::chmod(f, 0644), 0);
            QCOMPARE(::chmod(QFile::encodeName(folder), 0555), 0);
        } else if (kind == QLatin1String("group")) {
            QCOMPARE(::chown(f, 0, pw->pw_gid), 0);
            QCOMPARE(::chmod(f, 0664), 0);
            QCOMPARE(::chmod(QFile::encodeName(folder), 0777), 0);
        } else {
            QCOMPARE(::chmod(f, 0644), 0);
            QCOMPARE(::chmod(QFile::encodeName(folder), 0777), 0);
        }
        const struct stat before = statOf(file);

        QString error;
        // The environment is changed in the forked child only, and the save's error text comes
        // back through the pipe.
        const Child r = runAsOtherUser([&](QString &why) {
            qputenv("TQXEDIT_CONFIG_DIR", QFile::encodeName(settings));
            return WriteFileAtomic(file, "Version=2\r\nnew\r\n", &why);
        }, error);
        if (r == Child::CannotRun)
            QSKIP("the child process could not change to the user nobody");
        QCOMPARE(r == Child::True, written);
        const struct stat after = statOf(file);
        // Owner, group and mode are unchanged in every case, written or refused.
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        QCOMPARE(after.st_mode, before.st_mode);
        if (written) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(testsupport::ReadFileBytes(file), QByteArray("Version=2\r\nnew\r\n"));
        } else {
            QCOMPARE(error, systemReason(EACCES));
            QCOMPARE(testsupport::ReadFileBytes(file), QByteArray("Version=2\r\nold\r\n"));
        }
        // The safety copy of the old content is gone once the save is done.
        QCOMPARE(entries(folder), QStringList{QStringLiteral("a.tqx")});
        QStringList left;
        // Every file below the settings folder, hidden ones included, counts as left behind.
        QDirIterator it(settings, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            left << it.next();
        QCOMPARE(left, QStringList());
    }

    // A full file system: the save fails with the system's reason, the old
    // file is whole, and nothing is left behind.
    void writeToAFullDisk_data()
    {
        QTest::addColumn<bool>("hardLink");
        QTest::newRow("replaced through a new file") << false;
        QTest::newRow("rewritten in place (hard link)") << true;
    }
    void writeToAFullDisk()
    {
        QFETCH(bool, hardLink);
        QTemporaryDir dir;
        const QString mnt = dir.filePath(QStringLiteral("mnt"));
        QVERIFY(QDir().mkpath(mnt));
        // A 64k tmpfs: the old file of about 20000 bytes fits, the new one of about 100000 does
        // not.
        if (::mount("tmpfs", QFile::encodeName(mnt), "tmpfs", 0, "size=64k") != 0)
            QSKIP(qPrintable(QStringLiteral("a small tmpfs cannot be mounted here (needs root): ")
                             + systemReason(errno)));
        // Lazy unmount when the test leaves, also after a failed check. The guard is declared
        // after the temporary folder, so it runs before the folder is removed.
        auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(mnt), MNT_DETACH); });
        const QString file = mnt + QStringLiteral("/a.tqx");
        const QByteArray old = "Version=2\r\n" + QByteArray(20000, 'o');
        QVERIFY(testsupport::WriteFileBytes(file, old));
        if (hardLink)
            QCOMPARE(::link(QFile::encodeName(file), QFile::encodeName(mnt + QStringLiteral("/b.tqx"))), 0);

        QString error;
        QVERIFY(!WriteFileAtomic(file, "Version=2\r\n" + QByteArray(100000, 'n'), &error));
        // The failure carries the system's reason for a full disk.
        QCOMPARE(error, systemReason(ENOSPC));
        // The old content is intact after the failed save, in both ways of saving.
        QCOMPARE(testsupport::ReadFileBytes(file), old);
        QStringList expected{QStringLiteral("a.tqx")};
        if (hardLink)
            expected << QStringLiteral("b.tqx");
        QCOMPARE(entries(mnt), expected);
        // Room enough: the same write succeeds, in place too.
        QVERIFY2(WriteFileAtomic(file, "Version=2\r\nsmall\r\n", &error), qPrintable(error));
        QCOMPARE(testsupport::ReadFileBytes(file), QByteArray("Version=2\r\nsmall\r\n"));
        QCOMPARE(entries(mnt), expected);
    }

    // A file changed behind a stamp is noticed; one only looked at is not.
    void changedOnDisk()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("a.tqx"));
        QVERIFY(testsupport::WriteFileBytes(file, "Version=2\r\none\r\n"));
        const TextReadResult r = ReadTextFile(file);
        // The stamp and the bytes read are what later checks compare against.
        QVERIFY(r.ok && r.stamp.exists);
        QVERIFY(!FileChangedOnDisk(file, r.stamp, r.bytes));
        // Same size and time (a coarse clock): the content tells.
        const struct stat st = statOf(file);
        QVERIFY(testsupport::WriteFileBytes(file, "Version=2\r\ntwo\r\n"));
        const timespec times[2] = {st.st_atim, st.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(file), times, 0), 0);
        QVERIFY(FileChangedOnDisk(file, r.stamp, r.bytes));
        // Replaced with the same content: nothing to lose.
        QVERIFY(testsupport::WriteFileBytes(file, r.bytes));
        QVERIFY(!FileChangedOnDisk(file, r.stamp, r.bytes));
        QVERIFY(testsupport::WriteFileBytes(file, "Version=2\r\nlonger\r\n"));
        QVERIFY(FileChangedOnDisk(file, r.stamp, r.bytes));
        // Once the file is removed, it is not reported as changed.
        QVERIFY(QFile::remove(file));
        QVERIFY(!FileChangedOnDisk(file, r.stamp, r.bytes));
    }
};

QTEST_MAIN(TestTextFile)
#include "tst_textfile.moc"
