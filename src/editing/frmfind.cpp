/*
 * Builds the Find/Replace dialog and runs its searches against the active RichTextBox. One
 * instance switches between a Find layout and a taller Replace layout through FindReplaceChange,
 * and the window title is what later code reads to know which layout shows. A search click records
 * the texts in four-entry histories kept in the settings store, derives a search range from the
 * direction and m_newSearch, and calls FindInDocument to find, replace one match or replace every
 * match. The combo boxes have their own edit popup, whose choices run through EditControl.
 */
#include "editing/frmfind.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include "editing/doctext.h"
#include "editing/editcontrol.h"
#include "editing/mainframe.h"
#include "editing/modfunctions.h"
#include "engine/passes.h"
#include "engine/styles.h"
#include "platform/menupoint.h"
#include "platform/globals.h"
#include "platform/msgbox.h"
#include "platform/vbimagelist.h"
#include "platform/popupmenu.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"

using namespace modFunctions;

namespace {
const QString App = QStringLiteral("TQXEdit");
const QString SearchStrings = QStringLiteral("Search Strings");
const QString ReplaceStrings = QStringLiteral("Replace Strings");
// Each combo keeps four entries, stored under the keys "0" to "3".
constexpr int HistorySize = 4;
// What a dialog's outer height holds beyond its client area (caption and
// borders), so that the layout heights read as the dialog's height.
constexpr long FrameTwips = 375;

QComboBox *makeCombo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    // The combos never add typed text themselves and have no completer. AddToHistory alone fills
    // the lists, and duplicates are allowed.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->setDuplicatesEnabled(true);
    return c;
}
} // namespace

frmFind::frmFind(QWidget *parent)
    : DialogBase(parent ? parent : MainWindow.data(), QStringLiteral("frmFind"),
                 RememberPosition | ComboEditMenus | ControlHelpers, 2160, 1725)
{
    setWindowTitle(QStringLiteral("Find"));
    SetHelpContextID(1100);

    Label1 = new QLabel(QStringLiteral("&Find What:"), this);
    PlaceControl(Label1, 120, 240, 1215, 255);
    Combo1 = makeCombo(this, "Combo1");
    PlaceControl(Combo1, 1440, 120, 2775, 315);
    Label1->setBuddy(Combo1);

    Label2 = new QLabel(QStringLiteral("Replace &With:"), this);
    PlaceControl(Label2, 120, 600, 1215, 255);
    Combo2 = makeCombo(this, "Combo2");
    PlaceControl(Combo2, 1440, 600, 2775, 315);
    Label2->setBuddy(Combo2);

    Frame1 = new QGroupBox(QStringLiteral("Direction"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    optDirectionUp = new QRadioButton(QStringLiteral("&Up"), Frame1);
    optDirectionDown = new QRadioButton(QStringLiteral("&Down"), Frame1);
    optDirectionAll = new QRadioButton(QStringLiteral("&All"), Frame1);
    PlaceControl(optDirectionUp, 120, 240, 1695, 255);
    PlaceControl(optDirectionDown, 120, 600, 1695, 255);
    PlaceControl(optDirectionAll, 120, 960, 1695, 255);
    optDirectionAll->setChecked(true);

    chkWholeWordOnly = new QCheckBox(QStringLiteral("Find Whole Word &Only"), this);
    chkMatchCase = new QCheckBox(QStringLiteral("Match Ca&se"), this);
    chkStartFromBeginning = new QCheckBox(QStringLiteral("&Start From Beginning"), this);

    const char *captions[3] = {"Find &Next", "&Replace", "Rep&lace All"};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(QString::fromLatin1(captions[i]), this);
        b->setObjectName(QStringLiteral("cmdFindReplace_%1").arg(i));
        b->setAutoDefault(false);
        cmdFindReplace << b;
        connect(b, &QPushButton::clicked, this, [this, i] { cmdFindReplace_Click(i); });
    }
    PlaceControl(cmdFindReplace[0], 4440, 120, 1335, 375);
    PlaceControl(cmdFindReplace[1], 4440, 1200, 1335, 375);
    PlaceControl(cmdFindReplace[2], 4440, 1680, 1335, 375);
    cmdFindReplace[0]->setDefault(true);
    // Find Next stays disabled until the find box holds text; updateButtons enables it.
    cmdFindReplace[0]->setEnabled(false);
    // Replace All appears only in the Replace layout.
    cmdFindReplace[2]->setVisible(false);

    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    PlaceControl(Command2, 4440, 600, 1335, 375);
    SetCancelButton(Command2);
    Command4 = new QPushButton(QStringLiteral("&Help"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setAutoDefault(false);

    SetButtonIcon(cmdFindReplace[0], 8);
    SetButtonIcon(cmdFindReplace[1], 29);
    SetButtonIcon(cmdFindReplace[2], MainImageList()->ImageCount() - 1);   // the list's last image
    SetButtonIcon(Command2, 40);
    SetButtonIcon(Command4, 37);
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(chkWholeWordOnly),
                               static_cast<QAbstractButton *>(chkMatchCase),
                               static_cast<QAbstractButton *>(chkStartFromBeginning)})
        SetButtonIcon(b, 47);
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(optDirectionUp),
                               static_cast<QAbstractButton *>(optDirectionDown),
                               static_cast<QAbstractButton *>(optDirectionAll)})
        SetButtonIcon(b, 48);

    BuildEditPopup();

    // History first, then the preset find text: adding the first entry to an
    // empty list would otherwise replace the text.
    for (int n = 0; n < HistorySize; ++n) {
        Combo1->addItem(platform::GetSetting(App, SearchStrings, QString::number(n)));
        Combo2->addItem(platform::GetSetting(App, ReplaceStrings, QString::number(n)));
    }
    // Adding items to an empty editable combo puts an entry into its edit field. Clearing it opens
    // the dialog blank unless a selection presets the find text.
    Combo1->setEditText(QString());
    Combo2->setEditText(QString());

    // Connected after the lists are filled, so filling them runs no handlers.
    connect(Combo1, &QComboBox::editTextChanged, this, &frmFind::Combo1_Change);
    connect(Combo1, &QComboBox::activated, this, &frmFind::Combo1_Click);
    connect(Combo2, &QComboBox::editTextChanged, this, &frmFind::Combo2_Change);
    connect(Command2, &QPushButton::clicked, this, &frmFind::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &frmFind::Command4_Click);

    if (ActiveRichEditHwnd) {
        // One line of the selection at most: the find box holds a single line.
        const QString sel = ActiveRichEditHwnd->SelText();
        // Without a CR, indexOf gives -1 and left(-1) keeps the whole text. "ab\r\ncd" keeps "ab".
        Combo1->setEditText(sel.left(sel.indexOf(QLatin1Char('\r'))));
    }

    FindReplaceChange(false, 0, QStringLiteral("Find"));
    Load();
    AddButtonContainer(Frame1);
}

