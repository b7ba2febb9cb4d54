/*
 * Shared base for wizards that build a body of item lines on an Item page, show it on a Preview
 * page, and then insert it as a new entry or write it back over an edited line. A subclass creates
 * its fields with AddField and AddCategoryCombo and calls AddTabsAndButtons. Only then may it call
 * LoadWizard, which uses the tab control and the stored category combo. Done runs the subclass's
 * checks and PrepareBody, writes the body, and copies the preview's colouring into the document.
 * The mode is fixed at construction from LoadItemMode.
 */
#include "wizards/composite/bodywizardbase.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <algorithm>

#include "editing/busyguards.h"
#include "editing/editline.h"
#include "editing/modfunctions.h"
#include "engine/enginestate.h"
#include "engine/passes.h"
#include "engine/styles.h"
#include "platform/globals.h"
#include "platform/msgbox.h"
#include "platform/richtextbox.h"
#include "platform/vbimagelist.h"
#include "platform/vbtabcontrol.h"
#include "wizards/composite/wizardparts.h"

using namespace modFunctions;
namespace hl = modTQXSyntaxHighlighter;

namespace {
// Gives the text from toStart in `to` the looks (colour, bold, italic) of
// the same text in `from`, run by run.
void copyLooks(const RichTextBox *from, RichTextBox *to, long toStart)
{
    // Runs of equal colour, weight and italics are found per line; the line breaks between lines
    // get no format. At i == end an empty format acts as a sentinel that flushes the last run.
    // Example: "ab" red then "c" black gives red over [0,2) and black over [2,3), each shifted by
    // toStart.
    for (long line = 0; line < from->GetLineCount(); ++line) {
        const long first = from->LineIndex(line);
        const long end = first + from->GetLine(line).size();
        long runStart = first;
        QTextCharFormat run;
        for (long i = first; i <= end; ++i) {
            const QTextCharFormat f = i < end ? from->CharFormatAt(i) : QTextCharFormat();
            const bool same = f.foreground() == run.foreground()
                              && f.fontWeight() == run.fontWeight()
                              && f.fontItalic() == run.fontItalic();
            // At i == first nothing is written, since run still holds the previous line's format.
            if (i > first && (i == end || !same)) {
                to->SetRangeFormat(toStart + runStart, toStart + i, run.foreground().color(),
                                   run.fontWeight() == QFont::Bold, run.fontItalic(), false);
                runStart = i;
            }
            run = f;
        }
    }
}

// The first control of page, in Tab order, that takes the focus; null when none.
QWidget *firstFocusable(QWidget *page)
{
    // Walks the focus chain from the page until it wraps back to it. isVisibleTo(page) accepts
    // controls whose page is itself still hidden.
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(page)
            && w->isEnabled())
            return w;
    return nullptr;
}
} // namespace

BodyWizardBase::BodyWizardBase(QWidget *owner, const QString &formName, long defaultTop,
                               long defaultLeft, long helpContextId, const QString &section,
                               const QString &previewSection)
    : DialogBase(owner, formName, FullPattern, defaultTop, defaultLeft),
      m_mode(LoadItemMode ? BodyWizardMode::EditLine : BodyWizardMode::Insert),
      m_section(section),
      m_previewSection(previewSection)
{
    SetHelpContextID(helpContextId);
}

void BodyWizardBase::ColourPreview(RichTextBox *box, const QString &section)
{
    if (!box)
        return;
    const hl::CurrentControl current(box);
    long start, end;
    box->GetSel(start, end);
    // The colouring may rewrite a word's letter case: that is not a change to colour again.
    const long mask = box->SetEventMask(0);
    // CurrentSection is shared state read by the colouring, so it must be set before
    // ColorTextRange.
    hl::CurrentSection = section;
    hl::BeginRichUpdate(box);
    hl::ResetPreviewFormat();
    hl::ColorTextRange(0, box->TextLength());
    // The caller's selection is put back before the update ends, so colouring leaves the caret
    // where it was.
    box->SetSel(start, end);
    hl::EndRichUpdate(box);
    box->SetEventMask(mask);
    box->update();
}

bool BodyWizardBase::RunChecks(const QList<Check> &checks)
{
    // The field that gets the focus is shown, so keys never go into a hidden page.
    return RunWizardChecks(checks, this, [this](QWidget *focus) { ShowPageOf(focus); });
}

RichTextBox *BodyWizardBase::AddField(QWidget *parent, const char *name)
{
    auto *field = new RichTextBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetSingleLine(true);
    return field;
}

