// The text store's caches never go stale: random edits (typed keys,
// ReplaceSel, ReplaceAll, undo and redo, edits inside batches and undo steps,
// same-length rewrites a batch queues, a held text) and after each one every
// read of the control equals what a plain CR LF string gives. The caches this
// guards: the block last mapped (ToDocPos/FromDocPos), the walk's line and
// offset (mapPos), a batch's text length, walk block and walk text, and the
// queued rewrites of a batch.
#include <QRandomGenerator>
#include <QTest>
#include <QTextDocument>

#include "platform/richtextbox.h"

using namespace Qt::StringLiterals;

namespace {
// What the control's reads must give for the text `model` (CR LF breaks).
struct Model
{
    QString text;

    long docPos(long p) const { return p - long(QStringView(text).left(p).count(u'\n')); }
    long lineOf(long p) const
    {
        return long(QStringView(text).left(p).count(u'\n'))
               + (p < text.size() && text.at(p) == u'\n' ? 1 : 0);
    }
    long lineStart(long line) const
    {
        long at = 0;
        for (long i = 0; i < line; ++i) {
            at = text.indexOf(u'\n', at);
            if (at < 0)
                return -1;
            ++at;
        }
        return at;
    }
    long lineLength(long line) const
    {
        const long s = lineStart(line);
        const long e = text.indexOf(u"\r\n"_s, s);
        return (e < 0 ? text.size() : e) - s;
    }
    // A position that does not split a line break.
    long position(QRandomGenerator &rng) const
    {
        long p = rng.bounded(int(text.size()) + 1);
        if (p > 0 && p < text.size() && text.at(p) == u'\n')
            --p;
        return p;
    }
};

QString randomPiece(QRandomGenerator &rng, bool breaks)
{
    static const QStringList pieces = u"a|b|ab|x|AB| |abc|yz"_s.split(u'|');
    QString t;
    for (int i = rng.bounded(1, 4); i > 0; --i) {
        t += pieces.at(rng.bounded(int(pieces.size())));
        if (breaks && rng.bounded(4) == 0)
            t += u"\r\n"_s;
    }
    return t;
}

QString check(const RichTextBox &box, const Model &m, QRandomGenerator &rng)
{
    auto fail = [](const char *what, long at, auto got, auto want) {
        return u"%1 at %2: %3, expected %4"_s.arg(QLatin1String(what)).arg(at).arg(got).arg(want);
    };
    if (box.Text() != m.text)
        return u"Text: \"%1\", expected \"%2\""_s.arg(box.Text(), m.text);
    const long total = m.text.size();
    if (box.TextLength() != total)
        return fail("TextLength", 0, box.TextLength(), total);
    const long lines = long(m.text.count(u'\n')) + 1;
    if (box.GetLineCount() != lines)
        return fail("GetLineCount", 0, box.GetLineCount(), lines);
    for (int k = 0; k < 12; ++k) {
        const long p = k == 0 ? total : rng.bounded(int(total) + 1);
        if (const int got = box.ToDocPos(p); got != m.docPos(p))
            return fail("ToDocPos", p, got, m.docPos(p));
        // (An LF offset maps to the next line's start, which reads back one on.)
        const long back = p + (p < total && m.text.at(p) == u'\n' ? 1 : 0);
        if (!box.TextHeld() && box.FromDocPos(int(m.docPos(p))) != back)
            return fail("FromDocPos", p, box.FromDocPos(int(m.docPos(p))), back);
        if (box.LineFromChar(p) != m.lineOf(p))
            return fail("LineFromChar", p, box.LineFromChar(p), m.lineOf(p));
        if (box.LineLength(p) != m.lineLength(m.lineOf(p)))
            return fail("LineLength", p, box.LineLength(p), m.lineLength(m.lineOf(p)));
        const long line = rng.bounded(int(lines) + 1);
        if (box.LineIndex(line) != m.lineStart(line))
            return fail("LineIndex", line, box.LineIndex(line), m.lineStart(line));
        if (line < lines && box.LineText(line) != m.text.mid(m.lineStart(line), m.lineLength(line)))
            return u"LineText at %1: \"%2\""_s.arg(line).arg(box.LineText(line));
        const long a = rng.bounded(int(total) + 1), b = a + rng.bounded(int(total - a) + 1);
        if (box.GetTextRange(a, b) != m.text.mid(a, b - a))
            return u"GetTextRange(%1, %2): \"%3\", expected \"%4\""_s.arg(a).arg(b).arg(
                box.GetTextRange(a, b), m.text.mid(a, b - a));
    }
    return {};
}

// The document's own text with CR LF breaks: what undo and redo leave.
QString documentText(RichTextBox &box)
{
    return box.document()->toPlainText().replace(u'\n', u"\r\n"_s);
}
} // namespace

