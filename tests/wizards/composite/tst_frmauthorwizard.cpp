// The author wizard: the block it composes, byte for byte; the name it gives
// the document; the author profiles it reads and extends.
#include <QApplication>
#include <algorithm>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "editing/modfunctions.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "platform/globals.h"
#include "platform/popupmenu.h"
#include "platform/vbimagelist.h"
#include "platform/registry.h"
#include "platform/resstrings.h"
#include "platform/richtextbox.h"
#include "platform/vbtabcontrol.h"
#include "testsupport.h"
#include "wizards/composite/frmauthorwizard.h"

// Tests the author wizard on two levels: the AuthorBlock functions that compose the header block
// and vet file names as plain values, and the frmAuthorWizard form run against a real document
// opened from a temporary folder. Before each test, init clears the temporary settings, turns the
// syntax check off, resets the document counter and removes any save-dialog answerer. Form tests
// open a document first, because the wizard reads that document's file name and appends to the
// text box ActiveRichEditHwnd points at. Profile tests seed the "Authors" section with
// storeProfiles and read back what the wizard stored when it closed. The metatype declaration lets
// Fields travel through QTest data columns.
Q_DECLARE_METATYPE(AuthorBlock::Fields)

using AuthorBlock::CopyrightPage;
using AuthorBlock::Fields;

