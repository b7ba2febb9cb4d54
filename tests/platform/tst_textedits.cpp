// The control's edits on their own, over a bare document: the text after
// each edit, the caret, the lines of the looks layer in step with the
// document, the looks new text takes, and a batch's gathered rewrites.
#include <QTest>
#include <QTextDocument>

#include "controlrig.h"

using namespace Qt::StringLiterals;

namespace {
constexpr QRgb Red = 0xffff0000, Base = 0xff000000;

// The control's parts over a plain view, as the control wires them; the
// selection is kept, not shown.
struct Rig : ControlRig
{
    QTextDocument &doc = *view.document();

    explicit Rig(const QString &text) : ControlRig(text, Base) {}
    // Whether every line record has the length of its line in the document.
    bool inStep() { return store.linesInStep(0, doc.characterCount()); }
    QRgb rgbAt(long pos)
    {
        const int look = prot.lookAt(pos, false);
        return look >= 0 ? looks.look(look).rgb : looks.baseRgb();
    }
};
} // namespace

class TestTextEdits : public QObject
{
    Q_OBJECT
private slots:
    // Replacing a range: the text, the caret after the new text, the lines
    // in step, and the new text in the look before it.
    void replaceSel_data()
    {
        QTest::addColumn<long>("s");
        QTest::addColumn<long>("e");
        QTest::addColumn<QString>("with");
        QTest::addColumn<QString>("expected");
        QTest::newRow("insert in a line") << 2L << 2L << u"XY"_s << u"abXYc\r\ndef\r\ngh"_s;
        QTest::newRow("insert a line break") << 2L << 2L << u"X\r\nY"_s << u"abX\r\nYc\r\ndef\r\ngh"_s;
        QTest::newRow("join two lines") << 3L << 5L << QString() << u"abcdef\r\ngh"_s;
        QTest::newRow("replace over lines") << 1L << 8L << u"Q"_s << u"aQ\r\ngh"_s;
        QTest::newRow("LF only breaks") << 0L << 0L << u"1\n2\r3\r\n"_s << u"1\r\n2\r\n3\r\nabc\r\ndef\r\ngh"_s;
    }
    void replaceSel()
    {
        QFETCH(long, s);
        QFETCH(long, e);
        QFETCH(QString, with);
        QFETCH(QString, expected);
        Rig rig(u"abc\r\ndef\r\ngh"_s);
        rig.looks.paintLine(0, 0, 3, rig.looks.lookFor(Red, false, false));
        rig.edits.replaceSel(s, e, with, true);
        QCOMPARE(rig.store.Text(), expected);
        QVERIFY(rig.inStep());
        const long caret = s + long(platform::TextStore::NormalizeBreaks(with).size())
                           + long(platform::TextStore::NormalizeBreaks(with).count(u'\n'));
        QCOMPARE(rig.selStart, caret);
        QCOMPARE(rig.selEnd, caret);
        // Text typed into the red line takes red.
        if (s > 0 && s < 3 && !with.isEmpty())
            QCOMPARE(rig.rgbAt(s), Red);
        QVERIFY(rig.doc.isUndoAvailable());
    }

