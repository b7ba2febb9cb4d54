// What an assistive tool sees of the rich-edit control and how it edits:
// edits are the user's (refused on protected text, read-only, or while the
// document's own check runs), offsets are the document's own positions, and
// reads, caret, selection and geometry agree with the control.
#include <QAccessible>
#include <QScrollBar>
#include <QtTest>

#include "platform/accessibletext.h"
#include "platform/richtextbox.h"

using namespace Qt::StringLiterals;

namespace {
// Line one protected, as a document window protects the version line.
// Document positions: "Version=2" 0-8, its break 9, "[SKILLS]" 10-17, a
// break 18, "ab" 19-20; 21 characters.
const QString kText = u"Version=2\r\n[SKILLS]\r\nab"_s;

void protectVersionLine(RichTextBox &box)
{
    box.setText(kText);
    box.SetRangeLook(0, 9, qRgb(0, 0, 255), true, false, true);
}

QAccessibleInterface *accessible(RichTextBox &box)
{
    return QAccessible::queryAccessibleInterface(&box);
}

// Runs an edit through the editable-text interface (or the value).
void edit(QAccessibleInterface *iface, const QString &op, int start, int end, const QString &text)
{
    QAccessibleEditableTextInterface *e = iface->editableTextInterface();
    if (op == "insert"_L1)
        e->insertText(start, text);
    else if (op == "delete"_L1)
        e->deleteText(start, end);
    else if (op == "replace"_L1)
        e->replaceText(start, end, text);
    else
        iface->setText(QAccessible::Value, text);
}
} // namespace

class TestAccessibleText : public QObject
{
    Q_OBJECT
private slots:
    // As with a screen reader listening: the control reports its changes.
    void initTestCase() { QAccessible::setActive(true); }

    void interfaceOfTheControl()
    {
        RichTextBox box;
        box.setText(kText);
        QAccessibleInterface *iface = accessible(box);
        QVERIFY(iface);
        QVERIFY(dynamic_cast<platform::AccessibleText *>(iface));
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QVERIFY(iface->textInterface());
        QVERIFY(iface->editableTextInterface());
        QAccessible::State s = iface->state();
        QVERIFY(s.editable);
        QVERIFY(!s.readOnly);
        QVERIFY(s.focusable);
        QVERIFY(s.multiLine);
        box.setReadOnly(true);
        s = iface->state();
        QVERIFY(!s.editable);
        QVERIFY(s.readOnly);
    }

