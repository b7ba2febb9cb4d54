// Seeded random use of the real main window: edits at the line boundaries of
// lines 1-3 and at the end of a document (keys, input-method commits, dead
// keys), paste, drop, undo and redo, Ctrl+K with keys typed at its pauses,
// Replace All, Comment and Comment Line, a wizard's Done! and Cancel, Edit
// Line, File > New, Save As, window switches and AutoSyntaxCheck on and off.
// After every step, every document coloured by a whole-document pass since
// its text was set still starts with its version line, protected; every file
// saved from such a document starts with it too.
//
// TQX_RANDOM_SEED=<n> runs that seed alone (the seeds run otherwise are
// listed below); TQX_RANDOM_STEPS=<n> sets the steps per seed (the long run
// takes e.g. 20000). A failure prints its seed and every step up to it.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QMdiArea>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <map>

#include "editing/frmfind.h"
#include "editing/modfunctions.h"
#include "engine/enginestate.h"
#include "engine/passes.h"
#include "frame/cmrufilelist.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "platform/doevents.h"
#include "platform/globals.h"
#include "platform/popupmenu.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "testsupport.h"

namespace hl = modTQXSyntaxHighlighter;

namespace {
const QString kApp = QStringLiteral("TQXEdit");

// Item lines on lines 2-3 for the change handler's colouring and Edit Line,
// a few headers for the check to pause at.
const QByteArray kFixture = "Version=2\r\n[SKILLS]\r\nSword, P/A, default(DX-5)\r\nLance, P/A\r\n"
                            "[SPELLS]\r\n<Fire>\r\nFireball, type(M/H)\r\n[STATS]\r\nWill, basevalue(IQ)\r\n";

const quint32 kSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr int kStepsPerSeed = 400;

// Texts that go in: letters, line breaks, the version line itself, accented
// letters.
const QStringList kPieces = {QStringLiteral("q"),        QStringLiteral("Version=2"),
                             QStringLiteral("\r\n"),     QStringLiteral("x\r\nVersion=2\r\n"),
                             QStringLiteral("Axe, 3"),   QStringLiteral("\u00E9"),
                             QStringLiteral("[SKILLS]"), QStringLiteral(", P/A\r\nBow, 2")};

struct KeyStroke
{
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char *name;
};
const KeyStroke kKeys[] = {
    {Qt::Key_Return, Qt::NoModifier, "Return"},
    {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    {Qt::Key_Delete, Qt::NoModifier, "Delete"},
    {Qt::Key_D, Qt::ControlModifier, "Ctrl+D"},
    {Qt::Key_Backspace, Qt::ControlModifier, "Ctrl+Backspace"},
    {Qt::Key_Delete, Qt::ControlModifier, "Ctrl+Delete"},
    {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_ParenLeft, Qt::ShiftModifier, "("},
    {Qt::Key_Home, Qt::ShiftModifier, "Shift+Home"},
    {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_Down, Qt::ShiftModifier, "Shift+Down"},
    {Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home"},
    {Qt::Key_End, Qt::ControlModifier, "Ctrl+End"},
};

// A text as a step shows it: line breaks written out.
QString shown(QString text)
{
    return text.replace(QLatin1String("\r"), QLatin1String("\\r")).replace(QLatin1String("\n"), QLatin1String("\\n"));
}

void keyClick(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods)
{
    QTest::sendKeyEvent(QTest::Click, w, key, testsupport::KeyText(key, mods), mods);
}

// Types text key by key as a keyboard gives it (a line break: Return).
void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\r')
            continue;
        if (c == u'\n') {
            keyClick(w, Qt::Key_Return, Qt::NoModifier);
            continue;
        }
        const Qt::Key key = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        const Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Click, w, key, QString(c), mods);
    }
}

// Clicks Done! (or Cancel) in the modal wizard that is open, then Cancel
// when Done! left it open (a field it refused); true once it acted.
bool answerWizard(bool done, const QStringList &fields)
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w || !w->isVisible())
        return false;
    QPushButton *doneButton = nullptr, *cancelButton = nullptr;
    for (QPushButton *b : w->findChildren<QPushButton *>()) {
        if (b->text() == QLatin1String("&Done!"))
            doneButton = b;
        else if (b->text() == QLatin1String("&Cancel"))
            cancelButton = b;
    }
    if (!doneButton || !cancelButton)
        return false;
    for (const QString &f : fields)
        testsupport::SetFieldText(w, f);
    const QPointer<QWidget> form = w;
    (done ? doneButton : cancelButton)->click();
    if (form && form->isVisible() && done)
        cancelButton->click();
    return true;
}
} // namespace

