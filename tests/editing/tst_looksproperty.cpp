// Random sequences of edits on coloured documents, bounded and seeded: the
// control's text follows a plain string kept beside it, protected text never
// changes, and every undo or redo shows the looks the text had in that state.
// A failure prints the seed and the steps taken, so that its row replays it.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <optional>
#include <random>

#include "editing/editline.h"
#include "editing/frmfind.h"
#include "engine/enginestate.h"
#include "engine/passes.h"
#include "engine/styles.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "testsupport.h"

namespace hl = modTQXSyntaxHighlighter;

namespace {

const QString Crlf = QStringLiteral("\r\n");

// A look as one number: colour, bold and italic.
quint32 lookKey(const QTextCharFormat &f)
{
    return (f.foreground().color().rgb() & 0xFFFFFF) | (f.fontWeight() >= QFont::Bold ? 1u << 24 : 0)
           | (f.fontItalic() ? 1u << 25 : 0);
}
QString lookName(quint32 k)
{
    return QStringLiteral("#%1%2%3")
        .arg(k & 0xFFFFFF, 6, 16, QLatin1Char('0'))
        .arg(k >> 24 & 1 ? QStringLiteral(" bold") : QString())
        .arg(k >> 25 & 1 ? QStringLiteral(" italic") : QString());
}

// One state of the document: its text and the look of every character (line
// breaks have none: 0).
struct State
{
    QString text;
    QList<quint32> looks;
};

State readState(RichTextBox *box)
{
    State s;
    s.text = box->Text();
    s.looks.resize(s.text.size());
    for (qsizetype p = 0; p < s.text.size(); ++p) {
        const QChar c = s.text.at(p);
        if (c != u'\r' && c != u'\n')
            s.looks[p] = lookKey(box->CharFormatAt(long(p)));
    }
    return s;
}

// Where two states' looks differ first, as "line:column: expected, shown", or empty.
QString looksDiffer(const State &want, const State &got)
{
    for (qsizetype p = 0; p < want.looks.size() && p < got.looks.size(); ++p) {
        if (want.looks.at(p) == got.looks.at(p))
            continue;
        const qsizetype lineStart = p > 0 ? want.text.lastIndexOf(u'\n', p - 1) + 1 : 0;
        const qsizetype line = want.text.left(p).count(Crlf);
        return QStringLiteral("position %1 (line %2, column %3, '%4'): recorded %5, shown %6")
            .arg(p)
            .arg(line)
            .arg(p - lineStart)
            .arg(want.text.at(p))
            .arg(lookName(want.looks.at(p)), lookName(got.looks.at(p)));
    }
    return {};
}

const QString SkillsDoc = QStringLiteral(
    "Version=2\r\n"
    "* Modified: a comment line\r\n"
    "[SKILLS]\r\n"
    "<Athletic>\r\n"
    "Riding, P/A, default(DX-5)\r\n"
    "* a remark on Riding\r\n"
    "Swimming, P/E, default(HT-4)\r\n"
    "\r\n"
    "<Combat>\r\n"
    "Knife, P/E, default(DX-4) // short blades\r\n"
    "Broadsword, P/A\r\n"
    "[SPELLS]\r\n"
    "<Fire>\r\n"
    "Ignite Fire, M/H, needs(Magery 1)\r\n"
    "[NOSUCH]\r\n"
    "<broken\r\n");

QString longLinesDoc()
{
    QString t = QStringLiteral("Version=2\r\n[ADS]\r\n<Mental>\r\n");
    for (int i = 0; i < 4; ++i) {
        t += QStringLiteral("Ad%1, 10, ").arg(i);
        for (int k = 0; k < 14; ++k)
            t += QStringLiteral("mods(Riding %1 +%2), ").arg(k).arg(i);
        t += QStringLiteral("page(B%1)\r\n").arg(i);
        t += QStringLiteral("* ") + QString(200, QLatin1Char('r')) + Crlf;
    }
    return t + QStringLiteral("[SKILLS]\r\nRiding, P/A");
}

QString shortLinesDoc()
{
    QString t = QStringLiteral("Version=2\r\n[SKILLS]\r\n");
    const QStringList pieces = {QStringLiteral("<A>"), QStringLiteral("x, P/E"), QString(),
                                QStringLiteral("* c"), QStringLiteral("y"), QStringLiteral("[SPELLS]"),
                                QStringLiteral("z, M/H"), QStringLiteral("<")};
    for (int i = 0; i < 150; ++i)
        t += pieces.at(i % pieces.size()) + Crlf;
    return t;
}

} // namespace

