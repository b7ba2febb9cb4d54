/*
 * Lets the user list data files, name an output file and merge the inputs into it through
 * UtilityObject::MergeDataFiles. Add File runs the main window's open dialog, and PlaceDataFile
 * picks the grid row so that the core rules file leads and the first supplement stays last. Browse
 * and typing both feed the output box, whose Change handler keeps ".tqx" at the end through
 * FixOutputName. Merge resolves the box against the data-files folder and checks it in merge. Only
 * when that succeeds does it optionally open the result, and then it unloads. The file dialog
 * belongs to the main window and is lent to this dialog only while it is shown.
 */
#include "tools/frmtqxmerger.h"

#include <QDir>
#include <QFileInfo>

#include "editing/doctext.h"
#include "editing/modfunctions.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "platform/commondialog.h"
#include "platform/globals.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "platform/utilityobject.h"
#include "platform/vbimagelist.h"
#include "platform/vbsgrid.h"

using namespace modFunctions;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kDataFilter = QStringLiteral("VYN Data Files (*.tqx)|*.tqx");
const QString kCoreRules = QStringLiteral("TORVANE.TQX");
const QString kSupplement = QStringLiteral("ELDRAK1.TQX");

// The file dialog belongs to the merger while it is shown, then goes back to
// the main window.
class DialogOwner
{
public:
    // The owner is switched in the constructor and restored in the destructor, so a scoped object
    // hands the dialog back as its block ends, before any message box that follows.
    DialogOwner(CommonDialog *cd, QWidget *owner, QWidget *back) : m_cd(cd), m_back(back)
    {
        m_cd->setHWndOwner(owner);
    }
    ~DialogOwner() { m_cd->setHWndOwner(m_back); }
    DialogOwner(const DialogOwner &) = delete;
    DialogOwner &operator=(const DialogOwner &) = delete;

private:
    CommonDialog *m_cd;
    QWidget *m_back;
};

// Upper-cased so that it can be compared with the upper-case names of the two special files in any
// letter case.
QString titleOf(const QString &path) { return GetFileTitle(path).toUpper(); }
} // namespace

