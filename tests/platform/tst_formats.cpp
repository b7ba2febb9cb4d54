// The control's character formats on their own, over a plain view: the look
// and protection of a range in the document and in a held text, the
// selection's look (on an empty selection taken by the next text put there),
// and the whole-text formats, of which the reset clears protection.
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>

#include "controlrig.h"

using namespace Qt::StringLiterals;

namespace {
constexpr QRgb Red = 0xffff0000, Blue = 0xff0000ff, Green = 0xff008000, Base = 0xff000000;

// "Version=2" then "ab cd ef": the "cd" is CR LF positions 14-15.
const QString Sample = u"Version=2\r\nab cd ef"_s;

// The parts wired as the control wires them, with readers of a place's look.
struct Rig : ControlRig
{
    explicit Rig(const QString &text) : ControlRig(text, Base) {}
    QRgb rgbAt(long pos) { return formats.formatAt(pos).foreground().color().rgb(); }
    bool boldAt(long pos) { return formats.formatAt(pos).fontWeight() >= QFont::Bold; }
    bool italicAt(long pos) { return formats.formatAt(pos).fontItalic(); }
};
} // namespace

class TestFormats : public QObject
{
    Q_OBJECT
private slots:
    // A range's look and protection, given in the document or in a held
    // text: a held text keeps the protection aside (it is not put into the
    // document for it) and gives it when it goes in. Protected, the range
    // refuses user edits in it and insertions next to it; cleared, it takes
    // them again.
    void rangeLook_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("isProtected");
        QTest::newRow("document, look only") << false << false;
        QTest::newRow("document, protected") << false << true;
        QTest::newRow("held, look only") << true << false;
        QTest::newRow("held, protected") << true << true;
    }
    void rangeLook()
    {
        QFETCH(bool, held);
        QFETCH(bool, isProtected);
        Rig rig(Sample);
        if (held)
            rig.edits.holdText(Sample);
        rig.formats.setRangeLook(14, 16, Red, true, false, isProtected);
        QCOMPARE(rig.store.held(), held);
        QCOMPARE(rig.rgbAt(14), Red);
        QVERIFY(rig.boldAt(15));
        QCOMPARE(rig.rgbAt(16), Base);
        QVERIFY(!rig.boldAt(13));

        rig.edits.releaseText();
        QCOMPARE(rig.view.toPlainText(), u"Version=2\nab cd ef"_s);
        QCOMPARE(rig.rgbAt(15), Red);
        QCOMPARE(rig.formats.protectedAt(14), isProtected);
        QCOMPARE(rig.formats.rangeProtected(11, 18), isProtected);
        QCOMPARE(rig.formats.editAllowed(15, 16, false), !isProtected);
        QCOMPARE(rig.formats.editAllowed(16, 16, true), !isProtected);
        QVERIFY(rig.formats.editAllowed(11, 13, false));
        QVERIFY(rig.formats.editAllowed(18, 18, true));

        rig.formats.setRangeLook(14, 16, Blue, false, false, false);
        QVERIFY(!rig.formats.rangeProtected(0, 18));
        QVERIFY(rig.formats.editAllowed(14, 16, true));
        QCOMPARE(rig.rgbAt(14), Blue);
        QVERIFY(!rig.boldAt(14));
    }

    // Clearing protection in a held text: the text stays held, and only the
    // cleared characters lose their protection, there and once the text is
    // in the document.
    void clearInHeldText_data()
    {
        QTest::addColumn<long>("from");
        QTest::addColumn<long>("to");
        QTest::addColumn<bool>("protected14");
        QTest::addColumn<bool>("protected15");
        QTest::newRow("over the protected range") << 14L << 16L << false << false;
        QTest::newRow("half of it") << 15L << 16L << true << false;
        QTest::newRow("before it") << 0L << 9L << true << true;
        QTest::newRow("after it") << 16L << 19L << true << true;
    }
    void clearInHeldText()
    {
        QFETCH(long, from);
        QFETCH(long, to);
        QFETCH(bool, protected14);
        QFETCH(bool, protected15);
        Rig rig(Sample);
        rig.edits.holdText(Sample);
        rig.formats.setRangeLook(14, 16, Red, false, false, true);
        rig.formats.setRangeLook(from, to, Green, false, false, false);
        QVERIFY(rig.store.held());
        QCOMPARE(rig.formats.protectedAt(14), protected14);
        QCOMPARE(rig.formats.protectedAt(15), protected15);
        rig.edits.releaseText();
        QCOMPARE(rig.formats.protectedAt(14), protected14);
        QCOMPARE(rig.formats.protectedAt(15), protected15);
        QCOMPARE(rig.rgbAt(from), Green);
        QCOMPARE(rig.rgbAt(to - 1), Green);
    }

    // Each setter changes its one property over the selection and keeps the
    // others; on an empty selection the next text put there takes it. The
    // readers report the look of the changed text, and the text after it
    // keeps its own.
    void selectionLook_data()
    {
        QTest::addColumn<long>("start");
        QTest::addColumn<long>("end");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QRgb>("rgb");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("colour of a range") << 2L << 5L << u"colour"_s << Green << true << false;
        QTest::newRow("bold off a range") << 2L << 5L << u"bold"_s << Red << false << false;
        QTest::newRow("italic on a range") << 2L << 5L << u"italic"_s << Red << true << true;
        QTest::newRow("colour at a caret") << 3L << 3L << u"colour"_s << Green << true << false;
        QTest::newRow("bold off at a caret") << 3L << 3L << u"bold"_s << Red << false << false;
        QTest::newRow("italic at a caret") << 3L << 3L << u"italic"_s << Red << true << true;
        QTest::newRow("italic at the end") << 8L << 8L << u"italic"_s << Red << true << true;
    }
    void selectionLook()
    {
        QFETCH(long, start);
        QFETCH(long, end);
        QFETCH(QString, what);
        QFETCH(QRgb, rgb);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        Rig rig(u"abcdefgh"_s);
        rig.formats.setRangeLook(0, 8, Red, true, false, false);
        rig.selStart = start;
        rig.selEnd = end;
        if (what == u"colour")
            rig.formats.setSelColor(QColor::fromRgb(Green));
        else if (what == u"bold")
            rig.formats.setSelBold(false);
        else
            rig.formats.setSelItalic(true);
        if (start == end) {
            rig.edits.replaceSel(start, end, u"XY"_s, true);
            end = start + 2;
            QCOMPARE(rig.view.toPlainText().mid(int(start), 2), u"XY"_s);
        }
        for (long p = start; p < end; ++p) {
            QCOMPARE(rig.rgbAt(p), rgb);
            QCOMPARE(rig.boldAt(p), bold);
            QCOMPARE(rig.italicAt(p), italic);
        }
        rig.selStart = start;
        rig.selEnd = end;
        QCOMPARE(rig.formats.selColor().rgb(), rgb);
        QCOMPARE(rig.formats.selBold(), bold);
        QCOMPARE(rig.formats.selItalic(), italic);
        // The text before and after keeps its look.
        const long after = std::min(end, long(rig.view.toPlainText().size()) - 1);
        for (long p : {start - 1, after}) {
            if (p < 0 || (p >= start && p < end))
                continue;
            QCOMPARE(rig.rgbAt(p), Red);
            QVERIFY(rig.boldAt(p));
            QVERIFY(!rig.italicAt(p));
        }
    }

    // The whole-text formats, in the document, in a held text and inside a
    // batch: the default format keeps the runs, the whole-text format drops
    // them, and only the reset clears protection. A one-line field is fitted
    // to the new font each time.
    void wholeText_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("runsKept");
        QTest::addColumn<bool>("protectionKept");
        QTest::newRow("default") << u"default"_s << u"document"_s << true << true;
        QTest::newRow("all") << u"all"_s << u"document"_s << false << true;
        QTest::newRow("all, held") << u"all"_s << u"held"_s << false << true;
        QTest::newRow("reset") << u"reset"_s << u"document"_s << false << false;
        QTest::newRow("reset, held") << u"reset"_s << u"held"_s << false << false;
        QTest::newRow("reset in a batch") << u"reset"_s << u"batch"_s << false << false;
        QTest::newRow("reset, one-line field") << u"reset"_s << u"field"_s << false << false;
    }
    void wholeText()
    {
        QFETCH(QString, how);
        QFETCH(QString, where);
        QFETCH(bool, runsKept);
        QFETCH(bool, protectionKept);
        Rig rig(Sample);
        rig.edits.setSingleLine(where == u"field");
        if (where == u"held")
            rig.edits.holdText(Sample);
        if (where == u"batch")
            rig.blocks.beginBatch();
        rig.formats.setRangeLook(0, 11, Red, true, false, true);
        rig.formats.setRangeLook(14, 16, Red, true, false, true);
        const QFont font = platform::Formats::makeFont(u"Courier New"_s, 240);
        if (how == u"default")
            rig.formats.setDefault(font, QColor::fromRgb(Blue), false, true);
        else if (how == u"all")
            rig.formats.setAll(font, QColor::fromRgb(Blue), false, true);
        else
            rig.formats.resetAll(font, QColor::fromRgb(Blue), false, true);
        if (where == u"batch")
            rig.blocks.endBatch();
        rig.edits.releaseText();
        QCOMPARE(rig.fits, where == u"field" ? 1 : 0);
        QCOMPARE(rig.view.document()->defaultFont().pointSizeF(), 12.0);
        QVERIFY(rig.view.document()->defaultFont().italic());
        // Outside every run, the new whole-text look.
        QCOMPARE(rig.rgbAt(12), Blue);
        QVERIFY(rig.italicAt(12));
        QCOMPARE(rig.rgbAt(14), runsKept ? Red : Blue);
        QCOMPARE(rig.boldAt(14), runsKept);
        QCOMPARE(rig.formats.protectedAt(3), protectionKept);
        QCOMPARE(rig.formats.protectedAt(15), protectionKept);
        QCOMPARE(rig.formats.editAllowed(16, 16, true), !protectionKept);
    }
};

QTEST_MAIN(TestFormats)
#include "tst_formats.moc"