class TestLooksProperty : public QObject
{
    Q_OBJECT

    RichTextBox *box = nullptr;
    std::mt19937 rng;
    QStringList steps;          // what was done, for the failure message
    QString model;              // the text as the edits made it
    // The version line and its break, protected as a document window protects them.
    static constexpr long protectedEnd = hl::VersionLineLength;
    std::vector<std::optional<State>> states;   // by the document's place in its undo history
    QString failure;
    bool undoing = false;       // the last step was an undo or a redo
    long typingAt = -1;         // where the last key typed left the caret (-1: another step came)

    int pick(int n) { return int(rng() % unsigned(n)); }
    bool chance(int percent) { return pick(100) < percent; }

    // A caret position of the model: never between the CR and the LF of a break.
    long caretIn(long from, long to)
    {
        long p = from + pick(int(to - from + 1));
        if (p > 0 && p < model.size() && model.at(p) == u'\n' && model.at(p - 1) == u'\r')
            --p;
        return p;
    }
    long anyCaret() { return caretIn(0, long(model.size())); }
    long lineStartOf(long p) const
    {
        const qsizetype i = model.lastIndexOf(u'\n', p - 1);
        return i < 0 ? 0 : long(i) + 1;
    }
    long lineEndOf(long p) const
    {
        const qsizetype i = model.indexOf(u'\r', p);
        return i < 0 ? long(model.size()) : long(i);
    }
    bool hasProtected(long a, long b) const { return a < protectedEnd && b > a; }
    // What the control allows to typing and paste: nothing protected replaced,
    // and no protected character beside the place on its line.
    bool insertAllowed(long a, long b) const
    {
        if (hasProtected(a, b))
            return false;
        if (a > lineStartOf(a) && a - 1 < protectedEnd)
            return false;
        return !(b < lineEndOf(b) && b < protectedEnd);
    }
    QString snippet(bool breaks)
    {
        static const QString letters = QStringLiteral("abcxyzRS ,/()-+=*<>[]019PEMAH");
        QString s;
        const int n = 1 + pick(6);
        for (int i = 0; i < n; ++i)
            s += breaks && chance(12) ? Crlf : QString(letters.at(pick(int(letters.size()))));
        return s;
    }
    void replaceModel(long a, long b, const QString &with) { model.replace(a, b - a, with); }

    // The document's place in its undo history: what an undo or redo returns to.
    // (Its count of redo items is not reliable, and not used.)
    int undoCount() const { return box->document()->availableUndoSteps(); }

