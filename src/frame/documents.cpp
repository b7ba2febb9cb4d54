#include "frame/documents.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

#include "engine/passes.h"
#include "engine/styles.h"
#include "frame/cmrufilelist.h"
#include "frame/cregistry.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "platform/globals.h"
#include "editing/modfunctions.h"
#include "platform/utilityobject.h"
#include "platform/logging.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/textfile.h"
#include "version.h"
#include "platform/doevents.h"

namespace hl = modTQXSyntaxHighlighter;

namespace {
const QString kMRUKey = QStringLiteral("Software\\VB and VBA Program Settings\\TQXEdit\\MRU");
const QString kCrLf = QStringLiteral("\r\n");
SaveDialogAnswerer g_saveAnswerer;

// The title for the save question and dialog: ".tqx" added when the caption
// has no extension.
QString titleWithSuffix(const frmTQXEditor *doc)
{
    const QString caption = doc->Caption();
    const QString title = modFunctions::GetFileTitle(caption);
    return UtilityObject::GetFileExtension(caption).isEmpty() ? title + QStringLiteral(".tqx") : title;
}

void yield() { platform::DoEvents(); }
} // namespace

void SetSaveDialogAnswerer(SaveDialogAnswerer answerer) { g_saveAnswerer = std::move(answerer); }

