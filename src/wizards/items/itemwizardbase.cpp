/*
 * Implements the frame shared by the item wizards. The mode is fixed once at construction. The
 * field and combo builders wire change checks and parenthesis closing. The load sequence fills
 * category combos from the active document, and the Done! sequence delivers the line. A derived
 * constructor adds its controls with AddField, AddCategoryCombo and AddCommandButtons, then calls
 * LoadWizard. Category combos are recorded in m_categories in the order they are added: the first
 * one sets the section the document scrolls to and the default insert category. Done! runs
 * validate over Requirements, then PrepareTarget, ComposeLine and an optional BreakLine, and
 * writes the line into the target's selection as one undo step.
 */
#include "wizards/items/itemwizardbase.h"

#include <optional>
#include <QComboBox>
#include <QPointer>

#include "editing/busyguards.h"
#include "editing/doctext.h"
#include "editing/modfunctions.h"
#include "engine/checkers.h"
#include "engine/styles.h"
#include "platform/globals.h"
#include "platform/msgbox.h"
#include "platform/richtextbox.h"
#include "platform/utilityobject.h"

using namespace modFunctions;

WizardMode ItemWizardModeFor(bool loadItemMode, const QString &callingWizard)
{
    // The package check comes first, so a wizard called from the pack wizard runs in package mode
    // even when LoadItemMode is set. For example, loadItemMode true with "frmPackWizard" gives
    // Package, while loadItemMode true with any other caller gives EditLine.
    if (callingWizard == QLatin1String("frmPackWizard"))
        return WizardMode::Package;
    return loadItemMode ? WizardMode::EditLine : WizardMode::Insert;
}

WizardMode ItemWizardBase::ModeFromGlobals() { return ItemWizardModeFor(LoadItemMode, CallingWizard); }

DialogBase::Steps ItemWizardBase::StepsFor(WizardMode mode)
{
    Steps steps = FullPattern;
    // Package mode drops only the combo edit-menu step. Every other mode keeps the full pattern.
    if (mode == WizardMode::Package)
        steps &= ~Steps(ComboEditMenus);
    return steps;
}

ItemWizardBase::ItemWizardBase(const QString &formName, WizardMode mode, Steps steps,
                               long defaultTop, long defaultLeft, long helpContextId)
    : DialogBase(nullptr, formName, steps, defaultTop, defaultLeft), m_mode(mode)
{
    SetHelpContextID(helpContextId);
}

RichTextBox *ItemWizardBase::AddField(QWidget *parent, const char *name, const QString &tag,
                                      bool closeParenthesis)
{
    auto *field = new RichTextBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetSingleLine(true);
    field->SetEventMask(RichTextBox::ENM_CHANGE);
    // The lambda copies field and tag, so each change is checked against the tag that field was
    // built with. Because the connection uses this as its context, it ends when the wizard is
    // destroyed.
    connect(field, &RichTextBox::Change, this,
            [field, tag] { modTQXSyntaxHighlighter::CheckWizardField(field, tag); });
    if (closeParenthesis) {
        // Only a typed "(" triggers the closing; every other key passes through untouched.
        connect(field, &RichTextBox::KeyPress, this, [field](int &keyAscii) {
            if (keyAscii == '(')
                AutoCloseParenthesis(field);
        });
    }
    return field;
}

QComboBox *ItemWizardBase::AddCategoryCombo(QWidget *parent, const char *name,
                                            const QString &header)
{
    QComboBox *combo = NewCategoryCombo(parent, name);
    // The order of AddCategoryCombo calls matters. The first combo added decides the section
    // header that BringDocumentToSection scrolls to and the category ChosenCategory returns by
    // default.
    m_categories.append({combo, header});
    return combo;
}

void ItemWizardBase::AddCommandButtons(QWidget *parent, const char *okName, const char *cancelName,
                                       const char *helpName)
{
    const CommandRow row = AddCommandRow(parent, okName, cancelName, helpName);
    cmdOK = row.done;
    cmdCancel = row.cancel;
    cmdHelp = row.help;
    // The three buttons are kept in the public members before being connected, so outside code can
    // click them through cmdOK, cmdCancel and cmdHelp.
    connect(cmdOK, &QPushButton::clicked, this, &ItemWizardBase::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ItemWizardBase::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &ItemWizardBase::cmdHelp_Click);
}

ItemWizardBase::Requirement ItemWizardBase::Required(QWidget *control, const QString &message)
{
    // Only the required control and the message matter here: validate takes the RequireText branch
    // for such rows, and that branch does not use focus or missing.
    return {control, {}, message, control};
}