frmFind *frmFind::OpenFind()
{
    frmFind *f = DefaultInstance<frmFind>::Get();
    f->show();
    f->FindReplaceChange(false, 0, QStringLiteral("Find"));
    f->updateButtons();
    f->raise();
    f->activateWindow();
    f->Combo1->setFocus();
    return f;
}

frmFind *frmFind::OpenReplace()
{
    frmFind *f = DefaultInstance<frmFind>::Get();
    f->show();
    // The Replace row adds 480 twips, and every control below it moves down by that much.
    f->FindReplaceChange(true, 480, QStringLiteral("Replace"));
    f->updateButtons();
    f->raise();
    f->activateWindow();
    f->Combo1->setFocus();
    return f;
}

void frmFind::FindReplaceChange(bool showReplace, int offset, const QString &caption)
{
    // The client height is the outer height less the frame: 2535 - 375 = 2160 twips for Find, and
    // 2640 for Replace.
    SetClientSize(this, 5880, 2535 + offset - FrameTwips);
    Label2->setVisible(showReplace);
    Combo2->setVisible(showReplace);
    Combo2->setEnabled(showReplace);
    cmdFindReplace[2]->setVisible(showReplace);
    cmdFindReplace[2]->setEnabled(showReplace);
    PlaceControl(Frame1, 120, offset + 600, 2040, 1335);
    PlaceControl(chkWholeWordOnly, 2280, offset + 840, 2100, 255);
    PlaceControl(chkMatchCase, 2280, offset + 1200, 2100, 255);
    PlaceControl(chkStartFromBeginning, 2280, offset + 1560, 2100, 255);
    PlaceControl(Command4, 4440, offset + 1680, 1335, 375);
    setWindowTitle(caption);
}