    // One random step; returns what it was. Sets failure on a fault the step
    // itself shows (a look not taken, the clipboard).
    QString step()
    {
        const int kind = pick(100);
        const long keptCaret = std::exchange(typingAt, -1);
        if (kind < 30) {   // one key: a character, Return or Backspace, mostly where the last one went
            const long p = keptCaret >= 0 && chance(75) ? keptCaret : anyCaret();
            if (p != keptCaret)
                box->SetSel(p, p);
            typingAt = p;
            const int k = pick(10);
            if (k < 2) {
                QTest::keyClick(box, Qt::Key_Backspace);
                const long from = p == 0 ? 0 : p == lineStartOf(p) ? p - 2 : p - 1;
                if (!hasProtected(from, p)) {
                    replaceModel(from, p, QString());
                    typingAt = from;
                }
                return QStringLiteral("Backspace at %1").arg(p);
            }
            if (k < 3) {
                QTest::keyClick(box, Qt::Key_Return);
                if (insertAllowed(p, p)) {
                    replaceModel(p, p, Crlf);
                    typingAt = p + 2;
                }
                return QStringLiteral("Return at %1").arg(p);
            }
            const QString c = snippet(false).left(1);
            QTest::keyClicks(box, c);
            if (insertAllowed(p, p)) {
                replaceModel(p, p, c);
                typingAt = p + 1;
            }
            return QStringLiteral("type \"%1\" at %2").arg(c).arg(p);
        }
        if (kind < 38) {   // paste, over a selection or at the caret
            long a = anyCaret(), b = chance(40) ? anyCaret() : a;
            if (a > b)
                std::swap(a, b);
            const QString clip = snippet(true);
            QApplication::clipboard()->setText(clip);
            box->SetSel(a, b);
            const bool key = chance(50);
            if (key)
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            else
                box->Paste();
            if (insertAllowed(a, b))
                replaceModel(a, b, clip);
            return QStringLiteral("paste \"%1\" over %2-%3%4")
                .arg(QString(clip).replace(Crlf, "\\r\\n"))
                .arg(a)
                .arg(b)
                .arg(key ? QStringLiteral(" (Ctrl+V)") : QString());
        }
        if (kind < 45) {   // cut
            long a = anyCaret(), b = anyCaret();
            if (a > b)
                std::swap(a, b);
            QApplication::clipboard()->setText(QStringLiteral("before"));
            box->SetSel(a, b);
            const bool key = chance(50);
            if (key)
                QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
            else
                box->Cut();
            if (a < b && !hasProtected(a, b)) {
                const QString cut = model.mid(a, b - a);
                replaceModel(a, b, QString());
                if (QApplication::clipboard()->text() != cut)
                    failure = QStringLiteral("the clipboard holds \"%1\" after cutting \"%2\"")
                                  .arg(QApplication::clipboard()->text(), cut);
            }
            return QStringLiteral("cut %1-%2%3").arg(a).arg(b).arg(key ? " (Ctrl+X)" : "");
        }
        if (kind < 50)
            return replaceAll();
        if (kind < 56)
            return insertWithLook();
        if (kind < 61)
            return editLineWriteBack();
        if (kind < 64) {
            const bool keep = chance(50);
            hl::ColorDocument(box, keep);
            return QStringLiteral("colour the document%1").arg(keep ? " (undo kept)" : "");
        }
        if (kind < 67) {
            const long a = lineStartOf(anyCaret()), b = lineEndOf(anyCaret());
            const hl::CurrentControl current(box);
            hl::CurrentSection = QStringLiteral("[SKILLS]");
            hl::ColorTextRange(a, b);
            return QStringLiteral("colour range %1-%2").arg(a).arg(b);
        }
        if (kind < 70) {   // looks given in an undo step, with or without an edit
            // (Looks given without protection take it away: the version line keeps its own.)
            long a = caretIn(hl::VersionLineLength, long(model.size()));
            long b = caretIn(hl::VersionLineLength, long(model.size()));
            if (a > b)
                std::swap(a, b);
            const QRgb rgb = qRgb(pick(256), pick(256), pick(256));
            const bool bold = chance(50), italic = chance(50), withEdit = chance(50);
            const long at = caretIn(hl::VersionLineLength, long(model.size()));
            {
                RichTextBox::UndoStep undoStep(box);
                box->SetRangeLook(a, b, rgb, bold, italic, false);
                if (withEdit) {
                    box->SetSel(at, at);
                    box->ReplaceSel(QStringLiteral("s"), true);
                    replaceModel(at, at, QStringLiteral("s"));
                }
            }
            return QStringLiteral("undo step: looks on %1-%2%3")
                .arg(a)
                .arg(b)
                .arg(withEdit ? QStringLiteral(", \"s\" at %1").arg(at) : QString());
        }
        return undoOrRedo(kind < 86);
    }