namespace {
// The block opens, separates and closes its parts with this 74-star rule, and composesTheBlock
// splits on it to find the notice.
const QString Rule(74, QLatin1Char('*'));
// Lines are always joined with CR LF, whatever the platform.
const QString CrLf = QStringLiteral("\r\n");

// The block as a data file holds it, from its literal lines.
QString block(const QString &fileName, const QString &version, const QStringList &copyright,
              const QStringList &contents, const QStringList &contact,
              const QString &date = QStringLiteral("May 4, 2001"))
{
    QStringList lines;
    lines << "[Author]" << Rule << "* VYN Character Builder for the KESTA Roleplaying System"
          << "* Filename: " + fileName + ".tqx" << "* Created: " + date << "* Modified: " + date
          << "* Requires VYN v" + version + " or later!" << "*" << copyright << "* "
          << "* Information in this file includes:" << contents << Rule << contact << Rule
          << "* KESTA is a registered trademark of its publisher. KESTA is used with"
          << "* VYN by permission of its publisher. All rights reserved." << "*"
          << "* The KESTA game system is Copyright(C) by its publisher. This"
          << "* product includes copyrighted material from the KESTA game, which is"
          << "* used by permission of its publisher. All rights are reserved by its"
          << "* publisher." << Rule;
    // Two line breaks come first, so the block starts on a fresh line after whatever the document
    // holds; the last rule carries no line break.
    return CrLf + CrLf + lines.join(CrLf);
}

Fields baseFields()
{
    Fields f;
    f.FileName = "magic";
    f.Created = f.Modified = "May 4, 2001";
    f.VYNVersion = "2.12";
    f.AuthorName = "Ann Author";
    f.Email[0] = "ann@example.org";
    f.BookName1 = f.BookName2 = "Magic";
    f.CopyrightYears = "1989, 1993";
    f.VellumfoldNumber1 = f.VellumfoldNumber2 = "57";
    f.VellumfoldURL = "https://vellumfold.example.org/57";
    f.RulesName1 = f.RulesName2 = "Fast Duels";
    f.RulesWriter = "Bo Writer";
    f.OriginalRules = "Old Duels";
    f.RulesURL = "https://rules.example.org";
    return f;
}

const QStringList BookLines = {
    "* This data file contains information taken from the KESTA Magic sourcebook. ",
    "* KESTA Magic is Copyright(C)1989, 1993 by its ", "* publisher. All rights reserved."};
// One line per contents box in order when every box is ticked; the last line comes from OtherName,
// and the text must match the composed block exactly.
const QStringList AllContents = {
    "*    Ads, Disads, Quirks, Including Bonuses and Penalties.",
    "*    Skills, Including Bonuses, Classes, Needs and Prereqs.",
    "*    Spells, Including Bonuses, Coleges, Needs and Prereqs.",
    "*    Powers, Including Bonuses and Categories.",
    "*    Racial Packages, Including Racial Ads, Disads & Etc.",
    "*    Other Packages, Including Ads, Disads, Skills & Etc.", "*    Tables."};

// Reads one stored setting; tests compare an absent key with an empty string.
QString setting(const QString &app, const QString &section, const QString &key)
{
    return platform::GetSetting(app, section, key);
}

void storeProfiles(const QStringList &names)
{
    platform::SaveSetting("TQXEdit", "frmAuthorWizard", "First Time", "False");
    platform::SaveSetting("Authors", "Number", "Value", QString::number(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        platform::SaveSetting("Authors", QString::number(i), "Name", names[i]);
        platform::SaveSetting("Authors", QString::number(i), "E-Mail 1",
                              names[i].toLower() + "@example.org");
    }
}

// Item texts of a combo box in display order, so whole lists can be compared in one step.
QStringList entries(const QComboBox *combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

} // namespace

// Every document and file written in the tests lives in m_dir, which stays in place for the whole
// run, so data rows can meet files left by earlier rows.
class TestAuthorWizard : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Returns null if the bytes cannot be written, so each caller checks the result; the open runs
    // under a BusyGuard, and the active text box is pointed at the new document so the wizard and
    // the menu act on it.
    frmTQXEditor *openFile(const QString &name, const QByteArray &bytes)
    {
        if (!testsupport::WriteFileBytes(path(name), bytes))
            return nullptr;
        BusyGuard busy;
        frmTQXEditor *doc = OpenDataFile(path(name), false);
        if (doc)
            ActiveRichEditHwnd = doc->RichTextBox1;
        return doc;
    }
    // An empty path opens an untitled document; after init resets the counter its caption is
    // "TQX1".
    frmTQXEditor *openNew()
    {
        BusyGuard busy;
        frmTQXEditor *doc = OpenDataFile(QString(), false);
        if (doc)
            ActiveRichEditHwnd = doc->RichTextBox1;
        return doc;
    }
    // Constructing the wizard is enough to read the document name, the date and the profile store;
    // the tests check its boxes straight afterwards.
    static frmAuthorWizard *wizard() { return new frmAuthorWizard(ExistingMainForm()); }

private slots:
    // Settings go to a temporary store once for the whole run, and the forms are registered before
    // any is created.
    void initTestCase()
    {
        testsupport::UseTemporarySettings();
        modFunctions::RegisterForms();
    }
    void init()
    {
        testsupport::ClearSettings();
        platform::SaveSetting("TQXEdit", "Options", "AutoSyntaxCheck", "False");
        DocumentCount = 0;
        SetSaveDialogAnswerer({});
    }
    // Deferred deletes are flushed before the main form is deleted, and the busy checks catch a
    // wizard that closed without releasing its flags.
    void cleanup()
    {
        testsupport::FlushDeletes();
        delete ExistingMainForm();
        SetSaveDialogAnswerer({});
        QVERIFY(!WizardBusy);
        QVERIFY(!Busy());
    }

    // --- The block -----------------------------------------------------------

    void composesTheBlock_data()
    {
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QString>("expected");

        Fields f = baseFields();
        QTest::newRow("book, nothing ticked, one address")
            << f << block("magic", "2.12", BookLines, {}, {"* Contact: Ann Author", "*          ann@example.org"});

        f = baseFields();
        f.Page = CopyrightPage::Magazine;
        f.Contents.fill(true);
        f.Other = true;
        f.OtherName = "Tables";
        f.Email[1] = "ann@work.example.org";
        QTest::newRow("magazine, every box, two addresses")
            << f
            << block("magic", "2.12",
                     {"* This data file contains information taken from Vellumfold Magazine # 57",
                      "* Vellumfold Magazine is Copyright(C)1986-1993 by its publisher.",
                      "* Vellumfold #57 can be obtained from the following Web Site:",
                      "* https://vellumfold.example.org/57"},
                     AllContents,
                     {"* Contact: Ann Author", "*          ann@example.org",
                      "*          ann@work.example.org"});

        // A non-ASCII version string and a ticked Other with an empty name are both carried
        // through: the empty name still gives a line of its own, "*    .".
        f = baseFields();
        f.Page = CopyrightPage::Internet;
        f.VYNVersion = QStringLiteral("2.2\u00DF");
        f.Other = true;
        f.Contents[AuthorBlock::Spells] = true;
        f.Email[1] = "b@example.org";
        f.Email[2] = "c@example.org";
        QTest::newRow("internet, Other empty, three addresses, 2.2ß")
            << f
            << block("magic", QStringLiteral("2.2\u00DF"),
                     {"* This data file contains information taken from the KESTA Fast Duels",
                      "* by Bo Writer. KESTA Fast Duels is based on the game ",
                      "* by Old Duels. All rights reserved. See",
                      "* https://rules.example.org for a copy of these rules."},
                     {"*    Spells, Including Bonuses, Coleges, Needs and Prereqs.", "*    ."},
                     {"* Contact: Ann Author", "*          ann@example.org", "*          b@example.org",
                      "*          c@example.org"});

        // With every box empty, each gap stays in the text, so the book name leaves two adjacent
        // blanks; the first two contact lines keep their empty name and address because a third
        // address follows.
        f = Fields();
        f.Email[2] = "third@example.org";
        QTest::newRow("empty boxes, only a third address")
            << f
            << block("", "",
                     {"* This data file contains information taken from the KESTA  sourcebook. ",
                      "* KESTA  is Copyright(C) by its ", "* publisher. All rights reserved."},
                     {}, {"* Contact: ", "*          ", "*          third@example.org"}, "");
    }
    void composesTheBlock()
    {
        QFETCH(Fields, fields);
        QFETCH(QString, expected);
        const QString got = AuthorBlock::Compose(fields);
        QCOMPARE(got, expected);
        // The composed text always begins with two line breaks and the section header, and ends on
        // the rule with no line break after it.
        QVERIFY(got.startsWith("\r\n\r\n[Author]\r\n"));
        QVERIFY(got.endsWith(Rule) && !got.endsWith(Rule + "\r\n"));
        // The publisher's notice (between the last two rules) names no years:
        // the only numbers in a block are the ones the user typed.
        const QString notice = got.section(Rule, 3, 3);
        QVERIFY(notice.contains("publisher"));
        QVERIFY2(!notice.contains(QRegularExpression("[0-9]")), qPrintable(notice));
    }

    // Rows show that the folder is kept, the typed name replaces the base name, dots inside a name
    // are not read as an extension, and an untitled document gets just the name plus ".tqx".
    void fileNames_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("target");
        QTest::newRow("other name") << "/d/alpha.tqx" << "beta" << true << "/d/beta.tqx";
        QTest::newRow("own name") << "/d/alpha.tqx" << "alpha" << true << "/d/alpha.tqx";
        // When the typed name is the document's own name, the upper-case extension stays as it is.
        QTest::newRow("own name, upper-case extension") << "/d/Alpha.TQX" << "Alpha" << true << "/d/Alpha.TQX";
        QTest::newRow("own name in another case") << "/d/alpha.tqx" << "Alpha" << true << "/d/Alpha.tqx";
        QTest::newRow("new document") << "" << "gamma" << true << "gamma.tqx";
        QTest::newRow("blanks and dots") << "/d/a.tqx" << "my file.v2" << true << "/d/my file.v2.tqx";
        QTest::newRow("8-bit letters") << "/d/a.tqx" << QStringLiteral("caf\u00E9") << true
                                       << QStringLiteral("/d/caf\u00E9.tqx");
        QTest::newRow("slash") << "/d/a.tqx" << "sub/b" << false << "";
        QTest::newRow("backslash") << "/d/a.tqx" << "..\\b" << false << "";
        QTest::newRow("colon") << "/d/a.tqx" << "c:b" << false << "";
        QTest::newRow("question mark") << "/d/a.tqx" << "b?" << false << "";
        QTest::newRow("tab") << "/d/a.tqx" << "a\tb" << false << "";
        QTest::newRow("dots only") << "/d/a.tqx" << ".." << false << "";
    }
    void fileNames()
    {
        QFETCH(QString, current);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QFETCH(QString, target);
        // An empty problem text means the name is accepted; only then is the target path checked.
        QCOMPARE(AuthorBlock::FileNameProblem(name).isEmpty(), accepted);
        if (accepted)
            QCOMPARE(AuthorBlock::TargetPath(current, name), target);
    }

