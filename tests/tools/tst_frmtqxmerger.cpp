// The data-file merger: where added files go, the output name, the file
// dialogs, and Merge with its refusals, questions and failures.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include "editing/modfunctions.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "platform/commondialog.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "platform/vbimagelist.h"
#include "platform/vbsgrid.h"
#include "tools/frmtqxmerger.h"
#include "testsupport.h"

namespace {
// Tests the data-file merger dialog. It covers where PlaceDataFile puts an added path and how the
// output name is resolved and given its extension while typed. It also covers the add, remove and
// browse buttons, which work through the main window's shared CommonDialog1, and what
// cmdMerge_Click writes, refuses, asks and reports. Every test gets cleared settings and a fresh
// temporary folder as the dialog's starting directory. Message boxes are captured by
// MsgBoxRecorder, whose answer() sets the reply, and file dialogs are answered by DialogAnswers.
// The main window is deleted after each test, and nothing may be left busy.
const QString kNotEnough = QStringLiteral("Not enough files to merge; proccess cancelled.");
const QString kAlreadySelected = QStringLiteral("File already selected; you can't merge a file with itself.");

// Answers the main window's file dialogs in turn: a name is typed and OK
// pressed; "" cancels. A dialog that stays open is cancelled, so no test waits.
class DialogAnswers
{
public:
    // Each time the shared dialog opens, its title and owner are recorded and the next answer is
    // taken. An empty or exhausted list presses nothing, and the visibility check rejects whatever
    // dialog is still up, so neither a refused answer nor a cancel blocks the test.
    DialogAnswers(CommonDialog *cd, const QStringList &answers) : m_answers(answers)
    {
        m_connection = QObject::connect(cd, &CommonDialog::InitDialog, [this, cd](QFileDialog *dlg) {
            titles << cd->DialogTitle();
            owners << cd->hWndOwner();
            const QString next = m_answers.isEmpty() ? QString() : m_answers.takeFirst();
            if (!next.isEmpty()) {
                cd->SetSpec(next);
                cd->PressOK();
            }
            if (dlg->isVisible())
                dlg->reject();
        });
    }
    // The lambda captures this, so disconnecting here keeps a dialog opened after this object is
    // gone from calling into a destroyed object.
    ~DialogAnswers() { QObject::disconnect(m_connection); }
    QStringList titles;
    QList<QWidget *> owners;

private:
    QStringList m_answers;
    QMetaObject::Connection m_connection;
};

bool colouredAsChecked(frmTQXEditor *doc)
{
    // The whole-document pass puts the version line in its bold style.
    doc->RichTextBox1->SetSel(0, 1);
    // Reads the bold state at the first character; a document the check never coloured reports
    // false.
    return doc->RichTextBox1->SelBold();
}
} // namespace

class tst_frmTQXMerger : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void placement_data();
    void placement();
    void addFileThroughTheDialog();
    void removeFiles();
    void outputNaming_data();
    void outputNaming();
    void typedNameKeepsExtension_data();
    void typedNameKeepsExtension();
    void outputNameFixed_data();
    void outputNameFixed();
    void typedPathMergesToItsName_data();
    void typedPathMergesToItsName();
    void browse();
    void notEnoughFiles();
    void outputEqualToInputRefused();
    void existingOutputAsked_data();
    void existingOutputAsked();
    void failuresReported_data();
    void failuresReported();
    void loadAfterMerging_data();
    void loadAfterMerging();
    void openedByTheToolsCommand();

private:
    QString write(const QString &name, const QByteArray &bytes);
    QByteArray read(const QString &path) const;
    frmTQXMerger *newMerger(const QStringList &rows = {});
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_frmTQXMerger::initTestCase()
{
    testsupport::UseTemporarySettings();
    modFunctions::RegisterForms();
}

void tst_frmTQXMerger::init()
{
    testsupport::ClearSettings();
    // A new folder per test keeps one test's fixtures and outputs out of the next. Giving it to
    // CommonDialog1 as the starting directory lets bare names such as "a.tqx", and the default
    // MyTQX.tqx output, resolve inside it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    MainForm()->CommonDialog1->setInitDir(m_dir->path());
}

void tst_frmTQXMerger::cleanup()
{
    // Deleting the main window gives the next test a fresh one from MainForm(). Busy() must then
    // be false, so no test may leave a busy state behind.
    delete ExistingMainForm();
    QVERIFY(!Busy());
}