    // Replace All through the dialog, as a user runs it.
    QString replaceAll()
    {
        static const QStringList finds = {"Riding", "p/e", "a", "default", "*", "x", "Fire", "<"};
        static const QStringList withs = {"Horse Riding", "", "P/H", "b", "**", "xx"};
        const QString what = finds.at(pick(int(finds.size())));
        const QString with = withs.at(pick(int(withs.size())));
        const long caret = anyCaret();
        box->SetSel(caret, caret);
        ActiveRichEditHwnd = box;
        testsupport::MsgBoxRecorder boxes;
        frmFind *f = frmFind::OpenReplace();
        f->Combo1->setEditText(what);
        f->Combo2->setEditText(with);
        f->cmdFindReplace_Click(2);
        f->Unload();
        testsupport::FlushDeletes();
        // Every match after the version line, left to right, in any case.
        const long floor = std::max<long>(hl::VersionLineLength, lineEndOf(0) + 2);
        int count = 0;
        for (qsizetype at = model.indexOf(what, floor, Qt::CaseInsensitive); at >= 0;
             at = model.indexOf(what, at + with.size(), Qt::CaseInsensitive)) {
            model.replace(at, what.size(), with);
            ++count;
        }
        return QStringLiteral("replace all \"%1\" with \"%2\" (%3)").arg(what, with).arg(count);
    }

    // As a wizard inserts its entry: a look set on the empty selection, then the text.
    QString insertWithLook()
    {
        static const hl::Style styles[] = {hl::Style::NormalText, hl::Style::SubSections,
                                           hl::Style::Sections, hl::Style::SyntaxError};
        const hl::SyntaxStyle &st = GetStyle(styles[pick(4)]);
        const long p = caretIn(hl::VersionLineLength, long(model.size()));
        QString text = snippet(true);
        if (chance(50))
            text = Crlf + text;
        box->SetSel(p, p);
        box->setSelColor(hl::ToQColor(st.Color));
        box->setSelBold(st.Bold);
        box->setSelItalic(st.Italic);
        box->setSelText(text);
        replaceModel(p, p, text);
        const quint32 want = (hl::ToQRgb(st.Color) & 0xFFFFFF) | (st.Bold ? 1u << 24 : 0)
                             | (st.Italic ? 1u << 25 : 0);
        for (long i = p; i < p + text.size(); ++i) {
            if (model.at(i) == u'\r' || model.at(i) == u'\n')
                continue;
            const quint32 got = lookKey(box->CharFormatAt(i));
            if (got != want) {
                failure = QStringLiteral("inserted text at %1 shows %2, not the look set for it, %3")
                              .arg(i)
                              .arg(lookName(got), lookName(want));
                break;
            }
        }
        return QStringLiteral("insert \"%1\" at %2 in %3")
            .arg(QString(text).replace(Crlf, "\\r\\n"))
            .arg(p)
            .arg(lookName(want));
    }

    // Edit Line keeps a line, the wizard writes its new text back with looks.
    QString editLineWriteBack()
    {
        const long p = caretIn(hl::VersionLineLength, long(model.size()));
        const long start = lineStartOf(p);
        const long end = std::min<long>(lineEndOf(p) + 2, long(model.size()));
        modFunctions::EditLineRange.Keep(box, start, end - start);
        QString text = chance(10) ? QString() : snippet(false) + snippet(false);
        if (chance(30))
            text += Crlf;
        const QRgb rgb = qRgb(pick(256), pick(256), pick(256));
        const bool bold = chance(50), italic = chance(50);
        testsupport::MsgBoxRecorder boxes;
        modFunctions::EditLineRange.Write(text, [&](RichTextBox *doc, long from) {
            doc->SetRangeLook(from, doc->SelStart() + doc->SelLength(), rgb, bold, italic, false);
        });
        // The range's own final line break stays; the text brings none.
        QString written = text;
        if (written.endsWith(Crlf))
            written.chop(2);
        if (!text.isEmpty() && model.mid(start, end - start).endsWith(Crlf))
            written += Crlf;
        if (!boxes.calls.isEmpty())
            failure = QStringLiteral("write-back refused: ") + boxes.calls.first().prompt;
        replaceModel(start, end, written);
        return QStringLiteral("edit line %1-%2 to \"%3\"")
            .arg(start)
            .arg(end)
            .arg(QString(text).replace(Crlf, "\\r\\n"));
    }