    // Edits on and around the protected version line are refused; below it
    // they change exactly the range asked (document positions).
    void edits_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");   // CR LF text; kText: refused
        QTest::newRow("insert inside the version line") << u"insert"_s << 3 << 3 << u"x"_s << kText;
        QTest::newRow("insert at the text's start") << u"insert"_s << 0 << 0 << u"x"_s << kText;
        QTest::newRow("insert at the version line's end") << u"insert"_s << 9 << 9 << u"x"_s << kText;
        QTest::newRow("delete inside the version line") << u"delete"_s << 2 << 3 << QString() << kText;
        QTest::newRow("delete the version line") << u"delete"_s << 0 << 9 << QString() << kText;
        QTest::newRow("delete its line break") << u"delete"_s << 9 << 10 << QString() << kText;
        QTest::newRow("delete over it") << u"delete"_s << 5 << 12 << QString() << kText;
        QTest::newRow("delete everything, reversed") << u"delete"_s << 21 << 0 << QString() << kText;
        QTest::newRow("replace the version") << u"replace"_s << 8 << 9 << u"3"_s << kText;
        QTest::newRow("replace over it") << u"replace"_s << 7 << 12 << u"x"_s << kText;
        QTest::newRow("set the value") << u"value"_s << 0 << 0 << u"Version=3\n[SKILLS]\nab"_s << kText;
        QTest::newRow("insert at line two's start") << u"insert"_s << 10 << 10 << u"x"_s
                                                    << u"Version=2\r\nx[SKILLS]\r\nab"_s;
        QTest::newRow("delete inside line two") << u"delete"_s << 11 << 17 << QString()
                                                << u"Version=2\r\n[]\r\nab"_s;
        QTest::newRow("delete a line break below") << u"delete"_s << 18 << 19 << QString()
                                                   << u"Version=2\r\n[SKILLS]ab"_s;
        QTest::newRow("replace the last line") << u"replace"_s << 19 << 21 << u"cd"_s
                                               << u"Version=2\r\n[SKILLS]\r\ncd"_s;
        QTest::newRow("replace over a line break below") << u"replace"_s << 17 << 20 << u"]\nz"_s
                                                         << u"Version=2\r\n[SKILLS]\r\nzb"_s;
        QTest::newRow("insert a line at the end") << u"insert"_s << 21 << 21 << u"\nz"_s
                                                  << u"Version=2\r\n[SKILLS]\r\nab\r\nz"_s;
        QTest::newRow("insert past the end") << u"insert"_s << 99 << 99 << u"z"_s
                                             << u"Version=2\r\n[SKILLS]\r\nabz"_s;
    }
    void edits()
    {
        QFETCH(QString, op);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        RichTextBox box;
        protectVersionLine(box);
        QAccessibleInterface *iface = accessible(box);
        QVERIFY(iface && iface->editableTextInterface());
        edit(iface, op, start, end, text);
        QCOMPARE(box.Text(), expected);
        QVERIFY(box.IsProtectedAt(0));
    }

    // No edit goes in while the control is read-only or its document's own
    // check runs; once that is over, the same edit does.
    void refusedWhileNotWritable_data()
    {
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("op");
        for (const char *why : {"read-only", "check running"})
            for (const char *op : {"insert", "delete", "replace", "value"})
                QTest::addRow("%s, %s", why, op) << QString::fromLatin1(why) << QString::fromLatin1(op);
    }
    void refusedWhileNotWritable()
    {
        QFETCH(QString, why);
        QFETCH(QString, op);
        RichTextBox box;
        box.setText(u"ab\r\ncd"_s);
        QAccessibleInterface *iface = accessible(box);
        QVERIFY(iface && iface->editableTextInterface());
        {
            std::optional<RichTextBox::CheckRun> run;
            if (why == "read-only"_L1)
                box.setReadOnly(true);
            else
                run.emplace(&box);
            edit(iface, op, 3, 5, u"x"_s);
            QCOMPARE(box.Text(), u"ab\r\ncd"_s);
            box.setReadOnly(false);
        }
        edit(iface, op, 3, 5, u"x"_s);
        QVERIFY(box.Text() != u"ab\r\ncd"_s);
    }

    // The text, caret and selection read and set through the interface are
    // the control's, in document positions.
    void textAndSelection()
    {
        RichTextBox box;
        protectVersionLine(box);
        QAccessibleInterface *iface = accessible(box);
        QAccessibleTextInterface *t = iface ? iface->textInterface() : nullptr;
        QVERIFY(t);
        const QString plain = u"Version=2\n[SKILLS]\nab"_s;
        QCOMPARE(t->characterCount(), int(plain.size()));
        QCOMPARE(t->text(0, t->characterCount()), plain);
        QCOMPARE(iface->text(QAccessible::Value), plain);
        QCOMPARE(t->text(8, 12), u"2\n[S"_s);
        int a = -1, b = -1;
        QCOMPARE(t->attributes(4, &a, &b), QString());
        QCOMPARE(a, 0);
        QCOMPARE(b, t->characterCount());

        // The control's selection read (CR LF 13-21 is "SKILLS]\r\n").
        box.SetSel(13, 21);
        QCOMPARE(t->selectionCount(), 1);
        t->selection(0, &a, &b);
        QCOMPARE(a, 12);
        QCOMPARE(b, 19);
        QCOMPARE(t->text(a, b).replace(u'\n', u"\r\n"_s), box.SelText());
        QCOMPARE(t->cursorPosition(), 19);

        // Set through the interface, the control's selection.
        t->setSelection(0, 19, 21);
        QCOMPARE(box.SelStart(), 21L);
        QCOMPARE(box.SelLength(), 2L);
        QCOMPARE(box.SelText(), u"ab"_s);
        t->removeSelection(0);
        QCOMPARE(t->selectionCount(), 0);
        QCOMPARE(box.SelLength(), 0L);
        t->addSelection(10, 18);
        QCOMPARE(box.SelText(), u"[SKILLS]"_s);
        t->setCursorPosition(10);
        QCOMPARE(box.SelStart(), 11L);
        QCOMPARE(box.SelLength(), 0L);
        QCOMPARE(t->cursorPosition(), 10);
        t->setCursorPosition(99);
        QCOMPARE(box.SelStart(), box.TextLength());
        // Selecting, even over the protected line, changes no text.
        t->setSelection(0, 0, 21);
        QCOMPARE(box.SelText(), kText);
        QCOMPARE(box.Text(), kText);
    }

    // A character's rectangle on screen is where the control draws it, and
    // the point at its centre is that character's offset.
    void geometry_data()
    {
        QTest::addColumn<int>("offset");
        QTest::newRow("the text's first character") << 0;
        QTest::newRow("a character of line two") << 13;
        QTest::newRow("a line break") << 18;
        QTest::newRow("the last character") << 20;
    }
    void geometry()
    {
        QFETCH(int, offset);
        RichTextBox box;
        box.resize(300, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        protectVersionLine(box);
        QAccessibleTextInterface *t = accessible(box)->textInterface();
        QVERIFY(t);
        const QRect r = t->characterRect(offset);
        QVERIFY(r.width() > 0 && r.height() > 0);
        QTextCursor c(box.document());
        c.setPosition(offset);
        const QRect caret = box.cursorRect(c);
        QCOMPARE(r.topLeft(), box.viewport()->mapToGlobal(caret.topLeft()));
        QCOMPARE(r.height(), caret.height());
        QCOMPARE(t->offsetAtPoint(r.center()), offset);
        // Off the text: no character, no offset.
        QCOMPARE(t->characterRect(t->characterCount()), QRect());
        QCOMPARE(t->offsetAtPoint(box.viewport()->mapToGlobal(QPoint(-5, -5))), -1);
    }

    // Scrolling to a range shows it, its start first, and leaves the caret.
    void scrollToSubstring()
    {
        RichTextBox box;
        box.resize(200, 120);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << u"line %1 "_s.arg(i) + QString(i == 150 ? 300 : 0, u'x') + u"end"_s;
        box.setText(lines.join(u"\r\n"_s));
        box.SetSel(0, 0);
        QAccessibleTextInterface *t = accessible(box)->textInterface();
        QVERIFY(t);
        const QRect view(box.viewport()->mapToGlobal(QPoint(0, 0)), box.viewport()->size());
        const int line150 = box.document()->findBlockByNumber(150).position();
        const int end150 = line150 + box.document()->findBlockByNumber(150).length() - 1;
        QVERIFY(!view.contains(t->characterRect(end150 - 1)));

        t->scrollToSubstring(end150 - 3, end150);
        QVERIFY(view.contains(t->characterRect(end150 - 3)));
        QVERIFY(view.contains(t->characterRect(end150 - 1)));
        QCOMPARE(t->text(end150 - 3, end150), u"end"_s);
        QCOMPARE(t->cursorPosition(), 0);

        // A range longer than the screen shows its start.
        t->scrollToSubstring(line150 + 2, t->characterCount());
        QVERIFY(view.contains(t->characterRect(line150 + 2)));
        // And back up to the top.
        t->scrollToSubstring(0, 4);
        QCOMPARE(box.GetFirstVisibleLine(), 0L);
        QCOMPARE(box.horizontalScrollBar()->value(), 0);
        QCOMPARE(t->cursorPosition(), 0);
    }
};

QTEST_MAIN(TestAccessibleText)
#include "tst_accessibletext.moc"