    // --- The form ------------------------------------------------------------

    void insertMenuOpensItOnlyWithoutAnAuthorSection_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("opens");
        QTest::newRow("no section") << QByteArray("Version=2\r\n[SKILLS]") << true;
        // Finding the section ignores case, so "[author]" already counts and the menu item opens
        // nothing.
        QTest::newRow("section in another case") << QByteArray("Version=2\r\n[author]\r\n*") << false;
    }
    void insertMenuOpensItOnlyWithoutAnAuthorSection()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, opens);
        frmTQXEditor *doc = openFile("menu.tqx", text);
        QVERIFY(doc);
        frmMDITQXEditor *main = ExistingMainForm();
        // Prepares the menu before its item is looked up by key.
        main->ctbrMenubar_InitMenu();
        bool seen = false;
        // The wizard is modal, so the filler runs from the event loop while it is open; if no
        // wizard opens, the timer fires during processEvents, finds no modal wizard and seen stays
        // false.
        QTimer::singleShot(0, this, [&seen] {
            if (auto *w = qobject_cast<frmAuthorWizard *>(QApplication::activeModalWidget())) {
                seen = true;
                w->FileName->setText("menu");
                w->Done->click();
            }
        });
        main->cM_Click(main->cM->IndexForKey("I8"));
        QCoreApplication::processEvents();
        QCOMPARE(seen, opens);
        QCOMPARE(doc->RichTextBox1->Text().contains("\r\n\r\n[Author]\r\n"), opens);
    }

    void fileNameComesFromTheDocument_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");
        QTest::newRow(".tqx") << "alpha.tqx" << "alpha";
        QTest::newRow(".TQX") << "BETA.TQX" << "BETA";
        // Only a ".tqx" extension, in either case, gives the wizard a name; any other file or an
        // untitled document leaves the box empty.
        QTest::newRow("other extension") << "notes.txt" << "";
        QTest::newRow("untitled") << "" << "";
    }
    void fileNameComesFromTheDocument()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        frmTQXEditor *doc = file.isEmpty() ? openNew() : openFile(file, "Version=2\r\n");
        QVERIFY(doc);
        const QString caption = doc->Caption();
        const QString mirrored = CurrentFileName;
        // Cancel may delete the wizard, so a guarded pointer tells a deleted wizard from one that
        // is only unloaded.
        QPointer<frmAuthorWizard> w = wizard();
        QCOMPARE(w->FileName->Text(), expected);
        QCOMPARE(w->windowTitle(), QString("Author Section Wizard"));
        // Both dates are filled with today's stamp when the wizard is created.
        QCOMPARE(w->Created->Text(), frmTQXEditor::DateStamp());
        QCOMPARE(w->Modified->Text(), frmTQXEditor::DateStamp());
        // Typing a name retargets nothing; Cancel leaves path and caption.
        QTest::keyClicks(w->FileName, "zz");
        QCOMPARE(doc->Caption(), caption);
        QCOMPARE(CurrentFileName, mirrored);
        w->Cancel->click();
        QCOMPARE(CurrentFileName, mirrored);
        QVERIFY(!w || w->IsUnloaded());
        QCOMPARE(doc->Caption(), caption);
        QCOMPARE(doc->FilePath(), file.isEmpty() ? QString() : path(file));
        // An untitled document opens with its version line followed by the notice that this line
        // must come first.
        QCOMPARE(doc->RichTextBox1->Text(), QString("Version=2") + (file.isEmpty()
                     ? "\r\n* The version information above MUST be the first line of the data file"
                     : "\r\n"));
    }

    // Done! appends exactly the composed block; the saved file holds it in the
    // document's own encoding.
    void doneAppendsTheBlock_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QByteArray>("versionBytes");
        // The same version letter is saved as one byte in the Windows-1252 file and as two bytes
        // in the UTF-8 file, which starts with a byte order mark; option 0 gives the plain version
        // text.
        QTest::newRow("Windows-1252, version 1") << QByteArray("Version=2\r\n* caf\xE9") << "1"
                                                 << QByteArray("v2.2\xDF or");
        QTest::newRow("UTF-8, version 1") << QByteArray("\xEF\xBB\xBFVersion=2\r\n* x") << "1"
                                          << QByteArray("v2.2\xC3\x9F or");
        QTest::newRow("version 0") << QByteArray("Version=2\r\n") << "0" << QByteArray("v2.12 or");
    }
    void doneAppendsTheBlock()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, version);
        QFETCH(QByteArray, versionBytes);
        platform::SaveSetting("TQXEdit", "Options", "VYN Version", version);
        frmTQXEditor *doc = openFile("enc.tqx", bytes);
        QVERIFY(doc);
        const QString before = doc->RichTextBox1->Text();
        frmAuthorWizard *w = wizard();
        // The caret sits at the start, yet Done appends the block at the end, not at the caret.
        QCOMPARE(doc->RichTextBox1->SelStart(), 0L);
        QCOMPARE(w->VYNVersion->Text(), AuthorBlock::VersionText(version.toInt()));
        w->Skills->setChecked(true);
        QTest::keyClicks(w->BookName1, "Magic");
        QTest::keyClicks(w->Email[0], "x@example.org");
        // Fields are read before Done because the wizard may be gone afterwards; BookName2 already
        // holds what was typed into BookName1.
        const Fields fields = w->CurrentFields();
        QCOMPARE(fields.Page, CopyrightPage::Book);
        QCOMPARE(fields.BookName2, QString("Magic"));
        w->Done->click();
        QCOMPARE(doc->RichTextBox1->Text(), before + AuthorBlock::Compose(fields));
        QVERIFY(doc->Modified());
        QCOMPARE(doc->FilePath(), path("enc.tqx"));
        // The document already has a path, so Save writes there without asking.
        QCOMPARE(SaveDocumentCommand(doc), SaveResult::Saved);
        const QByteArray saved = testsupport::ReadFileBytes(path("enc.tqx"));
        // The original bytes come back unchanged, followed by the block and ending on the rule
        // with no line break.
        QVERIFY(saved.startsWith(bytes + "\r\n\r\n[Author]\r\n"));
        QVERIFY(saved.contains(versionBytes));
        QVERIFY(saved.endsWith("\r\n" + Rule.toLatin1()));
    }

    void switchedTabDecidesTheCopyright()
    {
        frmTQXEditor *doc = openNew();
        frmAuthorWizard *w = wizard();
        QCOMPARE(w->vbTabControl1->TabCount(), 3);
        QVERIFY(w->Picture1[0]->isVisibleTo(w) && !w->Picture1[2]->isVisibleTo(w));
        QTest::keyClicks(w->BookName1, "Magic");
        w->vbTabControl1->setSelectedTab(3);
        QCOMPARE(w->CopyrightTab, 2);
        QVERIFY(!w->Picture1[0]->isVisibleTo(w) && w->Picture1[2]->isVisibleTo(w));
        QTest::keyClicks(w->RulesName2, "Duels");
        QCOMPARE(w->RulesName1->Text(), QString("Duels"));
        w->Done->click();
        const QString text = doc->RichTextBox1->Text();
        QVERIFY(text.contains("* This data file contains information taken from the KESTA Duels\r\n"));
        QVERIFY(!text.contains("Magic"));
    }

    void mirroredPairsSettle()
    {
        openNew();
        QPointer<frmAuthorWizard> w = wizard();
        const std::pair<RichTextBox *, RichTextBox *> pairs[] = {
            {w->BookName1, w->BookName2}, {w->VellumfoldNumber1, w->VellumfoldNumber2},
            {w->RulesName1, w->RulesName2}};
        for (const auto &[a, b] : pairs) {
            int changesOfB = 0;
            // Counts b's changes to show that the mirroring does not loop: three keys make exactly
            // three changes.
            QMetaObject::Connection c = connect(b, &RichTextBox::Change, [&] { ++changesOfB; });
            QTest::keyClicks(a, "abc");
            QCOMPARE(b->Text(), QString("abc"));
            QCOMPARE(changesOfB, 3);          // one per key, none echoed back
            // Typing inside the text goes on where the caret is.
            a->SetSel(1, 1);
            QTest::keyClicks(a, "XY");
            QCOMPARE(a->Text(), QString("aXYbc"));
            QCOMPARE(b->Text(), QString("aXYbc"));
            disconnect(c);
            // The caret goes to the end of b so Backspace removes the last letter, and the mirror
            // removes it from a too.
            b->SetSel(b->TextLength(), b->TextLength());
            QTest::keyClick(b, Qt::Key_Backspace);
            QCOMPARE(a->Text(), QString("aXYb"));
        }
        w->Cancel->click();
    }

    void otherEnablesItsName()
    {
        openNew();
        frmAuthorWizard *w = wizard();
        QVERIFY(!w->OtherName->isEnabled());
        w->Other->setChecked(true);
        QVERIFY(w->OtherName->isEnabled());
        // Enabled, the name box takes the normal text background; disabled, it takes the button
        // colour.
        QCOMPARE(w->OtherName->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Active, QPalette::Base));
        w->Other->setChecked(false);
        QVERIFY(!w->OtherName->isEnabled());
        QCOMPARE(w->OtherName->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Active, QPalette::Button));
        w->Cancel->click();
    }

    // The document is named at Done! only: its folder, the name and ".tqx".
    void doneNamesTheDocument_data()
    {
        QTest::addColumn<bool>("saved");       // the document has a file
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("otherExists");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("expectedFile");   // "" for none
        QTest::addColumn<QString>("expectedCaption");
        QTest::addColumn<QString>("message");
        // Columns: a saved document, the typed name, whether gamma.tqx already exists, the reply
        // to the box, the file expected afterwards, the caption expected and the text expected in
        // the box.
        QTest::newRow("new name") << true << "gamma" << false << 0 << "gamma.tqx" << "gamma.tqx" << "";
        QTest::newRow("name kept") << true << "alpha" << false << 0 << "alpha.tqx" << "alpha.tqx" << "";
        // An empty name keeps the current file without a box.
        QTest::newRow("name cleared") << true << "" << false << 0 << "alpha.tqx" << "alpha.tqx" << "";
        QTest::newRow("existing file, yes") << true << "gamma" << true << int(platform::vbYes)
                                            << "gamma.tqx" << "gamma.tqx" << "already exists";
        QTest::newRow("existing file, no") << true << "gamma" << true << int(platform::vbNo)
                                           << "alpha.tqx" << "alpha.tqx" << "already exists";
        QTest::newRow("folder separator") << true << "x/gamma" << false << 0 << "alpha.tqx"
                                          << "alpha.tqx" << "cannot be used";
        QTest::newRow("forbidden character") << true << "gam*ma" << false << 0 << "alpha.tqx"
                                             << "alpha.tqx" << "cannot be used";
        // An untitled document gets only a caption from the name, no path; with no name it keeps
        // "TQX1".
        QTest::newRow("new document") << false << "delta" << false << 0 << "" << "delta.tqx" << "";
        QTest::newRow("new document, no name") << false << "" << false << 0 << "" << "TQX1" << "";
    }
    void doneNamesTheDocument()
    {
        QFETCH(bool, saved);
        QFETCH(QString, typed);
        QFETCH(bool, otherExists);
        QFETCH(int, answer);
        QFETCH(QString, expectedFile);
        QFETCH(QString, expectedCaption);
        QFETCH(QString, message);
        const QByteArray other = "Version=2\r\n* another file";
        // m_dir outlives each row, so a gamma.tqx from an earlier row is removed first.
        QFile::remove(path("gamma.tqx"));
        if (otherExists)
            QVERIFY(testsupport::WriteFileBytes(path("gamma.tqx"), other));
        frmTQXEditor *doc = saved ? openFile("alpha.tqx", "Version=2\r\n") : openNew();
        QVERIFY(doc);
        const QString mirrored = CurrentFileName;
        // The recorder captures each message box and gives it the prepared reply.
        testsupport::MsgBoxRecorder boxes;
        if (answer)
            boxes.answer(answer);
        QPointer<frmAuthorWizard> w = wizard();
        w->FileName->setText(typed);
        w->Done->click();
        QCOMPARE(boxes.calls.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QVERIFY2(boxes.calls[0].prompt.contains(message), qPrintable(boxes.calls[0].prompt));
        // A name not taken keeps the wizard open and writes nothing.
        const bool refused = !message.isEmpty() && expectedFile == "alpha.tqx";
        QCOMPARE(w && !w->IsUnloaded(), refused);
        QCOMPARE(doc->RichTextBox1->Text().contains("\r\n[Author]\r\n"), !refused);
        const QString file = expectedFile.isEmpty() ? QString() : path(expectedFile);
        QCOMPARE(doc->FilePath(), file);
        // A saved document's caption is its full path, an untitled one's just the bare name.
        QCOMPARE(doc->Caption(), saved ? file : expectedCaption);
        const bool renamed = doc->Caption() != (saved ? path("alpha.tqx") : QString("TQX1"));
        // The shared current file name follows the caption only when the document was renamed.
        QCOMPARE(CurrentFileName, renamed ? doc->Caption() : mirrored);
        if (refused) {
            w->Cancel->click();
            return;
        }

        // Save writes where the caption says; a new document's Save As
        // proposes its name.
        QString proposed;
        // Records the name the Save As dialog proposes and answers with chosen.tqx; a saved
        // document never reaches the dialog, so proposed stays empty.
        SetSaveDialogAnswerer([&](const QString &suggested) {
            proposed = suggested;
            return path("chosen.tqx");
        });
        QCOMPARE(SaveDocumentCommand(doc), SaveResult::Saved);
        if (saved) {
            QVERIFY(testsupport::ReadFileBytes(file).contains("[Author]"));
            QCOMPARE(proposed, QString());
            // The old file and the other file keep their bytes unless they are the target; after
            // Yes, gamma.tqx is the target and is overwritten.
            if (file != path("alpha.tqx"))
                QCOMPARE(testsupport::ReadFileBytes(path("alpha.tqx")), QByteArray("Version=2\r\n"));
            if (otherExists && file != path("gamma.tqx"))
                QCOMPARE(testsupport::ReadFileBytes(path("gamma.tqx")), other);
        } else {
            // The proposal is the caption with ".tqx" added when missing, e.g. "TQX1" gives
            // "TQX1.tqx".
            QCOMPARE(proposed, expectedCaption.endsWith(".tqx") ? expectedCaption : expectedCaption + ".tqx");
            QVERIFY(testsupport::ReadFileBytes(path("chosen.tqx")).contains("[Author]"));
        }
    }

    // A file name the document may not take, through the Insert menu, a real
    // box answered by key: after No, or a name that cannot be used, the
    // wizard stays open on the name and nothing is written; Yes renames the
    // document and writes the block.
    void refusedNameKeepsTheWizardOpen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("message");
        // N answers No and Y answers Yes in the box; Return dismisses the box for the forbidden
        // name.
        QTest::newRow("existing file, No") << "colour" << int(Qt::Key_N) << false << "already exists";
        QTest::newRow("existing file, Yes") << "colour" << int(Qt::Key_Y) << true << "already exists";
        QTest::newRow("name that cannot be used") << "col*our" << int(Qt::Key_Return) << false
                                                  << "cannot be used: a file name may not hold any of : "
                                                     "* ? \" < > | or a control character.\r\n"
                                                     "Enter another file name.";
    }
    void refusedNameKeepsTheWizardOpen()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(bool, taken);
        QFETCH(QString, message);
        // One stored profile, so the new author "Zed" would become profile 1 and the count 2 if
        // anything were stored.
        storeProfiles({"Bravo"});
        const QByteArray other = "Version=2\r\n* colours";
        QVERIFY(testsupport::WriteFileBytes(path("colour.tqx"), other));
        frmTQXEditor *doc = openFile("alpha.tqx", "Version=2\r\n");
        QVERIFY(doc);
        const QString text = doc->RichTextBox1->Text();
        const QString caption = doc->Caption();
        frmMDITQXEditor *main = ExistingMainForm();
        main->ctbrMenubar_InitMenu();

        // The box stays up until the key has answered it (its default is No).
        testsupport::RealMsgBoxes boxes(2000, [key](QMessageBox *box) { QTest::keyClick(box, Qt::Key(key)); });
        bool opened = false, open = false, onName = false, nameSelected = false;
        QString textMeanwhile, captionMeanwhile, lastAuthor, profiles;
        // Runs inside the wizard's modal loop and records the state right after Done returns,
        // before Cancel closes the wizard.
        QTimer::singleShot(0, this, [&] {
            QPointer<frmAuthorWizard> w = qobject_cast<frmAuthorWizard *>(QApplication::activeModalWidget());
            if (!w)
                return;
            opened = true;
            w->AuthorName->setEditText("Zed");                // a new author
            w->FileName->setFocus();
            // Selects the whole name so the typed text replaces what the wizard filled in.
            w->FileName->SetSel(0, -1);
            QTest::keyClicks(w->FileName, typed);
            QTest::mouseClick(w->Done, Qt::LeftButton);
            open = w && !w->IsUnloaded() && w->isVisible();
            textMeanwhile = doc->RichTextBox1->Text();
            captionMeanwhile = doc->Caption();
            lastAuthor = setting("TQXEdit", "frmAuthorWizard", "Last Author");
            profiles = setting("Authors", "Number", "Value");
            if (!open)
                return;
            onName = testsupport::HasFocus(w, "FileName");
            // After a refusal the name box has the focus and its text is fully selected, e.g. six
            // letters for "colour".
            nameSelected = w->FileName->SelStart() == 0 && w->FileName->SelLength() == long(typed.size());
            w->Cancel->click();
        });
        // Returns only when the wizard has closed.
        main->cM_Click(main->cM->IndexForKey("I8"));
        QVERIFY(opened);
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].contains(message), qPrintable(boxes.texts[0]));
        QCOMPARE(open, !taken);
        // The other file is never written: after Yes the document takes its name but is not saved.
        QCOMPARE(testsupport::ReadFileBytes(path("colour.tqx")), other);
        if (taken) {
            QCOMPARE(doc->FilePath(), path("colour.tqx"));
            QCOMPARE(doc->Caption(), path("colour.tqx"));
            QVERIFY(doc->RichTextBox1->Text().startsWith(text + "\r\n\r\n[Author]\r\n"));
            QVERIFY(doc->RichTextBox1->Text().contains("\r\n* Filename: colour.tqx\r\n"));
            // The typed author was stored as profile 1 and remembered by that number.
            QCOMPARE(setting("TQXEdit", "frmAuthorWizard", "Last Author"), QString("1"));
            return;
        }
        QVERIFY(onName);
        QVERIFY(nameSelected);
        QCOMPARE(textMeanwhile, text);
        QCOMPARE(captionMeanwhile, caption);
        // A refused Done stores neither the last author nor the new profile; the count is still
        // the seeded 1.
        QCOMPARE(lastAuthor, QString());
        QCOMPARE(profiles, QString("1"));
        // Cancelled afterwards: the document as it was.
        QCOMPARE(doc->RichTextBox1->Text(), text);
        QCOMPARE(doc->FilePath(), path("alpha.tqx"));
        QCOMPARE(doc->Caption(), caption);
    }

    // --- Profiles ------------------------------------------------------------

    void firstRunWritesTheInstallationProfiles()
    {
        // With no "First Time" setting, opening writes eight installation profiles from resource
        // strings 7000 and up (names) and 7100 and up (addresses), but leaves the count unset.
        openNew();
        frmAuthorWizard *w = wizard();
        QCOMPARE(setting("TQXEdit", "frmAuthorWizard", "First Time"), QString("False"));
        QCOMPARE(setting("Authors", "Number", "Value"), QString());
        QCOMPARE(w->AuthorName->count(), 8);
        QStringList names;
        for (int i = 0; i < 8; ++i) {
            names << platform::LoadResString(7000 + i);
            QVERIFY(!names.last().isEmpty());
            QCOMPARE(setting("Authors", QString::number(i), "Name"), names.last());
            QCOMPARE(setting("Authors", QString::number(i), "E-Mail 1"), platform::LoadResString(7100 + i));
            // Each item carries its profile number as data, which is what the wizard stores as
            // "Last Author".
            QCOMPARE(w->AuthorName->itemData(i).toInt(), i);
        }
        QCOMPARE(entries(w->AuthorName), names);
        // Sorted, so that typed names go in at their alphabetical place.
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString &a, const QString &b) { return a.toUpper() < b.toUpper(); });
        QCOMPARE(names, sorted);
        // Nothing is pre-selected, so no address is filled in.
        QCOMPARE(w->AuthorName->currentIndex(), -1);
        QCOMPARE(w->Email[0]->Text(), QString());
        w->Cancel->click();
        // Nothing typed: nothing stored, no profile added.
        QCOMPARE(setting("Authors", "Number", "Value"), QString());
    }

    // With "First Time" False the store is read as it is: profile 0 has no name and shows as an
    // empty entry, and no installation profile is written.
    void firstTimeFalseKeepsTheStore()
    {
        platform::SaveSetting("TQXEdit", "frmAuthorWizard", "First Time", "False");
        platform::SaveSetting("Authors", "Number", "Value", "2");
        platform::SaveSetting("Authors", "1", "Name", "Kept");
        openNew();
        frmAuthorWizard *w = wizard();
        QCOMPARE(entries(w->AuthorName), QStringList({"", "Kept"}));
        QCOMPARE(setting("Authors", "0", "Name"), QString());
        w->Cancel->click();
    }

    // A typed author is inserted at its alphabetical place and stored, at
    // closing, as profile n; the count becomes n + 1.
    void typedAuthorBecomesTheNextProfile_data()
    {
        QTest::addColumn<bool>("done");
        // leaveBox runs what losing the focus runs, so the typed name is inserted into the list
        // before closing; without it the name is still only in the edit field.
        QTest::addColumn<bool>("leaveBox");    // the box lost the focus before closing
        QTest::newRow("Done!") << true << true;
        QTest::newRow("Done! while typing") << true << false;
        QTest::newRow("Cancel") << false << true;
    }
    void typedAuthorBecomesTheNextProfile()
    {
        QFETCH(bool, done);
        QFETCH(bool, leaveBox);
        // Profiles 0 to 2; the typed author becomes 3 whatever its place in the list, and Delta
        // keeps number 1.
        storeProfiles({"Bravo", "Delta", "Foxtrot"});
        frmTQXEditor *doc = openNew();
        frmAuthorWizard *w = wizard();
        w->AuthorName->setEditText("Charlie");
        if (leaveBox) {
            modFunctions::MatchComboEntry(w->AuthorName);     // what losing the focus runs
            QCOMPARE(entries(w->AuthorName), QStringList({"Bravo", "Charlie", "Delta", "Foxtrot"}));
        }
        w->Email[0]->setText("c1@example.org");
        w->Email[2]->setText("c3@example.org");
        (done ? w->Done : w->Cancel)->click();
        QCOMPARE(setting("Authors", "Number", "Value"), QString("4"));
        QCOMPARE(setting("Authors", "3", "Name"), QString("Charlie"));
        QCOMPARE(setting("Authors", "3", "E-Mail 1"), QString("c1@example.org"));
        // An empty second address is stored empty, and the contact lines skip it.
        QCOMPARE(setting("Authors", "3", "E-Mail 2"), QString());
        QCOMPARE(setting("Authors", "3", "E-Mail 3"), QString("c3@example.org"));
        QCOMPARE(setting("Authors", "1", "Name"), QString("Delta"));
        QCOMPARE(setting("TQXEdit", "frmAuthorWizard", "Last Author"), done ? QString("3") : QString());
        QCOMPARE(doc->RichTextBox1->Text().contains("* Contact: Charlie\r\n*          c1@example.org\r\n"
                                                    "*          c3@example.org\r\n"),
                 done);
    }

    // After an insert in front of it, a profile still shows its own
    // addresses and is stored as "Last Author" by its number; the next
    // opening pre-selects that profile.
    void lastAuthorNamesTheProfileAfterAnInsert()
    {
        // The inserted "Alpha" moves Foxtrot to list index 3, but its item data stays 2, which is
        // what "Last Author" records.
        storeProfiles({"Bravo", "Delta", "Foxtrot"});
        openNew();
        frmAuthorWizard *w = wizard();
        w->AuthorName->setEditText("Alpha");
        modFunctions::MatchComboEntry(w->AuthorName);
        QCOMPARE(entries(w->AuthorName), QStringList({"Alpha", "Bravo", "Delta", "Foxtrot"}));
        w->AuthorName->setCurrentIndex(3);
        QCOMPARE(w->AuthorName->currentText(), QString("Foxtrot"));
        QCOMPARE(w->Email[0]->Text(), QString("foxtrot@example.org"));
        w->Done->click();
        QCOMPARE(setting("TQXEdit", "frmAuthorWizard", "Last Author"), QString("2"));
        // The author shown at Done! is a profile: nothing new is stored.
        QCOMPARE(setting("Authors", "Number", "Value"), QString("3"));
        // The first wizard is deleted before the second opens.
        testsupport::FlushDeletes();

        frmTQXEditor *second = openNew();
        frmAuthorWizard *again = wizard();
        QCOMPARE(again->AuthorName->currentText(), QString("Foxtrot"));
        QCOMPARE(again->Email[0]->Text(), QString("foxtrot@example.org"));
        // A typed author goes in before the chosen one, which moves without
        // its addresses being filled in again over the typed one.
        again->Email[0]->setText("echo@example.org");
        // The typed name replaces the pre-selected Foxtrot while the typed address stays; Echo
        // becomes profile 3.
        again->AuthorName->setEditText("Echo");
        again->Done->click();
        QCOMPARE(setting("TQXEdit", "frmAuthorWizard", "Last Author"), QString("3"));
        QCOMPARE(setting("Authors", "3", "Name"), QString("Echo"));
        QCOMPARE(setting("Authors", "3", "E-Mail 1"), QString("echo@example.org"));
        QVERIFY(second->RichTextBox1->Text().contains("* Contact: Echo\r\n"));
        testsupport::FlushDeletes();
        openNew();
        frmAuthorWizard *third = wizard();
        // A stored typed author is pre-selected by its number too.
        QCOMPARE(entries(third->AuthorName), QStringList({"Bravo", "Delta", "Foxtrot", "Echo"}));
        QCOMPARE(third->AuthorName->currentIndex(), 3);
        QCOMPARE(third->Email[0]->Text(), QString("echo@example.org"));
        third->Cancel->click();
    }

    // "Last Author" 5 with a single profile selects nothing, and Done then stores -1 for no
    // selection.
    void lastAuthorOutOfRangeSelectsNothing()
    {
        storeProfiles({"Bravo"});
        platform::SaveSetting("TQXEdit", "frmAuthorWizard", "Last Author", "5");
        openNew();
        frmAuthorWizard *w = wizard();
        QCOMPARE(w->AuthorName->currentIndex(), -1);
        QCOMPARE(w->AuthorName->currentText(), QString());
        w->Done->click();
        QCOMPARE(setting("TQXEdit", "frmAuthorWizard", "Last Author"), QString("-1"));
    }
};

// Creates the QApplication that the widgets and message boxes need, then runs every slot in order.
QTEST_MAIN(TestAuthorWizard)
#include "tst_frmauthorwizard.moc"