void frmFind::updateButtons()
{
    const bool any = !Combo1->currentText().isEmpty();
    cmdFindReplace[0]->setEnabled(any);
    cmdFindReplace[2]->setEnabled(any);
    // In the Find layout "&Replace" switches to the Replace layout.
    cmdFindReplace[1]->setEnabled(any || windowTitle() == QLatin1String("Find"));
    // Any text change or pick from the list makes the next click a new search, which SearchRange
    // and Start From Beginning depend on.
    m_newSearch = true;
}

void frmFind::Combo1_Change() { updateButtons(); }
void frmFind::Combo1_Click() { updateButtons(); }
// Changing the replacement text also restarts the search.
void frmFind::Combo2_Change() { updateButtons(); }

void frmFind::AddToHistory(QComboBox *combo)
{
    const QString text = combo->currentText();
    // Pressing Find Next again with the same text leaves a list that already
    // holds only that text as it is (nothing to redraw).
    bool unchanged = combo->count() == HistorySize;
    for (int i = 0; unchanged && i < combo->count(); ++i)
        unchanged = combo->itemText(i) == text;
    if (unchanged)
        return;
    // Blocked so that the inserts and setEditText do not reach updateButtons and reset m_newSearch
    // in the middle of a click.
    const QSignalBlocker block(combo);
    combo->insertItem(0, text);
    // The oldest entries drop off the end: [a,b,c,d] with "e" becomes [e,a,b,c]. An older copy of
    // the same text is not removed.
    while (combo->count() > HistorySize)
        combo->removeItem(HistorySize);
    // Set back so that the field shows the searched text, whatever entry the insert left current.
    combo->setEditText(text);
}

void frmFind::cmdFindReplace_Click(int index)
{
    // In the Find layout, Replace only switches to the Replace layout. No search runs, and the
    // focus goes to Cancel.
    if (index == ReplaceOne && windowTitle() == QLatin1String("Find")) {
        FindReplaceChange(true, 480, QStringLiteral("Replace"));
        updateButtons();
        Command2->setFocus();
        return;
    }
    // A replacement is the user's edit: while the document takes none (its
    // own syntax check runs, at whose pauses the dialog stays usable) it is
    // refused, as typing is.
    if (index != FindNext && ActiveRichEditHwnd && !ActiveRichEditHwnd->UserWritable())
        return;
    const QString findText = Combo1->currentText();
    if (findText.isEmpty())
        return;   // nothing to find: never replace an empty selection
    // The find history is always updated, but the replacement history only for the two replace
    // buttons.
    AddToHistory(Combo1);
    if (index != FindNext)
        AddToHistory(Combo2);

    long result = -1;
    if (RichTextBox *doc = ActiveRichEditHwnd.data()) {
        // When neither Up nor Down is checked, the direction is All, the dialog's default.
        const modSearch::Direction dir = optDirectionUp->isChecked() ? modSearch::Direction::Up
                                         : optDirectionDown->isChecked()
                                             ? modSearch::Direction::Down
                                             : modSearch::Direction::All;
        // The first line's length sets the search floor. FindInDocument uses the same floor to
        // guard a single replacement.
        const modSearch::Range range = modSearch::SearchRange(
            m_newSearch, chkStartFromBeginning->isChecked(), dir, doc->SelStart(), doc->SelLength(),
            doc->TextLength(), modSearch::SearchFloorOfFirstLine(doc->LineLength(0)));
        // Only Up searches backwards, and not on a new search from the beginning, which then runs
        // forward.
        const bool backward = dir == modSearch::Direction::Up
                              && !(m_newSearch && chkStartFromBeginning->isChecked());
        int options = 0;
        if (chkWholeWordOnly->isChecked())
            options |= modSearch::WholeWord;
        if (chkMatchCase->isChecked())
            options |= modSearch::MatchCase;
        modVariables::SetSystemCursor(modVariables::IDC_WAIT);
        result = FindInDocument(findText, Combo2->currentText(), range.start, range.end, options,
                                index, backward);
        // Cleared so the following clicks continue the search until a text change, a failed search
        // or Replace All sets it again.
        m_newSearch = false;
        modVariables::SetSystemCursor(modVariables::IDC_ARROW);
        // The search kept the caret handler quiet: the status bar's line and
        // column follow the selection it ended with.
        if (MainFrame *main = ActiveMainFrame())
            main->ShowCaretState();
    }

    // -1 means no match, or no active document. The next click then starts a new search.
    if (result == -1) {
        platform::MsgBox(QStringLiteral("Can't find any matches."), platform::vbInformation,
                         platform::AppTitle(), this);
        m_newSearch = true;
    } else if (index == ReplaceEvery && result >= 1) {
        platform::MsgBox(QStringLiteral("Done replacing.\r\n") + QString::number(result)
                             + (result == 1 ? QStringLiteral(" replacement was")
                                            : QStringLiteral(" replacements were"))
                             + QStringLiteral(" made."),
                         platform::vbInformation, platform::AppTitle(), this);
        m_newSearch = true;
    }
}

