// The rich-edit control's character-set moves: UpTo and Span in CR LF
// positions, either direction, negated sets, line breaks as members.
#include <QTest>

#include "platform/richtextbox.h"

class TestRichTextBoxScan : public QObject
{
    Q_OBJECT

private slots:
    void scans_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<long>("selStart");
        QTest::addColumn<long>("selEnd");
        QTest::addColumn<bool>("span");       // false: UpTo
        QTest::addColumn<QString>("set");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<bool>("negate");
        QTest::addColumn<long>("wantStart");
        QTest::addColumn<long>("wantEnd");

        const QString lines = "ab\r\ncd\r\nef";     // 0 a, 4 c, 8 e, 10 end
        QTest::newRow("UpTo CR LF back: line start") << lines << 5L << 5L << false << "\r\n" << false << false << 4L << 4L;
        QTest::newRow("UpTo CR LF back: already at line start") << lines << 4L << 4L << false << "\r\n" << false << false << 4L << 4L;
        QTest::newRow("UpTo CR LF back: first line") << lines << 1L << 1L << false << "\r\n" << false << false << 0L << 0L;
        QTest::newRow("UpTo CR LF forward: before the CR") << lines << 4L << 4L << false << "\r\n" << true << false << 6L << 6L;
        QTest::newRow("UpTo CR LF forward: last line runs to the end") << lines << 8L << 8L << false << "\r\n" << true << false << 10L << 10L;
        QTest::newRow("UpTo forward starts at the selection's end") << lines << 0L << 5L << false << "\r\n" << true << false << 6L << 6L;
        QTest::newRow("UpTo back starts at the selection's start") << lines << 5L << 9L << false << "\r\n" << false << false << 4L << 4L;

        const QString doc = "V\r\nx[y\r\n[Ads]\r\n<Cat>\r\nName, 5";  // "[" at 4 and 8, ">" at 19
        QTest::newRow("UpTo [ back over lines") << doc << 29L << 29L << false << "[" << false << false << 9L << 9L;
        QTest::newRow("UpTo [ back from before it finds the one above") << doc << 8L << 8L << false << "[" << false << false << 5L << 5L;
        QTest::newRow("UpTo [ back: none above") << doc << 4L << 4L << false << "[" << false << false << 0L << 0L;
        QTest::newRow("UpTo with a set of two") << doc << 29L << 29L << false << "}>" << false << false << 20L << 20L;
        QTest::newRow("UpTo < back") << doc << 29L << 29L << false << "<" << false << false << 16L << 16L;
        QTest::newRow("UpTo negated forward skips members") << QString("   x") << 0L << 0L << false << " " << true << true << 3L << 3L;
        QTest::newRow("UpTo negated back skips members") << QString("x  \r\n ") << 6L << 6L << false << " \r\n" << false << true << 1L << 1L;

        QTest::newRow("Span ] negated: the section's name") << doc << 9L << 9L << true << "]" << true << true << 9L << 12L;
        QTest::newRow("Span CR LF negated: to the line's end") << doc << 22L << 22L << true << "\r\n" << true << true << 22L << 29L;
        QTest::newRow("Span CR LF negated back: the line") << doc << 13L << 13L << true << "\r\n" << false << true << 8L << 13L;
        QTest::newRow("Span negated runs over line breaks") << doc << 5L << 5L << true << "<[{" << true << true << 5L << 8L;
        QTest::newRow("Span with no stop runs to the end") << doc << 20L << 20L << true << "{" << true << true << 20L << 29L;
        QTest::newRow("Span over members") << QString("a   b") << 1L << 1L << true << " " << true << false << 1L << 4L;
        QTest::newRow("Span forward keeps the start") << doc << 9L << 11L << true << "]" << true << true << 9L << 12L;
        QTest::newRow("Span back keeps the end") << doc << 11L << 12L << true << "[" << false << true << 9L << 12L;
        QTest::newRow("Span over nothing leaves the selection") << doc << 12L << 12L << true << "]" << true << true << 12L << 12L;
    }
    void scans()
    {
        QFETCH(QString, text);
        QFETCH(long, selStart);
        QFETCH(long, selEnd);
        QFETCH(bool, span);
        QFETCH(QString, set);
        QFETCH(bool, forward);
        QFETCH(bool, negate);
        QFETCH(long, wantStart);
        QFETCH(long, wantEnd);
        RichTextBox box;
        box.setText(text);
        box.SetSel(selStart, selEnd);
        if (span)
            box.Span(set, forward, negate);
        else
            box.UpTo(set, forward, negate);
        long s, e;
        box.GetSel(s, e);
        QCOMPARE(s, wantStart);
        QCOMPARE(e, wantEnd);
    }

    // A long document: the backward search crosses many lines at once.
    void longBackwardSearch()
    {
        QString text = "[Skills]\r\n";
        for (int i = 0; i < 5000; ++i)
            text += QString("Skill %1, P/A\r\n").arg(i);
        RichTextBox box;
        box.setText(text);
        box.SetSel(box.TextLength(), box.TextLength());
        box.UpTo("[", false);
        QCOMPARE(box.SelStart(), 1L);
        box.Span("]", true, true);
        QCOMPARE(box.SelText(), QString("Skills"));
    }
};

QTEST_MAIN(TestRichTextBoxScan)
#include "tst_richtextboxscan.moc"