void ItemWizardBase::OpenGivesWizard(RichTextBox *destination)
{
    GivesDestination = destination;
    // A QPointer is used because the dialog may be destroyed while exec runs. Both checks, before
    // and after exec, then see null instead of a dangling pointer.
    QPointer<QDialog> gives = CreateForm(QStringLiteral("frmGivesWizard"), this);
    if (!gives)
        return;
    gives->setWindowModality(Qt::ApplicationModal);
    gives->exec();
    if (gives)
        gives->deleteLater();
}

void ItemWizardBase::LoadWizard()
{
    Load();
    OnLoad();
    // Package mode fills no category lists and scrolls no document. It stops right after the
    // shared load steps and OnLoad.
    if (m_mode == WizardMode::Package)
        return;
    // The busy hold and the wait cursor last to the end of the function, covering both the filling
    // and the scrolling.
    WizardBusyHold busy;
    WaitCursor wait;
    RichTextBox *document = ActiveRichEditHwnd;
    for (const Category &c : std::as_const(m_categories))
        FillCategoryList(c.header, c.combo, document, this);
    // With no active document the combos are still passed to FillCategoryList, but nothing is
    // scrolled.
    if (document)
        BringDocumentToSection(document);
}

void ItemWizardBase::BringDocumentToSection(RichTextBox *document)
{
    // A wizard without category combos leaves the document where it is.
    if (!m_categories.isEmpty())
        ScrollToFoundText(document, document->Text(), m_categories.first().header);
}

ItemWizardBase::Category ItemWizardBase::ChosenCategory() const
{
    // With no categories this returns a Category whose combo is null, and PlaceInDocument then
    // places nothing.
    return m_categories.isEmpty() ? Category() : m_categories.first();
}

RichTextBox *ItemWizardBase::DeliveryTarget() const { return WizardTarget; }

void ItemWizardBase::PrepareTarget(RichTextBox *target)
{
    switch (m_mode) {
    case WizardMode::Package:
        // Emptying the item box means the line written over the selection becomes its whole text.
        target->setText(QString());
        break;
    case WizardMode::Insert:
        PlaceInDocument(target);
        break;
    case WizardMode::EditLine:
        break;   // the old entry, selected by Edit Line, is what the line replaces
    }
}

void ItemWizardBase::PlaceInDocument(RichTextBox *target)
{
    const Category c = ChosenCategory();
    if (!c.combo)
        return;
    InsertUnderCategory(c.header, c.combo, target);
}

bool ItemWizardBase::validate()
{
    // Rows are checked in table order and the first failure ends the check. A row with a required
    // control goes to RequireText, and a row with neither a control nor a missing rule passes.
    for (const Requirement &r : Requirements()) {
        if (r.required) {
            if (!RequireText(r.required, r.message))
                return false;
            continue;
        }
        if (!r.missing || !r.missing())
            continue;
        platform::MsgBox(r.message, platform::vbExclamation | platform::vbOKOnly, QString(), this);
        if (r.focus)
            r.focus->setFocus();
        return false;
    }
    return true;
}

void ItemWizardBase::cmdOK_Click()
{
    if (!validate())
        return;
    RichTextBox *target = DeliveryTarget();
    // The target check comes before DocumentTakesEntry and before any writing. A vanished target
    // leaves the fields and the wizard as they were.
    if (!target)
        return;   // the document or box it was meant for is gone: the fields stay
    // Package mode writes into the item box, not the document, so only the other two modes ask
    // whether the document takes the entry.
    if (m_mode != WizardMode::Package && !DocumentTakesEntry(target, this))
        return;
    {
        // Insert mode: WizardBusy held from placing the caret until the line is in.
        std::optional<WizardBusyHold> busy;
        // The optional lets only Insert mode hold WizardBusy. Its scope ends with the block,
        // before the fields are cleared.
        if (m_mode == WizardMode::Insert)
            busy.emplace();
        WaitCursor wait;
        // Section, category line and entry: one Done! is one undo step.
        RichTextBox::UndoStep step(target);
        // The target must be prepared before setSelText, because PrepareTarget empties the box or
        // places the caret, and setSelText writes over whatever that leaves selected.
        PrepareTarget(target);
        QString line = ComposeLine();
        // BreaksLine is false in package mode by default, so the package item box gets the line
        // unbroken.
        if (BreaksLine())
            line = UtilityObject::BreakLine(line);
        target->setSelText(line);
    }
    // By this point the block has closed, so the undo step and any busy hold are released before
    // the fields are cleared or the form unloads.
    if (m_mode == WizardMode::Insert)
        ClearAfterInsert();
    else
        Unload();
}

void ItemWizardBase::cmdCancel_Click()
{
    Unload();
}

void ItemWizardBase::cmdHelp_Click() { ShowHelpTopic(HelpContextID()); }