frmTQXMerger::frmTQXMerger(QWidget *parent)
    : DialogBase(parent, QStringLiteral("frmTQXMerger"),
                 ClearMenus | RestoreMenus | Refocus | ControlHelpers)
{
    setWindowTitle(QStringLiteral("TQX Merger"));
    SetClientSize(this, 6645, 3870);

    Label1 = new QLabel(QStringLiteral("Files to be merged:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    PlaceControl(Label1, 120, 120, 4800, 255);

    vbFilesToMerge = new vbSGrid(this);
    vbFilesToMerge->setObjectName(QStringLiteral("vbFilesToMerge"));
    PlaceControl(vbFilesToMerge, 120, 390, 4800, 2205);

    Label2 = new QLabel(QStringLiteral("Name of the compiled TQX File:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    PlaceControl(Label2, 120, 2715, 4800, 255);

    Text1 = new RichTextBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->SetSingleLine(true);
    PlaceControl(Text1, 120, 2985, 4410, 300);

    cmdBrowse = new QPushButton(QStringLiteral("..."), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    PlaceControl(cmdBrowse, 4590, 2970, 330, 330);

    cmdMerge = new QPushButton(QStringLiteral("&Merge"), this);
    cmdMerge->setObjectName(QStringLiteral("cmdMerge"));
    PlaceControl(cmdMerge, 5055, 390, 1470, 375);
    cmdMerge->setDefault(true);

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    PlaceControl(cmdCancel, 5055, 840, 1470, 375);
    SetCancelButton(cmdCancel);

    cmdAddFile = new QPushButton(QStringLiteral("&Add File"), this);
    cmdAddFile->setObjectName(QStringLiteral("cmdAddFile"));
    PlaceControl(cmdAddFile, 5055, 1290, 1470, 375);

    cmdRemoveFiles = new QPushButton(QStringLiteral("&Remove Files"), this);
    cmdRemoveFiles->setObjectName(QStringLiteral("cmdRemoveFiles"));
    PlaceControl(cmdRemoveFiles, 5055, 1740, 1470, 375);

    chkLoadFile = new QCheckBox(QStringLiteral("Load file after merging"), this);
    chkLoadFile->setObjectName(QStringLiteral("chkLoadFile"));
    chkLoadFile->setChecked(true);
    PlaceControl(chkLoadFile, 120, 3450, 3000, 300);

    chkCheckSyntax = new QCheckBox(QStringLiteral("Check Syntax after merging"), this);
    chkCheckSyntax->setObjectName(QStringLiteral("chkCheckSyntax"));
    chkCheckSyntax->setChecked(true);
    PlaceControl(chkCheckSyntax, 3240, 3450, 3285, 300);

    SetButtonIcon(cmdMerge, 25);
    SetButtonIcon(cmdCancel, 40);
    SetButtonIcon(cmdAddFile, 38);
    SetButtonIcon(cmdRemoveFiles, 43);
    SetButtonIcon(cmdBrowse, -2);
    SetEditMenu(Text1, QStringLiteral("SingleItemRTFPopup"));

    connect(cmdAddFile, &QPushButton::clicked, this, &frmTQXMerger::cmdAddFile_Click);
    connect(cmdRemoveFiles, &QPushButton::clicked, this, &frmTQXMerger::cmdRemoveFiles_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmTQXMerger::cmdBrowse_Click);
    connect(cmdMerge, &QPushButton::clicked, this, &frmTQXMerger::cmdMerge_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTQXMerger::cmdCancel_Click);
    connect(chkLoadFile, &QCheckBox::clicked, this, &frmTQXMerger::chkLoadFile_Click);
    Form_Load();
}

void frmTQXMerger::Form_Load()
{
    Load();
    vbFilesToMerge->setImageList(MainImageList());
    vbFilesToMerge->AddColumn(QStringLiteral("Files"), QStringLiteral("Files"), 0, -1, 300);
    vbFilesToMerge->setMultiSelect(true);
    vbFilesToMerge->setRowMode(true);
    // Text1_Change is connected only after the default name is written, so that name is not run
    // through FixOutputName.
    Text1->setText(DefaultOutputPath(dataFolder()));
    Text1->SetEventMask(RichTextBox::ENM_CHANGE);
    connect(Text1, &RichTextBox::Change, this, &frmTQXMerger::Text1_Change);
    updateButtons();
}

// This is the main window's dialog; its InitDir is the folder that the Program Paths page stores
// for data files.
CommonDialog *frmTQXMerger::fileDialog() const { return MainForm()->CommonDialog1; }

QString frmTQXMerger::dataFolder() const { return fileDialog()->InitDir(); }

frmTQXMerger::Placement frmTQXMerger::PlaceDataFile(const QStringList &rows, const QString &path)
{
    const QString title = titleOf(path);
    const bool special = title == kCoreRules || title == kSupplement;
    // Every row is looked at: the same file may stand anywhere in the list.
    // The two special files count in any letter case, other paths exactly.
    for (const QString &row : rows)
        if (row.compare(path, special ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
            return {true, 0};
    // With rows A, B and ELDRAK1.TQX, a new C gets before 3 and lands in front of the supplement,
    // and torvane.tqx gets before 1. For an empty grid, or for ELDRAK1.TQX, the result is 0, an
    // append.
    if (rows.isEmpty() || title == kSupplement)
        return {false, 0};
    if (title == kCoreRules)
        return {false, 1};
    // rows.size() is the 1-based number of the last row, so inserting before it keeps the
    // supplement last.
    if (titleOf(rows.constLast()) == kSupplement)
        return {false, int(rows.size())};
    return {false, 0};
}

QString frmTQXMerger::WithDataFileExtension(const QString &name)
{
    // The test ignores case, so "a.TQX" stays as it is, "a" becomes "a.tqx" and an empty name
    // becomes ".tqx".
    return name.right(4).toUpper() == QLatin1String(".TQX") ? name : name + QStringLiteral(".tqx");
}

frmTQXMerger::OutputName frmTQXMerger::FixOutputName(const QString &text, int caret)
{
    static const QString tail = QStringLiteral(".tqx");
    const QString fixed = WithDataFileExtension(text);
    // The caret is clamped to the text, and fixed is never shorter than text, so left(caret) below
    // stays inside fixed.
    caret = qBound(0, caret, int(text.size()));
    // Pasting "foo.TQX" into a box holding ".tqx" gives "foo.TQX.tqx" with the caret at 7. Four
    // characters follow the caret, they are the lower-case tail, and "foo.TQX" ends in ".tqx" in
    // any case, so the result is "foo.TQX" with the caret at 7. Typing "m" into an empty box gives
    // "m.tqx" with the caret at 1.
    if (fixed.size() - caret == tail.size() && fixed.endsWith(tail)
        && fixed.left(caret).endsWith(tail, Qt::CaseInsensitive))
        return {fixed.left(caret), caret};
    return {fixed, caret};
}

QString frmTQXMerger::DefaultOutputPath(const QString &dataFolder)
{
    // A blank or all-space folder falls back to the home folder.
    const QString folder = dataFolder.trimmed().isEmpty() ? QDir::homePath() : dataFolder;
    return UtilityObject::AddBackslash(folder) + QStringLiteral("MyTQX.tqx");
}

QString frmTQXMerger::ResolveOutputPath(const QString &typed, const QString &dataFolder)
{
    const QString name = UtilityObject::NormalizeFilePath(typed);
    // A blank name stays "", which merge then reports as a missing name; an absolute path is used
    // as typed once cleaned.
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return name;
    const QString folder = dataFolder.trimmed().isEmpty() ? QDir::homePath() : dataFolder;
    return UtilityObject::NormalizeFilePath(UtilityObject::AddBackslash(folder) + name);
}

QStringList frmTQXMerger::InputPaths() const
{
    QStringList paths;
    // Grid rows and cells are 1-based, and column 1 holds the path.
    for (int row = 1; row <= vbFilesToMerge->Rows(); ++row)
        paths << vbFilesToMerge->CellText(row, 1);
    return paths;
}

QString frmTQXMerger::OutputPath() const { return ResolveOutputPath(Text1->Text(), dataFolder()); }

void frmTQXMerger::updateButtons()
{
    // Merge is enabled from one row, though cmdMerge_Click itself asks for at least two.
    const bool rows = vbFilesToMerge->Rows() > 0;
    cmdMerge->setEnabled(rows);
    cmdRemoveFiles->setEnabled(rows);
}

void frmTQXMerger::cmdAddFile_Click()
{
    frmMDITQXEditor *main = MainForm();
    CommonDialog *cd = main->CommonDialog1;
    // The loop brings the dialog back only after a duplicate; every other outcome leaves through
    // break.
    for (;;) {
        // Browse also changes these settings on the same shared dialog, so they are set again on
        // each pass.
        cd->setFilter(kDataFilter);
        cd->setFilterIndex(1);
        cd->setDefaultExt(QStringLiteral("tqx"));
        cd->setDialogTitle(QStringLiteral("Select Data File"));
        cd->setFlags(0x281804);
        // Clearing the name first is what makes an empty name after ShowOpen mean a cancel.
        cd->setFileName(QString());
        {
            DialogOwner owner(cd, this, main);
            cd->ShowOpen();
        }
        // A cancelled dialog leaves the name empty: nothing is added.
        if (cd->FileName().isEmpty())
            break;
        // The chosen path is normalized before placement, so the duplicate test compares it with
        // listed paths in the same form.
        const QString path =
            UtilityObject::NormalizeFolderPath(UtilityObject::NormalizeChosenPath(cd->FileName()));
        const Placement place = PlaceDataFile(InputPaths(), path);
        if (place.duplicate) {
            platform::MsgBox(QStringLiteral("File already selected; you can't merge a file with itself."),
                             platform::vbInformation, QString(), this);
            continue;
        }
        const int row = vbFilesToMerge->AddRow(place.before);
        vbFilesToMerge->setCellIcon(row, 1, 38);
        vbFilesToMerge->setCellText(row, 1, path);
        break;
    }
    updateButtons();
}

void frmTQXMerger::cmdRemoveFiles_Click()
{
    // Rows are removed from last to first, so removing one does not renumber the rows still to be
    // checked.
    for (int row = vbFilesToMerge->Rows(); row >= 1; --row)
        if (vbFilesToMerge->CellSelected(row, 1))
            vbFilesToMerge->RemoveRow(row);
    updateButtons();
}

void frmTQXMerger::cmdBrowse_Click()
{
    frmMDITQXEditor *main = MainForm();
    CommonDialog *cd = main->CommonDialog1;
    // The whole output path, so that the dialog opens where the output lies.
    cd->setFileName(OutputPath());
    cd->setFilter(kDataFilter);
    cd->setFilterIndex(1);
    cd->setDefaultExt(QStringLiteral("tqx"));
    cd->setDialogTitle(QStringLiteral("Select Data File Name"));
    cd->setFlags(0x280806);
    {
        DialogOwner owner(cd, this, main);
        cd->ShowSave();
    }
    if (cd->FileName().isEmpty())
        return;
    const QString path =
        UtilityObject::NormalizeFolderPath(UtilityObject::NormalizeChosenPath(cd->FileName()));
    // Writing the box fires Text1_Change, which may append ".tqx" to the chosen name.
    Text1->setText(path);
    // The dialog asked about a file that exists; the answer was Yes.
    if (QFileInfo(path).isFile())
        m_confirmedOutput = path;
}

void frmTQXMerger::Text1_Change()
{
    // The setText below fires Change again, and this flag makes that nested call return at once.
    if (m_fixingName)
        return;
    const QString text = Text1->Text();
    const OutputName fixed = FixOutputName(text, int(Text1->SelStart()));
    // Nothing is written when nothing changed, so ordinary typing keeps its caret and fires no
    // further Change.
    if (fixed.text == text)
        return;
    m_fixingName = true;
    Text1->setText(fixed.text);
    Text1->setSelStart(fixed.caret);
    m_fixingName = false;
}

void frmTQXMerger::chkLoadFile_Click()
{
    const bool load = chkLoadFile->isChecked();
    // Clearing Load only disables the syntax box and leaves its check as it was; cmdMerge_Click
    // uses the box only while it is enabled.
    chkCheckSyntax->setEnabled(load);
    if (load)
        chkCheckSyntax->setChecked(platform::TextToBool(
            platform::GetSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                                 QStringLiteral("AutoSyntaxCheck"), QStringLiteral("True")),
            true));
}

bool frmTQXMerger::merge(const QString &output)
{
    const QStringList inputs = InputPaths();
    const QString title = GetFileTitle(output);
    // A title that is empty, or is only ".tqx" in any letter case, counts as no name, and focus
    // goes back to the box.
    if (title.isEmpty() || title.compare(QLatin1String(".tqx"), Qt::CaseInsensitive) == 0) {
        platform::MsgBox(QStringLiteral("Enter the name of the compiled TQX file."),
                         platform::vbExclamation, QString(), this);
        Text1->setFocus();
        return false;
    }
    // The checks run in this order: a name, then no input that is the output file, then the
    // replace question. Each failure returns false and keeps the dialog open.
    for (const QString &input : inputs) {
        if (UtilityObject::SameFile(input, output)) {
            platform::MsgBox(QStringLiteral("The compiled TQX file ") + output
                                 + QStringLiteral(" is one of the files to merge.") + kCrLf
                                 + QStringLiteral("Choose another name for it."),
                             platform::vbExclamation, QString(), this);
            Text1->setFocus();
            return false;
        }
    }
    // The question is skipped only for the exact path the save dialog confirmed; any other
    // existing file is asked about.
    if (QFileInfo(output).isFile() && output != m_confirmedOutput) {
        // vbDefaultButton2 makes No the default, and any answer but Yes stops the merge.
        const int answer = platform::MsgBox(
            output + QStringLiteral(" already exists.") + kCrLf
                + QStringLiteral("Do you want to replace it?"),
            platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2, QString(), this);
        if (answer != platform::vbYes)
            return false;
    }

    UtilityObject::MergeResult result;
    // MergeDataFiles calls this with the characters the output cannot hold, and only OK returns
    // true to go on.
    const auto question = [this, &output](const QString &unencodable) {
        return platform::MsgBox(QStringLiteral("The data file ") + GetFileTitle(output)
                                    + QStringLiteral(" cannot hold these characters: ") + unencodable
                                    + kCrLf + QStringLiteral("They will be saved as \"?\". Merge anyway?"),
                                platform::vbOKCancel | platform::vbExclamation, QString(), this)
               == platform::vbOK;
    };
    if (UtilityObject::MergeDataFiles(output, inputs, result, question))
        return true;
    using Status = UtilityObject::MergeResult::Status;
    // This is reached only on a false return; read and write failures get separate texts naming
    // result.path and result.reason.
    switch (result.status) {
    case Status::ReadFailed:
        platform::MsgBox(QStringLiteral("The data file ") + result.path
                             + QStringLiteral(" could not be read: ") + result.reason
                             + QStringLiteral(".") + kCrLf
                             + QStringLiteral("Nothing has been merged."),
                         platform::vbExclamation, QString(), this);
        break;
    case Status::WriteFailed:
    case Status::OutputIsInput:
    case Status::NoInput:
        platform::MsgBox(QStringLiteral("The compiled TQX file ") + result.path
                             + QStringLiteral(" could not be written: ") + result.reason
                             + QStringLiteral(".") + kCrLf
                             + QStringLiteral("No file has been changed."),
                         platform::vbExclamation, QString(), this);
        break;
    // Cancelled and Merged show no message, and the method still returns false.
    case Status::Cancelled:
    case Status::Merged:
        break;
    }
    return false;
}

void frmTQXMerger::cmdMerge_Click()
{
    // Fewer than two rows stop here with a message, and nothing is written.
    if (vbFilesToMerge->Rows() < 2) {
        platform::MsgBox(QStringLiteral("Not enough files to merge; proccess cancelled."),
                         platform::vbCritical, QString(), this);
        return;
    }
    const QString output = OutputPath();
    // A false return from merge leaves the dialog open and skips both loading and Unload.
    if (!merge(output))
        return;
    if (chkLoadFile->isChecked()) {
        hide();
        // With no document open, the toolbar buttons are enabled before the first document is
        // opened.
        if (MainForm()->Documents().isEmpty())
            EnableToolbarButtons(true);
        BusyGuard busy;
        // BusyGuard lasts to the end of the block and so covers OpenDataFile. The syntax check
        // runs only when its box is both enabled and checked.
        OpenDataFile(output, chkCheckSyntax->isEnabled() && chkCheckSyntax->isChecked());
    }
    Unload();
}

void frmTQXMerger::cmdCancel_Click() { Unload(); }
