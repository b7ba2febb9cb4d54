// The protected version line of a document, against every way text enters
// the document: keys with and without Shift, Alt and AltGr, "(" with its
// added ")", the input method, paste, drop, cut, Replace All and an Edit
// Line write-back; at the start, inside and at the end of the version line,
// with selections that reach into it, and below it, where each goes in.
// Then every binding of every standard key of the platform, the Delete
// bindings through the main window as the user presses them, and the
// Insert menu's comment commands.
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenuBar>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include "editing/editline.h"
#include "editing/frmfind.h"
#include "engine/enginestate.h"
#include "engine/styles.h"
#include "engine/passes.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "platform/vbimagelist.h"
#include "platform/vbtoolbar.h"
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

// A press and release straight to the widget, as the focused widget gets a
// key that is no shortcut of the window.
void sendKey(QWidget *w, const QKeyCombination &k)
{
    const QString text = testsupport::KeyText(k.key(), k.keyboardModifiers());
    QKeyEvent press(QEvent::KeyPress, k.key(), k.keyboardModifiers(), text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k.key(), k.keyboardModifiers(), text);
    QApplication::sendEvent(w, &release);
}

void setClipboard(const QString &text)
{
    QApplication::clipboard()->setText(text);
    if (QApplication::clipboard()->supportsSelection())   // Ctrl+Shift+Insert on X11
        QApplication::clipboard()->setText(text, QClipboard::Selection);
}

// The action of the menu bar's menu `menu` (1 Edit, 2 Insert) whose caption
// starts with caption, as the menu bar shows it.
QAction *menuAction(frmMDITQXEditor *main, int menu, const QString &caption)
{
    QMenu *m = main->ctbrMenubar->actions().value(menu)->menu();
    if (!m)
        return nullptr;
    emit m->aboutToShow();
    for (QAction *a : m->actions())
        if (a->text().startsWith(caption))
            return a;
    return nullptr;
}

QAction *insertMenuAction(frmMDITQXEditor *main, const QString &caption)
{
    return menuAction(main, 2, caption);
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
    void everyKeyBinding_data();
    void everyKeyBinding();
    void deleteKeysThroughWindow_data();
    void deleteKeysThroughWindow();
    void commentCommands_data();
    void commentCommands();
    void commentLineAfterALoneVersionLine();
    void userCommandsWhileTheDocumentIsChecked_data();
    void userCommandsWhileTheDocumentIsChecked();
    void inputMethodCommitThenSave_data();
    void inputMethodCommitThenSave();
    void middleClickPaste_data();
    void middleClickPaste();

private:
    frmTQXEditor *openSmall();
    QString m_file;
};

frmTQXEditor *TestVersionLine::openSmall()
{
    m_file = m_dir.filePath(QStringLiteral("small.tqx"));
    if (!testsupport::WriteFileBytes(m_file, Text.toLatin1()))
        return nullptr;
    return OpenDataFile(m_file, true);
}

void TestVersionLine::everyWayIn_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<long>("anchor");
    QTest::addColumn<long>("caret");
    QTest::addColumn<bool>("matchParenthesis");
    QTest::addColumn<QString>("expected");

    // What each way types where it may. (Alt with a character is a menu
    // key: it types nothing anywhere.)
    struct Typing
    {
        const char *way;
        QString typed;
        bool matchParenthesis = true;
    };
    const Typing typing[] = {
        {"key d", "d"},
        {"key Shift+D", "D"},
        {"key Alt+J", ""},
        {"key AltGr+Q (@)", "@"},
        {"key Ctrl+Alt+Q (@, AltGr elsewhere)", "@"},
        {"key (, closing on", "()"},
        {"key (, closing off", "(", false},
        {"key Alt+Shift+9 ((), closing on", ""},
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
            row(t.way, t.matchParenthesis, from >= Below && !t.typed.isEmpty() ? replaced(from, to, t.typed) : Text);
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
        testsupport::DropText(box, caret, QStringLiteral("dz"));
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

// Every binding of every standard key on this platform, straight to the
// document at each place: the version line and its break stay exactly, and
// elsewhere the key does what Qt's own edit does with it.
void TestVersionLine::everyKeyBinding_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<long>("anchor");
    QTest::addColumn<long>("caret");
    const QMetaEnum standard = QMetaEnum::fromType<QKeySequence::StandardKey>();
    for (int i = 0; i < standard.keyCount(); ++i) {
        for (const QKeySequence &binding : QKeySequence::keyBindings(QKeySequence::StandardKey(standard.value(i))))
            for (const Place &p : Places)
                QTest::addRow("%s %s, %s", standard.key(i), qPrintable(binding.toString()), p.name)
                    << binding[0] << p.anchor << p.caret;
    }
}

