// Protection and character formats: which user edits protected text refuses,
// that text the user inserts never inherits protection, and the formats the
// control reports and gives.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>
#include <optional>

#include "controlrig.h"

#include "platform/protection.h"
#include "platform/richtextbox.h"

using namespace Qt::StringLiterals;

class TestProtection : public QObject
{
    Q_OBJECT

    // Per line, "!" for a protected character and "." for another; "|"
    // between lines.
    static QString protectionMask(const RichTextBox &box)
    {
        QStringList lines;
        for (long l = 0; l < box.GetLineCount(); ++l) {
            QString line;
            const long start = box.LineIndex(l);
            for (long p = start; p < start + box.GetLine(l).size(); ++p)
                line += box.RangeHasProtected(p, p + 1) ? u'!' : u'.';
            lines << line;
        }
        return lines.join(u'|');
    }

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

    // Protection follows a pass's batch of edits: a rewrite in another letter
    // case (same length) keeps each character's protection, a look given
    // without protection clears it, and a whole-text reset clears all of it.
    // Each row runs on the text in the document and on the text held for the
    // pass, read through the one reader. Steps, in order: "p a b" protects
    // [a, b), "u a b" gives [a, b) a look without protection, "r a b text"
    // rewrites [a, b), "reset" resets the whole text's format; the steps
    // before the first "|" run outside a batch, and each "|" ends the batch
    // open and opens the next. expected: per line, "!" for each protected
    // character.
    void protectionThroughBatch_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QStringList rewrites{u"r 0 9 Version=2"_s, u"r 11 12 A"_s, u"r 0 1 V"_s};
        struct Row
        {
            const char *name;
            QStringList steps;
            QString text, expected;
        };
        const Row rows[] = {
            {"rewrites keep protection", QStringList{u"p 0 9"_s, u"|"_s} + rewrites,
             u"Version=2\r\nAbc"_s, u"!!!!!!!!!|..."_s},
            {"rewrites outside a batch keep protection", QStringList{u"p 0 9"_s, u"p 12 13"_s} + rewrites,
             u"Version=2\r\nAbc"_s, u"!!!!!!!!!|.!."_s},
            {"a look given last clears it", QStringList{u"p 0 9"_s, u"|"_s} + rewrites + QStringList{u"u 0 9"_s},
             u"Version=2\r\nAbc"_s, u".........|..."_s},
            {"a look given after rewrites clears it",
             {u"p 0 9"_s, u"|"_s, u"r 0 9 Version=2"_s, u"r 11 12 A"_s, u"u 0 9"_s},
             u"Version=2\r\nAbc"_s, u".........|..."_s},
            {"a part cleared between rewrites",
             {u"p 0 9"_s, u"|"_s, u"r 0 9 Version=2"_s, u"u 3 5"_s, u"r 11 12 A"_s, u"r 0 1 V"_s},
             u"Version=2\r\nAbc"_s, u"!!!..!!!!|..."_s},
            {"a reset after rewrites clears all",
             {u"p 11 14"_s, u"|"_s, u"r 11 14 ABC"_s, u"r 0 1 V"_s, u"|"_s, u"reset"_s},
             u"Version=2\r\nABC"_s, u".........|..."_s},
            {"protection given inside the batch", {u"|"_s, u"p 11 13"_s, u"r 11 14 ABC"_s, u"r 0 1 V"_s},
             u"Version=2\r\nABC"_s, u".........|!!."_s},
        };
        for (const bool held : {false, true})
            for (const Row &r : rows)
                QTest::addRow("%s%s", r.name, held ? " (held)" : "")
                    << held << r.steps << r.text << r.expected;
    }
    void protectionThroughBatch()
    {
        QFETCH(bool, held);
        QFETCH(QStringList, steps);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        RichTextBox box;
        if (held)
            box.HoldText(u"version=2\r\nabc"_s);
        else
            box.setText(u"version=2\r\nabc"_s);
        std::unique_ptr<RichTextBox::BatchGuard> batch;
        for (const QString &step : steps) {
            const QStringList w = step.split(u' ');
            const long a = w.size() > 1 ? w[1].toLong() : 0, b = w.size() > 2 ? w[2].toLong() : 0;
            if (w[0] == u"p"_s || w[0] == u"u"_s) {
                box.SetRangeLook(a, b, qRgb(0, 0, 255), false, false, w[0] == u"p"_s);
            } else if (w[0] == u"r"_s) {
                box.SetSel(a, b);
                box.ReplaceSel(w[3], false);
            } else if (w[0] == u"reset"_s) {
                box.ResetAllFormat(u"Courier New"_s, 200, Qt::black, false, false);
            } else {
                batch.reset();
                batch = std::make_unique<RichTextBox::BatchGuard>(&box);
            }
        }
        batch.reset();
        QCOMPARE(box.Text(), text);
        QCOMPARE(protectionMask(box), expected);
    }

    // Protection follows undo and redo of a programmatic removal of
    // protected text, and of text typed after it.
    void protectionFollowsUndo()
    {
        RichTextBox box;
        box.setText(u"Version=2\r\nabc"_s);
        box.SetRangeLook(0, 9, qRgb(0, 0, 255), false, false, true);
        box.SetSel(0, 11);
        box.ReplaceSel(QString(), true);
        QCOMPARE(box.Text(), u"abc"_s);
        QCOMPARE(protectionMask(box), u"..."_s);
        box.Undo();
        QCOMPARE(box.Text(), u"Version=2\r\nabc"_s);
        QCOMPARE(protectionMask(box), u"!!!!!!!!!|..."_s);
        QVERIFY(!box.EditAllowed(3, 3, true));
        box.redo();
        QCOMPARE(box.Text(), u"abc"_s);
        QCOMPARE(protectionMask(box), u"..."_s);
        box.Undo();
        QCOMPARE(protectionMask(box), u"!!!!!!!!!|..."_s);
    }

    // Text put in by code next to or inside protected text is not protected;
    // the protected characters around it stay protected.
    void insertedTextUnprotected_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<long>("at");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        for (const bool held : {false, true}) {
            const char *h = held ? " (held)" : "";
            QTest::addRow("before%s", h) << held << 0L << u"xy"_s << u"..!!!!!!!!!|..."_s;
            QTest::addRow("inside%s", h) << held << 4L << u"xy"_s << u"!!!!..!!!!!|..."_s;
            QTest::addRow("after%s", h) << held << 9L << u"xy"_s << u"!!!!!!!!!..|..."_s;
            QTest::addRow("a line break inside%s", h)
                << held << 4L << u"x\r\ny"_s << u"!!!!.|.!!!!!|..."_s;
            QTest::addRow("at the next line's start%s", h) << held << 11L << u"xy"_s
                                                            << u"!!!!!!!!!|....."_s;
        }
    }
    void insertedTextUnprotected()
    {
        QFETCH(bool, held);
        QFETCH(long, at);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        RichTextBox box;
        if (held)
            box.HoldText(u"Version=2\r\nabc"_s);
        else
            box.setText(u"Version=2\r\nabc"_s);
        box.SetRangeLook(0, 9, qRgb(0, 0, 255), false, false, true);
        box.SetSel(at, at);
        box.ReplaceSel(text, false);
        QCOMPARE(protectionMask(box), expected);
    }

    // A look given to the selection, or to the whole text, keeps each
    // character's protection; protection given in the whole-text look (as
    // well as in a colour) is kept the same way.
    void looksKeepProtection_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QRgb>("given");   // the look protection is given in
        for (const QRgb given : {qRgb(0, 0, 255), qRgb(0, 0, 0)}) {
            const char *in = given == qRgb(0, 0, 0) ? " (whole-text look)" : "";
            for (const char *what : {"colour", "bold", "italic", "all"})
                QTest::addRow("%s%s", what, in) << QString::fromLatin1(what) << given;
        }
    }
    void looksKeepProtection()
    {
        QFETCH(QString, what);
        QFETCH(QRgb, given);
        RichTextBox box;
        box.setText(u"Version=2\r\nabc"_s);
        box.ResetAllFormat(u"Courier New"_s, 200, Qt::black, false, false);
        box.SetRangeLook(0, 5, given, false, false, true);
        box.SetSel(2, 8);
        if (what == u"colour"_s)
            box.setSelColor(QColor(0, 128, 0));
        else if (what == u"bold"_s)
            box.setSelBold(true);
        else if (what == u"italic"_s)
            box.setSelItalic(true);
        else
            box.SetAllFormat(u"Courier New"_s, 200, QColor(0, 128, 0), false, false);
        const bool green = what == u"colour"_s || what == u"all"_s;
        QCOMPARE(box.CharFormatAt(3).foreground().color().rgb(), green ? qRgb(0, 128, 0) : given);
        QCOMPARE(protectionMask(box), u"!!!!!....|..."_s);
        QCOMPARE(box.CharFormatAt(3).boolProperty(platform::Protection::Property), true);
        QCOMPARE(box.CharFormatAt(6).boolProperty(platform::Protection::Property), false);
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

    // A character the input method commits (a dead key's, on X11) at the end
    // of the document, over a selection reaching to its end, or in line 2:
    // the document reports the commit at the end one character longer than
    // the text it changed, which once took protection from every line. The
    // version line still refuses a key typed into it afterwards.
    void inputMethodCommitKeepsProtection_data()
    {
        QTest::addColumn<long>("anchor");
        QTest::addColumn<long>("caret");
        QTest::addColumn<QString>("expected");
        const QString text = u"Version=2\r\nFoo, 5, cat(x2)\r\nBar, 1\r\n"_s;
        QTest::newRow("at the end") << 37L << 37L << text + u"q"_s;
        QTest::newRow("over a selection to the end") << 30L << 37L << text.left(30) + u"q"_s;
        QTest::newRow("over the last line and its break") << 28L << 37L << text.left(28) + u"q"_s;
        QTest::newRow("at the end of line 2") << 26L << 26L << text.left(26) + u"q"_s + text.mid(26);
        QTest::newRow("at the start of line 2") << 11L << 11L << text.left(11) + u"q"_s + text.mid(11);
    }
    void inputMethodCommitKeepsProtection()
    {
        QFETCH(long, anchor);
        QFETCH(long, caret);
        QFETCH(QString, expected);
        RichTextBox box;
        box.show();
        box.setText(u"Version=2\r\nFoo, 5, cat(x2)\r\nBar, 1\r\n"_s);
        box.SetRangeFormat(0, 11, Qt::blue, true, false, true);   // as a document window does
        QTextCursor c(box.document());
        c.setPosition(box.ToDocPos(anchor));
        c.setPosition(box.ToDocPos(caret), QTextCursor::KeepAnchor);
        box.setTextCursor(c);
        QInputMethodEvent ime;
        ime.setCommitString(u"q"_s);
        QApplication::sendEvent(&box, &ime);
        QCOMPARE(box.Text(), expected);
        QCOMPARE(protectionMask(box).section(u'|', 0, 0), u"!!!!!!!!!"_s);
        QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(&box, u"z"_s);
        QCOMPARE(box.Text(), expected);
    }

    // Qt reports a change at the end of the document with its closing
    // separator counted as removed and added again. The store tells the
    // looks of the change as it is, not of lines to read again.
    void reportPastTheEndTakenAsItIs_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("text");
        QTest::newRow("a character added") << 7 << 0 << u"q"_s;
        QTest::newRow("the last line replaced") << 3 << 4 << u"q"_s;
        QTest::newRow("a line added") << 7 << 0 << u"q\nr"_s;
    }
    void reportPastTheEndTakenAsItIs()
    {
        QFETCH(int, at);
        QFETCH(int, removed);
        QFETCH(QString, text);
        struct Spy : platform::LineLooks
        {
            QStringList calls;
            bool replaceText(long f, int c, long r, long a, const std::vector<int> &lengths, int endCol,
                             long newCount, int look, bool lookGiven) override
            {
                calls << u"text %1 %2"_s.arg(r).arg(a);
                return LineLooks::replaceText(f, c, r, a, lengths, endCol, newCount, look, lookGiven);
            }
            void replaceLines(long first, long last, const std::vector<int> &lengths, int keep) override
            {
                calls << u"lines"_s;
                LineLooks::replaceLines(first, last, lengths, keep);
            }
        } looks;
        QTextDocument doc;
        doc.setPlainText(u"ab\ncdef"_s);
        platform::TextStore store(&doc, looks);
        store.rebuildLines();
        QTextCursor c(&doc);
        c.setPosition(at);
        c.setPosition(at + removed, QTextCursor::KeepAnchor);
        c.insertText(text);
        store.followChange(at, removed + 1, int(text.size()) + 1);
        QCOMPARE(looks.calls, QStringList{u"text %1 %2"_s.arg(removed).arg(text.size())});
        QVERIFY(store.lineCountInStep());
    }

    // Every way the looks are read again when a change the document reported
    // does not fit them keeps protection where the text is as it was. The
    // parts are wired without the widget, so the document's reports reach
    // the store only as each row gives them. Text: "Version=2 x", "ab",
    // "cd"; protected: "Version=2" and "cd". edit: what is written into the
    // document (at, removed, text); how: how the store hears of it.
    void resyncKeepsProtection_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("expected");   // protection mask after it
        // Qt's report of a commit at the end, the closing separator counted.
        QTest::newRow("a report past the end") << 17 << 0 << u"q"_s << u"report +1"_s
                                               << u"!!!!!!!!!..|..|!!."_s;
        // ...of two lines: taken as the change it is, all the new text has
        // the look before it.
        QTest::newRow("a report past the end, two lines") << 17 << 0 << u"q\nr"_s << u"report +1"_s
                                                          << u"!!!!!!!!!..|..|!!.|."_s;
        // The report does not add up with the lines: they are read again from it.
        QTest::newRow("a report that does not add up") << 13 << 1 << u"xy\nz"_s << u"report +3"_s
                                                       << u"!!!!!!!!!..|...|.|!!"_s;
        // ...from inside the protected line, after its protected characters.
        QTest::newRow("a report from line 1 that does not add up")
            << 10 << 1 << u"yz\nw"_s << u"report +3"_s << u"!!!!!!!!!...|.|..|!!"_s;
        // A change the lines cannot hold (it starts past the text).
        QTest::newRow("a change past the text") << 17 << 0 << u"\nq"_s << u"change past"_s
                                                << u"!!!!!!!!!..|..|!!|."_s;
        // A change whose removed text runs past the last line.
        QTest::newRow("a change past the last line") << 13 << 1 << u"q"_s << u"change long"_s
                                                     << u"!!!!!!!!!..|..|!!"_s;
        // Nothing reported at all: the lines are out of step when shown.
        QTest::newRow("lines out of step when shown") << 13 << 0 << u"\n\n"_s << u"show"_s
                                                      << u"!!!!!!!!!..|.||.|!!"_s;
    }
    void resyncKeepsProtection()
    {
        QFETCH(int, at);
        QFETCH(int, removed);
        QFETCH(QString, text);
        QFETCH(QString, how);
        QFETCH(QString, expected);
        ControlRig rig(u"Version=2 x\r\nab\r\ncd"_s);
        rig.looks.paintLine(0, 0, 9, rig.looks.lookFor(rig.looks.baseRgb(), false, false, true));
        rig.looks.paintLine(2, 0, 2, rig.looks.lookFor(qRgb(255, 0, 0), true, false, true));
        QTextCursor c(rig.view.document());
        c.setPosition(at);
        c.setPosition(at + removed, QTextCursor::KeepAnchor);
        c.insertText(text);
        const int added = int(text.size());
        if (how == u"report +1"_s)
            rig.store.followChange(at, removed + 1, added + 1);
        else if (how == u"report +3"_s)
            rig.store.followChange(at, removed + 3, added);
        else if (how == u"change past"_s)
            rig.store.applyTextChange(at + 5, removed, added, -1, false);
        else if (how == u"change long"_s)
            rig.store.applyTextChange(at, removed + 4, added + 4, -1, false);
        else
            rig.display.showRuns();
        QVERIFY(rig.store.lineCountInStep());
        QStringList lines;
        for (QTextBlock b = rig.view.document()->begin(); b.isValid(); b = b.next()) {
            QString line;
            for (int p = b.position(); p < b.position() + b.length() - 1; ++p)
                line += rig.prot.rangeProtected(p, p + 1) ? u'!' : u'.';
            lines << line;
        }
        QCOMPARE(lines.join(u'|'), expected);
        for (QTextBlock b = rig.view.document()->begin(); b.isValid(); b = b.next())
            QCOMPARE(rig.looks.length(b.blockNumber()), b.length() - 1);
        // The text a report named takes the look before it.
        if (how.startsWith(u"report"_s)) {
            auto rgbAt = [&](int p) {
                return rig.looks.lookOrBase(rig.prot.lookAt(rig.store.FromDocPos(p), false)).rgb;
            };
            for (int p = at; p < at + added; ++p)
                if (text.at(p - at) != u'\n')
                    QCOMPARE(rgbAt(p), rgbAt(at - 1));
        }
    }

    // Protection against a plain model of it, one flag per character, over
    // random steps: protect a range, give a range a look without protection,
    // rewrite a word in another letter case, insert, delete, undo, redo, and
    // open or close a batch (which empties the undo history, as the
    // document's does). Edits outside a batch are one undo step each; the
    // looks given after an edit go with it when it is undone. After every
    // step the text and each character's protection match the model.
    void protectionAgainstAModel_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 40; ++seed)
            QTest::addRow("seed %u", seed) << seed;
    }
    void protectionAgainstAModel()
    {
        QFETCH(quint32, seed);
        struct State
        {
            QString text;
            std::vector<bool> mask;
        };
        QRandomGenerator rng(seed);
        RichTextBox box;
        State now{u"Version=2\r\nab cd\r\nEf gh\r\n\r\nij"_s, {}};
        now.mask.assign(size_t(now.text.size()), false);
        box.setText(now.text);
        std::vector<State> undo, redo;
        std::unique_ptr<RichTextBox::BatchGuard> batch;
        // A place that does not split a line break.
        auto place = [&](qsizetype p) {
            return p > 0 && p < now.text.size() && now.text.at(p - 1) == u'\r' ? p - 1 : p;
        };
        auto range = [&]() {
            qsizetype a = place(rng.bounded(int(now.text.size()) + 1));
            qsizetype b = place(rng.bounded(int(now.text.size()) + 1));
            return std::pair{std::min(a, b), std::max(a, b)};
        };
        auto edited = [&](bool recorded) {
            redo.clear();
            if (!recorded)
                undo.clear();
        };
        QStringList steps;
        for (int step = 0; step < 60; ++step) {
            const int what = rng.bounded(8);
            QString done;
            if (what == 0 || what == 1) {   // protect, or a look without protection
                const auto [a, b] = range();
                const bool prot = what == 0;
                box.SetRangeLook(a, b, prot ? qRgb(0, 0, 255) : qRgb(0, 128, 0), false, false, prot);
                std::fill(now.mask.begin() + a, now.mask.begin() + b, prot);
                done = u"%1 %2 %3"_s.arg(prot ? u"protect"_s : u"look"_s).arg(a).arg(b);
            } else if (what == 2) {   // a rewrite in another letter case, inside one line
                const qsizetype a = place(rng.bounded(int(now.text.size()) + 1));
                qsizetype b = a;
                while (b < now.text.size() && now.text.at(b) != u'\r' && b - a < 4)
                    ++b;
                QString t = now.text.mid(a, b - a);
                for (QChar &c : t)
                    c = c.isUpper() ? c.toLower() : c.toUpper();
                box.SetSel(a, b);
                box.ReplaceSel(t, false);
                now.text.replace(a, b - a, t);
                if (!batch)
                    edited(false);   // not undoable: the history goes
                done = u"rewrite %1 %2"_s.arg(a).arg(b);
            } else if (what == 3 || what == 4) {   // insert, delete
                const auto [a, b] = what == 3 ? std::pair{place(rng.bounded(int(now.text.size()) + 1)),
                                                          qsizetype(0)}
                                              : range();
                QString t;
                if (what == 3) {
                    const QString pieces[] = {u"x"_s, u"Y"_s, u" "_s, u"\r\n"_s};
                    for (int n = 1 + rng.bounded(3); n > 0; --n)
                        t += pieces[rng.bounded(4)];
                }
                const qsizetype from = a, to = what == 3 ? a : b;
                const bool changes = from != to || !t.isEmpty();   // (no change makes no step)
                if (!batch && changes)
                    undo.push_back(now);
                {
                    std::optional<RichTextBox::UndoStep> undoStep;
                    if (!batch)
                        undoStep.emplace(&box);
                    box.SetSel(from, to);
                    box.ReplaceSel(t, true);
                }
                now.text.replace(from, to - from, t);
                now.mask.erase(now.mask.begin() + from, now.mask.begin() + to);
                now.mask.insert(now.mask.begin() + from, size_t(t.size()), false);
                if (changes)
                    edited(true);
                done = u"replace %1 %2 by %3"_s.arg(from).arg(to).arg(t.size());
            } else if (what == 5) {
                box.Undo();
                if (!batch && !undo.empty()) {
                    redo.push_back(now);
                    now = undo.back();
                    undo.pop_back();
                }
                done = u"undo"_s;
            } else if (what == 6) {
                box.redo();
                if (!batch && !redo.empty()) {
                    undo.push_back(now);
                    now = redo.back();
                    redo.pop_back();
                }
                done = u"redo"_s;
            } else {
                if (batch) {
                    batch.reset();
                    done = u"end batch"_s;
                } else {
                    batch = std::make_unique<RichTextBox::BatchGuard>(&box);
                    undo.clear();
                    redo.clear();
                    done = u"batch"_s;
                }
            }
            steps << done;
            const QString where = u"seed %1, steps: %2"_s.arg(seed).arg(steps.join(u"; "_s));
            QVERIFY2(box.Text() == now.text, qPrintable(where + u"\ntext "_s + box.Text()));
            for (qsizetype p = 0; p < now.text.size(); ++p) {
                if (now.text.at(p) == u'\r' || now.text.at(p) == u'\n')
                    continue;   // a break's protection is its line's last character's
                QVERIFY2(box.RangeHasProtected(p, p + 1) == now.mask[size_t(p)],
                         qPrintable(where + u"\nat %1: %2"_s.arg(p).arg(protectionMask(box))));
            }
        }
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
