// The rich-edit control: CR LF positions, protection, notifications, batches.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include "platform/richtextbox.h"

class TestRichTextBox : public QObject
{
    Q_OBJECT

    static void key(RichTextBox &box, int k, const QString &text = QString(),
                    Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(&box, &e);
    }

private slots:
    void positions_data()
    {
        QTest::addColumn<long>("pos");
        QTest::addColumn<long>("line");
        QTest::addColumn<int>("docPos");
        // "ab\r\ncde\r\n\r\nf": lines "ab", "cde", "", "f"
        QTest::newRow("start") << 0L << 0L << 0;
        QTest::newRow("end of first line (CR)") << 2L << 0L << 2;
        QTest::newRow("LF maps to next line start") << 3L << 1L << 3;
        QTest::newRow("second line start") << 4L << 1L << 3;
        QTest::newRow("second line end") << 7L << 1L << 6;
        QTest::newRow("empty line") << 9L << 2L << 7;
        QTest::newRow("last line start") << 11L << 3L << 8;
        QTest::newRow("text end") << 12L << 3L << 9;
        QTest::newRow("past the end clamps") << 99L << 3L << 9;
    }
    void positions()
    {
        QFETCH(long, pos);
        QFETCH(long, line);
        QFETCH(int, docPos);
        RichTextBox box;
        box.setText("ab\r\ncde\r\n\r\nf");
        QCOMPARE(box.TextLength(), 12L);
        QCOMPARE(box.Text(), QString("ab\r\ncde\r\n\r\nf"));
        QCOMPARE(box.ToDocPos(pos), docPos);
        QCOMPARE(box.LineFromChar(pos), line);
        if (pos != 3 && pos <= 12)   // the LF offset has no document position of its own
            QCOMPARE(box.FromDocPos(docPos), pos);
    }

    void lineQueries()
    {
        RichTextBox box;
        box.setText("Version=2\nsecond\rthird\r\n");   // mixed breaks all read as breaks
        QCOMPARE(box.GetLineCount(), 4L);
        QCOMPARE(box.LineIndex(0), 0L);
        QCOMPARE(box.LineIndex(1), 11L);
        QCOMPARE(box.LineIndex(2), 19L);
        QCOMPARE(box.LineIndex(3), 26L);
        QCOMPARE(box.LineIndex(4), -1L);
        QCOMPARE(box.LineLength(12), 6L);
        QCOMPARE(box.GetLine(2), QString("third"));
        QCOMPARE(box.GetTextRange(7, 13), QString("=2\r\nse"));
        QCOMPARE(box.GetTextRange(10, 12), QString("\ns"));   // from the LF
        QCOMPARE(box.GetTextRange(24, 99), QString("\r\n"));
        QCOMPARE(box.GetTextRange(5, 5), QString());
    }

    void selection()
    {
        RichTextBox box;
        box.setText("one\r\ntwo\r\nthree");
        box.SetSel(5, 8);
        QCOMPARE(box.SelStart(), 5L);
        QCOMPARE(box.SelLength(), 3L);
        QCOMPARE(box.SelText(), QString("two"));
        box.setSelText("2\r\n2");
        QCOMPARE(box.Text(), QString("one\r\n2\r\n2\r\nthree"));
        QCOMPARE(box.SelStart(), 9L);
        QCOMPARE(box.SelLength(), 0L);
        box.SetSel(0, -1);
        QCOMPARE(box.SelLength(), box.TextLength());
        QVERIFY(box.CanUndo());
        box.ReplaceSel("x", false);   // not undoable
        QCOMPARE(box.Text(), QString("x"));
        QVERIFY(!box.CanUndo());
    }

    void findText()
    {
        RichTextBox box;
        box.setText("Skill\r\nskills\r\nSKILL");
        QCOMPARE(box.Find("skill", 0, -1, RichTextBox::rtfMatchCase), 7L);
        QCOMPARE(box.SelStart(), 7L);
        QCOMPARE(box.Find("skill", 1, -1, RichTextBox::rtfWholeWord), 15L);
        QCOMPARE(box.Find("skill", 16, -1, 0), -1L);
    }

