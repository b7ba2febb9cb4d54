// The protected version line of a document, against every way text enters
// the document: keys with and without Shift, Alt and AltGr, "(" with its
// added ")", the input method, paste, drop, cut, Replace All and an Edit
// Line write-back; at the start, inside and at the end of the version line,
// with selections that reach into it, and below it, where each goes in.
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

#include "editing/editline.h"
#include "editing/frmfind.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "testsupport.h"

namespace {
const QString Text = QStringLiteral("Version=2\r\n[ADS]\r\nFoo, 5, cat(x2)");
// The first position below the version line and its line break.
constexpr long Below = 11;

struct Place
{
    const char *name;
    long anchor;
    long caret;
};
const Place Places[] = {
    {"at its start", 0, 0},
    {"inside it", 4, 4},
    {"at its end", 9, 9},
    {"over its line break", 9, 11},
    {"selected into it from below", 14, 5},
    {"everything selected (Shift+Ctrl+End)", 0, 33},
    {"at the next line's start", 11, 11},
    {"selection below it", 13, 16},
};

// The text after [from, to) is replaced by what.
QString replaced(long from, long to, const QString &what)
{
    return Text.left(from) + what + Text.mid(to);
}

// The range a deleting key removes: the selection, else the character
// before (backward) or after the caret, a line break counting as one.
std::pair<long, long> deletedBy(const Place &p, bool backward)
{
    const long from = std::min(p.anchor, p.caret), to = std::max(p.anchor, p.caret);
    if (from != to)
        return {from, to};
    const bool atBreak = backward ? Text.mid(from - 2, 2) == QLatin1String("\r\n")
                                  : Text.mid(from, 2) == QLatin1String("\r\n");
    const long n = atBreak ? 2 : 1;
    return backward ? std::pair{from - n, from} : std::pair{from, from + n};
}
} // namespace

class TestVersionLine : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { testsupport::UseTemporarySettings(); }
    void init()
    {
        testsupport::ClearSettings();
        platform::SaveSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                              QStringLiteral("AutoSyntaxCheck"), QStringLiteral("False"));
    }
    void cleanup()
    {
        if (frmFind *f = DefaultInstance<frmFind>::Existing())
            f->Unload();
        modFunctions::EditLineRange.Clear();
        delete ExistingMainForm();
        testsupport::FlushDeletes();
    }

    void everyWayIn_data();
    void everyWayIn();
};

void TestVersionLine::everyWayIn_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<long>("anchor");
    QTest::addColumn<long>("caret");
    QTest::addColumn<bool>("matchParenthesis");
    QTest::addColumn<QString>("expected");

    // What each way types where it may.
    struct Typing
    {
        const char *way;
        QString typed;
        bool matchParenthesis = true;
    };
    const Typing typing[] = {
        {"key d", "d"},
        {"key Shift+D", "D"},
        {"key Alt+J", "j"},
        {"key AltGr+Q (@)", "@"},
        {"key Ctrl+Alt+Q (@, AltGr elsewhere)", "@"},
        {"key (, closing on", "()"},
        {"key (, closing off", "(", false},
        {"key Alt+Shift+9 ((), closing on", "()"},
        {"key Return", "\r\n"},
        {"key Shift+Return", "\r\n"},
        {"key Tab", "\t"},
        {"Ctrl+V", "pz"},
        {"Shift+Insert", "pz"},
        {"input method", QStringLiteral("\u00E9")},
        {"Edit Line write-back", "Bar"},
    };
    for (const Place &p : Places) {
        const long from = std::min(p.anchor, p.caret), to = std::max(p.anchor, p.caret);
        auto row = [&](const char *way, bool on, const QString &expected) {
            QTest::addRow("%s, %s", way, p.name) << QString::fromLatin1(way) << p.anchor << p.caret << on
                                                 << expected;
        };
        // Text goes in below the version line only.
        for (const Typing &t : typing)
            row(t.way, t.matchParenthesis, from >= Below ? replaced(from, to, t.typed) : Text);
        for (const bool backward : {true, false}) {
            const auto [a, b] = deletedBy(p, backward);
            row(backward ? "key Backspace" : "key Delete", true, a >= Below ? replaced(a, b, QString()) : Text);
        }
        row("Ctrl+X", true, from >= Below ? replaced(from, to, QString()) : Text);
        // A drop goes where it is let fall, whatever is selected.
        row("drop", true, p.caret >= Below ? replaced(p.caret, p.caret, "dz") : Text);
        // An input method replacing the character before the caret.
        if (from == to) {
            const auto [a, b] = deletedBy(p, true);
            row("input method over the character before", true, a >= Below ? replaced(a, b, "R") : Text);
        }
    }
    // Replace All and Replace look below the version line only.
    QTest::newRow("Replace All 2") << "Replace All 2" << 0L << 0L << true << replaced(31, 32, "R");
    QTest::newRow("Replace All Version=2") << "Replace All Version=2" << 0L << 0L << true << Text;
    QTest::newRow("Replace All [ADS]") << "Replace All [ADS]" << 0L << 0L << true << replaced(11, 16, "R");
    QTest::newRow("Replace Version=2 selected") << "Replace Version=2" << 0L << 9L << true << Text;
}