void TestVersionLine::everyKeyBinding()
{
    QFETCH(QKeyCombination, key);
    QFETCH(long, anchor);
    QFETCH(long, caret);
    testsupport::MsgBoxRecorder boxes;
    frmTQXEditor *doc = openSmall();
    QVERIFY(doc);
    RichTextBox *box = doc->RichTextBox1;
    QTextCursor c(box->document());
    c.setPosition(box->ToDocPos(anchor));
    c.setPosition(box->ToDocPos(caret), QTextCursor::KeepAnchor);
    box->setTextCursor(c);
    // What Qt's own edit does with the key at the same place.
    QPlainTextEdit qt;
    qt.setPlainText(RichTextBox::NormalizeBreaks(Text));
    QTextCursor q(qt.document());
    q.setPosition(c.anchor());
    q.setPosition(c.position(), QTextCursor::KeepAnchor);
    qt.setTextCursor(q);

    setClipboard(QStringLiteral("pz"));
    sendKey(box, key);
    setClipboard(QStringLiteral("pz"));
    sendKey(&qt, key);

    QString byQt = qt.toPlainText();
    byQt.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const bool keepsLine = std::min(anchor, caret) >= Below && byQt.startsWith(QLatin1String("Version=2\r\n"));
    QCOMPARE(box->Text(), keepsLine ? byQt : Text);
    QVERIFY(box->RangeHasProtected(0, Below));
    if (doc->Modified()) {
        QCOMPARE(SaveDocumentCommand(doc), SaveResult::Saved);
        QVERIFY(testsupport::ReadFileBytes(m_file).startsWith("Version=2\r\n"));
    }
}

// The Delete keys of the platform (Del, and Ctrl+D on X11) pressed in the
// main window as the user does, then Ctrl+S: refused in the version line,
// at its end and over it, working below it.
void TestVersionLine::deleteKeysThroughWindow_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QList<QKeyCombination>>("before");   // the moves first
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("expected");
    const QKeyCombination start(Qt::ControlModifier, Qt::Key_Home), down(Qt::Key_Down), end(Qt::Key_End);
    for (const QKeySequence &binding : QKeySequence::keyBindings(QKeySequence::Delete)) {
        const QByteArray name = binding.toString().toLatin1();
        auto row = [&](const char *what) -> QTestData & {
            return QTest::addRow("%s %s", name.constData(), what) << binding[0];
        };
        using Keys = QList<QKeyCombination>;
        row("three times at the text's start") << Keys{start} << 3 << Text;
        row("with line 1 selected from below")
            << Keys{start, down, QKeyCombination(Qt::ShiftModifier, Qt::Key_Up)} << 1 << Text;
        row("at the end of line 1") << Keys{start, end} << 1 << Text;
        row("on line 3") << Keys{start, down, down} << 1 << replaced(18, 19, QString());
        row("at the end of line 2") << Keys{start, down, end} << 1 << replaced(16, 18, QString());
    }
}

void TestVersionLine::deleteKeysThroughWindow()
{
    QFETCH(QKeyCombination, key);
    QFETCH(QList<QKeyCombination>, before);
    QFETCH(int, presses);
    QFETCH(QString, expected);
    testsupport::MsgBoxRecorder boxes;
    frmMDITQXEditor *main = MainForm();
    frmTQXEditor *doc = openSmall();
    QVERIFY(doc);
    main->show();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    RichTextBox *box = doc->RichTextBox1;
    box->setFocus();
    auto click = [box](QKeyCombination k) {
        QTest::keyClick(box, k.key(), k.keyboardModifiers());
    };
    for (const QKeyCombination k : before)
        click(k);
    for (int i = 0; i < presses; ++i)
        click(key);
    click(QKeyCombination(Qt::ControlModifier, Qt::Key_S));
    QCOMPARE(box->Text(), expected);
    QCOMPARE(testsupport::ReadFileBytes(m_file), expected.toLatin1());
    QVERIFY(box->RangeHasProtected(0, Below));
}