    void formatsKeepFace()
    {
        RichTextBox box;
        box.setText("abcdef");
        box.SetAllFormat("Courier New", 200, Qt::black, false, false);
        box.SetRangeFormat(1, 4, QColor(255, 0, 0), true, true, false);
        box.SetRangeFormat(2, 3, QColor(0, 0, 255), false, false, false);
        QCOMPARE(box.CharFormatAt(1).foreground().color(), QColor(255, 0, 0));
        QCOMPARE(box.CharFormatAt(1).fontWeight(), int(QFont::Bold));
        QCOMPARE(box.CharFormatAt(2).foreground().color(), QColor(0, 0, 255));
        QCOMPARE(box.CharFormatAt(2).fontWeight(), int(QFont::Normal));
        QVERIFY(!box.CharFormatAt(2).fontItalic());
        QCOMPARE(box.CharFormatAt(2).fontPointSize(), 10.0);
        box.SetSel(2, 2);
        box.SetRangeFormat(4, 4, QColor(0, 255, 0), true, true, true);   // empty: nothing
        QCOMPARE(box.SelStart(), 2L);
        QVERIFY(!box.IsProtectedAt(4));
    }

    void protectedRefusesEdits_data()
    {
        QTest::addColumn<long>("selStart");
        QTest::addColumn<long>("selEnd");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("changes");
        // "Version=2" protected (0..9), then "\r\nabc"
        QTest::newRow("type inside") << 3L << 3L << int(Qt::Key_X) << "x" << false;
        QTest::newRow("type at its end") << 9L << 9L << int(Qt::Key_X) << "x" << false;
        QTest::newRow("type at text start") << 0L << 0L << int(Qt::Key_X) << "x" << false;
        QTest::newRow("backspace at its end") << 9L << 9L << int(Qt::Key_Backspace) << "" << false;
        QTest::newRow("delete inside") << 2L << 2L << int(Qt::Key_Delete) << "" << false;
        QTest::newRow("return at its end") << 9L << 9L << int(Qt::Key_Return) << "\r" << false;
        QTest::newRow("backspace joining lines") << 11L << 11L << int(Qt::Key_Backspace) << "" << false;
        QTest::newRow("selection over it") << 5L << 12L << int(Qt::Key_X) << "x" << false;
        QTest::newRow("type on next line") << 11L << 11L << int(Qt::Key_X) << "x" << true;
        QTest::newRow("delete on next line") << 11L << 11L << int(Qt::Key_Delete) << "" << true;
    }
    void protectedRefusesEdits()
    {
        QFETCH(long, selStart);
        QFETCH(long, selEnd);
        QFETCH(int, keyCode);
        QFETCH(QString, text);
        QFETCH(bool, changes);
        RichTextBox box;
        box.setText("Version=2\r\nabc");
        box.SetRangeFormat(0, 9, Qt::blue, true, false, true);
        box.SetSel(selStart, selEnd);
        key(box, keyCode, text);
        QCOMPARE(box.Text() != "Version=2\r\nabc", changes);
        QVERIFY(box.Text().startsWith("Version=2\r\n"));
    }

    void protectedRefusesClipboard()
    {
        RichTextBox box;
        box.setText("Version=2\r\nabc");
        box.SetRangeFormat(0, 9, Qt::blue, true, false, true);
        QApplication::clipboard()->setText("pasted");
        box.SetSel(2, 5);
        box.Cut();
        box.Paste();
        box.Clear();
        QCOMPARE(box.Text(), QString("Version=2\r\nabc"));
        box.SetSel(11, 12);
        box.Paste();
        QCOMPARE(box.Text(), QString("Version=2\r\npastedbc"));
        box.setText("changed by code");   // programmatic replacement still works
        QCOMPARE(box.Text(), QString("changed by code"));
    }

