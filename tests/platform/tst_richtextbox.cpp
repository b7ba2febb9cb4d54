// The rich-edit control: CR LF positions, protection, notifications, batches.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <optional>

#include "platform/richtextbox.h"
#include "testsupport.h"

// The control with the move that a drag within it makes when dropped.
struct DropBox : RichTextBox
{
    using RichTextBox::moveText;
};

class TestRichTextBox : public QObject
{
    Q_OBJECT

    static void key(RichTextBox &box, int k, const QString &text = QString(),
                    Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(&box, &e);
    }

    // `count` lines made from `pattern` with their number, as CR LF text.
    static QString numberedLines(int count, const char *pattern)
    {
        QStringList lines;
        for (int i = 0; i < count; ++i)
            lines << QString(pattern).arg(i);
        return lines.join("\r\n");
    }

    // The looks of the text, one letter a character: "r" red, "b" blue, "."
    // the whole-text look; "|" between lines.
    static QString looks(RichTextBox &box)
    {
        QString out;
        for (long p = 0, n = box.TextLength(); p < n; ++p) {
            if (box.GetTextRange(p, p + 1) == "\r") {
                out += '|';
                ++p;
                continue;
            }
            const QTextCharFormat f = box.CharFormatAt(p);
            const QColor c = f.foreground().color();
            out += c == Qt::red ? 'r' : c == Qt::blue ? 'b' : c == Qt::black ? '.' : '?';
            if (f.fontWeight() >= QFont::Bold)
                out += '!';
        }
        return out;
    }

    // The looks on screen, in the letters of looks(): read off the pixels of
    // each character's cell (the colour most of its ink has), with no
    // selection or caret over them.
    static QString shown(RichTextBox &box)
    {
        const QTextCursor kept = box.textCursor();
        QTextCursor end(box.document());
        end.movePosition(QTextCursor::End);
        box.setTextCursor(end);
        const QImage image = box.viewport()->grab().toImage();
        box.setTextCursor(kept);
        QString out;
        for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next()) {
            if (b != box.document()->begin())
                out += '|';
            for (int i = 0; i + 1 < b.length(); ++i) {
                QTextCursor c(b);
                c.setPosition(b.position() + i);
                const QRect from = box.cursorRect(c);
                c.setPosition(b.position() + i + 1);
                const int right = box.cursorRect(c).left();
                int red = 0, blue = 0, dark = 0;
                for (int y = from.top(); y <= from.bottom(); ++y)
                    for (int x = from.left(); x < right; ++x) {
                        const QColor p = image.pixelColor(x, y);
                        red += p.red() > p.green() + 80 && p.red() > p.blue() + 80;
                        blue += p.blue() > p.red() + 80 && p.blue() > p.green() + 80;
                        dark += std::max({p.red(), p.green(), p.blue()}) < 110;
                    }
                const bool blank = b.text().at(i).isSpace();
                out += red > blue && red > dark ? 'r' : blue > red && blue > dark ? 'b'
                                                      : dark > 0 || blank ? '.' : '?';
            }
        }
        return out;
    }

    // The relayouts that a batch colouring the start of every line costs.
    static int relayoutsOfOneBatch(RichTextBox &box)
    {
        const int before = box.RelayoutCount();
        {
            RichTextBox::BatchGuard batch(&box);
            for (long i = 0; i < box.GetLineCount(); ++i)
                box.SetRangeFormat(box.LineIndex(i), box.LineIndex(i) + 2, Qt::blue, true, false,
                                   false);
        }
        return box.RelayoutCount() - before;
    }

    // "abc" red and "hij" blue in "abcdef" / "ghijkl", as a pass leaves them.
    static void colourSample(RichTextBox &box)
    {
        box.setText("abcdef\r\nghijkl");
        RichTextBox::BatchGuard batch(&box);
        box.ResetAllFormat("Courier New", 200, Qt::black, false, false);
        box.SetRangeFormat(0, 3, Qt::red, false, false, false);
        box.SetRangeFormat(9, 12, Qt::blue, false, false, false);
    }