    QString undoOrRedo(bool undo)
    {
        undoing = true;
        const int way = pick(3);
        if (undo) {
            if (way == 0) {
                box->Undo();
                return QStringLiteral("Undo()");
            }
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
            return QStringLiteral("Ctrl+Z");
        }
        if (way == 0) {
            box->redo();
            return QStringLiteral("redo()");
        }
        const QKeySequence key = way == 1 ? QKeySequence(Qt::CTRL | Qt::Key_Y)
                                          : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        QTest::keySequence(box, key);
        return key.toString();
    }

    // Checks the control against the model after a step; false (failure set) on a fault.
    bool check(const QString &what, int undoBefore, const QString &textBefore, bool replayed)
    {
        const State now = readState(box);
        const int u = undoCount();
        if (!failure.isEmpty())
            return false;
        if (replayed) {
            // The model takes the text of the state the document went back or forward to.
            if (size_t(u) >= states.size()) {
                failure = QStringLiteral("%1 went to undo place %2, past every state recorded").arg(what).arg(u);
                return false;
            }
            if (size_t(u) < states.size() && states[size_t(u)]) {
                const State &want = *states[size_t(u)];
                if (now.text != want.text) {
                    failure = QStringLiteral("%1 (to undo place %2) shows a text other than the one "
                                             "of that state:\n%3\nrecorded:\n%4")
                                  .arg(what)
                                  .arg(u)
                                  .arg(now.text, want.text);
                    model = want.text;
                    return false;
                }
                const QString differ = looksDiffer(want, now);
                if (!differ.isEmpty()) {
                    failure = what + QStringLiteral(": looks differ from the recorded ones at ") + differ;
                    return false;
                }
            }
            model = now.text;
        } else if (what.startsWith(QLatin1String("colour")) || what.startsWith(QLatin1String("replace all"))) {
            // A colouring pass may rewrite words in their own letter case, nothing more.
            if (now.text.compare(model, Qt::CaseInsensitive) != 0 || now.text.size() != model.size()) {
                failure = QStringLiteral("the text differs from the model beyond letter case");
                return false;
            }
            model = now.text;
        }
        if (typingAt >= 0 && box->SelStart() != typingAt && box->SelLength() == 0) {
            failure = QStringLiteral("the caret is at %1, not at %2").arg(box->SelStart()).arg(typingAt);
            return false;
        }
        if (now.text != model) {
            qsizetype at = 0;
            while (at < model.size() && at < now.text.size() && model.at(at) == now.text.at(at))
                ++at;
            failure = QStringLiteral("the text differs from the model at %1: \"%2\" shown, \"%3\" expected")
                          .arg(at)
                          .arg(now.text.mid(at, 12).replace(Crlf, QStringLiteral("\\r\\n")),
                               model.mid(at, 12).replace(Crlf, QStringLiteral("\\r\\n")));
            return false;
        }
        if (!now.text.startsWith(hl::VersionLineText + Crlf)) {
            failure = QStringLiteral("the version line changed");
            return false;
        }
        for (long p = 0; p < std::min(protectedEnd, hl::VersionTextLength); ++p) {
            if (!box->IsProtectedAt(p)) {
                failure = QStringLiteral("position %1 of the version line is not protected").arg(p);
                return false;
            }
        }
        // The state the document is in now: what a later undo or redo must show.
        // A new edit drops the states that redo led to.
        // A step of several keys may make several items, whose places between
        // are states no check saw.
        if (!replayed && (u != undoBefore || now.text != textBefore)) {
            states.resize(std::min(states.size(), size_t(std::min(u, undoBefore)) + 1));
            states.resize(size_t(u) + 1);
        }
        if (states.size() <= size_t(u))
            states.resize(size_t(u) + 1);
        states[size_t(u)] = now;
        return true;
    }