QString tst_frmTQXMerger::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    // Parent folders are created, so names like "core/TORVANE.TQX" work. Any failed or short write
    // aborts the run, since later checks would otherwise compare against a wrong fixture.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

QByteArray tst_frmTQXMerger::read(const QString &path) const
{
    QFile f(path);
    // A missing or unreadable file reads as "<missing>", which differs from any expected contents,
    // including empty ones.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

frmTQXMerger *tst_frmTQXMerger::newMerger(const QStringList &rows)
{
    // Rows are filled straight into column 1 in the given order, bypassing the add dialog and
    // PlaceDataFile, so tests can set up any order. Grid rows count from 1.
    auto *merger = new frmTQXMerger(MainForm());
    for (const QString &path : rows) {
        const int row = merger->vbFilesToMerge->AddRow();
        merger->vbFilesToMerge->setCellText(row, 1, path);
    }
    return merger;
}

void tst_frmTQXMerger::placement_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QStringList>("after");      // empty: refused as a duplicate
    // TORVANE is the core-rules name and ELDRAK1 the supplement name, both matched regardless of
    // case; every other name is ordinary.
    const QString T = "/d/TORVANE.TQX", E = "/d/ELDRAK1.TQX", A = "/d/a.tqx", B = "/d/b.tqx",
                  C = "/d/c.tqx";
    QTest::newRow("first file") << QStringList{} << A << QStringList{A};
    QTest::newRow("ordinary files in order") << QStringList{A, B} << C << QStringList{A, B, C};
    // Core rules go in front of everything, even a core-rules file from another folder. A
    // supplement goes last. An ordinary file goes behind the other ordinary files but in front of
    // a trailing supplement.
    QTest::newRow("core rules first") << QStringList{A, B, C} << T << QStringList{T, A, B, C};
    QTest::newRow("core rules in any case") << QStringList{A} << "/d/Torvane.tqx"
                                            << QStringList{"/d/Torvane.tqx", A};
    QTest::newRow("core rules from another folder in front")
        << QStringList{T, A} << "/e/TORVANE.TQX" << QStringList{"/e/TORVANE.TQX", T, A};
    QTest::newRow("supplement last") << QStringList{T, A} << "/d/eldrak1.tqx"
                                     << QStringList{T, A, "/d/eldrak1.tqx"};
    QTest::newRow("ordinary before a lone supplement") << QStringList{E} << A << QStringList{A, E};
    QTest::newRow("ordinary before the supplement") << QStringList{A, E} << B << QStringList{A, B, E};
    QTest::newRow("core rules before a lone supplement") << QStringList{E} << T << QStringList{T, E};
    QTest::newRow("same ordinary path in another case is another file")
        << QStringList{A} << "/d/A.TQX" << QStringList{A, "/d/A.TQX"};
    // Ordinary paths are duplicates only on an exact match, so /d/A.TQX next to /d/a.tqx is
    // accepted. Core-rules and supplement paths are duplicates when they match an existing row
    // ignoring case, wherever that row sits.
    QTest::newRow("ordinary duplicate first") << QStringList{A, B, C} << A << QStringList{};
    QTest::newRow("ordinary duplicate last") << QStringList{A, B, C} << C << QStringList{};
    QTest::newRow("ordinary duplicate before the supplement") << QStringList{A, B, E} << B << QStringList{};
    QTest::newRow("core rules again in another case") << QStringList{T, A} << "/d/torvane.tqx"
                                                      << QStringList{};
    QTest::newRow("core rules again behind another core rules")
        << QStringList{"/e/TORVANE.TQX", T, A} << T << QStringList{};
    QTest::newRow("supplement again in another case") << QStringList{A, E} << "/d/Eldrak1.TQX"
                                                      << QStringList{};
    QTest::newRow("supplement again when not last")
        << QStringList{T, E, "/e/ELDRAK1.TQX"} << E << QStringList{};
}

void tst_frmTQXMerger::placement()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, added);
    QFETCH(QStringList, after);
    // PlaceDataFile works on the path list alone. It reports either a duplicate or the 1-based row
    // to insert before, where anything below 1 means append.
    const frmTQXMerger::Placement place = frmTQXMerger::PlaceDataFile(rows, added);
    QCOMPARE(place.duplicate, after.isEmpty());
    if (place.duplicate)
        return;
    QStringList result = rows;
    // Example: rows {A, E} with B added give before = 2, so B goes in at index 1 and the result is
    // {A, B, E}. An append, from before below 1, lands at the end.
    result.insert(place.before >= 1 ? place.before - 1 : result.size(), added);
    QCOMPARE(result, after);
}