// The offscreen platform's notes on every window shown (no size hints, no
// raise) would use up the test's count of messages in a long run, and with
// it the steps printed on a failure: they are dropped.
namespace {
QtMessageHandler g_testHandler = nullptr;
void dropPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    g_testHandler(type, context, message);
}
} // namespace

class TestRandomUse : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_interval = 0;
    int m_saves = 0;
    int m_wizards = 0;      // wizards answered
    int m_heldKeys = 0;     // keys typed at a check's pauses
    int m_arrivals = 0;     // checks whose typed letters were compared after it
    QRandomGenerator m_rng;
    QStringList m_steps;
    frmMDITQXEditor *m_main = nullptr;
    // Documents a whole-document pass coloured with their version line in
    // place since their text was last set: that line must stay.
    std::map<frmTQXEditor *, bool> m_guarded;
    bool m_autoCheck = false;
    testsupport::MsgBoxRecorder *m_boxes = nullptr;

    int pick(int n) { return int(m_rng.bounded(n)); }
    bool chance(int percent) { return pick(100) < percent; }

    frmTQXEditor *active() { return m_main->ActiveDocument(); }

    void setAutoCheck(bool on)
    {
        m_autoCheck = on;
        platform::SaveSetting(kApp, QStringLiteral("Options"), QStringLiteral("AutoSyntaxCheck"),
                              platform::BoolText(on));
    }

    // After a whole-document pass: the document is guarded when its version
    // line is there.
    void coloured(frmTQXEditor *doc)
    {
        if (doc && doc->RichTextBox1->GetLine(0) == hl::VersionLineText)
            m_guarded[doc] = true;
    }

    // Line boundaries of lines 1-3 and the end of the text.
    QList<long> boundaries(RichTextBox *box)
    {
        QList<long> at;
        const long lines = box->GetLineCount();
        for (long l = 0; l < std::min(lines, 3L); ++l) {
            const long start = box->LineIndex(l);
            at << start << start + long(box->GetLine(l).size());
        }
        at << box->TextLength();
        return at;
    }

    // A caret or selection between boundaries (the caret on either side).
    void place(RichTextBox *box)
    {
        const QList<long> at = boundaries(box);
        const long anchor = at.at(pick(at.size()));
        const long caret = chance(60) ? anchor : at.at(pick(at.size()));
        QTextCursor c(box->document());
        c.setPosition(box->ToDocPos(anchor));
        c.setPosition(box->ToDocPos(caret), QTextCursor::KeepAnchor);
        box->setTextCursor(c);
        m_steps.last() += QStringLiteral(" at %1-%2").arg(anchor).arg(caret);
    }

    void step(const QString &what) { m_steps << QStringLiteral("%1: %2").arg(m_steps.size()).arg(what); }

    void openFixture()
    {
        const QString path = m_dir.filePath(QStringLiteral("random.tqx"));
        QVERIFY(testsupport::WriteFileBytes(path, kFixture));
        frmTQXEditor *doc = OpenDataFile(path, true);
        QVERIFY(doc);
        if (m_autoCheck)
            coloured(doc);
    }

    void runStep();
    void edit(RichTextBox *box);
    void check(frmTQXEditor *doc);
    void replaceAll(frmTQXEditor *doc);
    void wizard(frmTQXEditor *doc, bool editLine);
    void saveAs(frmTQXEditor *doc);
    void verifyInvariant();

private slots:
    void initTestCase()
    {
        testsupport::UseTemporarySettings();
        modFunctions::RegisterForms();
        g_testHandler = qInstallMessageHandler(dropPlatformNotes);
        // The check pauses at every header, not at most every 40 ms.
        m_interval = hl::SetPassYieldInterval(0);
    }
    void cleanupTestCase()
    {
        hl::SetPassYieldInterval(m_interval);
        qInstallMessageHandler(g_testHandler);
    }
    void cleanup()
    {
        platform::SetDoEventsObserver({});
        SetSaveDialogAnswerer({});
        QCoreApplication::processEvents();
        testsupport::FlushDeletes();
        delete ExistingMainForm();
        testsupport::FlushDeletes();
        m_guarded.clear();
    }

    void randomUse_data();
    void randomUse();
};

void TestRandomUse::randomUse_data()
{
    QTest::addColumn<quint32>("seed");
    bool ok = false;
    const quint32 given = qEnvironmentVariable("TQX_RANDOM_SEED").toUInt(&ok);
    if (ok) {
        QTest::addRow("seed %u", given) << given;
        return;
    }
    for (const quint32 seed : kSeeds)
        QTest::addRow("seed %u", seed) << seed;
}

