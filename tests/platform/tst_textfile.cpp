#include <QTemporaryDir>
#include <QtTest>

#include "platform/richtextbox.h"
#include "platform/textfile.h"
#include "testsupport.h"

using namespace platform;

class TestTextFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::UseTemporarySettings(); }

    void everyByteRoundTrips()
    {
        QByteArray all;
        for (int b = 1; b < 256; ++b)
            all += char(b);
        const QString text = DecodeWindows1252(all);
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
        QTest::newRow("bom, bad utf-8") << QByteArray("\xEF\xBB\xBFVersion=2\r\n\xC3(")
                                        << w << int(LineBreakStyle::CrLf);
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
        box.setText(r.text);
        QCOMPARE(box.Text(), r.text);
        QString bad;
        QCOMPARE(EncodeTextFile(box.Text(), r.format, &bad), bytes);
        QVERIFY(bad.isEmpty());
    }

    void nulBytesAreRefused()
    {
        const TextReadResult r = DecodeTextFile(QByteArray("Version=2\r\n\0x", 13));
        QVERIFY(!r.ok);
        QVERIFY(r.error.contains(QLatin1String("NUL")));
    }

    void mixedBreaksUseTheMostCommon()
    {
        const TextReadResult r = DecodeTextFile("a\nb\nc\r\nd");
        QVERIFY(r.format.mixedBreaks);
        QCOMPARE(r.format.lineBreak, LineBreakStyle::Lf);
        QCOMPARE(r.text, QStringLiteral("a\r\nb\r\nc\r\nd"));
        QCOMPARE(EncodeTextFile(r.text, r.format), QByteArray("a\nb\nc\nd"));
    }

    void unencodableCharactersAreNamed()
    {
        TextFormat f;
        QString bad;
        const QString text = QStringLiteral("\u20AC \u4E2D\u4E2D x \U0001F600");
        QCOMPARE(EncodeTextFile(text, f, &bad), QByteArray("\x80 ?? x ?"));
        QCOMPARE(bad, QStringLiteral("\u4E2D\U0001F600"));
        f.encoding = TextEncoding::Utf8Bom;
        QVERIFY(UnencodableCharacters(text, f).isEmpty());
    }

    void writesAtomicallyAndReportsFailure()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.tqx"));
        QString error;
        QVERIFY(WriteFileAtomic(path, "one", &error));
        QVERIFY(WriteFileAtomic(path, "two", &error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("two"));
        QVERIFY(!WriteFileAtomic(dir.filePath(QStringLiteral("missing/b.tqx")), "x", &error));
        QVERIFY(!error.isEmpty());
        error.clear();
        QVERIFY(!WriteFileAtomic(dir.path(), "x", &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!ReadTextFile(dir.filePath(QStringLiteral("none.tqx"))).ok);
    }
};

QTEST_MAIN(TestTextFile)
#include "tst_textfile.moc"