void tst_frmTQXMerger::addFileThroughTheDialog()
{
    testsupport::MsgBoxRecorder boxes;
    const QString a = write("a.tqx", "Version=2\r\n");
    const QString t = write("core/TORVANE.TQX", "Version=2\r\n");
    frmTQXMerger *merger = newMerger();
    CommonDialog *cd = MainForm()->CommonDialog1;
    // With no rows, both Merge and Remove start disabled.
    QVERIFY(!merger->cmdMerge->isEnabled());
    QVERIFY(!merger->cmdRemoveFiles->isEnabled());
    {
        DialogAnswers answers(cd, {"a.tqx"});
        merger->cmdAddFile_Click();
        QCOMPARE(answers.titles, QStringList{"Select Data File"});
        QCOMPARE(answers.owners, QList<QWidget *>{merger});
    }
    // After the dialog closes, the shared CommonDialog1 is owned by the main window again, so the
    // merger's borrowing leaves no trace.
    QCOMPARE(cd->hWndOwner(), MainForm());
    // The bare name typed in the dialog resolves in the starting folder to the fixture's full
    // path.
    QCOMPARE(merger->InputPaths(), QStringList{a});
    QCOMPARE(merger->vbFilesToMerge->CellIcon(1, 1), 38);
    QVERIFY(merger->cmdMerge->isEnabled());
    QVERIFY(merger->cmdRemoveFiles->isEnabled());
    {
        // The same file again: refused, and the dialog comes back for another.
        DialogAnswers answers(cd, {"a.tqx", t});
        merger->cmdAddFile_Click();
        QCOMPARE(answers.titles.size(), 2);
    }
    QCOMPARE(boxes.calls.size(), 1);
    QCOMPARE(boxes.calls[0].prompt, kAlreadySelected);
    QCOMPARE(boxes.calls[0].buttons, int(platform::vbInformation));
    // The second answer, the core-rules file, is placed in front of the file added earlier.
    QCOMPARE(merger->InputPaths(), (QStringList{t, a}));
    {
        // Cancelled: nothing added, and the dialog does not come back.
        DialogAnswers answers(cd, {""});
        merger->cmdAddFile_Click();
        QCOMPARE(answers.titles.size(), 1);
    }
    QCOMPARE(merger->InputPaths().size(), 2);
    // Cancelling raised no further message box.
    QCOMPARE(boxes.calls.size(), 1);
}

void tst_frmTQXMerger::removeFiles()
{
    frmTQXMerger *merger = newMerger({"/d/a.tqx", "/d/b.tqx", "/d/c.tqx"});
    vbSGrid *grid = merger->vbFilesToMerge;
    // Only the selected rows go: rows 1 and 3 are removed and b stays, so both buttons remain
    // enabled while a row is left. Removing the last row disables them again.
    grid->setCellSelected(1, 1, true);
    grid->setCellSelected(3, 1, true);
    merger->cmdRemoveFiles_Click();
    QCOMPARE(merger->InputPaths(), QStringList{"/d/b.tqx"});
    QVERIFY(merger->cmdMerge->isEnabled());
    QVERIFY(merger->cmdRemoveFiles->isEnabled());
    grid->setCellSelected(1, 1, true);
    merger->cmdRemoveFiles_Click();
    QCOMPARE(grid->Rows(), 0);
    QVERIFY(!merger->cmdMerge->isEnabled());
    QVERIFY(!merger->cmdRemoveFiles->isEnabled());
}

void tst_frmTQXMerger::outputNaming_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("output");
    const QString home = QDir::homePath();
    // ResolveOutputPath trims blanks and surrounding quotes, turns backslashes into slashes, keeps
    // absolute paths and puts relative ones under the folder. It falls back to the home folder
    // when no folder is given, and a blank entry gives an empty path. Example: a quoted
    // \x\y\out.tqx with blanks around becomes /x/y/out.tqx.
    QTest::newRow("name only: the data-files folder") << "out.tqx" << "/data" << "/data/out.tqx";
    QTest::newRow("relative: under the data-files folder") << "sub/out.tqx" << "/data/" << "/data/sub/out.tqx";
    QTest::newRow("absolute kept") << "/x/out.tqx" << "/data" << "/x/out.tqx";
    QTest::newRow("backslashes and quotes") << " \"\\x\\y\\out.tqx\" " << "/data" << "/x/y/out.tqx";
    QTest::newRow("no data folder: home") << "out.tqx" << "" << home + "/out.tqx";
    QTest::newRow("blank") << "  " << "/data" << "";
}