    void eventMask()
    {
        RichTextBox box;
        QSignalSpy change(&box, &RichTextBox::Change);
        QSignalSpy sel(&box, &RichTextBox::SelChange);
        box.setText("abc");
        QCOMPARE(change.count(), 0);          // mask is empty
        QCOMPARE(box.SetEventMask(RichTextBox::ENM_CHANGE | RichTextBox::ENM_SELCHANGE), 0L);
        box.SetSel(1, 2);
        QCOMPARE(sel.count(), 1);
        box.SetRangeFormat(0, 3, Qt::red, true, false, false);   // format only
        box.setSelColor(Qt::green);
        QCOMPARE(change.count(), 0);
        box.setSelText("X");
        QCOMPARE(change.count(), 1);
        key(box, Qt::Key_Y, "y");
        QCOMPARE(change.count(), 2);
        const long old = box.SetEventMask(0);
        QCOMPARE(old, RichTextBox::ENM_CHANGE | RichTextBox::ENM_SELCHANGE);
        const int selBefore = sel.count();
        key(box, Qt::Key_Z, "z");
        box.SetSel(0, 1);
        QCOMPARE(change.count(), 2);
        QCOMPARE(sel.count(), selBefore);
        box.SetEventMask(old);
        box.setText("new");
        QCOMPARE(change.count(), 3);
    }

    void batchIsOneRelayout()
    {
        RichTextBox box;
        QStringList lines;
        for (int i = 0; i < 500; ++i)
            lines << QString("line %1 with some words").arg(i);
        box.setText(lines.join("\r\n"));
        box.SetSel(3, 3);
        // Redraw on/off calls in any order, unpaired, must not disturb batching.
        box.SetRedraw(true);
        box.SetRedraw(true);
        box.HideSelection(false);
        const int before = box.RelayoutCount();
        {
            RichTextBox::BatchGuard batch(&box);
            for (int i = 0; i < 500; ++i) {
                const long s = box.LineIndex(i);
                box.SetRangeFormat(s, s + 4, Qt::red, false, false, false);
                box.SetSel(s, s + 4);
            }
            QCOMPARE(box.SelStart(), box.LineIndex(499));   // logical selection inside the batch
        }
        QCOMPARE(box.RelayoutCount() - before, 1);
        QCOMPARE(box.textCursor().selectionStart(), box.ToDocPos(box.LineIndex(499)));
        QVERIFY(!box.CanUndo());
        // A second batch after an unpaired end is batched the same way.
        box.SetRedraw(false);
        box.SetRedraw(true);
        box.SetRedraw(true);
        const int mid = box.RelayoutCount();
        {
            RichTextBox::BatchGuard batch(&box);
            for (int i = 0; i < 500; ++i)
                box.SetRangeFormat(box.LineIndex(i), box.LineIndex(i) + 2, Qt::blue, true, false,
                                   false);
        }
        QCOMPARE(box.RelayoutCount() - mid, 1);
    }

    void destroyedControlIsHarmless()
    {
        QPointer<RichTextBox> p = new RichTextBox;
        RichTextBox::BatchGuard *guard = new RichTextBox::BatchGuard(p);
        delete p.data();
        QVERIFY(p.isNull());
        delete guard;   // must not touch the dead control
    }

    void singleLineField()
    {
        RichTextBox box;
        box.SetSingleLine(true);
        QApplication::clipboard()->setText("a\r\nb\nc");
        box.Paste();
        QCOMPARE(box.Text(), QString("abc"));
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(&box, &e);
        QCOMPARE(box.Text(), QString("abc"));
        QVERIFY(!e.isAccepted());   // Return goes on to the dialog
    }

    void keepsSpecialCharacters()
    {
        RichTextBox box;
        const QString t = QString("a\u00A0b\tc\u0081\r\n\u00FF");
        box.setText(t);
        QCOMPARE(box.Text(), t);
    }
};

QTEST_MAIN(TestRichTextBox)
#include "tst_richtextbox.moc"
