// The caret's line keeps its shaped layout between paints, and only that
// line does; a repaint of the caret's place in a long line, drawn from the
// few characters there, shows the same pixels as the edit's own paint.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include "platform/caretlinelayout.h"
#include "platform/textview.h"
#include "platform/richtextbox.h"

using namespace Qt::StringLiterals;

namespace {
// The lines whose layout cache is on.
QList<int> cachedLines(QPlainTextEdit &edit)
{
    QList<int> lines;
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
        if (b.layout()->cacheEnabled())
            lines << b.blockNumber();
    return lines;
}

void moveTo(QPlainTextEdit &edit, int line)
{
    edit.setTextCursor(QTextCursor(edit.document()->findBlockByNumber(line)));
    edit.viewport()->repaint();
}
} // namespace

class tst_CaretLineLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setCursorFlashTime(0); }   // the caret shows steadily

    void cacheFollowsTheCaret()
    {
        // Long lines, and a short one (its shaping is the display layer's).
        const auto lines = [](const QStringList &names) {
            QStringList out;
            for (const QString &n : names)
                out << (n == u"short" ? n : n + QString(platform::kLongLine, u'.'));
            return out.join(u'\n');
        };
        platform::PlainTextView edit;
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
        edit.setPlainText(lines({u"first"_s, u"second"_s, u"third"_s, u"fourth"_s, u"short"_s}));
        platform::CacheCaretLineLayout(edit);
        edit.resize(300, 200);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.viewport()->repaint();
        QCOMPARE(cachedLines(edit), QList<int>{0});
        moveTo(edit, 2);
        QCOMPARE(cachedLines(edit), QList<int>{2});
        moveTo(edit, 4);
        QCOMPARE(cachedLines(edit), QList<int>{});
        moveTo(edit, 2);
        // The cached line removed by an edit made elsewhere than at the
        // caret: the line the caret is on then is the one cached.
        QTextCursor other(edit.document()->findBlockByNumber(1));
        other.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        other.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        other.removeSelectedText();
        edit.viewport()->repaint();
        QCOMPARE(edit.textCursor().blockNumber(), 1);
        QCOMPARE(cachedLines(edit), QList<int>{1});
        // The whole text replaced: the new first line.
        edit.setPlainText(lines({u"new"_s, u"text"_s}));
        edit.viewport()->repaint();
        QCOMPARE(cachedLines(edit), QList<int>{0});
        moveTo(edit, 1);
        QCOMPARE(cachedLines(edit), QList<int>{1});
    }

    // The caret's place repainted alone (as its blink does) in a coloured long
    // line: the same pixels as the control's own paint. A selection there
    // is left to the control's paint.
    void caretPlaceLooksTheSame_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("drawnAlone");
        QTest::newRow("line start") << 0 << 0 << true;
        QTest::newRow("inside a bold run") << 105 << 0 << true;
        QTest::newRow("at a colour change") << 200 << 0 << true;
        QTest::newRow("far right, scrolled") << 2900 << 0 << true;
        QTest::newRow("line end") << 3000 << 0 << true;
        QTest::newRow("selection") << 150 << 5 << false;
    }
    void caretPlaceLooksTheSame()
    {
        QFETCH(int, column);
        QFETCH(int, selected);
        QFETCH(bool, drawnAlone);
        RichTextBox box;
        box.setFont(RichTextBox::MakeFont(QStringLiteral("Courier New"), 200));
        QString line;
        while (line.size() < 3000)
            line += QStringLiteral("Entry Name 1, 5/10, needs(ST >= 12), page(B123), ");
        line.truncate(3000);
        box.setText(QStringLiteral("Version=2\r\n") + line + QStringLiteral("\r\nlast"));
        const long start = box.LineIndex(1);
        box.SetRangeLook(start + 100, start + 200, qRgb(0, 0, 255), true, false, false);
        box.SetRangeLook(start + 200, start + 2950, qRgb(255, 0, 0), false, true, false);
        platform::CacheCaretLineLayout(box);
        box.resize(400, 200);
        box.show();
        QApplication::setActiveWindow(&box);
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.setFocus();
        box.SetSel(start + column, start + column + selected);
        box.ensureCursorVisible();
        box.viewport()->repaint();
        QVERIFY(box.hasFocus());

        // The caret's blink repaints its line's height, a little wider.
        const QRect place = box.cursorRect().adjusted(-2, 0, 2, 0);
        const int before = platform::CaretPlacePaints(&box);
        const QImage alone = box.viewport()->grab(place).toImage();
        QCOMPARE(platform::CaretPlacePaints(&box) > before, drawnAlone);
        platform::SetCaretPlacePainting(&box, false);
        const QImage whole = box.viewport()->grab(place).toImage();
        QCOMPARE(alone, whole);
    }
};

QTEST_MAIN(tst_CaretLineLayout)
#include "tst_caretlinelayout.moc"
