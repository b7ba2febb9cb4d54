// Protection and character formats: which user edits protected text refuses,
// that text the user inserts never inherits protection, and the formats the
// control reports and gives.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>
#include <QTextDocument>

#include "platform/protection.h"
#include "platform/richtextbox.h"

using namespace Qt::StringLiterals;

class TestProtection : public QObject
{
    Q_OBJECT

private slots:
    // The class on its own, over lines protected at "Version=2" and at "cd"
    // of "ab cd ef" (document positions 0-10: line one with its break,
    // 13-15 the "cd"), given as the looks layer keeps protection.
    void editAllowed_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<bool>("inserting");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("delete in protected line") << 2 << 3 << false << false;
        QTest::newRow("delete protected break") << 9 << 10 << false << false;
        QTest::newRow("delete free text") << 10 << 12 << false << true;
        QTest::newRow("delete over cd") << 12 << 14 << false << false;
        QTest::newRow("insert at start of line two") << 10 << 10 << true << true;
        QTest::newRow("insert before cd") << 13 << 13 << true << false;
        QTest::newRow("insert after cd") << 15 << 15 << true << false;
        QTest::newRow("insert at end") << 18 << 18 << true << true;
        QTest::newRow("insert before the first line") << 0 << 0 << true << false;
        QTest::newRow("replace free text") << 16 << 18 << true << true;
    }
    void editAllowed()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(bool, inserting);
        QFETCH(bool, allowed);
        QTextDocument doc;
        doc.setPlainText(u"Version=2\nab cd ef"_s);
        platform::LineLooks looks;
        platform::TextStore store(&doc, looks);
        store.rebuildLines();
        platform::Protection prot(store, looks);
        const QRgb base = looks.baseRgb();
        looks.paintLine(0, 0, 9, looks.lookFor(base, false, false, true));
        looks.paintLine(1, 3, 5, looks.lookFor(qRgb(255, 0, 0), true, false, true));
        QCOMPARE(prot.editAllowed(a, b, inserting), allowed);
        // Cleared, nothing refuses any more.
        looks.clearRuns(false);
        QVERIFY(prot.editAllowed(a, b, inserting));
        QVERIFY(!prot.rangeProtected(0, int(doc.characterCount() - 1)));
    }

    // Text the user puts at the start of an empty line right after a
    // protected line is not protected: the next key is taken too.
    void insertionAfterProtectedLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<long>("cut");   // length of line two cut first; -1: the rest
                                         // selected backward, the caret at line two
        QTest::addColumn<QString>("how");
        const QString empty = u"Version=2\r\n\r\nz"_s, full = u"Version=2\r\nabc\r\nz"_s;
        QTest::newRow("typed") << empty << 0L << u"key"_s;
        QTest::newRow("pasted") << empty << 0L << u"paste"_s;
        QTest::newRow("input method") << empty << 0L << u"ime"_s;
        QTest::newRow("typed on a line emptied by a cut") << full << 3L << u"key"_s;
        QTest::newRow("typed over a selection") << empty << -1L << u"key"_s;
        QTest::newRow("pasted over a selection") << empty << -1L << u"paste"_s;
    }
    void insertionAfterProtectedLine()
    {
        QFETCH(QString, text);
        QFETCH(long, cut);
        QFETCH(QString, how);
        RichTextBox box;
        box.show();
        box.setText(text);
        box.SetRangeFormat(0, 11, Qt::blue, true, false, true);   // as the document window does
        if (cut > 0) {
            box.SetSel(11, 11 + cut);
            box.Cut();
        } else if (cut < 0) {
            QTextCursor c(box.document());
            c.movePosition(QTextCursor::End);
            c.setPosition(box.ToDocPos(11), QTextCursor::KeepAnchor);
            box.setTextCursor(c);
        } else {
            box.SetSel(11, 11);
        }
        QCOMPARE(box.GetLine(1), QString());
        if (how == u"key") {
            QTest::keyClicks(&box, u"b)"_s);
        } else if (how == u"paste") {
            QApplication::clipboard()->setText(u"b"_s);
            box.Paste();
            QTest::keyClicks(&box, u")"_s);
        } else {
            QInputMethodEvent ime;
            ime.setCommitString(u"b"_s);
            QApplication::sendEvent(&box, &ime);
            QTest::keyClicks(&box, u")"_s);
        }
        QCOMPARE(box.GetLine(1), u"b)"_s);
        QCOMPARE(box.GetLineCount(), cut < 0 ? 2L : 3L);
        QVERIFY(!box.RangeHasProtected(11, 13));
        QVERIFY(box.IsProtectedAt(3));
        // The protected line still refuses edits.
        box.SetSel(3, 3);
        QTest::keyClicks(&box, u"x"_s);
        QCOMPARE(box.GetLine(0), u"Version=2"_s);
    }

    // The look set on an empty selection goes to the next text put there,
    // each property it does not set from the text before it; elsewhere it is
    // forgotten.
    void lookOnEmptySelection_data()
    {
        QTest::addColumn<long>("at");        // where the insertion is made
        QTest::addColumn<QRgb>("rgb");
        QTest::addColumn<bool>("bold");
        QTest::newRow("at the place it was set") << 3L << qRgb(0, 128, 0) << true;
        QTest::newRow("elsewhere") << 6L << qRgb(255, 0, 0) << true;
    }
    void lookOnEmptySelection()
    {
        QFETCH(long, at);
        QFETCH(QRgb, rgb);
        QFETCH(bool, bold);
        RichTextBox box;
        box.setText(u"abcdefgh"_s);
        box.SetRangeFormat(0, 8, Qt::red, true, false, false);
        box.SetSel(3, 3);
        box.setSelColor(QColor(0, 128, 0));
        box.SetSel(at, at);
        box.ReplaceSel(u"XY"_s, true);
        const QTextCharFormat f = box.CharFormatAt(at + 1);
        QCOMPARE(f.foreground().color().rgb(), rgb);
        QCOMPARE(f.fontWeight() >= QFont::Bold, bold);
        QCOMPARE(box.CharFormatAt(at + 2).foreground().color().rgb(), qRgb(255, 0, 0));
    }
};

QTEST_MAIN(TestProtection)
#include "tst_protection.moc"
