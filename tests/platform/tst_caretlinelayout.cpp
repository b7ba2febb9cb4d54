// The caret's line keeps its shaped layout between paints (so that the
// caret's blink does not shape a long line again), and only that line does.
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include "platform/caretlinelayout.h"

namespace {
bool cached(QPlainTextEdit &edit, int line)
{
    return edit.document()->findBlockByNumber(line).layout()->cacheEnabled();
}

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
    QTextCursor c(edit.document()->findBlockByNumber(line));
    edit.setTextCursor(c);
    edit.viewport()->repaint();
}
} // namespace

class tst_CaretLineLayout : public QObject
{
    Q_OBJECT
private slots:
    void followsTheCaret()
    {
        QPlainTextEdit edit;
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
        edit.setPlainText(QStringLiteral("first\nsecond\nthird\nfourth"));
        platform::CacheCaretLineLayout(&edit);
        edit.resize(300, 200);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.viewport()->repaint();
        QCOMPARE(cachedLines(edit), QList<int>{0});
        moveTo(edit, 2);
        QCOMPARE(cachedLines(edit), QList<int>{2});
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
        edit.setPlainText(QStringLiteral("new\ntext"));
        edit.viewport()->repaint();
        QCOMPARE(cachedLines(edit), QList<int>{0});
        moveTo(edit, 1);
        QVERIFY(!cached(edit, 0));
        QVERIFY(cached(edit, 1));
    }
};

QTEST_MAIN(tst_CaretLineLayout)
#include "tst_caretlinelayout.moc"