// Insert > Comment and the Wizards toolbar's Comment button write at the
// end of the caret's line as typing there would: nothing on the version
// line. Comment Line adds its line after it; the next whole-document pass
// still finds the version line and protects it.
void TestVersionLine::commentCommands_data()
{
    QTest::addColumn<QString>("caption");     // in the Insert menu
    QTest::addColumn<int>("button");          // on the Wizards toolbar
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<long>("caret");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<long>("caretAfter");
    for (const bool byButton : {false, true}) {
        const char *by = byButton ? "button" : "menu";
        for (const long at : {0L, 4L, 9L}) {
            QTest::addRow("Comment by %s at %ld", by, at)
                << "&Comment" << 11 << byButton << at << Text << 9L;
            QTest::addRow("Comment Line by %s at %ld", by, at)
                << "Comment &Line" << 12 << byButton << at << replaced(11, 11, "*\r\n") << 12L;
        }
        QTest::addRow("Comment by %s on line 2", by) << "&Comment" << 11 << byButton << 13L
                                                     << replaced(16, 16, " // ") << 20L;
        QTest::addRow("Comment Line by %s on line 2", by)
            << "Comment &Line" << 12 << byButton << 13L << replaced(16, 16, "\r\n*") << 19L;
        QTest::addRow("Comment Line by %s on the last line", by)
            << "Comment &Line" << 12 << byButton << 20L << Text + "\r\n*" << 36L;
    }
}

void TestVersionLine::commentCommands()
{
    QFETCH(QString, caption);
    QFETCH(int, button);
    QFETCH(bool, byButton);
    QFETCH(long, caret);
    QFETCH(QString, expected);
    QFETCH(long, caretAfter);
    testsupport::MsgBoxRecorder boxes;
    frmMDITQXEditor *main = MainForm();
    main->ctbrMenubar_InitMenu();
    frmTQXEditor *doc = openSmall();
    QVERIFY(doc);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    RichTextBox *box = doc->RichTextBox1;
    box->SetSel(caret, caret);
    if (byButton) {
        QWidget *b = main->ctbrToolbar[1]->widgetForAction(main->ctbrToolbar[1]->ButtonAction(button));
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    } else {
        QAction *a = insertMenuAction(main, caption);
        QVERIFY(a);
        a->trigger();
    }
    QCOMPARE(box->Text(), expected);
    QCOMPARE(box->SelStart(), caretAfter);
    QCOMPARE(doc->Modified(), expected != Text);
    // A whole-document pass still sees the version line: it stays protected.
    modTQXSyntaxHighlighter::ColorDocument(box);
    QCOMPARE(box->GetLine(0), QStringLiteral("Version=2"));
    QVERIFY(box->RangeHasProtected(0, 9));
    box->SetSel(0, 0);
    QTest::keyClick(box, Qt::Key_X);
    QCOMPARE(box->Text(), expected);
}

// A document that is only its version line, without a line break after it:
// Comment Line adds its line after it, as it does after any other line.
void TestVersionLine::commentLineAfterALoneVersionLine()
{
    testsupport::MsgBoxRecorder boxes;
    frmMDITQXEditor *main = MainForm();
    main->ctbrMenubar_InitMenu();
    m_file = m_dir.filePath(QStringLiteral("alone.tqx"));
    QVERIFY(testsupport::WriteFileBytes(m_file, "Version=2"));
    frmTQXEditor *doc = OpenDataFile(m_file, true);
    QVERIFY(doc);
    RichTextBox *box = doc->RichTextBox1;
    QVERIFY(box->RangeHasProtected(0, 9));
    box->SetSel(4, 4);
    QAction *a = insertMenuAction(main, QStringLiteral("Comment &Line"));
    QVERIFY(a);
    a->trigger();
    QCOMPARE(box->Text(), QStringLiteral("Version=2\r\n*"));
    QCOMPARE(box->SelStart(), 12L);
    QVERIFY(doc->Modified());
    // The version line itself still takes nothing.
    box->SetSel(9, 9);
    QTest::keyClick(box, Qt::Key_X);
    QCOMPARE(box->Text(), QStringLiteral("Version=2\r\n*"));
}

// At a pause of the document's own check (Ctrl+K), with the version line or
// a word of an item line selected on screen: no command the user gives
// changes the text, whatever the check has selected for itself meanwhile,
// not even where the user may write once the check is done; copy takes what
// the screen shows. Once the check is done, the document is the checked
// text with its version line, as it was before the command.
void TestVersionLine::userCommandsWhileTheDocumentIsChecked_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("onVersionLine");
    for (const bool onVersionLine : {true, false})
        for (const char *command :
             {"Edit > Delete", "Edit > Cut", "Edit > Paste", "key Delete", "key Ctrl+D",
              "key Ctrl+K", "key Backspace", "key x", "key Return", "key Ctrl+X", "key Ctrl+V",
              "key Ctrl+Z", "input method", "Insert > Comment Line", "Insert > Comment",
              "whole range as the user", "key Ctrl+C"})
            QTest::addRow("%s, %s selected", command, onVersionLine ? "the version line" : "an item's name")
                << QString::fromLatin1(command) << onVersionLine;
}