QComboBox *BodyWizardBase::AddCategoryCombo(QWidget *parent, const char *name)
{
    // The combo is kept in m_category, which LoadWizard fills and InsertEntry reads.
    m_category = NewCategoryCombo(parent, name);
    return m_category;
}

void BodyWizardBase::AddTabsAndButtons()
{
    vbTabControl1 = new vbTabControl(this);
    vbTabControl1->setObjectName(QStringLiteral("vbTabControl1"));
    // Two pages; tab numbers 1 and 2 map to Picture1[0] and Picture1[1].
    for (int i = 0; i < 2; ++i) {
        Picture1[size_t(i)] = new QWidget(this);
        Picture1[size_t(i)]->setObjectName(QStringLiteral("Picture1_") + QString::number(i));
    }
    const CommandRow row = AddCommandRow(this, "Command3", "Command4", "Command5");
    Command3 = row.done;
    Command4 = row.cancel;
    Command5 = row.help;
    connect(Command3, &QPushButton::clicked, this, &BodyWizardBase::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &BodyWizardBase::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &BodyWizardBase::Command5_Click);
    connect(vbTabControl1, &vbTabControl::TabClick, this, &BodyWizardBase::vbTabControl1_TabClick);
}

void BodyWizardBase::LoadWizard()
{
    Load();
    vbTabControl1->AddTab(QStringLiteral("Item"));
    vbTabControl1->AddTab(QStringLiteral("Preview"));
    // One call at load makes only the selected tab's page visible from the start.
    vbTabControl1_TabClick(vbTabControl1->SelectedTab());
    FillSectionCategories(m_section, m_category, this);
}

void BodyWizardBase::vbTabControl1_TabClick(int tab)
{
    // The QPointer turns null if the focused widget is destroyed while pages change, which the
    // test below allows for.
    QPointer<QWidget> focus = QApplication::focusWidget();
    // Whether the focus lay on a page is decided before any page is hidden.
    const bool onPage = focus && std::any_of(Picture1.begin(), Picture1.end(),
                                             [&](QWidget *page) { return page->isAncestorOf(focus); });
    for (int i = 0; i < 2; ++i)
        Picture1[size_t(i)]->setVisible(tab == i + 1);
    // Hiding the focused control hands the focus on to the header combo, its
    // text all selected, where the next key would overwrite it: the page
    // shown takes the focus instead.
    if (onPage && (!focus || !focus->isVisible()) && tab >= 1 && tab <= 2)
        if (QWidget *first = firstFocusable(Picture1[size_t(tab - 1)]))
            first->setFocus(Qt::TabFocusReason);
}

void BodyWizardBase::ShowPageOf(QWidget *control)
{
    if (!control)
        return;
    for (int i = 0; i < 2; ++i) {
        QWidget *page = Picture1[size_t(i)];
        if (page->isAncestorOf(control) && !page->isVisible()) {
            // Focus is set only after the page holding the control is selected; controls on the
            // visible page are left alone.
            vbTabControl1->setSelectedTab(i + 1);
            control->setFocus();
        }
    }
}

bool BodyWizardBase::writeBody()
{
    // PrepareBody, supplied by the subclass, fills the body box before its text is read.
    PrepareBody();
    RichTextBox *body = Body();
    QString text = body->Text();
    WizardBusyHold busy;
    // The body takes the looks of its preview; the caret goes after it.
    const auto looks = [body](RichTextBox *document, long start) {
        // The caret is taken from the end of the document's selection and restored after the copy,
        // so applying the looks does not move it.
        const long caret = document->SelStart() + document->SelLength();
        copyLooks(body, document, start);
        document->SetSel(caret, caret);
    };
    if (m_mode == BodyWizardMode::EditLine) {
        // In EditLine mode the edited range is overwritten, and the write's success is returned.
        return modFunctions::EditLineRange.Write(text, looks);
    }
    return InsertEntry(m_section, m_category, text, looks);
}

void BodyWizardBase::Command3_Click()
{
    // Failed checks or a failed write keep the wizard open with its fields as typed.
    if (!RunChecks(DoneChecks()))
        return;
    if (!writeBody())
        return;
    // An edit closes the wizard after one write. An insert keeps it open and clears it for the
    // next entry.
    if (m_mode == BodyWizardMode::EditLine) {
        Unload();
        return;
    }
    modVariables::SetSystemCursor(modVariables::IDC_ARROW);
    ClearAfterInsert();
}

void BodyWizardBase::Command4_Click()
{
    Unload();
}

// The help topic is the id given to the constructor.
void BodyWizardBase::Command5_Click() { ShowHelpTopic(HelpContextID()); }