    QString report(quint32 seed, const QString &row)
    {
        QString out = QStringLiteral("row \"%1\", seed %2: %3\nsteps:\n").arg(row).arg(seed).arg(failure);
        for (int i = 0; i < steps.size(); ++i)
            out += QStringLiteral("  %1. %2\n").arg(i + 1).arg(steps.at(i));
        out += QStringLiteral("expected text:\n") + QString(model).replace(Crlf, QStringLiteral("\\r\\n\n"))
               + QStringLiteral("\nshown text:\n") + box->Text().replace(Crlf, QStringLiteral("\\r\\n\n"));
        return out;
    }

private slots:
    void initTestCase()
    {
        testsupport::UseTemporarySettings();
        platform::SaveSetting("TQXEdit", "Options", "Show TQX Checker Window", "0");
        hl::SetPassYieldInterval(1000000);
    }
    void cleanup()
    {
        modFunctions::EditLineRange.Clear();
        if (frmFind *f = DefaultInstance<frmFind>::Existing())
            f->Unload();
        testsupport::FlushDeletes();
        delete box;
        box = nullptr;
    }

    // Looks given inside an undo step before its first edit of the text belong
    // to the step's item; a step that made no item leaves them to the item
    // before it. Undoing and redoing every item shows each state's looks.
    void looksGivenInAnUndoStep_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("looks, then an edit") << true;
        QTest::newRow("looks only, typing after") << false;
    }
    void looksGivenInAnUndoStep()
    {
        QFETCH(bool, edit);
        box = new RichTextBox;
        box->setText(QStringLiteral("abc\r\ndef"));
        box->SetRangeLook(0, 3, qRgb(255, 0, 0), false, false, false);
        box->EmptyUndoBuffer();
        QList<State> seen{readState(box)};
        box->SetSel(8, 8);
        QTest::keyClicks(box, "x");
        const State beforeStep = readState(box);
        {
            RichTextBox::UndoStep step(box);
            box->SetRangeLook(0, 3, qRgb(0, 0, 255), true, false, false);
            if (edit) {
                box->SetSel(4, 4);
                box->ReplaceSel(QStringLiteral("y"), true);
            }
        }
        if (edit) {
            seen << beforeStep;
        } else {
            seen << readState(box);   // the step's looks belong to the typing before it
            box->SetSel(4, 4);
            QTest::keyClicks(box, "z");
        }
        seen << readState(box);
        for (qsizetype i = seen.size() - 2; i >= 0; --i) {
            box->Undo();
            QCOMPARE(box->Text(), seen.at(i).text);
            QCOMPARE(looksDiffer(seen.at(i), readState(box)), QString());
        }
        for (qsizetype i = 1; i < seen.size(); ++i) {
            box->redo();
            QCOMPARE(box->Text(), seen.at(i).text);
            QCOMPARE(looksDiffer(seen.at(i), readState(box)), QString());
        }
    }

    // Looks given after an undo, where the undone item waits for redo: redoing
    // it shows the looks its state had, undoing it again the new ones.
    void looksGivenWhileRedoWaits_data()
    {
        QTest::addColumn<bool>("inStep");
        QTest::newRow("looks alone") << false;
        QTest::newRow("looks in an undo step") << true;
    }
    void looksGivenWhileRedoWaits()
    {
        QFETCH(bool, inStep);
        box = new RichTextBox;
        box->setText(QStringLiteral("abc\r\ndef"));
        box->SetRangeLook(0, 3, qRgb(255, 0, 0), false, false, false);
        box->EmptyUndoBuffer();
        box->SetSel(8, 8);
        QTest::keyClicks(box, "x");
        const State typed = readState(box);
        box->Undo();
        {
            std::optional<RichTextBox::UndoStep> step;
            if (inStep)
                step.emplace(box);
            box->SetRangeLook(0, 3, qRgb(0, 0, 255), true, false, false);
        }
        const State undone = readState(box);
        box->redo();
        QCOMPARE(box->Text(), typed.text);
        QCOMPARE(looksDiffer(typed, readState(box)), QString());
        box->Undo();
        QCOMPARE(box->Text(), undone.text);
        QCOMPARE(looksDiffer(undone, readState(box)), QString());
    }

    // A character typed or pasted into an empty line right after the
    // protected version line must not become protected itself.
    void typingAfterTheVersionLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<long>("cut");    // length of line 1 cut first
        QTest::addColumn<bool>("paste");
        QTest::newRow("empty line, typed") << QStringLiteral("Version=2\r\n\r\nz") << 0L << false;
        QTest::newRow("empty line, pasted") << QStringLiteral("Version=2\r\n\r\nz") << 0L << true;
        QTest::newRow("line emptied by a cut") << QStringLiteral("Version=2\r\nabc\r\nz") << 3L << false;
    }
    void typingAfterTheVersionLine()
    {
        QFETCH(QString, text);
        QFETCH(long, cut);
        QFETCH(bool, paste);
        box = new RichTextBox;
        const hl::CurrentControl current(box);
        box->setText(text);
        hl::ColorRange(0, hl::VersionLineLength, false, 0, false, true);
        if (cut > 0) {
            box->SetSel(hl::VersionLineLength, hl::VersionLineLength + cut);
            box->Cut();
        }
        box->SetSel(hl::VersionLineLength, hl::VersionLineLength);
        if (paste) {
            QApplication::clipboard()->setText(QStringLiteral("b"));
            box->Paste();
        } else {
            QTest::keyClick(box, Qt::Key_B);
        }
        QTest::keyClick(box, Qt::Key_ParenRight);
        QCOMPARE(box->Text(), QStringLiteral("Version=2\r\nb)\r\nz"));
        QCOMPARE(box->IsProtectedAt(8), true);
    }

    void looksFollowEveryStep_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("count");
        const QList<std::pair<const char *, QString>> documents = {
            {"skills", SkillsDoc}, {"long lines", longLinesDoc()}, {"short lines", shortLinesDoc()}};
        for (const auto &[name, text] : documents) {
            for (quint32 seed : {1u, 2u, 3u})
                QTest::addRow("%s, seed %u", name, seed) << text << seed << 300;
        }
    }
    void looksFollowEveryStep()
    {
        QFETCH(QString, document);
        QFETCH(quint32, seed);
        QFETCH(int, count);
        rng.seed(seed);
        steps.clear();
        failure.clear();
        typingAt = -1;
        box = new RichTextBox;
        box->resize(640, 480);
        box->show();
        ActiveRichEditHwnd = box;
        const hl::CurrentControl current(box);
        box->setText(document);
        model = document;
        // As a document window does on load: the version line and its break protected.
        hl::ColorRange(0, protectedEnd, false, 0, false, true);
        box->EmptyUndoBuffer();
        states.clear();
        QVERIFY2(check(QStringLiteral("load"), 0, model, false), qPrintable(report(seed, QTest::currentDataTag())));
        for (int i = 0; i < count; ++i) {
            const int u = undoCount();
            const QString before = model;
            undoing = false;
            const QString what = step();
            steps << what;
            if (!check(what, u, before, undoing))
                QFAIL(qPrintable(report(seed, QTest::currentDataTag())));
        }
    }
};

QTEST_MAIN(TestLooksProperty)
#include "tst_looksproperty.moc"