void TestVersionLine::userCommandsWhileTheDocumentIsChecked()
{
    QFETCH(QString, command);
    QFETCH(bool, onVersionLine);
    namespace hl = modTQXSyntaxHighlighter;
    testsupport::MsgBoxRecorder boxes;
    platform::SaveSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                          QStringLiteral("Show TQX Checker Window"), QStringLiteral("0"));
    frmMDITQXEditor *main = MainForm();
    main->ctbrMenubar_InitMenu();
    QString text = QStringLiteral("Version=2\r\n[skills]\r\nSword, P/A\r\n<Cat>");
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("\r\nItem%1, P/A").arg(i);
    m_file = m_dir.filePath(QStringLiteral("checked.tqx"));
    QVERIFY(testsupport::WriteFileBytes(m_file, text.toLatin1()));
    frmTQXEditor *doc = OpenDataFile(m_file, true);
    QVERIFY(doc);
    main->show();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    RichTextBox *box = doc->RichTextBox1;
    box->setFocus();
    // A word typed at the end first, so that there is a step to undo.
    box->SetSel(box->TextLength(), box->TextLength());
    QTest::keyClicks(box, QStringLiteral(" y"));
    const QString before = box->Text();
    QVERIFY(before.endsWith(QLatin1String(" y")));
    const long from = onVersionLine ? 0 : before.indexOf(QLatin1String("Item5"));
    const long to = from + (onVersionLine ? 9 : 5);
    box->SetSel(from, to);
    setClipboard(QStringLiteral("pz"));

    const int interval = hl::SetPassYieldInterval(0);
    bool given = false;
    QString copied;
    auto *t = new QTimer(this);
    t->setInterval(0);
    connect(t, &QTimer::timeout, this, [&, t] {
        // A pause inside the line walk, where the check has a token of its
        // own selected.
        if (!hl::IsColoring || hl::hRichEdit.data() != box || box->SelStart() < 11)
            return;
        t->stop();
        given = true;
        if (command.startsWith(QLatin1String("Edit > "))) {
            QAction *a = menuAction(main, 1, QLatin1Char('&') + command.mid(7));
            QVERIFY(a);
            a->trigger();
        } else if (command == QLatin1String("key Ctrl+C")) {
            setClipboard(QString());
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            copied = QApplication::clipboard()->text();
            QVERIFY(copied.isEmpty());   // the key waits for the check
        } else if (command.startsWith(QLatin1String("key "))) {
            const QKeySequence k = QKeySequence::fromString(command.mid(4));
            QTest::keyClick(box, k[0].key(), k[0].keyboardModifiers());
        } else if (command.startsWith(QLatin1String("Insert > "))) {
            QAction *a = insertMenuAction(main, command.mid(9).replace(QLatin1String("Line"), QLatin1String("&Line")));
            QVERIFY(a);
            a->trigger();
        } else if (command == QLatin1String("input method")) {
            QInputMethodEvent e(QString(), {});
            e.setCommitString(QStringLiteral("q"));
            QApplication::sendEvent(box, &e);
        } else {
            QVERIFY(!box->UserReplaceRange(from, to, QStringLiteral("x")));
        }
    });
    t->start();
    hl::ColorDocument(box);
    delete t;
    hl::SetPassYieldInterval(interval);
    QVERIFY(given);
    QVERIFY(boxes.calls.isEmpty());
    QString checked = before;
    checked.replace(QLatin1String("[skills]"), QLatin1String("[SKILLS]"));
    QCOMPARE(box->Text(), checked);
    QVERIFY(box->RangeHasProtected(0, 9));
    // Keys and input-method text given at a pause wait: they are carried out
    // once the check is done, on the selection the user sees then (refused
    // on the version line; Copy is off there).
    const bool held = command.startsWith(QLatin1String("key ")) || command == QLatin1String("input method");
    QCoreApplication::processEvents();
    QVERIFY(box->Text().startsWith(QLatin1String("Version=2\r\n")));
    QVERIFY(box->RangeHasProtected(0, 9));
    // What changes the item's name then: not Ctrl+C or Ctrl+K, nor Ctrl+Z
    // (the check emptied the undo history); Ctrl+D only where it is a delete
    // key (X11), so it is not asked about.
    const QStringList keepsText{"key Ctrl+C", "key Ctrl+K", "key Ctrl+Z"};
    if (onVersionLine || !held || keepsText.contains(command))
        QCOMPARE(box->Text(), checked);
    else if (command != QLatin1String("key Ctrl+D"))
        QVERIFY2(box->Text() != checked, "the key was lost");
    if (command == QLatin1String("key Ctrl+C"))
        QCOMPARE(QApplication::clipboard()->text(), onVersionLine ? QString() : before.mid(from, to - from));
    // Once the check is done, the user's commands work again.
    box->SetSel(11, 19);
    QTest::keyClick(box, Qt::Key_Delete);
    QVERIFY(!box->Text().contains(QLatin1String("[SKILLS]")));
}