namespace {
// Every match replaced in one undo step, and the document coloured again
// inside the same step (while another document's pass runs, after that pass,
// continuing the step): one undo takes back both, and the undo history
// before it stays. Text outside the matches keeps its look, the version line
// (below the search floor) its protection.
long replaceMatches(RichTextBox *doc, const QString &findText, const QString &with, long start,
                    long end, int options)
{
    // The caret is remembered and clamped to the new length, since replacing can shorten the text.
    // A caret at 120 in text cut to 100 lands at 100.
    const long caret = doc->SelStart();
    // Redraw stays off through the replacement and the recolouring, and one viewport update then
    // paints the result.
    doc->SetRedraw(false);
    long count = 0;
    {
        // The step closes at the brace, before the caret is moved.
        RichTextBox::UndoStep step(doc);
        count = doc->ReplaceAll(findText, with, start, end, options);
        if (count > 0)
            modTQXSyntaxHighlighter::ColorDocument(doc, true);
    }
    const long at = qMin(caret, doc->TextLength());
    doc->SetSel(at, at);
    doc->SetRedraw(true);
    doc->viewport()->update();
    return count;
}
} // namespace

long frmFind::FindInDocument(const QString &findText, const QString &replaceText, long start,
                             long end, int options, int mode, bool backward)
{
    RichTextBox *doc = ActiveRichEditHwnd.data();
    if (!doc || findText.isEmpty())
        return -1;
    WizardBusyHold busy;   // held while a search changes the document
    const bool matchCase = options & modSearch::MatchCase;
    const long floor = modSearch::SearchFloorOfFirstLine(doc->LineLength(0));

    // A Replace whose selection already matches the find text (at or past the floor, case per the
    // option) replaces it in place without searching. This is how Find Next followed by Replace
    // replaces the found match.
    if (mode == ReplaceOne && doc->SelLength() > 0 && doc->SelStart() >= floor
        && modSearch::SameText(doc->SelText(), findText, matchCase)) {
        const long at = doc->SelStart();
        doc->UserReplaceSel(replaceText);
        if (backward)
            doc->SetSel(at, at);   // the next search upwards starts before the new text
        ScrollToLine(doc, doc->GetLineFromChar(at));
        return 1;
    }

    // The control's Find flags are the dialog's options.
    if (mode == ReplaceEvery) {
        // A count of zero becomes -1, so the caller shows its no-match message instead of a
        // report.
        const long count = replaceMatches(doc, findText, replaceText, start, end, options);
        return count > 0 ? count : -1;
    }

    const long pos = doc->Search(findText, start, end, options, backward);
    // After a Search call, found or not, Start From Beginning is unchecked, so it applies to one
    // search only.
    chkStartFromBeginning->setChecked(false);
    if (pos < 0) {
        // With no match, the selection collapses to the start of the document.
        doc->SetSel(0, 0);
        return -1;
    }
    // The view moves first, then the match is selected where it now shows:
    // the scroll moves the view's pixels and only the lines it uncovers are
    // drawn (a selection changed before it would make it draw the whole view).
    ScrollToLine(doc, doc->GetLineFromChar(pos));
    doc->SetSel(pos, pos + long(findText.size()));
    // Replace when the selection was not already a match: the match just found is replaced in the
    // same click, and 1 is returned. Find Next returns 0.
    if (mode == ReplaceOne) {
        doc->UserReplaceSel(replaceText);
        if (backward)
            doc->SetSel(pos, pos);
        return 1;
    }
    return 0;
}