void tst_frmTQXMerger::outputNaming()
{
    QFETCH(QString, typed);
    QFETCH(QString, folder);
    QFETCH(QString, output);
    QCOMPARE(frmTQXMerger::ResolveOutputPath(typed, folder), output);
    // The default output lies in the same folder.
    QCOMPARE(frmTQXMerger::DefaultOutputPath(folder),
             (folder.isEmpty() ? QDir::homePath() : QDir::cleanPath(folder)) + "/MyTQX.tqx");
}

void tst_frmTQXMerger::typedNameKeepsExtension_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    // Typing into the box appends .tqx behind the caret. For example, "out" typed into an empty
    // box reads "out.tqx" with the caret at 3, and "y" typed after "x.tqx" gives "x.tqxy.tqx" with
    // the caret at 6. The rows without keys check that setText leaves a capitalised extension
    // alone, with the caret at its end.
    QTest::newRow("typed into an empty box") << "" << "out" << "out.tqx" << 3;
    QTest::newRow("typed after the extension") << "x.tqx" << "y" << "x.tqxy.tqx" << 6;
    QTest::newRow("capitals kept") << "x.TQX" << "" << "x.TQX" << 5;
    QTest::newRow("mixed case kept") << "x.TqX" << "" << "x.TqX" << 5;
}

void tst_frmTQXMerger::typedNameKeepsExtension()
{
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, caret);
    frmTQXMerger *merger = newMerger();
    // The box starts on the default name in the folder given to CommonDialog1 in init.
    QCOMPARE(merger->Text1->Text(), m_dir->path() + "/MyTQX.tqx");
    merger->Text1->setText(start);
    // The caret goes to the end of the text before typing, as the expected results assume.
    merger->Text1->SetSel(start.size(), start.size());
    QTest::keyClicks(merger->Text1, keys);
    QCOMPARE(merger->Text1->Text(), text);
    QCOMPARE(merger->Text1->SelStart(), long(caret));
}

void tst_frmTQXMerger::outputNameFixed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<int>("fixedCaret");
    // FixOutputName never moves the caret in these rows. With no extension, it appends .tqx behind
    // the caret. When the text before the caret ends in .tqx in any case and exactly ".tqx"
    // follows, that tail is dropped as the extension typed twice. Anything else after the caret,
    // such as a partial ".tq", a capitalised tail or the caret elsewhere, leaves the text
    // unchanged.
    QTest::newRow("no extension: appended behind the caret") << "merged" << 6 << "merged.tqx" << 6;
    QTest::newRow("emptied") << "" << 0 << ".tqx" << 0;
    QTest::newRow("extension being typed") << "merged.tq.tqx" << 9 << "merged.tq.tqx" << 9;
    QTest::newRow("extension typed: the appended one goes") << "merged.tqx.tqx" << 10 << "merged.tqx" << 10;
    QTest::newRow("extension typed in capitals") << "merged.TQX.tqx" << 10 << "merged.TQX" << 10;
    QTest::newRow("pasted over the name before the extension")
        << "/d/merged.tqx.tqx" << 13 << "/d/merged.tqx" << 13;
    QTest::newRow("own extension, caret at the end") << "merged.tqx" << 10 << "merged.tqx" << 10;
    QTest::newRow("double extension typed in full") << "a.tqx.tqx.tqx" << 9 << "a.tqx.tqx" << 9;
    QTest::newRow("a tail in capitals is the user's") << "a.tqx.TQX" << 5 << "a.tqx.TQX" << 5;
    QTest::newRow("more than the extension after the caret") << "a.tqxb.tqx" << 5 << "a.tqxb.tqx" << 5;
    QTest::newRow("caret elsewhere") << "a.tqx.tqx" << 0 << "a.tqx.tqx" << 0;
}

void tst_frmTQXMerger::outputNameFixed()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, fixed);
    QFETCH(int, fixedCaret);
    const frmTQXMerger::OutputName got = frmTQXMerger::FixOutputName(text, caret);
    QCOMPARE(got.text, fixed);
    QCOMPARE(got.caret, fixedCaret);
}