void TestRandomUse::randomUse()
{
    QFETCH(quint32, seed);
    bool ok = false;
    int steps = qEnvironmentVariable("TQX_RANDOM_STEPS").toInt(&ok);
    if (!ok || steps <= 0)
        steps = kStepsPerSeed;
    m_rng.seed(seed);
    m_steps.clear();
    m_saves = 0;
    m_wizards = 0;
    m_heldKeys = 0;
    m_arrivals = 0;
    // Whatever fails, the seed and the steps that led there.
    auto report = qScopeGuard([&] {
        if (QTest::currentTestFailed())
            qWarning().noquote() << QStringLiteral("TQX_RANDOM_SEED=%1 TQX_RANDOM_STEPS=%2 failed after:\n  ")
                                            .arg(seed)
                                            .arg(steps)
                                        + m_steps.join(QStringLiteral("\n  "));
    });
    testsupport::ClearSettings();
    platform::SaveSetting(kApp, QStringLiteral("Options"), QStringLiteral("Show TQX Checker Window"),
                          QStringLiteral("0"));
    platform::SaveSetting(kApp, QStringLiteral("Options"), QStringLiteral("VYN Version"), QStringLiteral("1"));
    MRUList = cMRUFileList();
    DocumentCount = 0;
    setAutoCheck(chance(50));
    testsupport::MsgBoxRecorder boxes;
    m_boxes = &boxes;
    SetSaveDialogAnswerer([this](const QString &) {
        return m_dir.filePath(QStringLiteral("saved%1.tqx").arg(++m_saves));
    });
    m_main = MainForm();
    m_main->ctbrMenubar_InitMenu();
    m_main->show();
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main));
    step(QStringLiteral("open the fixture, AutoSyntaxCheck %1").arg(m_autoCheck));
    openFixture();

    for (int i = 0; i < steps; ++i) {
        runStep();
        if (QTest::currentTestFailed())
            return;
        QCoreApplication::processEvents();
        testsupport::FlushDeletes();
        verifyInvariant();
        if (QTest::currentTestFailed())
            return;
    }
    qInfo("seed %u: %d steps, %d saves, %d wizards answered, %d keys typed during checks "
          "(%d times compared after it), %d of %d documents guarded at the end",
          seed, steps, m_saves, m_wizards, m_heldKeys, m_arrivals, int(m_guarded.size()), int(m_main->Documents().size()));
}

void TestRandomUse::verifyInvariant()
{
    const QList<frmTQXEditor *> docs = m_main->Documents();
    for (auto it = m_guarded.begin(); it != m_guarded.end();)
        it = docs.contains(it->first) ? std::next(it) : m_guarded.erase(it);
    for (frmTQXEditor *doc : docs) {
        if (!m_guarded.count(doc))
            continue;
        RichTextBox *box = doc->RichTextBox1;
        QVERIFY2(box->Text().startsWith(hl::VersionLineText),
                 qPrintable(doc->Caption() + QStringLiteral(" begins ") + box->Text().left(20)));
        QVERIFY2(hl::VersionLineKept(box), qPrintable(doc->Caption() + QStringLiteral(": version line unprotected")));
    }
}