QString AskSaveFileName(const QString &suggestedName)
{
    if (g_saveAnswerer)
        return g_saveAnswerer(suggestedName);
    QFileDialog dlg(ExistingMainForm(), QStringLiteral("Select Data File Name"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilter(QStringLiteral("VYN Data Files (*.tqx)"));
    dlg.setDefaultSuffix(QStringLiteral("tqx"));
    dlg.selectFile(suggestedName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().constFirst();
}

frmTQXEditor *OpenDataFile(const QString &fileName, bool check)
{
    ++DocumentCount;
    const bool isNew = fileName.trimmed().isEmpty();
    // Something under that name that is no regular file (a folder, a FIFO,
    // a device) is there all the same: the read says what it is.
    const bool exists = !isNew && (UtilityObject::FileExists(fileName) || QFileInfo::exists(fileName));
    platform::TextReadResult read;
    if (exists) {
        // Read before any window exists: a file that cannot be read, or is
        // not text, opens nothing.
        read = platform::ReadTextFile(fileName);
        if (!read.ok) {
            platform::MsgBox(QStringLiteral("The data file (") + fileName
                                 + QStringLiteral(") could not be opened: ") + read.error
                                 + QStringLiteral("."),
                             platform::vbExclamation);
            return nullptr;
        }
    }

    frmMDITQXEditor *main = MainForm();
    auto *doc = new frmTQXEditor;
    const QList<frmTQXEditor *> before = main->Documents();
    // The first document is maximised; later ones follow the first one's state.
    bool maximized = before.isEmpty();
    if (!before.isEmpty() && before.constFirst()->parentWidget())
        maximized = before.constFirst()->parentWidget()->isMaximized();
    main->AddDocument(doc, maximized);
    // The window (or the program) may be closed whenever events run: from
    // here on the open goes on only while both are there. A closed document
    // is out of the main window's list at once, though deleted only once
    // control is back in the event loop.
    const QPointer<frmTQXEditor> alive = doc;
    const QPointer<frmMDITQXEditor> mainAlive = main;
    auto gone = [&] { return !alive || !mainAlive || !main->Documents().contains(doc); };
    doc->Form_Load();
    yield();
    if (gone())
        return nullptr;

    const bool colour = check
                        && platform::TextToBool(platform::GetSetting(QStringLiteral("TQXEdit"),
                                                                     QStringLiteral("Options"),
                                                                     QStringLiteral("AutoSyntaxCheck"),
                                                                     QStringLiteral("True")),
                                                true);
    if (isNew) {
        doc->SetCaption(QStringLiteral("TQX") + QString::number(DocumentCount));
        BusyGuard busy;
        doc->RichTextBox1->setText(NewDocumentTemplate);
    } else if (exists) {
        doc->SetCaption(fileName);
        {
            BusyGuard busy;
            doc->LoadDocument(QFileInfo(fileName).absoluteFilePath(), std::move(read), colour);
        }
        CurrentFileName = doc->FilePath();
        AddToMRUList(doc->FilePath());
    } else {
        platform::MsgBox(QStringLiteral("The specified data file (") + fileName
                             + QStringLiteral(") does not exist."),
                         platform::vbExclamation);
    }
    if (gone())
        return nullptr;
    main->SetPanelText(3, frmTQXEditor::LineColumnText(1, 1));
    doc->show();
    yield();

    const QPointer<RichTextBox> box = gone() ? nullptr : doc->RichTextBox1;
    if (colour && box) {
        modVariables::SetSystemCursor(modVariables::IDC_WAIT);
        yield();
        if (box)
            hl::ColorDocument(box);
    }
    if (box) {
        box->ReleaseText();   // the pass was put off behind another one
        hl::EndRichUpdate(box);
        box->viewport()->update();
    }
    modVariables::SetSystemCursor(modVariables::IDC_ARROW);
    if (gone())
        return nullptr;
    if (frmTQXEditor *active = main->ActiveDocument())
        ActiveRichEditHwnd = active->RichTextBox1;
    return doc;
}

SaveResult SaveDocument(frmTQXEditor *doc, const QString &path)
{
    if (!doc || path.isEmpty())
        return SaveResult::Failed;
    QString bad;
    const QByteArray bytes = doc->SaveBytes(&bad);
    if (!bad.isEmpty()) {
        const int answer = platform::MsgBox(
            QStringLiteral("The data file ") + modFunctions::GetFileTitle(path)
                + QStringLiteral(" cannot hold these characters: ") + bad + kCrLf
                + QStringLiteral("They will be saved as \"?\". Save anyway?"),
            platform::vbOKCancel | platform::vbExclamation);
        if (answer != platform::vbOK)
            return SaveResult::Cancelled;
    }
    // Another program's content is not overwritten without a question.
    if (path == doc->FilePath() && doc->FileChangedOnDisk()) {
        const int answer = platform::MsgBox(
            QStringLiteral("The data file ") + path
                + QStringLiteral(" has changed on disk since this window read or last saved it.")
                + kCrLf + QStringLiteral("Overwrite it with this document?"),
            platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2);
        if (answer != platform::vbYes)
            return SaveResult::Cancelled;
    }
    QString error;
    if (!platform::WriteFileAtomic(path, bytes, &error)) {
        platform::MsgBox(QStringLiteral("The data file ") + path
                             + QStringLiteral(" could not be saved: ") + error + kCrLf
                             + QStringLiteral("The file on disk has not been changed; your changes are still in the window."),
                         platform::vbExclamation);
        return SaveResult::Failed;
    }
    doc->Saved(path, bytes);
    return SaveResult::Saved;
}

SaveResult SaveDocumentCommand(frmTQXEditor *doc)
{
    if (!doc)
        return SaveResult::Failed;
    if (!doc->HasFile())
        return SaveDocumentAs(doc);
    const SaveResult r = SaveDocument(doc, doc->FilePath());
    if (r == SaveResult::Saved)
        AddToMRUList(doc->FilePath());
    return r;
}

SaveResult SaveDocumentAs(frmTQXEditor *doc)
{
    if (!doc)
        return SaveResult::Failed;
    const QString chosen = AskSaveFileName(titleWithSuffix(doc));
    if (chosen.isEmpty())
        return SaveResult::Cancelled;
    const QString path = UtilityObject::NormalizeChosenPath(chosen);
    const SaveResult r = SaveDocument(doc, path);
    if (r != SaveResult::Saved)
        return r;
    doc->SetCaption(path);
    frmMDITQXEditor *main = ExistingMainForm();
    if (main && main->ActiveDocument() == doc)
        CurrentFileName = path;
    AddToMRUList(path);
    return r;
}

bool QuerySaveChanges(frmTQXEditor *doc)
{
    if (!doc) {
        frmMDITQXEditor *main = ExistingMainForm();
        doc = main ? main->ActiveDocument() : nullptr;
    }
    if (!doc || !doc->Modified())
        return false;
    const QString title = titleWithSuffix(doc);
    const int answer = platform::MsgBox(
        QStringLiteral("The data file ") + title + QStringLiteral(" has been changed!") + kCrLf
            + QStringLiteral("Save changes?"),
        platform::vbYesNoCancel | platform::vbQuestion, QString::fromLatin1(tqxversion::ProgramTitle),
        // Centred on the document's main window: while the main window
        // closes, the questions follow one another faster than it gets the
        // keyboard back, and a box without an owner is centred on the screen.
        doc->window());
    if (answer == platform::vbCancel)
        return true;
    if (answer != platform::vbYes)
        return false;
    QString path = doc->FilePath();
    if (!doc->HasFile()) {
        const QString chosen = AskSaveFileName(title);
        if (chosen.isEmpty())
            return true;       // no file name chosen: keep the window and its work
        path = UtilityObject::NormalizeChosenPath(chosen);
    }
    const SaveResult r = SaveDocument(doc, path);
    if (r != SaveResult::Saved)
        return true;           // not saved: the window stays open
    doc->SetCaption(path);
    AddToMRUList(path);
    return false;
}

int ParseMultiSelectFileNames(const QString &selection, QStringList &names, QString &folder)
{
    names.clear();
    const QChar nul(0);
    if (!selection.contains(nul)) {
        names << selection;
        const qsizetype cut = std::max(selection.lastIndexOf(QLatin1Char('/')),
                                       selection.lastIndexOf(QLatin1Char('\\')));
        folder = selection.left(cut + 1);
        return 1;
    }
    QStringList pieces = selection.split(nul);
    folder = pieces.takeFirst();
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\'))) {
        const bool backslashes = folder.contains(QLatin1Char('\\')) && !folder.contains(QLatin1Char('/'));
        folder += backslashes ? QLatin1Char('\\') : QLatin1Char('/');
    }
    for (const QString &piece : pieces)
        if (!piece.isEmpty())
            names << folder + piece;
    return int(names.size());
}

void AddToMRUList(const QString &path)
{
    MRUList.AddFile(path);
    // The user opened or saved a file: a list that cannot be kept is said
    // once a session (the file itself is fine).
    static bool told = false;
    if (!SaveMRUList() && !told) {
        told = true;
        platform::MsgBox(QStringLiteral("The list of recent files could not be saved to ")
                             + platform::SettingsFilePath() + QStringLiteral("."),
                         platform::vbExclamation | platform::vbOKOnly);
    }
    // The shell's recent documents are a Windows feature (WindowsVersion 0 here).
}

bool SaveMRUList()
{
    cRegistry reg;
    reg.setClassKey(HKEY_CURRENT_USER);
    reg.setSectionKey(kMRUKey);
    // Another editor of the same user (on another display) writes the same
    // list: read the file anew and keep its entries below this editor's own
    // files, so that the one that writes last does not drop the other's.
    platform::FlushSettings();
    MRUList.MergeStored(reg);
    if (MRUList.Save(reg))
        return true;
    qCWarning(platform::lcSettings).noquote() << "Cannot save the recent-files list to"
                                              << platform::SettingsFilePath();
    return false;
}

void LoadMRUList()
{
    cRegistry reg;
    reg.setClassKey(HKEY_CURRENT_USER);
    reg.setSectionKey(kMRUKey);
    reg.setValueKey(QStringLiteral("MaxCount"));
    reg.setValueType(REG_DWORD);
    reg.setDefault(4);
    bool ok = false;
    const int max = reg.Value().toInt(&ok);
    MRUList.setMaxFileCount(ok ? max : 4);
    if (!MRUList.Load(reg))
        qCWarning(platform::lcSettings).noquote() << "Cannot read the recent-files list from"
                                                  << platform::SettingsFilePath();
}