// A character committed through the input method (on X11 every dead key's)
// at the end of the document, over a selection to its end, or in line 2;
// then Ctrl+Home and a letter typed, and the file saved: it still starts with
// the version line, which stayed protected throughout.
void TestVersionLine::inputMethodCommitThenSave_data()
{
    QTest::addColumn<long>("anchor");   // -1: Ctrl+End
    QTest::addColumn<long>("caret");
    QTest::addColumn<QString>("expected");
    const QString text = QStringLiteral("Version=2\r\nFoo, 5, cat(x2)\r\nBar, 1\r\n");
    QTest::newRow("at the end (Ctrl+End)") << -1L << -1L << text + QLatin1Char('q');
    QTest::newRow("over a selection to the end") << 32L << 37L << text.left(32) + QLatin1Char('q');
    QTest::newRow("in line 2") << 14L << 14L << text.left(14) + QLatin1Char('q') + text.mid(14);
}

void TestVersionLine::inputMethodCommitThenSave()
{
    QFETCH(long, anchor);
    QFETCH(long, caret);
    QFETCH(QString, expected);
    m_file = m_dir.filePath(QStringLiteral("ime.tqx"));
    QVERIFY(testsupport::WriteFileBytes(m_file, "Version=2\r\nFoo, 5, cat(x2)\r\nBar, 1\r\n"));
    frmTQXEditor *doc = OpenDataFile(m_file, true);
    QVERIFY(doc);
    RichTextBox *box = doc->RichTextBox1;
    box->setFocus();
    QVERIFY(modTQXSyntaxHighlighter::VersionLineKept(box));
    if (anchor < 0) {
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    } else {
        QTextCursor c(box->document());
        c.setPosition(box->ToDocPos(anchor));
        c.setPosition(box->ToDocPos(caret), QTextCursor::KeepAnchor);
        box->setTextCursor(c);
    }
    QInputMethodEvent ime;
    ime.setCommitString(QStringLiteral("q"));
    QApplication::sendEvent(box, &ime);
    QCOMPARE(box->Text(), expected);
    QVERIFY(modTQXSyntaxHighlighter::VersionLineKept(box));
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Z);
    QCOMPARE(box->Text(), expected);
    QCOMPARE(SaveDocumentCommand(doc), SaveResult::Saved);
    QCOMPARE(testsupport::ReadFileBytes(m_file), expected.toLatin1());
}

// The middle button pastes the X11 selection where it is let go: into the
// version line, never; below it, as any paste.
void TestVersionLine::middleClickPaste_data()
{
    QTest::addColumn<long>("at");
    QTest::addColumn<QString>("expected");
    QTest::newRow("inside the version line") << 4L << Text;
    QTest::newRow("at its start") << 0L << Text;
    QTest::newRow("below it") << 13L << replaced(13, 13, QStringLiteral("pz"));
}

void TestVersionLine::middleClickPaste()
{
    QFETCH(long, at);
    QFETCH(QString, expected);
    if (!QApplication::clipboard()->supportsSelection())
        QSKIP("no selection to paste on this platform (the X11 run has one)");
    frmTQXEditor *doc = openSmall();
    QVERIFY(doc);
    RichTextBox *box = doc->RichTextBox1;
    frmMDITQXEditor *main = MainForm();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    box->SetSel(0, 0);
    QApplication::clipboard()->setText(QStringLiteral("pz"), QClipboard::Selection);
    QTRY_COMPARE(QApplication::clipboard()->text(QClipboard::Selection), QStringLiteral("pz"));
    QTextCursor c(box->document());
    c.setPosition(box->ToDocPos(at));
    const QPoint p = box->cursorRect(c).center() + QPoint(1, 0);
    QTest::mouseClick(box->viewport(), Qt::MiddleButton, Qt::NoModifier, p);
    QCOMPARE(box->Text(), expected);
    QVERIFY(modTQXSyntaxHighlighter::VersionLineKept(box));
}

QTEST_MAIN(TestVersionLine)
#include "tst_versionline.moc"