    // Replace All: every match, left to right without overlaps, as one undo
    // step; matches outside the range stay.
    void replaceAll_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("with");
        QTest::addColumn<long>("start");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<long>("count");
        QTest::addColumn<QString>("expected");
        const QString a = u"aa"_s;
        QTest::newRow("any case") << a << u"b"_s << 0L << false << false << 5L << u"b\r\nbb\r\nb b"_s;
        QTest::newRow("match case") << a << u"b"_s << 0L << true << false << 4L << u"b\r\nbb\r\nAa b"_s;
        QTest::newRow("whole word") << a << u"b"_s << 0L << false << true << 3L << u"b\r\naaaa\r\nb b"_s;
        QTest::newRow("from a start") << a << u"b"_s << 4L << false << false << 4L << u"aa\r\nbb\r\nb b"_s;
        QTest::newRow("with line breaks") << a << u"x\ny"_s << 0L << true << true << 2L
                                          << u"x\r\ny\r\naaaa\r\nAa x\r\ny"_s;
        QTest::newRow("none") << u"zz"_s << u"b"_s << 0L << false << false << 0L << u"aa\r\naaaa\r\nAa aa"_s;
    }
    void replaceAll()
    {
        QFETCH(QString, what);
        QFETCH(QString, with);
        QFETCH(long, start);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(long, count);
        QFETCH(QString, expected);
        const QString text = u"aa\r\naaaa\r\nAa aa"_s;
        Rig rig(text);
        QCOMPARE(rig.edits.replaceAll(what, with, start, -1, matchCase, wholeWord), count);
        QCOMPARE(rig.store.Text(), expected);
        QVERIFY(rig.inStep());
        QCOMPARE(rig.changes, count > 0 ? 1 : 0);
        if (count > 0) {
            rig.doc.undo();   // one step takes every replacement back
            QCOMPARE(rig.store.Text(), text);
        }
    }

    // Inside a batch, same-length rewrites of one line wait until the pass
    // leaves the line or the text is read; other edits are made at once.
    void queuedRewrites_data()
    {
        QTest::addColumn<long>("second");   // where the second rewrite goes
        QTest::addColumn<bool>("queued");   // whether it waits with the first
        QTest::addColumn<QString>("expected");
        QTest::newRow("same line") << 4L << true << u"ABc DEf\r\nghi"_s;
        QTest::newRow("next line") << 9L << true << u"ABc def\r\nDEi"_s;
    }
    void queuedRewrites()
    {
        QFETCH(long, second);
        QFETCH(bool, queued);
        QFETCH(QString, expected);
        Rig rig(u"abc def\r\nghi"_s);
        rig.store.setBlocks(true, false);
        rig.store.openBatchBlock();
        QVERIFY(rig.edits.queueRewrite(0, 2, u"AB"_s));
        QCOMPARE(rig.doc.toPlainText(), u"abc def\nghi"_s);   // not made yet
        QCOMPARE(rig.edits.queueRewrite(second, second + 2, u"DE"_s), queued);
        QVERIFY(!rig.edits.queueRewrite(0, 2, u"ABC"_s));   // another length is not gathered
        rig.store.flushRewrites();
        rig.store.closeBatchBlock();
        rig.store.setBlocks(false, false);
        QCOMPARE(rig.store.Text(), expected);
        QVERIFY(rig.inStep());
    }

    // A change made on the document directly (typing, undo) moves the runs
    // after it; the new text takes the look before it.
    void followChange_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<long>("redAt");   // CR LF position of the red "d" after the change
        QTest::newRow("before the run") << 0 << u"xx"_s << 7L;
        QTest::newRow("new line before it") << 4 << u"x\n"_s << 8L;
        QTest::newRow("after the run") << 6 << u"yy"_s << 5L;
    }
    void followChange()
    {
        QFETCH(int, pos);
        QFETCH(QString, insert);
        QFETCH(long, redAt);
        Rig rig(u"abc\r\ndef"_s);
        rig.looks.paintLine(1, 0, 1, rig.looks.lookFor(Red, false, false));   // the "d"
        QTextCursor c(&rig.doc);
        c.setPosition(pos);
        c.insertText(insert);
        rig.store.followChange(pos, 0, int(insert.size()));
        rig.store.forgetPositions();
        QVERIFY(rig.inStep());
        QCOMPARE(rig.store.GetTextRange(redAt, redAt + 1), u"d"_s);
        QCOMPARE(rig.rgbAt(redAt), Red);
        QCOMPARE(rig.rgbAt(redAt + 1), Base);
    }
};

QTEST_MAIN(TestTextEdits)
#include "tst_textedits.moc"