// A full path typed key by key over the whole default name: the box and the
// merged file end in the extension typed, once.
void tst_frmTQXMerger::typedPathMergesToItsName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("file");
    QTest::newRow("with its extension") << "merged.tqx" << "merged.tqx";
    QTest::newRow("extension in capitals") << "MERGED.TQX" << "MERGED.TQX";
    QTest::newRow("without an extension") << "merged" << "merged.tqx";
    QTest::newRow("double extension wanted") << "a.tqx.tqx" << "a.tqx.tqx";
}

void tst_frmTQXMerger::typedPathMergesToItsName()
{
    QFETCH(QString, typed);
    QFETCH(QString, file);
    testsupport::MsgBoxRecorder boxes;
    // The inputs sit in a subfolder, so the file listing at the end sees only the merged output.
    const QString a = write("in/a.tqx", "Version=2\r\nA\r\n");
    const QString b = write("in/b.tqx", "Version=2\r\nB\r\n");
    QPointer<frmTQXMerger> merger = newMerger();
    for (const QString &input : {a, b}) {
        DialogAnswers answers(MainForm()->CommonDialog1, {input});
        merger->cmdAddFile_Click();
    }
    QCOMPARE(merger->InputPaths(), (QStringList{a, b}));
    // Loading is off, so no document opens and the merger can close once the file is written.
    merger->chkLoadFile->setChecked(false);
    merger->show();
    QVERIFY(QTest::qWaitForWindowExposed(merger));
    merger->Text1->setFocus();
    // Ctrl+A must select the whole default name, so the typed path replaces it instead of being
    // inserted into it.
    QTest::keyClick(merger->Text1, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(merger->Text1->SelLength(), long(merger->Text1->TextLength()));
    QTest::keyClicks(merger->Text1, m_dir->path() + "/" + typed);
    // Typing the extension, in any case, drops the appended one, while typing none keeps it:
    // "merged" ends as merged.tqx.
    QCOMPARE(merger->Text1->Text(), m_dir->filePath(file));
    QTest::mouseClick(merger->cmdMerge, Qt::LeftButton);
    QVERIFY(boxes.calls.isEmpty());
    // After a successful merge the dialog is unloaded or already deleted.
    QVERIFY(!merger || merger->IsUnloaded());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{file});
    // The merge keeps the first file's Version line and drops the second's, then appends each
    // file's remaining lines in grid order.
    QCOMPARE(read(m_dir->filePath(file)), QByteArray("Version=2\r\nA\r\nB\r\n"));
}

void tst_frmTQXMerger::browse()
{
    testsupport::MsgBoxRecorder boxes;
    frmTQXMerger *merger = newMerger();
    CommonDialog *cd = MainForm()->CommonDialog1;
    {
        DialogAnswers answers(cd, {"chosen"});
        merger->cmdBrowse_Click();
        // The save-name dialog borrows CommonDialog1 with its own title and the merger as owner,
        // like the add dialog.
        QCOMPARE(answers.titles, QStringList{"Select Data File Name"});
        QCOMPARE(answers.owners, QList<QWidget *>{merger});
    }
    QCOMPARE(cd->hWndOwner(), MainForm());
    // The chosen name gets the .tqx extension in the starting folder. A cancel then leaves the box
    // as it was and raises no message.
    QCOMPARE(merger->Text1->Text(), m_dir->filePath("chosen.tqx"));
    {
        DialogAnswers answers(cd, {""});
        merger->cmdBrowse_Click();
    }
    QCOMPARE(merger->Text1->Text(), m_dir->filePath("chosen.tqx"));
    QVERIFY(boxes.calls.isEmpty());
}

void tst_frmTQXMerger::notEnoughFiles()
{
    testsupport::MsgBoxRecorder boxes;
    // A single input is refused with a critical box; the dialog stays open and nothing is written.
    QPointer<frmTQXMerger> merger = newMerger({write("a.tqx", "Version=2\r\nA\r\n")});
    merger->cmdMerge_Click();
    QCOMPARE(boxes.calls.size(), 1);
    QCOMPARE(boxes.calls[0].prompt, kNotEnough);
    QCOMPARE(boxes.calls[0].buttons, int(platform::vbCritical));
    QVERIFY(merger && !merger->IsUnloaded());
    QVERIFY(!QFileInfo::exists(merger->OutputPath()));
}