private slots:
    // The selection shown while an edit block is open on the document (an
    // undo step, or a block a caller opened; redraw on or off): the document
    // lays out the lines an edit changed only when the block closes. A
    // write-back that removed a range below and then one above what the view
    // shows, each selecting its range first, once crashed the edit as the
    // selection was shown (it asked a line's layout for a line it did not
    // have).
    void selectionShownInsideAnEditBlock_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<bool>("redraw");
        for (const bool redraw : {true, false})
            for (const char *block : {"undo step", "caller's block"})
                QTest::addRow("%s%s", block, redraw ? "" : ", redraw off") << QString::fromLatin1(block) << redraw;
    }
    void selectionShownInsideAnEditBlock()
    {
        QFETCH(QString, block);
        QFETCH(bool, redraw);
        RichTextBox box;
        box.resize(300, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QString text;
        for (int i = 0; i < 30; ++i)
            text += QStringLiteral("line %1 with some text here\r\n").arg(i);
        box.setText(text);
        box.SetRedraw(redraw);
        {
            std::optional<RichTextBox::UndoStep> step;
            QTextCursor caller(box.document());
            if (block == QLatin1String("caller's block"))
                caller.beginEditBlock();
            else
                step.emplace(&box);
            box.SetSel(670, 757);
            box.setSelText(QString());
            box.SetSel(670, box.SelStart());
            box.SetSel(365, 378);
            box.setSelText(QString());
            box.SetSel(360, box.SelStart());
            if (block == QLatin1String("caller's block"))
                caller.endEditBlock();
        }
        box.SetRedraw(true);
        const QString left = text.left(365) + text.mid(378, 670 - 378) + text.mid(757);
        QCOMPARE(box.Text(), left);
        QCOMPARE(box.SelText(), left.mid(360, 5));
        box.Undo();
        QCOMPARE(box.Text(), text);
    }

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
        // Whole words are judged in the whole text: a range that starts or
        // ends inside a word does not make a word of its piece.
        box.setText("Version=2\r\nskills skill");
        QCOMPARE(box.Find("kills", 12, -1, RichTextBox::rtfWholeWord), -1L);
        QCOMPARE(box.Find("skill", 11, 16, RichTextBox::rtfWholeWord), -1L);
        QCOMPARE(box.Find("skill", 11, -1, RichTextBox::rtfWholeWord | RichTextBox::rtfNoHighlight), 18L);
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

    // An insertion is refused before protected text as after it, however
    // the text comes: typed, pasted, dropped or committed by an input method.
    void insertionNextToProtected_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<long>("at");
        QTest::addColumn<bool>("changes");
        // "Version=2" protected (0..9), then "\r\nab", "cd" protected, "\r\nef"
        for (const char *how : {"type", "paste", "drop", "input method"}) {
            QTest::addRow("%s at the text's start", how) << QString(how) << 0L << false;
            QTest::addRow("%s before protected text inside a line", how) << QString(how) << 13L << false;
            QTest::addRow("%s after protected text", how) << QString(how) << 15L << false;
            QTest::addRow("%s at the start of the line below", how) << QString(how) << 11L << true;
            QTest::addRow("%s at the start of a line after protected text", how) << QString(how) << 17L << true;
        }
    }
    void insertionNextToProtected()
    {
        QFETCH(QString, how);
        QFETCH(long, at);
        QFETCH(bool, changes);
        const QString text = "Version=2\r\nabcd\r\nef";
        RichTextBox box;
        box.resize(300, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setText(text);
        box.SetRangeFormat(0, 9, Qt::blue, true, false, true);
        box.SetRangeFormat(13, 15, Qt::blue, true, false, true);
        box.SetSel(at, at);
        if (how == "type") {
            key(box, Qt::Key_X, "x");
        } else if (how == "paste") {
            QApplication::clipboard()->setText("x");
            key(box, Qt::Key_V, QString(), Qt::ControlModifier);
        } else if (how == "drop") {
            testsupport::DropText(&box, at, "x");
        } else {
            QInputMethodEvent commit(QString(), {});
            commit.setCommitString("x");
            QApplication::sendEvent(&box, &commit);
        }
        QString expected = text;
        if (changes)
            expected.insert(at, "x");
        QCOMPARE(box.Text(), expected);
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
        box.setText(numberedLines(500, "line %1 with some words"));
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
        QCOMPARE(relayoutsOfOneBatch(box), 1);
    }

    // Inside a batch the text length is known without asking the document;
    // every edit that changes it, by the control or by a caller inside an
    // undo step, must still show in TextLength and in what SetSel accepts.
    void lengthFollowsEditsInsideBatch()
    {
        RichTextBox box;
        box.setText("alpha\r\nbeta");
        RichTextBox::BatchGuard batch(&box);
        QCOMPARE(box.TextLength(), 11L);
        box.SetSel(0, 5);
        box.ReplaceSel("a much longer word", false);
        QCOMPARE(box.TextLength(), 24L);
        box.SetSel(20, 24);   // only inside the longer text
        QCOMPARE(box.SelText(), QStringLiteral("beta"));
        box.SetSel(0, 1);
        box.ReplaceSel("A", false);   // same length: the figure stays right
        QCOMPARE(box.TextLength(), 24L);
        {
            RichTextBox::UndoStep step(&box);
            QTextCursor c(box.document());
            c.movePosition(QTextCursor::End);
            c.insertText("!!");
            QCOMPARE(box.TextLength(), 26L);
        }
        QCOMPARE(box.TextLength(), 26L);
        box.setText("x");
        QCOMPARE(box.TextLength(), 1L);
        box.SetSel(0, 99);
        QCOMPARE(box.SelText(), QStringLiteral("x"));
    }

    // Inside a batch lines and words are read from a copy of the text: it must
    // show the batch's own rewrites (made or still gathered) and every other
    // edit, and the document must end with the same text.
    void readsInsideBatchFollowEdits()
    {
        RichTextBox box;
        box.setText("skill one\r\nskill two\r\nlast");
        {
            RichTextBox::BatchGuard batch(&box);
            QCOMPARE(box.LineText(1), QStringLiteral("skill two"));
            box.SetSel(11, 16);
            box.ReplaceSel("SKILL", false);   // a rewrite, gathered for its line
            QCOMPARE(box.LineText(1), QStringLiteral("SKILL two"));
            QCOMPARE(box.GetTextRange(11, 20), QStringLiteral("SKILL two"));
            box.SetSel(0, 5);
            box.ReplaceSel("SKILL", false);   // another line: the first is written
            QCOMPARE(box.LineText(1), QStringLiteral("SKILL two"));
            QCOMPARE(box.GetTextRange(0, 9), QStringLiteral("SKILL one"));
            box.SetSel(22, 26);
            box.ReplaceSel("the end", false);   // longer: the copy is made again
            QCOMPARE(box.LineText(2), QStringLiteral("the end"));
            QCOMPARE(box.GetTextRange(11, 16), QStringLiteral("SKILL"));
        }
        QCOMPARE(box.Text(), QStringLiteral("SKILL one\r\nSKILL two\r\nthe end"));
        QCOMPARE(box.LineText(0), QStringLiteral("SKILL one"));
    }

    // What users see of the looks while they edit: typed text takes the look
    // of the text before it, line breaks carry the looks with the text, undo
    // and redo put text back with its looks, and nothing records colours.
    void looksFollowEdits_data()
    {
        QTest::addColumn<long>("selStart");
        QTest::addColumn<long>("selEnd");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // "abcdef\r\nghijkl": "abc" red (0..3), "hij" blue (9..12)
        QTest::newRow("nothing typed") << 1L << 1L << QStringList{}
                                       << "abcdef\r\nghijkl" << "rrr...|.bbb..";
        QTest::newRow("typing splits a run") << 1L << 1L << QStringList{"x"}
                                             << "axbcdef\r\nghijkl" << "rrrr...|.bbb..";
        QTest::newRow("typing at a run's end") << 3L << 3L << QStringList{"xy"}
                                               << "abcxydef\r\nghijkl" << "rrrrr...|.bbb..";
        QTest::newRow("typing after a run") << 4L << 4L << QStringList{"x"}
                                            << "abcdxef\r\nghijkl" << "rrr....|.bbb..";
        QTest::newRow("typing at the text start") << 0L << 0L << QStringList{"x"}
                                                  << "xabcdef\r\nghijkl" << "rrrr...|.bbb..";
        QTest::newRow("typing at a line start") << 8L << 8L << QStringList{"x"}
                                                << "abcdef\r\nxghijkl" << "rrr...|..bbb..";
        QTest::newRow("typing over a selection") << 10L << 12L << QStringList{"x"}
                                                 << "abcdef\r\nghxkl" << "rrr...|.bb..";
        QTest::newRow("line split inside a run") << 2L << 2L << QStringList{"<return>"}
                                                 << "ab\r\ncdef\r\nghijkl" << "rr|r...|.bbb..";
        QTest::newRow("line joined") << 8L << 8L << QStringList{"<backspace>"}
                                     << "abcdefghijkl" << "rrr....bbb..";
        QTest::newRow("line joined and split again")
            << 8L << 8L << QStringList{"<backspace>", "<return>"} << "abcdef\r\nghijkl"
            << "rrr...|.bbb..";
        QTest::newRow("deletion across lines") << 4L << 10L << QStringList{"<delete>"}
                                               << "abcdijkl" << "rrr.bb..";
        QTest::newRow("undo") << 1L << 1L << QStringList{"x", "<undo>"} << "abcdef\r\nghijkl"
                              << "rrr...|.bbb..";
        QTest::newRow("undo and redo") << 1L << 1L << QStringList{"x", "<undo>", "<redo>"}
                                       << "axbcdef\r\nghijkl" << "rrrr...|.bbb..";
        QTest::newRow("undo of a line split") << 2L << 2L << QStringList{"<return>", "<undo>"}
                                              << "abcdef\r\nghijkl" << "rrr...|.bbb..";
        QTest::newRow("undo of a join, redo") << 8L << 8L
                                              << QStringList{"<backspace>", "<undo>", "<redo>"}
                                              << "abcdefghijkl" << "rrr....bbb..";
        QTest::newRow("text put in by code") << 3L << 3L << QStringList{"<code>zz\r\nw"}
                                             << "abczz\r\nwdef\r\nghijkl" << "rrrrr|r...|.bbb..";
        QTest::newRow("look set for the text put in") << 4L << 4L
                                                      << QStringList{"<bold>", "<code>zz"}
                                                      << "abcdzzef\r\nghijkl" << "rrr..!.!..|.bbb..";
        QTest::newRow("paste") << 5L << 5L << QStringList{"<paste>"}
                               << "abcdep\r\nqf\r\nghijkl" << "rrr...|..|.bbb..";
    }
    void looksFollowEdits()
    {
        QFETCH(long, selStart);
        QFETCH(long, selEnd);
        QFETCH(QStringList, steps);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        RichTextBox box;
        box.resize(300, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        colourSample(box);
        // Shown first: the layout formats are set, and must not disturb the
        // positions of the next change.
        box.viewport()->repaint();
        QVERIFY(!box.CanUndo());   // colours are not recorded
        box.SetSel(selStart, selEnd);
        for (const QString &step : steps) {
            if (step == "<return>")
                key(box, Qt::Key_Return, "\r");
            else if (step == "<backspace>")
                key(box, Qt::Key_Backspace);
            else if (step == "<delete>")
                key(box, Qt::Key_Delete);
            else if (step == "<undo>")
                box.undo();
            else if (step == "<redo>")
                box.redo();
            else if (step == "<bold>")
                box.setSelBold(true);
            else if (step == "<paste>") {
                QApplication::clipboard()->setText("p\nq");
                box.Paste();
            } else if (step.startsWith("<code>"))
                box.setSelText(step.mid(6));
            else
                for (QChar c : step)
                    key(box, Qt::Key_unknown, QString(c));
            box.viewport()->repaint();
        }
        QCOMPARE(box.Text(), text);
        QCOMPARE(looks(box), expected);
        // What is on screen is what the control reports.
        QCOMPARE(shown(box), QString(expected).remove('!'));
    }

    // Text and looks changed inside an edit block, the control's undo step or
    // one a caller opened on the document, keep their looks when the block
    // closes, and undo as one step after the history before them.
    void looksKeptInEditBlocks_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("steps");     // undo steps the block added
        QTest::addColumn<int>("changes");   // Change events it raised
        // Before: "abcdef\r\nghijklm", "abc" red, "hij" blue. Each block puts
        // "\r\nXY" after "abc" (it takes the red before it) and makes XY blue.
        QTest::newRow("undo step") << "step" << "abc\r\nXYdef\r\nghijklm"
                                   << "rrr|bb...|.bbb..." << 1 << 1;
        QTest::newRow("caller's own edit block") << "caller" << "abc\r\nXYdef\r\nghijklm"
                                                 << "rrr|bb...|.bbb..." << 1 << 1;
        QTest::newRow("a pass inside an undo step: its rewrite joins the step")
            << "pass" << "abc\r\nXYDEF\r\nghijklm" << "rrr|bb...|.bbb..." << 1 << 2;
        // (protection is a look: the step makes no undo item of the document's)
        QTest::newRow("looks and protection only: no Change")
            << "looks" << "abcdef\r\nghijklm" << "rrr...|rbbb..." << 0 << 0;
        QTest::newRow("edited through the document too: the lines it touched take the look before")
            << "direct" << "abc\r\nXYdef\r\nghi\r\nQjklm" << "rrr|bb...|...|....." << 1 << 1;
    }
    // A drag within the control moves text: the lines between the place it
    // left and the place it went to keep their looks, the moved text takes
    // the look before its new place (as cut and paste give it), and undo
    // and redo show each state with its looks.
    void looksKeptByDragMove_data()
    {
        QTest::addColumn<long>("start");    // the text dragged
        QTest::addColumn<long>("end");
        QTest::addColumn<long>("to");       // where it is dropped
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Line starts: 0, 11, 26, 36, 46, 61, 68.
        QTest::newRow("to the end of an earlier line")
            << 68L << 73L << 24L
            << "Version=2\r\n* colour testBogus\r\n[SKILLS]\r\n<Animal>\r\nClimbing, P/A\r\n[ADS]\r\n Ad, 5"
            << ".........|rrrrrrrrrrrrrrrrrr|bbbbbbbb|........|bbbbbbbbbbbbb|bbbbb|......";
        QTest::newRow("to the end of a later line")
            << 46L << 54L << 79L
            << "Version=2\r\n* colour test\r\n[SKILLS]\r\n<Animal>\r\n, P/A\r\n[ADS]\r\nBogus Ad, 5Climbing"
            << ".........|rrrrrrrrrrrrr|bbbbbbbb|........|bbbbb|bbbbb|bbbbb..............";
        QTest::newRow("lines to an earlier line's start")
            << 61L << 73L << 11L
            << "Version=2\r\n[ADS]\r\nBogus* colour test\r\n[SKILLS]\r\n<Animal>\r\nClimbing, P/A\r\n Ad, 5"
            << ".........|rrrrr|rrrrrrrrrrrrrrrrrr|bbbbbbbb|........|bbbbbbbbbbbbb|......";
    }
    void looksKeptByDragMove()
    {
        QFETCH(long, start);
        QFETCH(long, end);
        QFETCH(long, to);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        DropBox box;
        box.resize(300, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QString before = "Version=2\r\n* colour test\r\n[SKILLS]\r\n<Animal>\r\nClimbing, P/A\r\n"
                               "[ADS]\r\nBogus Ad, 5";
        box.setText(before);
        {
            RichTextBox::BatchGuard batch(&box);
            box.ResetAllFormat("Courier New", 200, Qt::black, false, false);
            box.SetRangeFormat(11, 24, Qt::red, false, false, false);   // the comment
            box.SetRangeFormat(26, 34, Qt::blue, false, false, false);
            box.SetRangeFormat(46, 66, Qt::blue, false, false, false);
            box.SetRangeFormat(68, 73, Qt::blue, false, false, false);
        }
        const QString looksBefore = looks(box);
        QCOMPARE(looksBefore, QString(".........|rrrrrrrrrrrrr|bbbbbbbb|........|bbbbbbbbbbbbb|bbbbb|bbbbb......"));
        box.viewport()->repaint();
        box.SetSel(start, end);
        // As the drop makes it: inside the edit block the drop opens on the
        // document.
        {
            QTextCursor drop(box.document());
            drop.beginEditBlock();
            box.moveText(start, end, to);
            drop.endEditBlock();
        }
        // On screen a blank shows no colour.
        QString inked = expected;
        for (qsizetype i = 0; i < inked.size(); ++i)
            if (QString(text).remove('\r').at(i) == ' ')
                inked[i] = '.';
        QCOMPARE(box.Text(), text);
        QCOMPARE(looks(box), expected);
        box.viewport()->repaint();
        QCOMPARE(shown(box), inked);
        box.Undo();
        QCOMPARE(box.Text(), before);
        QCOMPARE(looks(box), looksBefore);
        QVERIFY(!box.CanUndo());
        box.redo();
        QCOMPARE(box.Text(), text);
        QCOMPARE(looks(box), expected);
        box.viewport()->repaint();
        QCOMPARE(shown(box), inked);
    }

    void looksKeptInEditBlocks()
    {
        QFETCH(QString, block);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(int, steps);
        QFETCH(int, changes);
        RichTextBox box;
        box.resize(300, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        colourSample(box);
        box.SetSel(14, 14);
        box.setSelText("m");   // the history before the block
        box.viewport()->repaint();
        box.SetEventMask(RichTextBox::ENM_CHANGE);
        QSignalSpy change(&box, &RichTextBox::Change);
        auto insertXY = [&box] {
            box.SetSel(3, 3);
            box.setSelText("\r\nXY");
            box.SetRangeFormat(5, 7, Qt::blue, false, false, false);
        };
        if (block == "step") {
            RichTextBox::UndoStep step(&box);
            insertXY();
            box.viewport()->repaint();   // a paint inside the block changes nothing
        } else if (block == "caller") {
            QTextCursor c(box.document());
            c.beginEditBlock();
            insertXY();
            c.endEditBlock();
        } else if (block == "pass") {
            RichTextBox::UndoStep step(&box);
            box.SetSel(3, 3);
            box.setSelText("\r\nXY");
            RichTextBox::BatchGuard batch(&box);
            box.SetRangeFormat(5, 7, Qt::blue, false, false, false);
            box.SetSel(7, 10);
            box.ReplaceSel("DEF", false);
        } else if (block == "looks") {
            RichTextBox::UndoStep step(&box);
            box.SetRangeFormat(8, 9, Qt::red, false, false, true);
        } else if (block == "direct") {
            RichTextBox::UndoStep step(&box);
            insertXY();
            QTextCursor c(box.document());
            c.setPosition(13);   // after "ghi"
            c.insertText("\nQ");
        }
        QCOMPARE(box.Text(), text);
        QCOMPARE(looks(box), expected);
        QCOMPARE(change.count(), changes);
        box.viewport()->repaint();
        QCOMPARE(shown(box), expected);
        for (int i = 0; i < steps; ++i)
            box.Undo();
        QCOMPARE(box.Text(), QString("abcdef\r\nghijklm"));
        QVERIFY(box.CanUndo());
        box.Undo();
        QCOMPARE(box.Text(), QString("abcdef\r\nghijkl"));
    }

    // A step that continues a closed one joins it only while that step is
    // still the document's last change: one undo then takes back both, text
    // and looks, and the history before stays. After anything else a
    // continuing step is a step of its own.
    void undoStepContinuesTheLastStep_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<bool>("joined");
        QTest::newRow("nothing between") << "" << true;
        QTest::newRow("undone between") << "undone" << false;
        QTest::newRow("another step between") << "step" << false;
    }
    void undoStepContinuesTheLastStep()
    {
        QFETCH(QString, between);
        QFETCH(bool, joined);
        RichTextBox box;
        box.setText("abc\r\ndef");
        {
            // The history before: a step too, which an undone step must not
            // let the continuing one join.
            RichTextBox::UndoStep before(&box);
            box.SetSel(8, 8);
            box.setSelText("g");
        }
        const QString first = box.Text(), firstLooks = looks(box);
        int asked = 0;
        {
            RichTextBox::UndoStep step(&box);
            asked = box.OpenUndoStep();
            box.SetSel(0, 1);
            box.setSelText("X");
        }
        QVERIFY(asked != 0);
        QCOMPARE(box.OpenUndoStep(), 0);
        if (between == "undone") {
            box.Undo();
        } else if (between == "step") {
            RichTextBox::UndoStep other(&box);
            box.SetSel(9, 9);
            box.setSelText("Z");
        }
        const QString before = box.Text(), looksBefore = looks(box);
        {
            RichTextBox::UndoStep step(&box, asked);
            box.SetRangeFormat(0, 3, Qt::red, false, false, false);
            box.SetSel(5, 6);
            box.setSelText("D");
            box.SetRangeFormat(5, 6, Qt::blue, false, false, false);
        }
        QCOMPARE(box.Text(), QString(before).replace("d", "D"));
        box.Undo();
        QCOMPARE(box.Text(), joined ? first : before);
        QCOMPARE(looks(box), joined ? firstLooks : looksBefore);
        if (joined) {
            QVERIFY(box.CanUndo());
            box.Undo();
            QCOMPARE(box.Text(), QString("abc\r\ndef"));
        }
    }

    void looksAfterBatch()
    {
        RichTextBox box;
        box.resize(300, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setText("Version=2\r\nabcdef");
        box.SetSel(3, 13);   // a selection over both lines while a pass runs
        {
            RichTextBox::BatchGuard batch(&box);
            box.ResetAllFormat("Courier New", 200, Qt::black, false, false);
            box.SetRangeFormat(0, 9, Qt::blue, true, false, true);
            box.SetRangeFormat(11, 14, Qt::red, false, false, false);
            box.SetSel(3, 13);
        }
        box.viewport()->repaint();
        QCOMPARE(box.textCursor().selectionStart(), 3);
        QCOMPARE(box.textCursor().selectionEnd(), 12);
        QCOMPARE(looks(box), "b!b!b!b!b!b!b!b!b!|rrr...");
        QCOMPARE(box.SelColor(), QColor(Qt::blue));
        QVERIFY(box.SelBold());
        // Protected text stays protected, with its look; copy is plain text.
        QVERIFY(box.RangeHasProtected(0, 9));
        QVERIFY(!box.IsProtectedAt(11));
        box.SetSel(2, 2);
        key(box, Qt::Key_X, "x");
        QCOMPARE(box.Text(), QString("Version=2\r\nabcdef"));
        box.SetSel(0, 13);
        box.Copy();
        QCOMPARE(QApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
        QCOMPARE(QApplication::clipboard()->text(), QString("Version=2\r\nab"));
        // A new pass starts from the whole-text look: no protection, no runs.
        {
            RichTextBox::BatchGuard batch(&box);
            box.ResetAllFormat("Courier New", 200, Qt::black, false, false);
        }
        QCOMPARE(looks(box), ".........|......");
        QVERIFY(!box.RangeHasProtected(0, box.TextLength()));
        QVERIFY(!box.CanUndo());
    }

    // A text held for a pass reads as the document would read it: every
    // position, line and range, for each form of line break.
    void heldTextReadsAsDocument_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("CR LF") << QString("Version=2\r\n[SKILLS]\r\nFoo, 2");
        QTest::newRow("every break") << QString("a\rb\r\nc\nd\u2029e\r\r\nf\uFDD0g");
        QTest::newRow("empty lines, break at the end") << QString("\r\n\r\nab\r\n");
        QTest::newRow("empty") << QString();
        // Breaks and other characters at every place in a run of eight (the
        // held text is made eight characters at a time where it can be).
        QString mixed;
        const QStringList marks{"\r\n", "\n", "\r", "\t", "\u20AC", "\u2029", "\uFDD0",
                                "\U0001F600", "\u2028", "\r\r\n", "\u00E9"};
        for (int i = 0; i < 60; ++i)
            mixed += QString(i % 19, QChar(u'a' + i % 26)) + marks.at(i % marks.size());
        QTest::newRow("breaks at every place") << mixed;
    }
    void heldTextReadsAsDocument()
    {
        QFETCH(QString, text);
        RichTextBox doc, held;
        doc.setText(text);
        held.HoldText(QString(text));   // (a copy it may take over)
        QVERIFY(held.TextHeld());
        QCOMPARE(held.Text(), doc.Text());
        const long n = doc.TextLength();
        QCOMPARE(held.TextLength(), n);
        QCOMPARE(held.GetLineCount(), doc.GetLineCount());
        for (long l = 0; l < doc.GetLineCount(); ++l) {
            QCOMPARE(held.LineIndex(l), doc.LineIndex(l));
            QCOMPARE(held.LineText(l), doc.LineText(l));
        }
        for (long p = 0; p <= n + 1; ++p) {
            QCOMPARE(held.LineFromChar(p), doc.LineFromChar(p));
            QCOMPARE(held.LineLength(p), doc.LineLength(p));
            for (long q = p; q <= std::min(n + 1, p + 40); ++q)
                QCOMPARE(held.GetTextRange(p, q), doc.GetTextRange(p, q));
        }
        for (const long from : {0L, 1L, 5L, n / 2, n})
            QCOMPARE(held.FindInLines("B", from), doc.FindInLines("B", from));
        QVERIFY(held.TextHeld());   // none of it needed the document
        held.ReleaseText();
        QCOMPARE(held.document()->toRawText(), doc.document()->toRawText());
    }

    // Protection given to a held text reads as it does once the text is in
    // the document, at every place: the characters, the line breaks (empty
    // lines among them) and the edges where an insertion is refused.
    void heldProtectionReadsAsDocument_data()
    {
        QTest::addColumn<long>("start");
        QTest::addColumn<long>("end");
        QTest::newRow("a line, not its break") << 0L << 9L;
        QTest::newRow("a line and its break") << 0L << 11L;
        QTest::newRow("across a break") << 5L << 13L;
        QTest::newRow("an empty line's break and on") << 16L << 19L;
        QTest::newRow("inside a line") << 19L << 20L;
        QTest::newRow("to the end") << 20L << 22L;
    }
    void heldProtectionReadsAsDocument()
    {
        QFETCH(long, start);
        QFETCH(long, end);
        const QString text = "Version=2\r\nabc\r\n\r\ndef";
        RichTextBox doc, held;
        for (RichTextBox *box : {&doc, &held}) {
            box->HoldText(text);
            box->SetRangeFormat(start, end, Qt::red, true, false, true);
        }
        doc.ReleaseText();
        QVERIFY(doc.RangeHasProtected(start, end));
        const long n = doc.TextLength();
        for (long p = 0; p <= n; ++p) {
            QCOMPARE(held.IsProtectedAt(p), doc.IsProtectedAt(p));
            QCOMPARE(held.CharFormatAt(p), doc.CharFormatAt(p));
            for (long q = p; q <= n; ++q) {
                QCOMPARE(held.RangeHasProtected(p, q), doc.RangeHasProtected(p, q));
                QCOMPARE(held.EditAllowed(p, q, false), doc.EditAllowed(p, q, false));
                QCOMPARE(held.EditAllowed(p, q, true), doc.EditAllowed(p, q, true));
            }
        }
        QVERIFY(held.TextHeld());   // none of it needed the document
    }

    // Inside a pass a line's rewrites wait to be written into the document as
    // one edit. Reads meanwhile give the text with them and write nothing:
    // the document holds the line as it was until the pass moves on.
    void readsLeaveRewritesQueued()
    {
        RichTextBox box;
        box.setText("skill one\r\nskill two\r\nthree");
        const QTextDocument *doc = box.document();
        {
            RichTextBox::BatchGuard batch(&box);
            box.SetSel(11, 16);
            box.ReplaceSel("spell", false);
            QCOMPARE(box.Text(), QString("skill one\r\nspell two\r\nthree"));
            QCOMPARE(box.GetLine(1), QString("spell two"));
            QCOMPARE(box.GetTextRange(5, 23), QString(" one\r\nspell two\r\nt"));
            QCOMPARE(box.FindInLines("spell", 0), 11L);
            QVERIFY(!box.IsProtectedAt(12));
            QVERIFY(box.EditAllowed(11, 16, true));
            QCOMPARE(box.CharFormatAt(12).fontWeight(), int(QFont::Normal));
            QCOMPARE(doc->findBlockByNumber(1).text(), QString("skill two"));
        }
        QCOMPARE(doc->findBlockByNumber(1).text(), QString("spell two"));
    }

    // A pass's letter-case rewrite of protected text in the document keeps
    // it protected, character by character, and the text beside it as it was.
    void rewriteKeepsProtection_data()
    {
        QTest::addColumn<long>("from");   // the protected span, in line 1
        QTest::addColumn<long>("to");
        QTest::newRow("whole line") << 0L << 9L;
        QTest::newRow("word") << 0L << 7L;
        QTest::newRow("part of the word") << 3L << 9L;
    }
    void rewriteKeepsProtection()
    {
        QFETCH(long, from);
        QFETCH(long, to);
        RichTextBox box;
        box.setText("version=2\r\nskill two");
        {
            RichTextBox::BatchGuard batch(&box);
            box.SetRangeFormat(from, to, Qt::black, false, false, true);
            box.SetSel(0, 7);
            box.ReplaceSel("Version", false);
            box.SetSel(11, 16);
            box.ReplaceSel("Skill", false);
        }
        QCOMPARE(box.Text(), QString("Version=2\r\nSkill two"));
        for (long p = 0; p < 9; ++p)
            QVERIFY2(box.IsProtectedAt(p) == (p >= from && p < to), qPrintable(QString::number(p)));
        QVERIFY(!box.IsProtectedAt(11));
    }

    // A pass over a held text: its rewrites, looks and protection are all in
    // place when its batch ends, the selection is back, nothing can be undone.
    void passOverHeldText()
    {
        RichTextBox box;
        box.resize(300, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.SetEventMask(RichTextBox::ENM_CHANGE);
        QSignalSpy changes(&box, &RichTextBox::Change);
        box.HoldText("version=2\nabc def\r\nghi");
        QCOMPARE(changes.count(), 1);
        // What opening a file does before the pass: protect, stamp, select.
        box.SetRangeFormat(0, 9, Qt::black, false, false, true);
        box.SetSel(15, 18);
        box.ReplaceSel("de", false);   // shorter, outside a batch
        QCOMPARE(box.LineText(1), QString("abc de"));
        box.SetSel(13, 14);
        {
            RichTextBox::BatchGuard batch(&box);
            box.ResetAllFormat("Courier New", 200, Qt::black, false, false);
            box.SetRangeFormat(0, 9, Qt::blue, true, false, true);
            box.SetSel(0, 9);
            box.ReplaceSel("Version=2", false);
            box.SetRangeFormat(11, 14, Qt::red, false, false, false);
            box.SetSel(15, 17);
            box.ReplaceSel("DE", false);
            QVERIFY(box.TextHeld());
            QCOMPARE(box.GetTextRange(11, 17), QString("abc DE"));
            box.SetSel(13, 14);
        }
        QVERIFY(!box.TextHeld());
        QCOMPARE(changes.count(), 3);   // the stamp, and the pass's rewrites once
        box.viewport()->repaint();
        QCOMPARE(box.Text(), QString("Version=2\r\nabc DE\r\nghi"));
        QCOMPARE(looks(box), "b!b!b!b!b!b!b!b!b!|rrr...|...");
        QCOMPARE(shown(box), "bbbbbbbbb|rrr...|...");
        QVERIFY(box.RangeHasProtected(0, 9));
        QVERIFY(!box.IsProtectedAt(11));
        QCOMPARE(box.textCursor().selectionStart(), 12);
        QCOMPARE(box.textCursor().selectionEnd(), 13);
        QVERIFY(!box.CanUndo());
        box.SetSel(3, 3);
        key(box, Qt::Key_X, "x");
        QCOMPARE(box.Text(), QString("Version=2\r\nabc DE\r\nghi"));
    }

    // A held text that something inside a pass needs in the document goes in
    // there and then: the pass goes on over the document, with what it did so
    // far, and the batch's edit block still pairs (a later batch is one
    // relayout).
    void heldTextReleasedInsideBatch()
    {
        RichTextBox box;
        box.HoldText(numberedLines(200, "skill %1"));
        {
            RichTextBox::BatchGuard batch(&box);
            box.ResetAllFormat("Courier New", 200, Qt::black, false, false);
            box.SetRangeFormat(0, 5, Qt::red, false, false, false);
            box.SetSel(0, 5);
            box.ReplaceSel("SKILL", false);
            QCOMPARE(box.Find("skill 1", 0, -1, RichTextBox::rtfNoHighlight), 9L);   // needs the document
            QVERIFY(!box.TextHeld());
            box.SetSel(9, 14);
            box.ReplaceSel("SKILL", false);
            box.SetRangeFormat(9, 14, Qt::blue, false, false, false);
            box.SetSel(2, 3);
        }
        QCOMPARE(box.textCursor().selectionStart(), 2);
        QCOMPARE(box.textCursor().selectionEnd(), 3);
        QCOMPARE(box.GetLine(0), QString("SKILL 0"));
        QCOMPARE(box.GetLine(1), QString("SKILL 1"));
        QCOMPARE(box.CharFormatAt(0).foreground().color(), QColor(Qt::red));
        QCOMPARE(box.CharFormatAt(9).foreground().color(), QColor(Qt::blue));
        QVERIFY(!box.CanUndo());
        QCOMPARE(relayoutsOfOneBatch(box), 1);
    }

    // Whatever a held text cannot serve puts it into the document first, so
    // it works as on any text.
    void heldTextGoesInWhenNeeded_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("canUndo");
        QTest::newRow("typing") << 0 << "abXc\r\nde" << true;
        QTest::newRow("undoable replace") << 1 << "abXc\r\nde" << true;
        QTest::newRow("caller's undo step") << 2 << "abXc\r\nde" << true;
        QTest::newRow("copy") << 3 << "abc\r\nde" << false;
    }
    void heldTextGoesInWhenNeeded()
    {
        QFETCH(int, action);
        QFETCH(QString, expected);
        QFETCH(bool, canUndo);
        RichTextBox box;
        box.HoldText("abc\r\nde");
        box.SetRangeFormat(0, 1, Qt::red, false, false, true);
        box.SetSel(2, 2);
        switch (action) {
        case 0:
            key(box, Qt::Key_X, "X");
            break;
        case 1:
            box.ReplaceSel("X", true);
            break;
        case 2: {
            RichTextBox::UndoStep step(&box);
            QTextCursor c(box.document());
            c.setPosition(2);
            c.insertText("X");
            break;
        }
        case 3:
            box.SetSel(1, 6);
            box.Copy();
            QCOMPARE(QApplication::clipboard()->text(), QString("bc\r\nd"));
            break;
        }
        QVERIFY(!box.TextHeld());
        QCOMPARE(box.Text(), expected);
        QVERIFY(box.IsProtectedAt(0));
        QCOMPARE(box.CanUndo(), canUndo);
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

    // Alt with a character is a menu key and types nothing, nor reaches the
    // KeyPress handler; AltGr (the group switch on X11, Ctrl+Alt elsewhere)
    // and dead keys through the input method type.
    void altKeys_data()
    {
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Alt+L") << int(Qt::Key_L) << int(Qt::AltModifier) << "l" << "";
        QTest::newRow("Alt+Shift+L") << int(Qt::Key_L) << int(Qt::AltModifier | Qt::ShiftModifier) << "L" << "";
        QTest::newRow("Alt+Shift+9") << int(Qt::Key_ParenLeft) << int(Qt::AltModifier | Qt::ShiftModifier) << "("
                                     << "";
        QTest::newRow("AltGr+E") << int(Qt::Key_E) << int(Qt::GroupSwitchModifier) << "\u20ac" << "\u20ac";
        QTest::newRow("Ctrl+Alt+E") << int(Qt::Key_E) << int(Qt::ControlModifier | Qt::AltModifier) << "\u20ac"
                                    << "\u20ac";
        QTest::newRow("L") << int(Qt::Key_L) << 0 << "l" << "l";
        QTest::newRow("dead key, then e") << 0 << 0 << "\u00e9" << "\u00e9";
    }
    void altKeys()
    {
        QFETCH(int, keyCode);
        QFETCH(int, mods);
        QFETCH(QString, text);
        QFETCH(QString, typed);
        RichTextBox box;
        box.setText("* line two");
        box.SetSel(10, 10);
        QStringList pressed;
        connect(&box, &RichTextBox::KeyPress, this, [&pressed](int &ascii) { pressed << QString(QChar(ascii)); });
        if (keyCode) {
            key(box, keyCode, text, Qt::KeyboardModifiers(mods));
        } else {
            QInputMethodEvent commit(QString(), {});
            commit.setCommitString(text);
            QApplication::sendEvent(&box, &commit);
        }
        QCOMPARE(box.Text(), "* line two" + typed);
        if (keyCode)
            QCOMPARE(pressed.join(QString()), typed);
    }

    void keepsSpecialCharacters()
    {
        RichTextBox box;
        const QString t = QString("a\u00A0b\tc\u0081\r\n\u00FF");
        box.setText(t);
        QCOMPARE(box.Text(), t);
        // Every form of line break is one break, read as CR LF.
        box.setText(QString("a\rb\r\nc\nd\u2029e\r\r\nf"));
        QCOMPARE(box.GetLineCount(), 7L);
        QCOMPARE(box.Text(), QString("a\r\nb\r\nc\r\nd\r\ne\r\n\r\nf"));
        QCOMPARE(box.GetTextRange(1, 5), QString("\r\nb\r"));
        QCOMPARE(box.GetTextRange(2, 8), QString("\nb\r\nc\r"));
    }
};

QTEST_MAIN(TestRichTextBox)
#include "tst_richtextbox.moc"
