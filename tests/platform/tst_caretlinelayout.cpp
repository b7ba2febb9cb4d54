// The caret's line and the lines beside it keep their shaped layouts between
// paints when long, and only those lines do.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include "platform/caretlinelayout.h"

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
        QPlainTextEdit edit;
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
        edit.setPlainText(lines({u"first"_s, u"second"_s, u"third"_s, u"fourth"_s, u"short"_s}));
        platform::CacheCaretLineLayout(&edit);
        edit.resize(300, 200);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.viewport()->repaint();
        QCOMPARE(cachedLines(edit), (QList<int>{0, 1}));
        moveTo(edit, 2);
        QCOMPARE(cachedLines(edit), (QList<int>{1, 2, 3}));
        // The caret on a short line: the long line above it.
        moveTo(edit, 4);
        QCOMPARE(cachedLines(edit), QList<int>{3});
        moveTo(edit, 2);
        // Cached lines removed by an edit made elsewhere than at the caret:
        // the lines around the caret then are the ones cached (the line
        // emptied keeps the cache it had: a short line's shaping is the
        // display layer's to keep or give back).
        QTextCursor other(edit.document()->findBlockByNumber(1));
        other.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        other.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        other.removeSelectedText();
        edit.viewport()->repaint();
        QCOMPARE(edit.textCursor().blockNumber(), 1);
        QCOMPARE(cachedLines(edit), (QList<int>{0, 1, 2}));
        // The whole text replaced: the new first line and the one below.
        edit.setPlainText(lines({u"new"_s, u"text"_s, u"more"_s, u"last"_s}));
        edit.viewport()->repaint();
        QCOMPARE(cachedLines(edit), (QList<int>{0, 1}));
        moveTo(edit, 3);
        QCOMPARE(cachedLines(edit), (QList<int>{2, 3}));
    }
};

QTEST_MAIN(tst_CaretLineLayout)
#include "tst_caretlinelayout.moc"