void TestRandomUse::runStep()
{
    if (m_main->Documents().isEmpty()) {
        step(QStringLiteral("open the fixture"));
        openFixture();
        return;
    }
    frmTQXEditor *doc = active();
    QVERIFY(doc);
    RichTextBox *box = doc->RichTextBox1;
    box->setFocus();
    const int kind = pick(100);
    if (kind < 40) {
        edit(box);
    } else if (kind < 45) {
        step(QStringLiteral("Ctrl+Z"));
        keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    } else if (kind < 48) {
        step(QStringLiteral("Ctrl+Y"));
        keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    } else if (kind < 56) {
        check(doc);
    } else if (kind < 61) {
        replaceAll(doc);
    } else if (kind < 66) {
        const bool line = chance(50);
        step(line ? QStringLiteral("Insert > Comment Line") : QStringLiteral("Insert > Comment"));
        place(box);
        m_main->cM_Click(m_main->cM->IndexForKey(line ? QStringLiteral("I10") : QStringLiteral("I11")));
    } else if (kind < 71) {
        wizard(doc, false);
    } else if (kind < 76) {
        wizard(doc, true);
    } else if (kind < 79) {
        step(QStringLiteral("File > New, AutoSyntaxCheck %1").arg(m_autoCheck));
        m_main->cM_Click(m_main->cM->IndexForKey(QStringLiteral("F1")));
        if (m_autoCheck)
            coloured(active());
    } else if (kind < 81) {
        step(QStringLiteral("open the fixture, AutoSyntaxCheck %1").arg(m_autoCheck));
        openFixture();
    } else if (kind < 85) {
        saveAs(doc);
    } else if (kind < 91) {
        if (chance(50)) {
            step(QStringLiteral("Ctrl+F6"));
            keyClick(box, Qt::Key_F6, Qt::ControlModifier);
        } else {
            step(QStringLiteral("activate the previous window"));
            m_main->mdiArea->activatePreviousSubWindow();
        }
    } else if (kind < 94) {
        setAutoCheck(!m_autoCheck);
        step(QStringLiteral("AutoSyntaxCheck %1").arg(m_autoCheck));
    } else if (m_main->Documents().size() > 2) {
        step(QStringLiteral("Ctrl+F4, not saved"));
        if (doc->Modified())
            m_boxes->answer(platform::vbNo);
        keyClick(box, Qt::Key_F4, Qt::ControlModifier);
    } else {
        edit(box);
    }
}

