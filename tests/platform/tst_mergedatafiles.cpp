// UtilityObject::MergeDataFiles: the bytes of the merged file, and the cases
// in which nothing may be written.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include "platform/utilityobject.h"
#include "testsupport.h"

using UtilityObject::MergeResult;
using Status = UtilityObject::MergeResult::Status;

// Qt Test runs init() before every test function and again before each data row, so each row gets
// a fresh temporary folder and never sees files written by another row.
class tst_MergeDataFiles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void mergedBytes_data();
    void mergedBytes();
    void threeEncodingsByteForByte();
    void unencodableCharacters_data();
    void unencodableCharacters();
    void nothingWritten_data();
    void nothingWritten();
    void sameFile();

private:
    QString write(const QString &name, const QByteArray &bytes);
    QByteArray read(const QString &path);
    // Owns the current row's folder: replacing or destroying it deletes the folder and everything
    // written into it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_MergeDataFiles::init()
{
    // Assigning the new QTemporaryDir destroys the previous one, which by default removes its
    // folder.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Writes the bytes exactly as given, with no line-ending translation since the file is not opened
// in text mode; a failed or short write stops the run, so no test compares against a half-written
// input.
QString tst_MergeDataFiles::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

QByteArray tst_MergeDataFiles::read(const QString &path)
{
    QFile f(path);
    // "<missing>" can never equal a real merge result, so a file that must not exist fails any
    // byte comparison; the cancel row of unencodableCharacters expects exactly this value.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// In every row the output opens with a single "Version=2" line, and every line, the last one
// included, ends in CR LF.
void tst_MergeDataFiles::mergedBytes_data()
{
    QTest::addColumn<QList<QByteArray>>("inputs");
    QTest::addColumn<QByteArray>("merged");
    QTest::newRow("version lines dropped, order kept")
        << QList<QByteArray>{"Version=2\r\n[SKILLS]\r\nA\r\n", "Version=2\r\n[SPELLS]\r\nB\r\n"}
        << QByteArray("Version=2\r\n[SKILLS]\r\nA\r\n[SPELLS]\r\nB\r\n");
    QTest::newRow("no final line break")
        << QList<QByteArray>{"Version=2\r\nA", "B"}
        << QByteArray("Version=2\r\nA\r\nB\r\n");
    // An input's version line is dropped whatever its letter case, but only when it is that file's
    // first line; the third line of the first input is kept.
    QTest::newRow("version line in any case, only the first line")
        << QList<QByteArray>{"VERSION=2\r\nA\r\nVersion=2\r\n", "version=2"}
        << QByteArray("Version=2\r\nA\r\nVersion=2\r\n");
    // A leading space or another number makes it not a version line, so " Version=2" and
    // "Version=3" are both kept.
    QTest::newRow("not a version line: kept")
        << QList<QByteArray>{" Version=2\r\nA\r\n", "Version=3\r\nB\r\n"}
        << QByteArray("Version=2\r\n Version=2\r\nA\r\nVersion=3\r\nB\r\n");
    QTest::newRow("empty files add nothing")
        << QList<QByteArray>{"", "Version=2\r\n", "A\r\n"}
        << QByteArray("Version=2\r\nA\r\n");
    // A lone CR counts as a line break: "B\rC\r" comes out as two lines, and "\r\r\n" as one line
    // followed by a blank one.
    QTest::newRow("blank lines and lone CR")
        << QList<QByteArray>{"Version=2\r\r\nA\r\r\n", "B\rC\r"}
        << QByteArray("Version=2\r\n\r\nA\r\n\r\nB\r\nC\r\n");
    // All 128 high bytes: an input without a byte-order mark passes through byte for byte, with no
    // translation.
    QByteArray high;
    for (int b = 0x80; b < 0x100; ++b)
        high += char(b);
    QTest::newRow("8-bit bytes kept")
        << QList<QByteArray>{"Version=2\r\n* " + high + "\r\n", "caf\xE9"}
        << QByteArray("Version=2\r\n* " + high + "\r\ncaf\xE9\r\n");
}

// Besides the merged bytes, this checks that every input file is still exactly what it was.
void tst_MergeDataFiles::mergedBytes()
{
    QFETCH(QList<QByteArray>, inputs);
    QFETCH(QByteArray, merged);
    QStringList paths;
    for (int i = 0; i < inputs.size(); ++i)
        paths << write(QString("in%1.tqx").arg(i), inputs[i]);
    const QString out = m_dir->filePath("out.tqx");
    MergeResult result;
    QVERIFY(UtilityObject::MergeDataFiles(out, paths, result));
    QVERIFY(result.ok());
    QCOMPARE(read(out), merged);
    for (int i = 0; i < inputs.size(); ++i)
        QCOMPARE(read(paths[i]), inputs[i]);
}

// The inputs use different line endings, and the third starts with a byte-order mark: all come out
// in CR LF, the mark is dropped, and that file's multi-byte characters become single bytes.
void tst_MergeDataFiles::threeEncodingsByteForByte()
{
    // CR LF, LF, and UTF-8 with a byte-order mark whose letters fit the code page.
    const QString a = write("TORVANE.TQX", "Version=2\r\n[SKILLS]\r\n<Combat>\r\nAxe, P/A\r\n");
    const QString b = write("b.tqx", "Version=2\n[SPELLS]\n<Fire>\nFlame, M/H\n");
    const QString c = write("c.tqx", "\xEF\xBB\xBFVersion=2\r\n* K\xC3\xB6nig \xE2\x82\xAC\r\n[GROUPS]");
    const QString out = m_dir->filePath("merged.tqx");
    // The output already exists: the merge replaces its contents rather than appending to them.
    write("merged.tqx", "old contents");
    MergeResult result;
    QVERIFY(UtilityObject::MergeDataFiles(out, {a, b, c}, result));
    QCOMPARE(read(out), QByteArray("Version=2\r\n[SKILLS]\r\n<Combat>\r\nAxe, P/A\r\n"
                                   "[SPELLS]\r\n<Fire>\r\nFlame, M/H\r\n"
                                   "* K\xF6nig \x80\r\n[GROUPS]\r\n"));
}

void tst_MergeDataFiles::unencodableCharacters_data()
{
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("go on: written as ?") << true << QByteArray("Version=2\r\nA \xE2? ?\r\n");
    QTest::newRow("cancel: nothing written") << false << QByteArray("<missing>");
}

void tst_MergeDataFiles::unencodableCharacters()
{
    QFETCH(bool, goOn);
    QFETCH(QByteArray, written);
    // Characters with a place in the code page become one byte; those without one become one "?"
    // each.
    const QString a = write("a.tqx", "\xEF\xBB\xBFVersion=2\r\nA \xC3\xA2\xE2\x88\x9A \xF0\x9F\x98\x80\r\n");
    const QString out = m_dir->filePath("out.tqx");
    QStringList asked;
    MergeResult result;
    // The callback receives all of the characters that cannot be encoded in one string and is
    // asked only once; answering false cancels the merge, so it returns false with
    // Status::Cancelled and nothing is written.
    const bool merged = UtilityObject::MergeDataFiles(out, {a}, result, [&](const QString &chars) {
        asked << chars;
        return goOn;
    });
    QCOMPARE(merged, goOn);
    QCOMPARE(asked, QStringList{QString::fromUtf8("\xE2\x88\x9A\xF0\x9F\x98\x80")});
    QCOMPARE(result.status, goOn ? Status::Merged : Status::Cancelled);
    QCOMPARE(read(out), written);
}

void tst_MergeDataFiles::nothingWritten_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("failedFile");      // "out", or the input's name
    QTest::newRow("binary input") << "binary" << int(Status::ReadFailed) << "bin.tqx";
    QTest::newRow("missing input") << "missing" << int(Status::ReadFailed) << "gone.tqx";
    QTest::newRow("output is an input") << "self" << int(Status::OutputIsInput) << "out";
    QTest::newRow("output is an input by another name") << "link" << int(Status::OutputIsInput) << "out";
    QTest::newRow("read-only folder") << "readonly" << int(Status::WriteFailed) << "out";
    QTest::newRow("output is a folder") << "folder" << int(Status::WriteFailed) << "out";
    QTest::newRow("no inputs") << "none" << int(Status::NoInput) << "out";
}

void tst_MergeDataFiles::nothingWritten()
{
    QFETCH(QString, fault);
    QFETCH(int, status);
    QFETCH(QString, failedFile);
    // The output already holds a file that every fault must leave byte for byte as it was.
    const QByteArray good = "Version=2\r\nA\r\n";
    const QString a = write("a.tqx", good);
    QString out = m_dir->filePath("out.tqx");
    const QByteArray before = "Version=2\r\n* the user's own file\r\n";
    write("out.tqx", before);
    QStringList inputs{a};
    if (fault == "binary") {
        // The explicit length 16 keeps the NUL byte and what follows it; the char* constructor
        // alone would stop at the NUL.
        inputs << write("bin.tqx", QByteArray("Version=2\r\nA\0B\r\n", 16));
    } else if (fault == "missing") {
        inputs << m_dir->filePath("gone.tqx");
    } else if (fault == "self") {
        inputs << out;
    } else if (fault == "link") {
        QDir(m_dir->path()).mkdir("sub");
        // The link points at the output, and the path to it goes through "sub/../sub", so neither
        // the name nor the spelling of the path matches out.
        QVERIFY(QFile::link(out, m_dir->filePath("sub/alias.tqx")));
        inputs << m_dir->filePath("sub/../sub/alias.tqx");
    } else if (fault == "readonly") {
        // Root writes into any folder whatever its mode; /sys refuses it too.
        if (geteuid() == 0) {
            out = "/sys/out.tqx";
        } else {
            QDir(m_dir->path()).mkdir("ro");
            out = m_dir->filePath("ro/out.tqx");
            // Read and execute for the owner only: no file can be created inside the folder.
            QFile::setPermissions(m_dir->filePath("ro"), QFile::ReadOwner | QFile::ExeOwner);
        }
    } else if (fault == "folder") {
        // A folder with a data file's name stands where the output should go, so the write fails.
        QDir(m_dir->path()).mkdir("dir.tqx");
        out = m_dir->filePath("dir.tqx");
    } else if (fault == "none") {
        inputs.clear();
    }
    MergeResult result;
    QVERIFY(!UtilityObject::MergeDataFiles(out, inputs, result));
    QCOMPARE(int(result.status), status);
    QVERIFY(!result.reason.isEmpty());
    // result.path names the file that stopped the merge: the output, or the input that could not
    // be read.
    QCOMPARE(result.path, failedFile == "out" ? out : m_dir->filePath(failedFile));
    // Only the pre-existing output is compared by bytes; any other output path must not have been
    // created, and the folder row is skipped because the folder itself exists.
    if (out == m_dir->filePath("out.tqx"))
        QCOMPARE(read(out), before);
    else if (!QFileInfo(out).isDir())
        QVERIFY(!QFileInfo::exists(out));
    QCOMPARE(read(a), good);
    // No temporary file of the atomic write is left behind.
    const QStringList left = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : left)
        QVERIFY2(!name.startsWith("out.tqx."), qPrintable(name));
}

void tst_MergeDataFiles::sameFile()
{
    // SameFile matches two spellings of the same existing path, even through "." and "..". It
    // answers false for different files, for a path that does not exist (even when compared with
    // itself) and for an empty path.
    const QString a = write("a.tqx", "A");
    write("b.tqx", "B");
    QVERIFY(UtilityObject::SameFile(a, m_dir->path() + "/./a.tqx"));
    QVERIFY(UtilityObject::SameFile(a, m_dir->path() + "/../" + QDir(m_dir->path()).dirName() + "/a.tqx"));
    QVERIFY(!UtilityObject::SameFile(a, m_dir->filePath("b.tqx")));
    QVERIFY(!UtilityObject::SameFile(m_dir->filePath("new.tqx"), m_dir->filePath("new.tqx")));
    QVERIFY(!UtilityObject::SameFile(a, QString()));
}

QTEST_MAIN(tst_MergeDataFiles)
#include "tst_mergedatafiles.moc"