class TestTextStoreCaches : public QObject
{
    Q_OBJECT

private slots:
    void readsFollowRandomEdits_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("held");   // the text starts held, as an opened file does
        for (quint32 seed = 1; seed <= 6; ++seed) {
            QTest::addRow("seed %u", seed) << seed << false;
            QTest::addRow("seed %u held", seed) << seed << true;
        }
    }
    void readsFollowRandomEdits()
    {
        QFETCH(quint32, seed);
        QFETCH(bool, held);
        QRandomGenerator rng(seed);
        RichTextBox box;
        box.resize(300, 200);
        Model m;
        for (int i = 0; i < 30; ++i)
            m.text += randomPiece(rng, true);
        if (held)
            box.HoldText(m.text);
        else
            box.setText(m.text);
        QString failure = check(box, m, rng);
        QVERIFY2(failure.isEmpty(), qPrintable(u"start: "_s + failure));
        for (int step = 0; step < 120; ++step) {
            const int op = rng.bounded(9);
            QString what;
            if (op == 0) {   // a typed key
                const long p = m.position(rng);
                box.SetSel(p, p);
                const int key = rng.bounded(3);
                if (key == 0) {
                    QTest::keyClick(&box, Qt::Key_Return);
                    m.text.insert(p, u"\r\n"_s);
                } else if (key == 1 && p > 0) {
                    QTest::keyClick(&box, Qt::Key_Backspace);
                    const long n = p >= 2 && m.text.at(p - 1) == u'\n' ? 2 : 1;
                    m.text.remove(p - n, n);
                } else {
                    QTest::keyClick(&box, Qt::Key_Q);
                    m.text.insert(p, u'q');
                }
                what = u"key"_s;
            } else if (op == 1 || op == 2) {   // ReplaceSel, undoable or not
                long a = m.position(rng), b = m.position(rng);
                if (a > b)
                    std::swap(a, b);
                const QString t = randomPiece(rng, true);
                box.SetSel(a, b);
                box.ReplaceSel(t, op == 1);
                m.text.replace(a, b - a, t);
                what = u"ReplaceSel"_s;
            } else if (op == 3) {
                const QString with = rng.bounded(2) ? u"AB"_s : u"a\r\nb"_s;
                box.ReplaceAll(u"ab"_s, with, 0, -1, RichTextBox::rtfMatchCase);
                m.text.replace(u"ab"_s, with);
                what = u"ReplaceAll"_s;
            } else if (op == 4 || op == 5) {   // undo or redo
                if (op == 4) {
                    box.Undo();
                } else {
                    box.ReleaseText();   // (redo is the document's own)
                    box.redo();
                }
                m.text = documentText(box);
                what = u"undo/redo"_s;
            } else if (op == 6) {   // a pass: rewrites of the same length, reads between
                RichTextBox::BatchGuard batch(&box);
                for (int k = 0; k < 6; ++k) {
                    const long p = m.position(rng);
                    const long line = m.lineOf(p), s = m.lineStart(line);
                    const long len = m.lineLength(line);
                    if (p < s || p >= s + len)
                        continue;
                    const long n = std::min<long>(len - (p - s), rng.bounded(1, 4));
                    // (Now and then an edit that changes the length.)
                    const QString t = k == 3 ? randomPiece(rng, true) : m.text.mid(p, n).toUpper();
                    box.SetSel(p, p + n);
                    box.ReplaceSel(t, false);
                    m.text.replace(p, n, t);
                    failure = check(box, m, rng);
                    QVERIFY2(failure.isEmpty(), qPrintable(u"in a batch: "_s + failure));
                }
                what = u"batch"_s;
            } else if (op == 7) {   // an undo step of several edits
                RichTextBox::UndoStep undoStep(&box);
                for (int k = 0; k < 3; ++k) {
                    const long p = m.position(rng);
                    const QString t = randomPiece(rng, k == 1);
                    box.SetSel(p, p);
                    box.ReplaceSel(t, true);
                    m.text.insert(p, t);
                }
                what = u"UndoStep"_s;
            } else {   // looks given over a range, which walks the lines
                const long a = m.position(rng), b = std::min<long>(m.text.size(), a + 9);
                box.SetRangeLook(a, b, qRgb(0, 0, 200), rng.bounded(2), false, false);
                what = u"SetRangeLook"_s;
            }
            failure = check(box, m, rng);
            QVERIFY2(failure.isEmpty(),
                     qPrintable(u"step %1 (%2): "_s.arg(step).arg(what) + failure));
        }
    }
};

QTEST_MAIN(TestTextStoreCaches)
#include "tst_textstorecaches.moc"
