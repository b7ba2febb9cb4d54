/*
 * Tests opening, saving and closing documents through the real main window. OpenDataFile reads a
 * file's bytes into a document window, SaveDocumentCommand and SaveDocumentAs write them back, and
 * QuerySaveChanges and the close events decide whether a modified document may go. Before each
 * test, settings are cleared with syntax checking off, the document count is zeroed and the recent
 * list emptied; after each, the main window is deleted and Busy must be released. Message boxes
 * and the save dialog are answered by a recorder and an answerer, not by a user.
 * openWithStepDuringPass runs a step from a zero-interval timer while the opening pass lets events
 * run.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "frame/cmrufilelist.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "engine/enginestate.h"
#include "engine/passes.h"
#include "editing/modcommonmenus.h"
#include "platform/freememory.h"
#include "platform/globals.h"
#include "platform/popupmenu.h"
#include "platform/registry.h"
#include "testsupport.h"
#include "version.h"

#include <sys/stat.h>

using platform::MsgBoxCall;

namespace {
// Types as real keystrokes, not setText, so the document reacts as to an author: the modified
// flag, added closing parentheses, protection. It first moves the caret to the end. Text is split
// on CRLF and Return is pressed between pieces, so "\r\n[SKILLS]" gives an empty piece, Return,
// then "[SKILLS]".
void typeInto(frmTQXEditor *doc, const QString &text)
{
    RichTextBox *box = doc->RichTextBox1;
    box->SetSel(box->TextLength(), box->TextLength());
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, lines.at(i));
    }
}
} // namespace

class TestDocuments : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // The temporary folder lives as long as the test object, so a name used by two test functions
    // refers to the same file and each test writes it afresh first.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Opens a 3,000-line file with syntax checking on (no checker window) and
    // runs `step` once, at the first yield of its opening pass at which
    // `ready` holds for the active document (the pass lets events run at each
    // category). `doc` is what the open returned, `ran` whether step ran.
    void openWithStepDuringPass(const QString &name, const std::function<bool(frmTQXEditor *)> &ready,
                                const std::function<void(frmMDITQXEditor *, frmTQXEditor *)> &step,
                                frmTQXEditor *&doc, bool &ran)
    {
        // Syntax checking on makes the open run a pass, which gives the timer its chance; with no
        // checker window, the document stays the active one.
        platform::SaveSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                              QStringLiteral("AutoSyntaxCheck"), QStringLiteral("True"));
        platform::SaveSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                              QStringLiteral("Show TQX Checker Window"), QStringLiteral("0"));
        // Builds 3,000 skill lines with a "<Cat>" line before every hundredth (i % 100 == 0), so
        // the pass meets 30 categories to yield at: i = 0 adds "\r\n<Cat>\r\nSkill 0, 2", and i =
        // 1 adds "\r\nSkill 1, 2".
        QByteArray text = "Version=2\r\n[skills]";
        for (int i = 0; i < 3000; ++i)
            text += (i % 100 ? "\r\nSkill " : "\r\n<Cat>\r\nSkill ") + QByteArray::number(i) + ", 2";
        const QString file = path(name);
        QVERIFY(testsupport::WriteFileBytes(file, text));
        // An interval of 0 makes the pass yield at each category rather than by time; the old
        // interval is put back once the open returns.
        const int interval = modTQXSyntaxHighlighter::SetPassYieldInterval(0);
        ran = false;
        // A zero-interval timer fires whenever events are processed, including inside the pass's
        // yields. The ran flag and the IsColoring, active-document and ready checks limit the step
        // to one run, during the pass.
        QTimer poll;
        poll.setInterval(0);
        connect(&poll, &QTimer::timeout, this, [&] {
            frmMDITQXEditor *main = ExistingMainForm();
            frmTQXEditor *active = main ? main->ActiveDocument() : nullptr;
            if (ran || !modTQXSyntaxHighlighter::IsColoring || !active || !ready(active))
                return;
            ran = true;
            step(main, active);
        });
        poll.start();
        // The timer is stopped only after OpenDataFile returns, that is after the pass, so it
        // cannot fire during later tests.
        doc = OpenDataFile(file, true);
        poll.stop();
        modTQXSyntaxHighlighter::SetPassYieldInterval(interval);
    }

private slots:
    void initTestCase() { testsupport::UseTemporarySettings(); }

    // Each test starts with syntax checking off, so opens run no pass unless a test turns it on.
    // DocumentCount 0 restarts the numbering of untitled documents (TQX1, TQX2…).
    void init()
    {
        testsupport::ClearSettings();
        platform::SaveSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                              QStringLiteral("AutoSyntaxCheck"), QStringLiteral("False"));
        DocumentCount = 0;
        MRUList = cMRUFileList();
        SetSaveDialogAnswerer({});
    }

    void cleanup()
    {
        // Deleting the main window directly skips the save questions; the check after it requires
        // that no test leaves a Busy holder behind.
        delete ExistingMainForm();     // no questions: the test is over
        SetSaveDialogAnswerer({});
        QVERIFY(!Busy());
    }

    // An unchanged document saves exactly the bytes it was read from.
    void unchangedSaveIsByteIdentical_data()
    {
        // Every byte from 1 to 255 except CR and LF goes into the 8-bit row. NUL is left out
        // because a file holding NUL is refused at open (see unreadableFileOpensNothing).
        QTest::addColumn<QByteArray>("bytes");
        QByteArray high;
        for (int b = 1; b < 256; ++b)
            if (b != '\r' && b != '\n')
                high += char(b);
        QTest::newRow("crlf") << QByteArray("Version=2\r\n[SKILLS]\r\n<Combat>\r\n");
        QTest::newRow("lf") << QByteArray("Version=2\n[SKILLS]\n<Combat>");
        // Line breaks are kept as found, byte for byte: lone CR, lone LF, doubled CR and mixed
        // breaks each round-trip unchanged.
        QTest::newRow("cr only") << QByteArray("Version=2\r[SKILLS]\r\r");
        QTest::newRow("8-bit") << QByteArray("Version=2\r\n* caf\xE9 \x80\xA0\x81\r\n") + high;
        QTest::newRow("mixed breaks") << QByteArray("Version=2\r\na\nb\rc\r\n");
        QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBFVersion=2\r\nK\xC3\xB6nig\r\n");
    }
    void unchangedSaveIsByteIdentical()
    {
        QFETCH(QByteArray, bytes);
        const QString file = path(QStringLiteral("same.tqx"));
        QVERIFY(testsupport::WriteFileBytes(file, bytes));
        // A document read from a file has that file's full path as its caption.
        frmTQXEditor *doc = OpenDataFile(file, true);
        QVERIFY(doc);
        QVERIFY(!doc->Modified());
        QVERIFY(doc->HasFile());
        QCOMPARE(doc->Caption(), file);
        QCOMPARE(SaveDocumentCommand(doc), SaveResult::Saved);
        QCOMPARE(testsupport::ReadFileBytes(file), bytes);
    }

    // An edited document keeps the file's encoding and line-break style.
    void editedSaveKeepsTheFormat()
    {
        // An LF file with the 8-bit byte E9. The typed "x" lands after the final LF and is saved
        // as "...\nx": no CRLF is introduced and E9 is not re-encoded. The modified panel clears
        // after the save, and the saved path heads the recent list.
        const QString file = path(QStringLiteral("lf.tqx"));
        QVERIFY(testsupport::WriteFileBytes(file, "Version=2\n* caf\xE9\n"));
        frmTQXEditor *doc = OpenDataFile(file, true);
        QVERIFY(doc);
        typeInto(doc, QStringLiteral("x"));
        QVERIFY(doc->Modified());
        QCOMPARE(ExistingMainForm()->PanelText(1), QStringLiteral("Modified"));
        QCOMPARE(SaveDocumentCommand(doc), SaveResult::Saved);
        QCOMPARE(testsupport::ReadFileBytes(file), QByteArray("Version=2\n* caf\xE9\nx"));
        QVERIFY(!doc->Modified());
        // Saved again unchanged: the bytes written last time, as they are.
        QCOMPARE(SaveDocumentCommand(doc), SaveResult::Saved);
        QCOMPARE(testsupport::ReadFileBytes(file), QByteArray("Version=2\n* caf\xE9\nx"));
        QCOMPARE(ExistingMainForm()->PanelText(1), QString());
        QCOMPARE(MRUList.file(1), file);
    }

    // Typed text is saved in the file's own encoding; a UTF-8 file without a
    // mark stays UTF-8.
    void typedTextKeepsTheEncoding_data()
    {
        // Bytes C3 A9 decode as UTF-8 without a byte-order mark, while a lone E9 falls back to
        // windows-1252. Both show é, and a typed é is written back as C3 A9 or E9 respectively.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("utf-8") << QByteArray("Version=2\n* Caf\xC3\xA9\n")
                               << QStringLiteral("* Caf\u00E9")
                               << QByteArray("Version=2\n* Caf\xC3\xA9\n\xC3\xA9");
        QTest::newRow("windows-1252") << QByteArray("Version=2\n* Caf\xE9\n")
                                      << QStringLiteral("* Caf\u00E9")
                                      << QByteArray("Version=2\n* Caf\xE9\n\xE9");
    }
    void typedTextKeepsTheEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QFETCH(QByteArray, saved);
        const QString file = path(QStringLiteral("enc.tqx"));
        QVERIFY(testsupport::WriteFileBytes(file, bytes));
        frmTQXEditor *doc = OpenDataFile(file, true);
        QVERIFY(doc);
        QCOMPARE(doc->RichTextBox1->Text().split(QStringLiteral("\r\n")).value(1), shown);
        RichTextBox *box = doc->RichTextBox1;
        box->SetSel(box->TextLength(), box->TextLength());
        // The key is sent with its text, so the control inserts é itself.
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Eacute, QStringLiteral("\u00E9"), Qt::NoModifier);
        QVERIFY(doc->Modified());
        QCOMPARE(SaveDocumentCommand(doc), SaveResult::Saved);
        QCOMPARE(testsupport::ReadFileBytes(file), saved);
    }

    // A file another program changed after it was opened is not overwritten
    // without a question; No keeps the other program's content.
    void fileChangedBehindTheDocument_data()
    {
        // "same size" swaps "mine" for "them", both four bytes, so a change is caught even when
        // the size stays. "rewritten unchanged" writes the same bytes again and expects no
        // question.
        QTest::addColumn<QByteArray>("theirs");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::newRow("changed, yes") << QByteArray("Version=2\r\ntheirs\r\n") << int(platform::vbYes) << true;
        QTest::newRow("changed, no") << QByteArray("Version=2\r\ntheirs\r\n") << int(platform::vbNo) << true;
        QTest::newRow("same size, no") << QByteArray("Version=2\r\nthem\r\n") << int(platform::vbNo) << true;
        QTest::newRow("rewritten unchanged") << QByteArray("Version=2\r\nmine\r\n") << int(platform::vbNo)
                                             << false;
    }
    void fileChangedBehindTheDocument()
    {
        QFETCH(QByteArray, theirs);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        testsupport::MsgBoxRecorder boxes;
        const QString file = path(QStringLiteral("shared.tqx"));
        QVERIFY(testsupport::WriteFileBytes(file, "Version=2\r\nmine\r\n"));
        frmTQXEditor *doc = OpenDataFile(file, true);
        QVERIFY(doc);
        typeInto(doc, QStringLiteral("x"));
        QVERIFY(testsupport::WriteFileBytes(file, theirs));
        boxes.answer(answer);
        const SaveResult r = SaveDocumentCommand(doc);
        QCOMPARE(boxes.calls.size(), asked ? 1 : 0);
        if (asked) {
            QVERIFY(boxes.calls[0].prompt.contains(file));
            QVERIFY(boxes.calls[0].prompt.contains(QLatin1String("has changed on disk since this window read")));
        }
        // With no question or a Yes, the save goes through; otherwise the save is Cancelled, the
        // other program's bytes stay on disk and the document stays modified.
        const bool overwrite = !asked || answer == platform::vbYes;
        QCOMPARE(r, overwrite ? SaveResult::Saved : SaveResult::Cancelled);
        QCOMPARE(testsupport::ReadFileBytes(file), overwrite ? QByteArray("Version=2\r\nmine\r\nx") : theirs);
        QCOMPARE(doc->Modified(), !overwrite);
        if (!overwrite) {
            // The close stops too, so the work is not lost.
            boxes.answer(platform::vbYes);
            boxes.answer(platform::vbNo);
            QVERIFY(QuerySaveChanges(doc));
            QCOMPARE(testsupport::ReadFileBytes(file), theirs);
            return;
        }
        // Saved: the next save asks nothing.
        typeInto(doc, QStringLiteral("y"));
        QCOMPARE(SaveDocumentCommand(doc), SaveResult::Saved);
        QCOMPARE(boxes.calls.size(), asked ? 1 : 0);
    }

    // The same file open in two windows: the second window's save asks,
    // since the first one wrote the file after the second read it, and
    // names no other program; Yes writes its text.
    void fileSavedByAnotherWindow()
    {
        testsupport::MsgBoxRecorder boxes;
        const QString file = path(QStringLiteral("twice.tqx"));
        QVERIFY(testsupport::WriteFileBytes(file, "Version=2\r\n"));
        // Opening the same path twice gives two windows. The first saves without a question; the
        // second read the file before that write, so its save asks.
        frmTQXEditor *one = OpenDataFile(file, true);
        frmTQXEditor *two = OpenDataFile(file, true);
        QVERIFY(one && two && one != two);
        typeInto(one, QStringLiteral("one"));
        QCOMPARE(SaveDocumentCommand(one), SaveResult::Saved);
        QCOMPARE(boxes.calls.size(), 0);
        typeInto(two, QStringLiteral("two"));
        boxes.answer(platform::vbYes);
        QCOMPARE(SaveDocumentCommand(two), SaveResult::Saved);
        QCOMPARE(boxes.calls.size(), 1);
        // The prompt speaks of "this window" and names no other program, since another window of
        // this editor wrote the file.
        QCOMPARE(boxes.calls[0].prompt, QStringLiteral("The data file ") + file
                                            + QStringLiteral(" has changed on disk since this window read or "
                                                             "last saved it.\r\nOverwrite it with this document?"));
        QVERIFY(!boxes.calls[0].prompt.contains(QLatin1String("program")));
        QCOMPARE(testsupport::ReadFileBytes(file), QByteArray("Version=2\r\ntwo"));
    }

    // A document activated while its pass runs (the window first shows then)
    // must not show the pass's place as the caret's: the status bar and the
    // buttons follow the caret once the pass has ended.
    void activationDuringPassKeepsCaretPlace()
    {
        frmTQXEditor *doc = nullptr;
        bool activated = false;
        openWithStepDuringPass(
            QStringLiteral("activate.tqx"),
            [](frmTQXEditor *d) { return d->RichTextBox1->SelStart() >= 1000; },
            [](frmMDITQXEditor *main, frmTQXEditor *d) {
                d->Form_Activate();
                main->Timer1_Timer();
            },
            doc, activated);
        QVERIFY(doc);
        QVERIFY(activated);
        QCOMPARE(doc->RichTextBox1->SelStart(), 0);
        const QString lineOne =
            QStringLiteral("Line 1") + QString(15, QLatin1Char(' ')) + QStringLiteral("Column 1");
        TRY_COMPARE(ExistingMainForm()->PanelText(3), lineOne);
        ExistingMainForm()->Timer1_Timer();   // the caret's place, read again now
        QCOMPARE(ExistingMainForm()->PanelText(3), lineOne);
    }

    // The author closes the window of a file while it is still being coloured
    // as it opens: the open ends without touching the closed window.
    void closingTheDocumentDuringItsOpeningPass()
    {
        frmTQXEditor *doc = nullptr;
        bool closed = false;
        // The step waits until the document sits in its MDI frame, then closes that frame. The
        // open then returns null, the document list empties and colouring has stopped.
        openWithStepDuringPass(
            QStringLiteral("closed.tqx"), [](frmTQXEditor *d) { return d->parentWidget() != nullptr; },
            [](frmMDITQXEditor *, frmTQXEditor *d) { d->parentWidget()->close(); },   // its close button
            doc, closed);
        QVERIFY(closed);
        QVERIFY(!doc);
        TRY_VERIFY(ExistingMainForm()->Documents().isEmpty());
        QVERIFY(!modTQXSyntaxHighlighter::IsColoring);
    }

    void newDocumentsAreNumberedFromTheTemplate()
    {
        const QString file = path(QStringLiteral("one.tqx"));
        QVERIFY(testsupport::WriteFileBytes(file, "Version=2\r\n"));
        // The file's open counts as document 1, so the blank name "   " (treated as no file) opens
        // a new document captioned TQX2 and filled with the template.
        BusyGuard busy;      // the callers of a new document hold Busy
        QVERIFY(OpenDataFile(file, true));
        frmTQXEditor *doc = OpenDataFile(QStringLiteral("   "), true);
        QVERIFY(doc);
        QCOMPARE(doc->Caption(), QStringLiteral("TQX2"));
        QCOMPARE(doc->RichTextBox1->Text(), NewDocumentTemplate);
        QVERIFY(!doc->Modified());
        QVERIFY(!doc->HasFile());
        QCOMPARE(ExistingMainForm()->Documents().size(), 2);
        QCOMPARE(ExistingMainForm()->PanelText(3),
                 QStringLiteral("Line 1") + QString(15, QLatin1Char(' ')) + QStringLiteral("Column 1"));
    }

    void loadStampsTheDateAndStaysUnmodified_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Only the first "* Modified:" line, in any case, has the rest of its line replaced by
        // today's date, even at the very end of the text. An item line whose data contains the
        // words is skipped, but an indented "  ** modified:" comment line counts. In the colour
        // rows, the pass also rewrites "version" and "[skills]" and turns lone LFs into CRLF.
        QTest::addColumn<bool>("colour");   // the pass runs at open (and rewrites)
        const QString today = frmTQXEditor::DateStamp();
        QTest::newRow("no stamp") << "Version=2\r\n* Author: me" << "Version=2\r\n* Author: me" << false;
        QTest::newRow("stamp") << "Version=2\r\n* Modified: June 1, 1999\r\n[SKILLS]"
                               << "Version=2\r\n* Modified: " + today + "\r\n[SKILLS]" << false;
        QTest::newRow("first only, any case")
            << "Version=2\r\n* MODIFIED: x\r\n* Modified: y"
            << "Version=2\r\n* MODIFIED: " + today + "\r\n* Modified: y" << false;
        QTest::newRow("at the end") << "Version=2\r\n* Modified: " << "Version=2\r\n* Modified: " + today
                                    << false;
        QTest::newRow("not in an item line, where the line's rest is data")
            << "Version=2\r\nFoo, notes(* Modified: x)\r\n  ** modified: y\r\nBar"
            << "Version=2\r\nFoo, notes(* Modified: x)\r\n  ** modified: " + today + "\r\nBar"
            << false;
        QTest::newRow("stamp and words the pass rewrites")
            << "version=2\n* Modified: x\n[skills]" << "Version=2\r\n* Modified: " + today + "\r\n[SKILLS]"
            << true;
        QTest::newRow("after lines broken by LF alone")
            << "Version=2\n* Author: me\n\n* Modified: x\r\n[SKILLS]"
            << "Version=2\r\n* Author: me\r\n\r\n* Modified: " + today + "\r\n[SKILLS]" << true;
    }
    void loadStampsTheDateAndStaysUnmodified()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(bool, colour);
        if (colour)
            platform::SaveSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                                  QStringLiteral("AutoSyntaxCheck"), QStringLiteral("True"));
        const QString file = path(QStringLiteral("stamp.tqx"));
        // The row texts are plain ASCII, so Latin-1 writes them byte for byte.
        QVERIFY(testsupport::WriteFileBytes(file, text.toLatin1()));
        frmTQXEditor *doc = OpenDataFile(file, true);
        QVERIFY(doc);
        // The stamp and any rewrite done at load are not edits: the text is not held, the version
        // line is protected, nothing is modified, there is no undo step and the caret is at 0.
        QVERIFY(!doc->RichTextBox1->TextHeld());
        QVERIFY(doc->RichTextBox1->RangeHasProtected(0, 9));
        QCOMPARE(doc->RichTextBox1->Text(), expected);
        QVERIFY(!doc->Modified());
        QVERIFY(!doc->RichTextBox1->CanUndo());
        QCOMPARE(doc->RichTextBox1->SelStart(), 0);
    }

    void dateStampUsesEnglishMonthNames()
    {
        // With German as the default locale, the stamp must still use English month names. The C
        // locale is restored before comparing, so a failure leaves no German locale behind. The
        // pattern asks for a capitalised month, a day without a leading zero and a four-digit
        // year.
        QLocale::setDefault(QLocale(QLocale::German));
        const QString stamp = frmTQXEditor::DateStamp();
        QLocale::setDefault(QLocale::c());
        QCOMPARE(stamp, QLocale(QLocale::English).toString(QDate::currentDate(),
                                                            QStringLiteral("MMMM d, yyyy")));
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Z][a-z]+ [1-9]\\d?, \\d{4}$")).match(stamp).hasMatch());
    }

    void versionLineIsProtected()
    {
        const QString file = path(QStringLiteral("v.tqx"));
        QVERIFY(testsupport::WriteFileBytes(file, "Version=2\r\n[SKILLS]"));
        frmTQXEditor *doc = OpenDataFile(file, true);
        RichTextBox *box = doc->RichTextBox1;
        // "Version=2\r\n" is 11 characters, so positions 0 to 10 are protected and 11 is the first
        // one the author may change. A typed X and a Delete inside the line change nothing and
        // mark nothing modified.
        QVERIFY(box->RangeHasProtected(0, 11));
        QVERIFY(!box->IsProtectedAt(11));
        box->SetSel(3, 3);
        QTest::keyClick(box, Qt::Key_X);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->Text(), QStringLiteral("Version=2\r\n[SKILLS]"));
        QVERIFY(!doc->Modified());

        // A document shorter than the version line: what there is.
        const QString shortFile = path(QStringLiteral("short.tqx"));
        // A four-byte file shorter than the version line gets its four characters protected and
        // loads as it is.
        QVERIFY(testsupport::WriteFileBytes(shortFile, "Vers"));
        frmTQXEditor *small = OpenDataFile(shortFile, true);
        QVERIFY(small->RichTextBox1->RangeHasProtected(0, 4));
        QCOMPARE(small->RichTextBox1->Text(), QStringLiteral("Vers"));
    }

    void shortcutKeys()
    {
        const QString file = path(QStringLiteral("keys.tqx"));
        QVERIFY(testsupport::WriteFileBytes(file, "Version=2\r\nabc\r\ndef"));
        frmTQXEditor *doc = OpenDataFile(file, true);
        RichTextBox *box = doc->RichTextBox1;
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(box->SelStart(), 11);
        QCOMPARE(box->SelText(), QStringLiteral("abc\r\ndef"));
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(box->Text(), QStringLiteral("Version=2\r\n"));
        QVERIFY(doc->Modified());
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->Text(), QStringLiteral("Version=2\r\nabc\r\ndef"));
        box->SetSel(11, 11);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->Text(), QStringLiteral("Version=2\r\nabc\r\ndefabc\r\ndef"));
        QTest::keyClicks(box, QStringLiteral("("));      // the closing one comes with it
        QCOMPARE(box->GetTextRange(19, 21), QStringLiteral("()"));
        QCOMPARE(box->SelStart(), 20);
    }

    void typedClosingParenthesisStepsOverTheAddedOne()
    {
        const QString file = path(QStringLiteral("parens.tqx"));
        QVERIFY(testsupport::WriteFileBytes(file, "Version=2\r\n[ADS]\r\n"));
        frmTQXEditor *doc = OpenDataFile(file, true);
        RichTextBox *box = doc->RichTextBox1;
        // Position 18 is the end of "Version=2\r\n[ADS]\r\n" (11 + 7). Each "(" adds a ")" after
        // the caret, so after "x" two wait there. The typed "))" step over them, and "page(1)"
        // steps over its own added one.
        box->SetSel(18, 18);
        QTest::keyClicks(box, QStringLiteral("A, 5, needs(@MAX(x"));
        QCOMPARE(box->GetLine(2), QStringLiteral("A, 5, needs(@MAX(x))"));
        QTest::keyClicks(box, QStringLiteral(",1)), page(1)"));
        QCOMPARE(box->GetLine(2), QStringLiteral("A, 5, needs(@MAX(x,1)), page(1)"));
        // A ")" with none added ahead of the caret is typed as it is.
        QTest::keyClicks(box, QStringLiteral(")"));
        QCOMPARE(box->GetLine(2), QStringLiteral("A, 5, needs(@MAX(x,1)), page(1))"));
    }

    void caretPanelAndButtons()
    {
        QString text = QStringLiteral("Version=2");
        for (int i = 2; i <= 130; ++i)
            text += QStringLiteral("\r\nline");
        const QString file = path(QStringLiteral("long.tqx"));
        QVERIFY(testsupport::WriteFileBytes(file, text.toLatin1()));
        frmTQXEditor *doc = OpenDataFile(file, true);
        frmMDITQXEditor *main = ExistingMainForm();
        RichTextBox *box = doc->RichTextBox1;
        box->SetSel(box->LineIndex(122) + 2, box->LineIndex(122) + 2);
        QCOMPARE(main->PanelText(3), QStringLiteral("Line 123") + QString(11, QLatin1Char(' '))
                                         + QStringLiteral("Column 3"));
        box->SetSel(2, 5);      // inside the version line
        QVERIFY(!main->DefaultButtonEnabled(6));
        QVERIFY(!main->DefaultButtonEnabled(7));
        box->SetSel(20, 23);
        QVERIFY(main->DefaultButtonEnabled(6));
        QVERIFY(main->DefaultButtonEnabled(9));

        testsupport::HoldWizardBusy(true);
        box->SetSel(11, 11);
        testsupport::HoldWizardBusy(false);
        QCOMPARE(main->PanelText(3), QStringLiteral("Line 3") + QString(15, QLatin1Char(' '))
                                         + QStringLiteral("Column 4"));
        QCOMPARE(main->PanelText(2), QString::number(box->TextLength()) + QStringLiteral(" bytes"));
    }

    void rightClickMovesTheCaretOnlyWithoutSelection()
    {
        const QString file = path(QStringLiteral("mouse.tqx"));
        QVERIFY(testsupport::WriteFileBytes(file, "Version=2\r\nabcdef\r\nghijkl"));
        frmTQXEditor *doc = OpenDataFile(file, true);
        ExistingMainForm()->show();
        RichTextBox *box = doc->RichTextBox1;
        const QPoint target = box->cursorRect(QTextCursor(box->document()->findBlockByNumber(2))).center();
        box->SetSel(11, 11);
        // The context menu that follows is answered with "nothing chosen".
        int menus = 0;
        PopupMenu::SetChooser([&menus](const PopupMenu &, int) { ++menus; return 0; });
        // Without a selection, a right-click moves the caret to the point clicked; with the 11..14
        // selection, the selection stays as it was. Both clicks still open the menu.
        QTest::mouseClick(box->viewport(), Qt::RightButton, {}, target);
        QCOMPARE(box->LineFromChar(box->SelStart()), 2);
        box->SetSel(11, 14);
        QTest::mouseClick(box->viewport(), Qt::RightButton, {}, target);
        QCOMPARE(box->SelStart(), 11);
        QCOMPARE(box->SelLength(), 3);
        PopupMenu::SetChooser({});
        QCOMPARE(menus, 2);
    }

    void missingFileLeavesAnEmptyUntitledWindow()
    {
        testsupport::MsgBoxRecorder boxes;
        const QString file = path(QStringLiteral("nothere.tqx"));
        // A missing file leaves one message and an empty Untitled window with no file, and the
        // recent list is not touched.
        frmTQXEditor *doc = OpenDataFile(file, true);
        QVERIFY(doc);
        QCOMPARE(doc->Caption(), QStringLiteral("Untitled"));
        QVERIFY(!doc->HasFile());
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt,
                 QStringLiteral("The specified data file (") + file + QStringLiteral(") does not exist."));
        QCOMPARE(MRUList.FileCount(), 0);
    }

    void unreadableFileOpensNothing()
    {
        testsupport::MsgBoxRecorder boxes;
        const QString file = path(QStringLiteral("binary.tqx"));
        // The length is given explicitly because the bytes hold NUL, which would end a C string.
        // No window opens and the file keeps all 14 bytes.
        QVERIFY(testsupport::WriteFileBytes(file, QByteArray("Version=2\r\n\0\1\2", 14)));
        QVERIFY(!OpenDataFile(file, true));
        QCOMPARE(boxes.calls.size(), 1);
        QVERIFY(boxes.calls[0].prompt.contains(file));
        QVERIFY(boxes.calls[0].prompt.contains(QLatin1String("NUL")));
        QVERIFY(!ExistingMainForm() || ExistingMainForm()->Documents().isEmpty());
        QCOMPARE(MRUList.FileCount(), 0);
        QCOMPARE(testsupport::ReadFileBytes(file).size(), 14);
    }

    // A folder, a FIFO or a device named as a data file is said to be what it
    // is, not missing; nothing is read from it and no window opens.
    void notARegularFileOpensNothing_data()
    {
        // A link to a folder is reported as a folder. Device rows are skipped where the device
        // does not exist.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << "folder" << "it is a folder, not a regular file";
        QTest::newRow("fifo") << "fifo" << "it is a FIFO (named pipe), not a regular file";
        QTest::newRow("/dev/zero") << "/dev/zero" << "it is a device, not a regular file";
        QTest::newRow("/dev/null") << "/dev/null" << "it is a device, not a regular file";
        QTest::newRow("link to a folder") << "link" << "it is a folder, not a regular file";
    }
    void notARegularFileOpensNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        testsupport::MsgBoxRecorder boxes;
        QString file = kind;
        if (kind == QLatin1String("folder") || kind == QLatin1String("link")) {
            file = path(QStringLiteral("folder.tqx"));
            QVERIFY(QDir().mkpath(file));
            if (kind == QLatin1String("link")) {
                file = path(QStringLiteral("link.tqx"));
                QFile::remove(file);
                QVERIFY(QFile::link(path(QStringLiteral("folder.tqx")), file));
            }
        } else if (kind == QLatin1String("fifo")) {
            file = path(QStringLiteral("fifo.tqx"));
            QFile::remove(file);
            // mkfifo with mode 0600 makes a named pipe at the path; any old file of that name is
            // removed first so the call can succeed.
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (!QFileInfo::exists(file)) {
            QSKIP("no such device here");
        }
        QVERIFY(!OpenDataFile(file, true));
        QCOMPARE(boxes.calls.size(), 1);
        // The message names the path, then says what the path is.
        QCOMPARE(boxes.calls[0].prompt, QStringLiteral("The data file (") + file
                                            + QStringLiteral(") could not be opened: ") + reason
                                            + QStringLiteral("."));
        QVERIFY(!ExistingMainForm() || ExistingMainForm()->Documents().isEmpty());
        QCOMPARE(MRUList.FileCount(), 0);
    }

    // A failed save says so; the document stays modified, its caption and the
    // recent-files list unchanged, and the save question keeps it open.
    void failedSaveChangesNothing()
    {
        testsupport::MsgBoxRecorder boxes;
        // The file lives in its own temporary folder, which is removed after the edit, so the save
        // has nowhere to write.
        QTemporaryDir gone;
        const QString file = gone.filePath(QStringLiteral("a.tqx"));
        QVERIFY(testsupport::WriteFileBytes(file, "Version=2\r\n"));
        frmTQXEditor *doc = OpenDataFile(file, true);
        typeInto(doc, QStringLiteral("x"));
        const QStringList mruBefore = {MRUList.file(1), MRUList.file(2)};
        // other.tqx is added after the open, so it heads the recent list. A failed save must not
        // put the document's path back in front of it.
        MRUList.AddFile(path(QStringLiteral("other.tqx")));
        QVERIFY(gone.remove());
        QCOMPARE(SaveDocumentCommand(doc), SaveResult::Failed);
        QCOMPARE(boxes.calls.size(), 1);
        QVERIFY(boxes.calls[0].prompt.contains(QLatin1String("could not be saved")));
        // It is the file that stays as it was; the typed changes stay too.
        QVERIFY(boxes.calls[0].prompt.contains(
            QLatin1String("The file on disk has not been changed; your changes are still in the window.")));
        QVERIFY(doc->Modified());
        QCOMPARE(doc->Caption(), file);
        QCOMPARE(MRUList.file(1), path(QStringLiteral("other.tqx")));

        // Yes to the save question tries the save again, it fails again, and QuerySaveChanges
        // returns true, so close() refuses and the window stays.
        boxes.answer(platform::vbYes);
        QVERIFY(QuerySaveChanges(doc));          // the close stops
        QVERIFY(!doc->close());
        QCOMPARE(ExistingMainForm()->Documents().size(), 1);
    }

    void saveAsTakesTheNewPath()
    {
        // The guard is held only around the new-document open, as the callers of a new document
        // hold Busy, and is released before any typing.
        BusyGuard *busy = new BusyGuard;
        frmTQXEditor *doc = OpenDataFile(QString(), true);
        delete busy;
        typeInto(doc, QStringLiteral("\r\n[SKILLS]"));
        QString suggested;
        const QString target = path(QStringLiteral("saved.tqx"));
        SetSaveDialogAnswerer([&](const QString &s) { suggested = s; return target; });
        // A document with no file goes to Save As, which suggests its caption plus ".tqx". The
        // file then holds the template followed by the typed "\r\n[SKILLS]".
        QCOMPARE(SaveDocumentCommand(doc), SaveResult::Saved);   // no file: Save As
        QCOMPARE(suggested, QStringLiteral("TQX1.tqx"));
        QCOMPARE(doc->Caption(), target);
        QVERIFY(doc->HasFile());
        QVERIFY(!doc->Modified());
        QCOMPARE(testsupport::ReadFileBytes(target), QByteArray("Version=2\r\n* The version information above MUST be "
                                             "the first line of the data file\r\n[SKILLS]"));
        QCOMPARE(MRUList.file(1), target);

        // Cancelled dialog: nothing happens.
        typeInto(doc, QStringLiteral("y"));
        // An empty answer from the save dialog counts as cancelled: the document stays modified
        // and keeps its caption.
        SetSaveDialogAnswerer([](const QString &) { return QString(); });
        QCOMPARE(SaveDocumentAs(doc), SaveResult::Cancelled);
        QVERIFY(doc->Modified());
        QCOMPARE(doc->Caption(), target);
    }

    void unencodableCharactersAskBeforeSaving()
    {
        testsupport::MsgBoxRecorder boxes;
        const QString file = path(QStringLiteral("enc.tqx"));
        QVERIFY(testsupport::WriteFileBytes(file, "Version=2\r\n"));
        frmTQXEditor *doc = OpenDataFile(file, true);
        doc->RichTextBox1->SetSel(11, 11);
        // U+4E2D is inserted directly as the selection's text. The save question shows the
        // character; Cancel writes nothing, while OK writes "?" in its place.
        doc->RichTextBox1->setSelText(QStringLiteral("\u4E2D"));
        boxes.answer(platform::vbCancel);
        QCOMPARE(SaveDocumentCommand(doc), SaveResult::Cancelled);
        QVERIFY(boxes.calls[0].prompt.contains(QStringLiteral("\u4E2D")));
        QCOMPARE(testsupport::ReadFileBytes(file), QByteArray("Version=2\r\n"));
        QVERIFY(doc->Modified());
        boxes.answer(platform::vbOK);
        QCOMPARE(SaveDocumentCommand(doc), SaveResult::Saved);
        QCOMPARE(testsupport::ReadFileBytes(file), QByteArray("Version=2\r\n?"));
    }

    // The save question: its text, and each answer.
    void saveQuestion_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("title");
        // The prompt names an untitled document by its caption plus ".tqx". QuerySaveChanges
        // returns true when the close must stop: on Cancel, and on Yes followed by a cancelled
        // Save As. No lets the close go on without saving.
        QTest::newRow("untitled, cancel") << "TQX3" << int(platform::vbCancel) << true << "TQX3.tqx";
        QTest::newRow("no") << "TQX3" << int(platform::vbNo) << false << "TQX3.tqx";
        // Saying Yes and then cancelling the file name must not lose the work.
        QTest::newRow("yes, dialog cancelled") << "TQX3" << int(platform::vbYes) << true << "TQX3.tqx";
    }
    void saveQuestion()
    {
        QFETCH(QString, caption);
        QFETCH(int, answer);
        QFETCH(bool, cancel);
        QFETCH(QString, title);
        testsupport::MsgBoxRecorder boxes;
        frmTQXEditor *doc = OpenDataFile(QString(), true);
        doc->SetCaption(caption);
        typeInto(doc, QStringLiteral("x"));
        SetSaveDialogAnswerer([](const QString &) { return QString(); });
        boxes.answer(answer);
        QCOMPARE(QuerySaveChanges(doc), cancel);
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, QStringLiteral("The data file ") + title
                                            + QStringLiteral(" has been changed!\r\nSave changes?"));
        QCOMPARE(boxes.calls[0].buttons, 35);
        QCOMPARE(boxes.calls[0].title, QString(tqxversion::ProgramTitle));
    }

    // Each document saves to its own file, whatever CurrentFileName says, and
    // closing a document asks about that document, not the active one.
    void eachDocumentKeepsItsOwnPath()
    {
        testsupport::MsgBoxRecorder boxes;
        const QString a = path(QStringLiteral("first.tqx"));
        const QString b = path(QStringLiteral("second.tqx"));
        QVERIFY(testsupport::WriteFileBytes(a, "Version=2\r\nA"));
        QVERIFY(testsupport::WriteFileBytes(b, "Version=2\r\nB"));
        frmTQXEditor *da = OpenDataFile(a, true);
        frmTQXEditor *db = OpenDataFile(b, true);
        typeInto(da, QStringLiteral("1"));
        typeInto(db, QStringLiteral("2"));
        // CurrentFileName points at the second file, yet closing the first window asks about
        // first.tqx, saves only to it and leaves second.tqx as it was.
        CurrentFileName = b;
        boxes.answer(platform::vbYes);
        QVERIFY(da->close());
        QCOMPARE(boxes.calls.size(), 1);
        QVERIFY(boxes.calls[0].prompt.contains(QLatin1String("first.tqx")));
        QCOMPARE(testsupport::ReadFileBytes(a), QByteArray("Version=2\r\nA1"));
        QCOMPARE(testsupport::ReadFileBytes(b), QByteArray("Version=2\r\nB"));
        TRY_COMPARE(ExistingMainForm()->mdiArea->subWindowList().size(), 1);
    }

    void closingTheMainWindowAsksEveryDocument()
    {
        testsupport::MsgBoxRecorder boxes;
        const QString a = path(QStringLiteral("m1.tqx"));
        const QString b = path(QStringLiteral("m2.tqx"));
        QVERIFY(testsupport::WriteFileBytes(a, "Version=2\r\n"));
        QVERIFY(testsupport::WriteFileBytes(b, "Version=2\r\n"));
        frmTQXEditor *da = OpenDataFile(a, true);
        frmTQXEditor *db = OpenDataFile(b, true);
        // A third window on m1.tqx that is never edited, so closing asks it nothing.
        OpenDataFile(path(QStringLiteral("m1.tqx")), true);    // unmodified: not asked
        typeInto(da, QStringLiteral("x"));
        typeInto(db, QStringLiteral("y"));
        frmMDITQXEditor *main = ExistingMainForm();
        // The main window asks its documents in order. No discards the first and its window goes;
        // Cancel on the second stops the whole close, leaving two windows with db first.
        boxes.answer(platform::vbNo);
        boxes.answer(platform::vbCancel);
        QVERIFY(!main->close());
        QCOMPARE(boxes.calls.size(), 2);
        TRY_COMPARE(main->mdiArea->subWindowList().size(), 2);  // the first one went
        QCOMPARE(main->Documents().constFirst(), db);
        QCOMPARE(testsupport::ReadFileBytes(a), QByteArray("Version=2\r\n"));

        // Yes saves db, the main window closes and is deleted, which the guard sees as null.
        boxes.answer(platform::vbYes);
        QPointer<frmMDITQXEditor> guard(main);
        QVERIFY(main->close());
        QCOMPARE(testsupport::ReadFileBytes(b), QByteArray("Version=2\r\ny"));
        TRY_VERIFY(guard.isNull());
    }

    // The toolbar's Undo button and Edit > Undo give one answer, however the
    // document came (a file named that does not exist left an empty window
    // whose button offered an undo the menu and Ctrl+Z refused), after
    // typing, and after a save.
    void undoButtonAgreesWithTheMenu_data()
    {
        // The three ways a window can come: a missing file (a message, then an empty window), an
        // empty name (a new document) and a file that exists.
        QTest::addColumn<QString>("opened");
        QTest::newRow("a file that does not exist") << "absent.tqx";
        QTest::newRow("a new document") << "";
        QTest::newRow("a file") << "present.tqx";
    }
    void undoButtonAgreesWithTheMenu()
    {
        QFETCH(QString, opened);
        testsupport::MsgBoxRecorder boxes;
        QString name;
        if (!opened.isEmpty()) {
            name = path(opened);
            if (opened == QLatin1String("present.tqx"))
                QVERIFY(testsupport::WriteFileBytes(name, "Version=2\r\n[SKILLS]\r\n"));
        }
        frmTQXEditor *doc = OpenDataFile(name, true);
        QVERIFY(doc);
        frmMDITQXEditor *main = ExistingMainForm();
        main->show();
        // (toolbar button, menu item)
        const auto undo = [main] {
            modCommonMenus::UpdateMainMenuStates();
            return qMakePair(main->DefaultButtonEnabled(4),
                             main->cM->Enabled(main->cM->IndexForKey(QStringLiteral("E1"))));
        };
        QCOMPARE(undo(), qMakePair(false, false));
        RichTextBox *box = doc->RichTextBox1;
        box->SetSel(box->TextLength(), box->TextLength());
        QTest::keyClick(box, Qt::Key_X);
        QCOMPARE(undo(), qMakePair(true, true));
        // Saving to another path clears the undo history, so both the button and the item go off
        // again.
        QCOMPARE(SaveDocument(doc, path(QStringLiteral("saved.tqx"))), SaveResult::Saved);
        QCOMPARE(undo(), qMakePair(false, false));
    }

    void closingTheLastDocumentResetsThePanels()
    {
        testsupport::MsgBoxRecorder boxes;
        // none.tqx does not exist, so the window is untitled and unmodified and closes without a
        // question. The panels then go back to their empty forms.
        frmTQXEditor *doc = OpenDataFile(path(QStringLiteral("none.tqx")), true);
        QVERIFY(doc->close());
        frmMDITQXEditor *main = ExistingMainForm();
        QCOMPARE(main->PanelText(1), QString());
        QCOMPARE(main->PanelText(2), QString());
        QCOMPARE(main->PanelText(3), QStringLiteral("Line") + QString(18, QLatin1Char(' '))
                                         + QStringLiteral("Column"));
        QVERIFY(!main->DefaultButtonEnabled(4));
    }

    // However a document window is closed, it and its control are deleted,
    // and only then is the freed memory given back, once per window.
    void closedDocumentIsDeletedBeforeItsMemoryReturns_data()
    {
        // 0 is File > Close on the active document, 1 the MDI frame's close button, 2 a close
        // called on the document widget itself.
        QTest::addColumn<int>("how");
        QTest::newRow("File > Close") << 0;
        QTest::newRow("the frame's close button") << 1;
        QTest::newRow("the document closed directly") << 2;
    }
    void closedDocumentIsDeletedBeforeItsMemoryReturns()
    {
        QFETCH(int, how);
        const QString file = path(QStringLiteral("freed.tqx"));
        QVERIFY(testsupport::WriteFileBytes(file, "Version=2\r\n[SKILLS]\r\nKnife, P/E"));
        OpenDataFile(file, true);
        // Two windows on the same file; only the second is closed. The guarded pointers watch the
        // document, its frame, its control and the control's text document.
        QPointer<frmTQXEditor> doc = OpenDataFile(file, true);
        QVERIFY(doc);
        QPointer<QWidget> frame = doc->parentWidget();
        QPointer<RichTextBox> box = doc->RichTextBox1;
        QPointer<QTextDocument> text = box->document();
        int returns = 0;
        bool goneFirst = true;
        // Each time memory is given back, the observer counts it and records whether all four
        // objects were already deleted at that moment.
        platform::SetFreeMemoryObserver([&] {
            ++returns;
            goneFirst = goneFirst && !doc && !frame && !box && !text;
        });
        frmMDITQXEditor *main = ExistingMainForm();
        switch (how) {
        case 0: main->mnuFClose_Click(); break;
        case 1: frame->close(); break;
        default: doc->close(); break;
        }
        // TRY_COMPARE waits for the first return. The extra event pass that follows shows that no
        // second return comes for the same window.
        TRY_COMPARE(returns, 1);
        QCoreApplication::processEvents();
        QCOMPARE(returns, 1);
        platform::SetFreeMemoryObserver({});
        QVERIFY(goneFirst);
        QVERIFY(!doc && !frame && !box && !text);
        QCOMPARE(main->Documents().size(), 1);     // the other one stays
    }

    // Busy nests: an inner open cannot clear an outer holder.
    void busyNests()
    {
        const QString file = path(QStringLiteral("busy.tqx"));
        QVERIFY(testsupport::WriteFileBytes(file, "Version=2\r\n"));
        {
            // The open inside the outer guard must not release Busy on its way out, and a new
            // document opened there still counts as unmodified.
            BusyGuard outer;
            OpenDataFile(file, true);
            QVERIFY(Busy());
            frmTQXEditor *doc = OpenDataFile(QString(), true);
            QVERIFY(!doc->Modified());          // the template counts as loaded
        }
        QVERIFY(!Busy());
    }

    void multiSelectNames_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("folder");
        const QChar nul(0);
        // Multi-select names come separated by NUL: the folder first, then each name. A folder
        // without a trailing separator gets one ("C:\\Data" becomes "C:\\Data\\"), and a trailing
        // NUL adds no empty name. A single full path splits at its last separator; a bare name has
        // an empty folder. The return value is the number of names.
        QTest::newRow("two") << QString(QStringLiteral("C:\\Data") + nul + "a.tqx" + nul + "b.tqx")
                             << QStringList{"C:\\Data\\a.tqx", "C:\\Data\\b.tqx"} << "C:\\Data\\";
        QTest::newRow("unix folder") << QString(QStringLiteral("/data/") + nul + "a.tqx" + nul)
                                     << QStringList{"/data/a.tqx"} << "/data/";
        QTest::newRow("single") << "C:\\Data\\a.tqx" << QStringList{"C:\\Data\\a.tqx"} << "C:\\Data\\";
        QTest::newRow("single, no folder") << "a.tqx" << QStringList{"a.tqx"} << "";
    }
    void multiSelectNames()
    {
        QFETCH(QString, selection);
        QFETCH(QStringList, names);
        QFETCH(QString, folder);
        QStringList got;
        QString gotFolder;
        QCOMPARE(ParseMultiSelectFileNames(selection, got, gotFolder), names.size());
        QCOMPARE(got, names);
        QCOMPARE(gotFolder, folder);
    }
};

// Expands to the main function that creates the application and runs every private slot of
// TestDocuments.
QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