void tst_frmTQXMerger::outputEqualToInputRefused()
{
    testsupport::MsgBoxRecorder boxes;
    const QByteArray bytes = "Version=2\r\nA\r\n";
    const QString a = write("a.tqx", bytes);
    const QString b = write("b.tqx", bytes);
    QPointer<frmTQXMerger> merger = newMerger({a, b});
    // The same file named another way.
    merger->Text1->setText(m_dir->path() + "/./b.tqx");
    merger->cmdMerge_Click();
    QCOMPARE(boxes.calls.size(), 1);
    QVERIFY(boxes.calls[0].prompt.contains("is one of the files to merge"));
    QVERIFY(merger && !merger->IsUnloaded());
    // Besides the refusal, the input keeps its bytes and no document is opened.
    QCOMPARE(read(b), bytes);
    QCOMPARE(ExistingMainForm()->Documents().size(), 0);
}

void tst_frmTQXMerger::existingOutputAsked_data()
{
    QTest::addColumn<bool>("confirmedInDialog");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    // With confirmedInDialog, the replace question was already answered Yes in the save dialog, so
    // Merge must not ask again and the queued No is never used.
    QTest::newRow("asked: yes") << false << int(platform::vbYes) << true;
    QTest::newRow("asked: no") << false << int(platform::vbNo) << false;
    QTest::newRow("confirmed in the save dialog") << true << int(platform::vbNo) << true;
}

void tst_frmTQXMerger::existingOutputAsked()
{
    QFETCH(bool, confirmedInDialog);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    testsupport::MsgBoxRecorder boxes;
    const QString a = write("a.tqx", "Version=2\r\nA\r\n");
    const QString b = write("b.tqx", "Version=2\r\nB\r\n");
    const QByteArray old = "Version=2\r\n* keep me\r\n";
    const QString out = write("out.tqx", old);
    QPointer<frmTQXMerger> merger = newMerger({a, b});
    merger->chkLoadFile->setChecked(false);
    if (confirmedInDialog) {
        boxes.answer(platform::vbYes);                      // the save dialog's question
        DialogAnswers answers(MainForm()->CommonDialog1, {"out.tqx"});
        merger->cmdBrowse_Click();
        // That question from the save dialog is the only box so far.
        QCOMPARE(boxes.calls.size(), 1);
    } else {
        merger->Text1->setText("out.tqx");
    }
    boxes.answer(answer);
    merger->cmdMerge_Click();
    // Either way only one box was raised in total: the question when the name was typed, and
    // nothing more after the save dialog's.
    QCOMPARE(boxes.calls.size(), 1);
    if (!confirmedInDialog) {
        QCOMPARE(boxes.calls[0].prompt, out + " already exists.\r\nDo you want to replace it?");
        QCOMPARE(boxes.calls[0].buttons & 7, int(platform::vbYesNo));
    }
    // Yes replaces the old file and closes the dialog; No leaves both the file and the dialog as
    // they were.
    QCOMPARE(read(out), replaced ? QByteArray("Version=2\r\nA\r\nB\r\n") : old);
    QCOMPARE(!merger || merger->IsUnloaded(), replaced);
}

void tst_frmTQXMerger::failuresReported_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("binary input") << "binary";
    QTest::newRow("input deleted after adding") << "deleted";
    QTest::newRow("read-only output folder") << "readonly";
}

void tst_frmTQXMerger::failuresReported()
{
    QFETCH(QString, fault);
    testsupport::MsgBoxRecorder boxes;
    const QString a = write("a.tqx", "Version=2\r\nA\r\n");
    QString b = write("b.tqx", "Version=2\r\nB\r\n");
    QString out = m_dir->filePath("out.tqx");
    QString named;                   // the path the message must name
    if (fault == "binary") {
        // The length is given because a QByteArray built from a char pointer alone stops at the
        // first NUL; passing it keeps the three zero bytes.
        b = write("b.tqx", QByteArray("Version=2\r\n\0\0\0", 14));
        named = b;
    } else if (fault == "deleted") {
        QFile::remove(b);
        named = b;
    } else {
        // Root writes into any folder whatever its mode; /sys refuses it too.
        if (geteuid() == 0) {
            out = "/sys/out.tqx";
        } else {
            QDir(m_dir->path()).mkdir("ro");
            // The folder allows reading and searching only, so creating out.tqx inside it fails.
            QFile::setPermissions(m_dir->filePath("ro"), QFile::ReadOwner | QFile::ExeOwner);
            out = m_dir->filePath("ro/out.tqx");
        }
        named = out;
    }
    QPointer<frmTQXMerger> merger = newMerger({a, b});
    merger->Text1->setText(out);
    merger->cmdMerge_Click();
    // Each failure gives one exclamation box naming the file at fault. It leaves no output file,
    // keeps the dialog open, opens no document and leaves the first input untouched.
    QCOMPARE(boxes.calls.size(), 1);
    QVERIFY2(boxes.calls[0].prompt.contains(named), qPrintable(boxes.calls[0].prompt));
    QCOMPARE(boxes.calls[0].buttons, int(platform::vbExclamation));
    QVERIFY(!QFileInfo::exists(out));
    QVERIFY(merger && !merger->IsUnloaded());
    QCOMPARE(ExistingMainForm()->Documents().size(), 0);
    QCOMPARE(read(a), QByteArray("Version=2\r\nA\r\n"));
}