void frmFind::Command2_Click() { Unload(); }

void frmFind::Command4_Click() { ShowHelpTopic(HelpContextID()); }

frmFind::~frmFind()
{
    // Only a dialog that was never unloaded saves here. OnUnload has already saved the history of
    // one that was.
    if (!IsUnloaded()) {
        SaveHistory();
        SaveFormPosition(this);
    }
}

void frmFind::OnUnload()
{
    SaveHistory();
    if (cD) {
        cD->setHWndOwner(nullptr);
        cD->Clear();
    }
}

void frmFind::SaveHistory()
{
    // All four keys are written every time, and missing entries are written empty, so a shorter
    // list overwrites older settings.
    for (int n = 0; n < HistorySize; ++n) {
        platform::SaveSetting(App, SearchStrings, QString::number(n),
                              n < Combo1->count() ? Combo1->itemText(n) : QString());
        platform::SaveSetting(App, ReplaceStrings, QString::number(n),
                              n < Combo2->count() ? Combo2->itemText(n) : QString());
    }
}

// ---- the edit menu of the combo boxes ------------------------------------------

void frmFind::BuildEditPopup()
{
    cD = new PopupMenu(this);
    cD->setHWndOwner(this);
    cD->setImageList(MainImageList());
    cD->AddItem(QStringLiteral("&Undo\tCtrl+Z"), QString(), 0, 0, 3);
    cD->AddItem(QStringLiteral("-"));
    cD->AddItem(QStringLiteral("&Cut\tCtrl+X"), QString(), 0, 0, 4);
    cD->AddItem(QStringLiteral("C&opy\tCtrl+C"), QString(), 0, 0, 5);
    cD->AddItem(QStringLiteral("&Paste\tCtrl+V"), QString(), 0, 0, 6);
    cD->AddItem(QStringLiteral("&Delete\tDel"), QString(), 0, 0, 7);
    cD->AddItem(QStringLiteral("-"));
    cD->AddItem(QStringLiteral("&Select All\tCtrl+A"));
    // Separators count as items, so the numbers match EditCommand: 1 Undo, 2 separator, 3 Cut, 4
    // Copy, 5 Paste, 6 Delete, 7 separator, 8 Select All.
    cD->Store(QStringLiteral("SingleItemRTFPopup"));
    connect(cD, &PopupMenu::Click, this, &frmFind::cD_Click);
}

void frmFind::ComboEditMenu(QComboBox *combo) { ShowEditPopup(combo); }

void frmFind::ShowEditPopup(QComboBox *combo)
{
    if (!cD || !combo)
        return;
    const EditControl edit(combo);
    const bool hasSelection = edit.selLength() != 0;
    cD->Restore(QStringLiteral("SingleItemRTFPopup"));
    cD->setEnabled(1, edit.canUndo());
    cD->setEnabled(3, hasSelection);
    cD->setEnabled(4, hasSelection);
    cD->setEnabled(5, !QApplication::clipboard()->text().isEmpty());
    // Here Delete (6) needs a selection, unlike EditMenuStatesFor, which always enables it.
    cD->setEnabled(6, hasSelection);
    // The combo is remembered so that cD_Click acts on it rather than on whatever holds the focus
    // when the menu closes.
    m_popupCombo = combo;
    QWidget *owner = cD->hWndOwner() ? cD->hWndOwner() : this;
    // The pointer's screen position is mapped into the owner and passed in twips.
    const QPoint p = owner->mapFromGlobal(platform::ContextMenuPoint());
    cD->ShowPopupMenu(PixelsToTwipsX(p.x()), PixelsToTwipsY(p.y()));
}

void frmFind::cD_Click(int item)
{
    // Without a remembered combo, the widget holding the focus is used.
    QWidget *control = m_popupCombo ? m_popupCombo.data() : focusWidget();
    DoEditCommand(item, control);
}

void frmFind::DoEditCommand(int item, QWidget *control)
{
    // A combo box's edit part, or the line edit itself.
    if (control && !qobject_cast<QComboBox *>(control) && qobject_cast<QComboBox *>(control->parentWidget()))
        control = control->parentWidget();
    EditCommand command;
    // Numbers other than the six edit commands, such as the separators 2 and 7, do nothing.
    if (EditCommandForItem(item, command))
        EditControl(control).run(command);
}