// A user edit at a line boundary of lines 1-3 or at the end.
void TestRandomUse::edit(RichTextBox *box)
{
    const int kind = pick(7);
    if (kind == 0) {
        const QChar letter(u'a' + pick(26));
        step(QStringLiteral("type %1").arg(letter));
        place(box);
        QTest::keyClicks(box, QString(letter));
    } else if (kind == 1) {
        const KeyStroke &k = kKeys[pick(int(std::size(kKeys)))];
        step(QStringLiteral("key %1").arg(QLatin1String(k.name)));
        place(box);
        keyClick(box, k.key, k.mods);
    } else if (kind == 2) {
        // An input method's commit; a dead key's accented letter; one that
        // replaces the character before the caret.
        const int how = pick(3);
        const QString text = how == 1 ? QStringLiteral("\u00E9") : kPieces.at(pick(kPieces.size()));
        step(QStringLiteral("input method %1 \"%2\"").arg(how).arg(shown(text)));
        place(box);
        QInputMethodEvent ime;
        if (how == 2)
            ime.setCommitString(text, -1, 1);
        else
            ime.setCommitString(text);
        QApplication::sendEvent(box, &ime);
    } else if (kind == 3 || kind == 4) {
        const QString text = kPieces.at(pick(kPieces.size()));
        step(QStringLiteral("paste \"%1\" (%2)").arg(shown(text), kind == 3 ? "Ctrl+V" : "Shift+Insert"));
        place(box);
        QApplication::clipboard()->setText(text);
        if (kind == 3)
            keyClick(box, Qt::Key_V, Qt::ControlModifier);
        else
            keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (kind == 5) {
        // A drop where the caret is, over whatever is selected.
        const QString text = kPieces.at(pick(kPieces.size()));
        step(QStringLiteral("drop \"%1\"").arg(shown(text)));
        place(box);
        testsupport::DropText(box, box->FromDocPos(box->textCursor().position()), text);
    } else {
        const QString text = kPieces.at(pick(kPieces.size())).left(pick(6) + 1);
        step(QStringLiteral("type \"%1\"").arg(shown(text)));
        place(box);
        typeText(box, text);
    }
}

// Ctrl+K, with keys typed at some of its pauses: they wait for the check and
// go in after it.
void TestRandomUse::check(frmTQXEditor *doc)
{
    RichTextBox *box = doc->RichTextBox1;
    const bool typeDuring = chance(50);
    step(QStringLiteral("Ctrl+K%1").arg(typeDuring ? " with keys at its pauses" : ""));
    QStringList typed;
    platform::SetDoEventsObserver([&] {
        if (!typeDuring || !hl::IsColoring || !chance(30))
            return;
        const KeyStroke &k = kKeys[pick(8)];
        if (chance(50)) {
            const QChar letter(u'a' + pick(26));
            typed << QString(letter);
            QTest::keyClicks(box, QString(letter));
        } else {
            typed << QLatin1String(k.name);
            keyClick(box, k.key, k.mods);
        }
    });
    const long length = box->TextLength();
    keyClick(box, Qt::Key_K, Qt::ControlModifier);
    platform::SetDoEventsObserver({});
    m_heldKeys += int(typed.size());
    if (!typed.isEmpty())
        m_steps.last() += QStringLiteral(": ") + typed.join(QLatin1Char(' '));
    // The keys typed meanwhile have not gone in yet: the check changes
    // letter case only.
    QCOMPARE(box->TextLength(), length);
    coloured(doc);
    // They go in once the check is done, in order, where the caret is then
    // (letters alone: below the version line, into no selection).
    const bool lettersOnly = std::all_of(typed.cbegin(), typed.cend(), [](const QString &t) { return t.size() == 1; });
    const long caret = box->SelStart();
    if (typed.isEmpty() || !lettersOnly || box->SelLength() > 0 || caret < hl::VersionLineLength)
        return;
    const QString before = box->Text();
    QCoreApplication::processEvents();
    QCOMPARE(box->Text(), QString(before).insert(caret, typed.join(QString())));
    ++m_arrivals;
}

void TestRandomUse::replaceAll(frmTQXEditor *doc)
{
    static const QStringList finds = {QStringLiteral("Sword"), QStringLiteral(","),  QStringLiteral("Version"),
                                      QStringLiteral("2"),     QStringLiteral("[S"), QStringLiteral("=")};
    static const QStringList replacements = {QStringLiteral("Lance"), QString(), QStringLiteral("xmW8"),
                                             QStringLiteral("Version=2")};
    const QString find = finds.at(pick(finds.size()));
    const QString replacement = replacements.at(pick(replacements.size()));
    const bool fromStart = chance(50);
    step(QStringLiteral("Replace All \"%1\" by \"%2\"%3").arg(find, replacement, fromStart ? " from the start" : ""));
    ActiveRichEditHwnd = doc->RichTextBox1;
    QPointer<frmFind> f = frmFind::OpenReplace();
    QVERIFY(f);
    f->Combo1->setEditText(find);
    f->Combo2->setEditText(replacement);
    f->chkStartFromBeginning->setChecked(fromStart);
    QTest::mouseClick(f->cmdFindReplace[2], Qt::LeftButton);
    if (f)
        f->Unload();
}

// Insert > Skill (or Edit Line on a line of the first lines) and the wizard
// it opens closed with Done! or Cancel.
void TestRandomUse::wizard(frmTQXEditor *doc, bool editLine)
{
    RichTextBox *box = doc->RichTextBox1;
    const bool done = chance(60);
    step(QStringLiteral("%1, then %2").arg(editLine ? "Edit Line" : "Insert > Skill", done ? "Done!" : "Cancel"));
    if (editLine) {
        // A line of lines 1-5 (the item lines of the fixture among them).
        const long line = pick(int(std::min(5L, box->GetLineCount())));
        const long at = box->LineIndex(line) + pick(3);
        box->SetSel(at, at);
        m_steps.last() += QStringLiteral(" on line %1").arg(line + 1);
    } else {
        place(box);
    }
    const QStringList fields =
        editLine ? QStringList()
                 : QStringList{"rtbItemName=Broadsword", "cmbItemType=P/A", "rtbItemDefault=DX-5",
                               "cmbItemStat=DX", "cmbItemClass=Combat"};
    bool answered = false;
    QTimer poll;
    poll.setInterval(0);
    connect(&poll, &QTimer::timeout, this, [&] {
        if (!answered && answerWizard(done, fields)) {
            answered = true;
            ++m_wizards;
            poll.stop();
        }
    });
    poll.start();
    m_main->cM_Click(m_main->cM->IndexForKey(editLine ? QStringLiteral("E6") : QStringLiteral("I2")));
    poll.stop();
    if (!answered)
        m_steps.last() += QStringLiteral(" (no wizard)");
    QVERIFY(!QApplication::activeModalWidget());
}

void TestRandomUse::saveAs(frmTQXEditor *doc)
{
    step(QStringLiteral("Save As"));
    const int before = m_saves;
    m_main->cM_Click(m_main->cM->IndexForKey(QStringLiteral("F5")));
    QCOMPARE(m_saves, before + 1);
    const QString path = m_dir.filePath(QStringLiteral("saved%1.tqx").arg(m_saves));
    const QByteArray bytes = testsupport::ReadFileBytes(path);
    m_steps.last() += QStringLiteral(" (%1)").arg(QFileInfo(path).fileName());
    if (m_guarded.count(doc)) {
        const qsizetype end = bytes.indexOf("\r\n");
        const QByteArray firstLine = end < 0 ? bytes : bytes.left(end);
        QCOMPARE(firstLine, QByteArray("Version=2"));
    }
}

QTEST_MAIN(TestRandomUse)
#include "tst_randomuse.moc"