void tst_frmTQXMerger::loadAfterMerging_data()
{
    QTest::addColumn<bool>("load");
    QTest::addColumn<bool>("check");
    QTest::addColumn<QString>("autoSyntaxCheck");
    QTest::addColumn<bool>("coloured");
    // The result is coloured only when the file is loaded, the dialog's check box is set and
    // AutoSyntaxCheck is "True".
    QTest::newRow("load and check") << true << true << "True" << true;
    QTest::newRow("load without the check") << true << false << "True" << false;
    QTest::newRow("check off in the options") << true << true << "False" << false;
    QTest::newRow("not loaded") << false << true << "True" << false;
}

void tst_frmTQXMerger::loadAfterMerging()
{
    QFETCH(bool, load);
    QFETCH(bool, check);
    QFETCH(QString, autoSyntaxCheck);
    QFETCH(bool, coloured);
    testsupport::MsgBoxRecorder boxes;
    platform::SaveSetting("TQXEdit", "Options", "AutoSyntaxCheck", autoSyntaxCheck);
    const QString a = write("a.tqx", "Version=2\r\n[SKILLS]\r\n");
    // The second input uses bare LF line endings.
    const QString b = write("b.tqx", "Version=2\n<Combat>\n");
    QPointer<frmTQXMerger> merger = newMerger({a, b});
    merger->chkCheckSyntax->setChecked(check);
    if (!load) {
        // Unchecking load also disables the syntax-check box.
        merger->chkLoadFile->click();
        QVERIFY(!merger->chkCheckSyntax->isEnabled());
    }
    merger->cmdMerge_Click();
    QVERIFY(boxes.calls.isEmpty());
    QVERIFY(!merger || merger->IsUnloaded());
    const QString out = m_dir->filePath("MyTQX.tqx");
    // The default output MyTQX.tqx in the starting folder has CRLF endings throughout and a single
    // Version line.
    QCOMPARE(read(out), QByteArray("Version=2\r\n[SKILLS]\r\n<Combat>\r\n"));
    const QList<frmTQXEditor *> docs = ExistingMainForm()->Documents();
    QCOMPARE(docs.size(), load ? 1 : 0);
    if (!load)
        return;
    QCOMPARE(docs[0]->FilePath(), out);
    QCOMPARE(colouredAsChecked(docs[0]), coloured);
}

void tst_frmTQXMerger::openedByTheToolsCommand()
{
    frmMDITQXEditor *main = MainForm();
    bool found = false, shown = false;
    QString title;
    // mnuTMerger_Click does not return while the merger is up as a modal dialog. The check
    // therefore runs from a zero-delay timer on the event loop that dialog runs, and clicking
    // Cancel ends that loop.
    QTimer::singleShot(0, main, [&] {
        auto *merger = qobject_cast<frmTQXMerger *>(modFunctions::FindForm("frmTQXMerger"));
        if (!merger)
            return;
        found = true;
        shown = merger->isVisible() && merger->isModal() && merger->parentWidget() == main;
        title = merger->windowTitle();
        merger->cmdCancel->click();
    });
    main->mnuTMerger_Click();
    QVERIFY(found);
    QVERIFY(shown);
    QCOMPARE(title, QString("TQX Merger"));
    // Pending deferred deletions are run, so a form scheduled for deletion on closing is gone
    // before FindForm is asked again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!modFunctions::FindForm("frmTQXMerger"));
}

QTEST_MAIN(tst_frmTQXMerger)
#include "tst_frmtqxmerger.moc"