void TestVersionLine::everyWayIn()
{
    QFETCH(QString, way);
    QFETCH(long, anchor);
    QFETCH(long, caret);
    QFETCH(bool, matchParenthesis);
    QFETCH(QString, expected);
    platform::SaveSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                          QStringLiteral("MatchParenthesis"), matchParenthesis ? "True" : "False");
    testsupport::MsgBoxRecorder boxes;
    const QString file = m_dir.filePath(QStringLiteral("small.tqx"));
    QVERIFY(testsupport::WriteFileBytes(file, Text.toLatin1()));
    frmTQXEditor *doc = OpenDataFile(file, true);
    QVERIFY(doc);
    RichTextBox *box = doc->RichTextBox1;
    QVERIFY(box->RangeHasProtected(0, Below));
    box->setFocus();
    QTextCursor c(box->document());
    c.setPosition(box->ToDocPos(anchor));
    c.setPosition(box->ToDocPos(caret), QTextCursor::KeepAnchor);
    box->setTextCursor(c);
    QApplication::clipboard()->setText(QStringLiteral("pz"));

    auto key = [&](Qt::Key k, const QString &text, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::sendKeyEvent(QTest::Click, box, k, text, m);
    };
    if (way == QLatin1String("key d")) {
        QTest::keyClick(box, Qt::Key_D);
    } else if (way == QLatin1String("key Shift+D")) {
        key(Qt::Key_D, "D", Qt::ShiftModifier);
    } else if (way == QLatin1String("key Alt+J")) {
        key(Qt::Key_J, "j", Qt::AltModifier);
    } else if (way.startsWith(QLatin1String("key AltGr+Q"))) {
        key(Qt::Key_At, "@", Qt::GroupSwitchModifier);
    } else if (way.startsWith(QLatin1String("key Ctrl+Alt+Q"))) {
        key(Qt::Key_At, "@", Qt::ControlModifier | Qt::AltModifier);
    } else if (way.startsWith(QLatin1String("key (,"))) {
        key(Qt::Key_ParenLeft, "(", Qt::ShiftModifier);
    } else if (way.startsWith(QLatin1String("key Alt+Shift+9"))) {
        key(Qt::Key_ParenLeft, "(", Qt::AltModifier | Qt::ShiftModifier);
    } else if (way == QLatin1String("key Return")) {
        QTest::keyClick(box, Qt::Key_Return);
    } else if (way == QLatin1String("key Shift+Return")) {
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    } else if (way == QLatin1String("key Tab")) {
        QTest::keyClick(box, Qt::Key_Tab);
    } else if (way == QLatin1String("key Backspace")) {
        QTest::keyClick(box, Qt::Key_Backspace);
    } else if (way == QLatin1String("key Delete")) {
        QTest::keyClick(box, Qt::Key_Delete);
    } else if (way == QLatin1String("Ctrl+X")) {
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    } else if (way == QLatin1String("Ctrl+V")) {
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (way == QLatin1String("Shift+Insert")) {
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == QLatin1String("input method")) {
        QInputMethodEvent ime;
        ime.setCommitString(QStringLiteral("\u00E9"));
        QApplication::sendEvent(box, &ime);
    } else if (way == QLatin1String("input method over the character before")) {
        QInputMethodEvent ime;
        ime.setCommitString(QStringLiteral("R"), -1, 1);
        QApplication::sendEvent(box, &ime);
    } else if (way == QLatin1String("drop")) {
        QMimeData data;
        data.setText(QStringLiteral("dz"));
        QTextCursor at(box->document());
        at.setPosition(box->ToDocPos(caret));
        const QPoint pt = box->cursorRect(at).center();
        QDragEnterEvent enter(pt, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &enter);
        QDragMoveEvent move(pt, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &move);
        QDropEvent drop(QPointF(pt), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &drop);
    } else if (way == QLatin1String("Edit Line write-back")) {
        const long from = std::min(anchor, caret);
        modFunctions::EditLineRange.Keep(box, from, std::max(anchor, caret) - from);
        const bool written = modFunctions::EditLineRange.Write(QStringLiteral("Bar"));
        QCOMPARE(written, expected != Text);
        QCOMPARE(boxes.calls.size(), written ? 0 : 1);
    } else if (way.startsWith(QLatin1String("Replace"))) {
        ActiveRichEditHwnd = box;
        const bool all = way.startsWith(QLatin1String("Replace All"));
        frmFind *f = frmFind::OpenReplace();
        f->Combo1->setEditText(way.section(QLatin1Char(' '), all ? 2 : 1));
        f->Combo2->setEditText(QStringLiteral("R"));
        f->chkStartFromBeginning->setChecked(true);
        box->SetSel(anchor, caret);
        f->cmdFindReplace_Click(all ? frmFind::ReplaceEvery : frmFind::ReplaceOne);
    } else {
        QFAIL(qPrintable(QStringLiteral("no such way: ") + way));
    }

    QCOMPARE(box->Text(), expected);
    QCOMPARE(box->GetLine(0), QStringLiteral("Version=2"));
    QVERIFY(box->RangeHasProtected(0, Below));
    QCOMPARE(doc->Modified(), expected != Text);
    // Saved, the file still starts with the version line.
    if (doc->Modified()) {
        QCOMPARE(SaveDocumentCommand(doc), SaveResult::Saved);
        QVERIFY(testsupport::ReadFileBytes(file).startsWith("Version=2\r\n"));
    }
}

QTEST_MAIN(TestVersionLine)
#include "tst_versionline.moc"
