// Edit Line: finds the section above the caret, picks the wizard that
// composes its entries, selects the entry in the document and hands its text
// to the wizard. Item wizards run modally inside the command; the package,
// bonus and group wizards stay open, with the selected range kept for their
// write-back (modFunctions::EditLineRange).
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "editing/doctext.h"
#include "editing/editline.h"
#include "editing/modfunctions.h"
#include "frame/editlinecommand.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "platform/globals.h"
#include "platform/msgbox.h"
#include "platform/richtextbox.h"
#include "platform/utilityobject.h"

// One row of the section table: the wizard, its category list and kind
// option, and the fields the load step fills.
struct EditLineCommand::Section
{
    enum Load { ItemLine, StatLine, BracketGroup, PackageLine };
    const char *section;      // the section's name in upper case
    const char *wizard;
    const char *list;         // "" for none
    const char *option;       // "" for none
    const char *nameField;    // the name field, or the body box of a bracket group
    const char *secondField;  // "" for none
    Load load;
};

namespace {

using Section = EditLineCommand::Section;

const Section kSections[] = {
    {"ADS", "frmAdWizard", "cmbAdCat", "optAdType", "rtbItemName", "rtbItemCost", Section::ItemLine},
    {"DISADS", "frmAdWizard", "cmbDisadCat", "optDisadType", "rtbItemName", "rtbItemCost", Section::ItemLine},
    {"POWERS", "frmAdWizard", "cmbPoCat", "optPoType", "rtbItemName", "rtbItemCost", Section::ItemLine},
    {"QUIRKS", "frmAdWizard", "cmbQuirkCat", "optQuirkType", "rtbItemName", "rtbItemCost", Section::ItemLine},
    {"SKILLS", "frmSkillWizard", "cmbItemClass", "", "rtbItemName", "cmbItemType", Section::ItemLine},
    {"SPELLS", "frmSpellWizard", "SpellCollege", "", "SpellName", "", Section::ItemLine},
    {"STATS", "frmStatWizard", "", "", "StatName", "", Section::StatLine},
    {"MODS", "frmModWizard", "ModGroup", "", "ModName", "ModValue", Section::ItemLine},
    {"GROUPS", "frmGroupWizard", "GroupName", "", "FullGroup", "", Section::BracketGroup},
    {"PACKAGES", "frmPackWizard", "PackCat", "", "", "", Section::PackageLine},
    {"BONUS", "frmBonusWizard", "FullBonusLine", "", "FullBonus", "", Section::BracketGroup},
};

// "Version=2", CR LF and the comment line of a new document.
constexpr long kVersionBlockLength = 82;
// The Default toolbar's buttons disabled while the version block is selected.
constexpr int kFirstVersionButton = 7;
constexpr int kLastVersionButton = 10;

const QString kCrLf = QStringLiteral("\r\n");

const QString kVersionBlockMessage =
    QStringLiteral("This section CANNOT be edited!!! If you change anything, VYN won't recognize the "
                   "data file as being from version 2, and a lot of functionality will be lost!!!");
const QString kSectionHeaderMessage =
    QStringLiteral("This line is a section header, not an entry. Put the caret on an entry of the "
                   "section to edit it with its wizard.");
const QString kCategoryLineMessage =
    QStringLiteral("This line is a category line, not an entry. Put the caret on an entry under the "
                   "category to edit it with its wizard.");

// Where an entry's end-of-line remark begins, or -1: the first "//" outside
// every parenthesis. A "//" inside a tag's parentheses (a web address in
// notes(...)) is part of that tag's text.
qsizetype entryRemarkStart(QStringView line)
{
    int depth = 0;
    for (qsizetype at = 0; at < line.size(); ++at) {
        const QChar c = line[at];
        if (c == u'(')
            ++depth;
        else if (c == u')')
            depth = std::max(depth - 1, 0);
        else if (depth == 0 && c == u'/' && at + 1 < line.size() && line[at + 1] == u'/')
            return at;
    }
    return -1;
}

enum class HeaderKind { None, Section, Category };

// A line whose first character after blanks and tabs is "[" heads a section,
// one whose first is "<" a category.
HeaderKind headerKindOf(const QString &line)
{
    for (const QChar c : line) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        if (c == QLatin1Char('['))
            return HeaderKind::Section;
        if (c == QLatin1Char('<'))
            return HeaderKind::Category;
        break;
    }
    return HeaderKind::None;
}

QString str(const char *s) { return QString::fromLatin1(s); }

// One replace pass; a result that would be empty leaves the text as it was.
QString replaceKeepingText(const QString &text, const QString &find, const QString &replacement)
{
    const QString out = UtilityObject::ReplaceText(text, find, replacement);
    return out.isEmpty() ? text : out;
}

// Continuation marks and their line breaks go, tabs become blanks, pairs of
// blanks single ones.
QString cleanLogicalLine(const QString &line)
{
    QString out = replaceKeepingText(line, QStringLiteral("_\r\n"), QString());
    out = replaceKeepingText(out, QStringLiteral("\t"), QStringLiteral(" "));
    return replaceKeepingText(out, QStringLiteral("  "), QStringLiteral(" "));
}

void chopTrailingBlanks(QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    s.truncate(n);
}

void setCaret(RichTextBox *rtb, long position)
{
    position = std::max(position, 0L);
    rtb->SetSel(position, position);
}

// A selection that ends in line breaks loses them: the entry is its lines
// without the break after the last one, and blank lines after it belong to
// no entry. A range that runs to the end of the text keeps everything when
// no line break is there.
void dropFinalLineBreaks(RichTextBox *rtb)
{
    long s, e;
    rtb->GetSel(s, e);
    const long end = e;
    while (e - s >= 2 && rtb->GetTextRange(e - 2, e) == kCrLf)
        e -= 2;
    if (e != end)
        rtb->SetSel(s, e);
}

// The line of a multi-line entry that begins with the entry's own header
// character stands for the entry: its body starts on the next line.
void stepPastHeaderLine(RichTextBox *rtb, QChar header)
{
    const long line = rtb->LineFromChar(EditRangeStart);
    if (!rtb->GetLine(line).trimmed().startsWith(header) || line + 1 >= rtb->GetLineCount())
        return;
    EditRangeStart = rtb->LineIndex(line + 1);
}

void setFieldText(QWidget *field, const QString &text)
{
    if (auto *box = qobject_cast<RichTextBox *>(field))
        box->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(field))
        combo->setEditText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->setText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        plain->setPlainText(text);
}

void showModeless(QDialog *wizard)
{
    wizard->show();
    wizard->repaint();
}

} // namespace

void EditLineCommand::Run()
{
    frmTQXEditor *doc = m_window.ActiveDocument();
    if (!doc)
        return;
    RichTextBox *rtb = doc->RichTextBox1;
    // While the document's own check runs, the selection is the check's (the
    // token it reads), not the entry under the user's caret, and no entry
    // could be written back: nothing is loaded.
    if (!rtb->UserWritable())
        return;
    // Both flags are held until Edit Line returns: after a modal item wizard
    // has closed, or at once after a modeless wizard is shown.
    WizardBusyHold busy;
    LoadItemModeHold editLine;
    rtb->UpTo(kCrLf, false);
    // On a continuation line of an entry, the entry starts further up.
    long line = rtb->LineFromChar(rtb->SelStart());
    while (line > 0 && modFunctions::LineContinues(rtb->GetLine(line - 1)))
        --line;
    setCaret(rtb, rtb->LineIndex(line));
    EditRangeStart = rtb->SelStart();
    // A section header or a category line is no entry: loading it would
    // write the wizard's result over it. In the group and bonus sections a
    // "<" line is the entry's own header and stands for the entry.
    const HeaderKind header = headerKindOf(rtb->GetLine(line));
    if (header == HeaderKind::Section) {
        platform::MsgBox(kSectionHeaderMessage, platform::vbInformation);
        return;
    }
    // Each round looks at a "[" further up than the one before, so the
    // search ends at a section's name or at the start of the text.
    long previousBracket = rtb->SelStart() + 1;
    for (;;) {
        rtb->UpTo(QStringLiteral("["), false);
        WizardTarget = rtb;
        const long bracket = rtb->SelStart();
        if (bracket == 0 || bracket >= previousBracket) {
            // No section above: the version block.
            rtb->SetSel(0, kVersionBlockLength);
            for (int b = kFirstVersionButton; b <= kLastVersionButton; ++b)
                m_window.SetDefaultButtonEnabled(b, false);
            platform::MsgBox(kVersionBlockMessage, platform::vbExclamation);
            break;
        }
        rtb->Span(QStringLiteral("]"), true, true);
        const QString name = rtb->SelText().toUpper();
        const auto row = std::find_if(std::begin(kSections), std::end(kSections),
                                      [&](const Section &s) { return name == str(s.section); });
        if (row != std::end(kSections)) {
            if (header == HeaderKind::Category && row->load != Section::BracketGroup) {
                setCaret(rtb, EditRangeStart);
                platform::MsgBox(kCategoryLineMessage, platform::vbInformation);
            } else {
                openEditLineWizard(*row, rtb);
            }
            break;
        }
        if (name == QLatin1String("AUTHOR")) {
            platform::MsgBox(QStringLiteral("Sorry, the Author section may not be edited in this manner. "
                                            "Add comment lines and type whatever you like in this section."),
                             platform::vbInformation);
            break;
        }
        // Not a section's name (a "[" inside an entry): search on above it.
        EditRangeEnd = 0;
        previousBracket = bracket;
        setCaret(rtb, bracket - 2);
    }
}

void EditLineCommand::openEditLineWizard(const Section &section, RichTextBox *rtb)
{
    QPointer<QDialog> wizard;
    switch (section.load) {
    case Section::ItemLine:
        wizard = SelectItemText(str(section.wizard), str(section.list), str(section.option), rtb);
        if (wizard)
            LoadItemLine(wizard, str(section.nameField), rtb, str(section.secondField));
        break;
    case Section::StatLine:
        wizard = modFunctions::CreateForm(str(section.wizard), &m_window);
        if (wizard)
            LoadItemLine(wizard, str(section.nameField), rtb, QString());
        break;
    case Section::BracketGroup:
        stepPastHeaderLine(rtb, QLatin1Char('<'));
        wizard = SelectItemText(str(section.wizard), str(section.list), QString(), rtb);
        if (wizard)
            SelectBracketGroup(str(section.nameField), wizard, rtb);
        return;
    case Section::PackageLine:
        stepPastHeaderLine(rtb, QLatin1Char('{'));
        wizard = SelectItemText(str(section.wizard), str(section.list), QString(), rtb);
        if (wizard)
            LoadPackageLine(wizard, rtb);
        return;
    }
    // The item wizard has closed.
    if (wizard)
        wizard->deleteLater();
}

QDialog *EditLineCommand::SelectItemText(const QString &wizardName, const QString &listName,
                                         const QString &optionName, RichTextBox *rtb)
{
    QDialog *wizard = modFunctions::CreateForm(wizardName, &m_window);
    if (!wizard)
        return nullptr;
    if (!optionName.isEmpty())
        if (auto *option = wizard->findChild<QAbstractButton *>(optionName))
            option->setChecked(true);

    // The entry's category line is the nearest "<" above it.
    setCaret(rtb, EditRangeStart);
    rtb->UpTo(QStringLiteral("<"), false);
    QString category;
    if (wizardName == QLatin1String("frmBonusWizard")) {
        // The whole bracketed header, without its "<" and ">".
        rtb->UpTo(kCrLf, false);
        const long lt = rtb->Find(QStringLiteral("<"), rtb->SelStart());
        if (lt >= 0) {
            setCaret(rtb, lt + 1);
            rtb->Span(kCrLf, true, true);
            category = rtb->SelText();
            chopTrailingBlanks(category);
            category.chop(1);
        }
    } else {
        rtb->Span(QStringLiteral(">"), true, true);
        category = rtb->SelText();
    }
    if (auto *list = wizard->findChild<QComboBox *>(listName)) {
        const QString wanted = category.toUpper();
        for (int i = 0; i < list->count(); ++i)
            if (list->itemText(i).toUpper() == wanted)
                list->setCurrentIndex(i);
    }
    return wizard;
}

void EditLineCommand::LoadItemLine(QDialog *wizard, const QString &nameField, RichTextBox *rtb,
                                   const QString &secondField)
{
    setCaret(rtb, EditRangeStart);
    long line = -1;
    long adjust = 0;
    QString text = cleanLogicalLine(modFunctions::GetLogicalLine(rtb, line, adjust));
    // The entry's text is what the wizard's line replaces; its line break stays.
    dropFinalLineBreaks(rtb);
    // So does a "//" remark after it, with the blanks before it: the wizard
    // has no field for it (its last tag's would take it, and Done! would
    // write it back inside that tag's parentheses).
    const QString selected = rtb->SelText();
    if (const qsizetype remark = entryRemarkStart(selected); remark >= 0) {
        qsizetype end = remark;
        while (end > 0 && (selected.at(end - 1) == u' ' || selected.at(end - 1) == u'\t'))
            --end;
        rtb->SetSel(rtb->SelStart(), rtb->SelStart() + end);
        const qsizetype inText = entryRemarkStart(text);
        if (inText >= 0) {
            text.truncate(inText);
            chopTrailingBlanks(text);
        }
    }
    QWidget *name = wizard->findChild<QWidget *>(nameField);
    QWidget *second = secondField.isEmpty() ? nullptr : wizard->findChild<QWidget *>(secondField);
    modFunctions::ItemLineLoader(wizard, text, name, second);
}

void EditLineCommand::SelectBracketGroup(const QString &textField, QDialog *wizard, RichTextBox *rtb)
{
    // The body starts on the line after the nearest "}" or ">" above.
    setCaret(rtb, EditRangeStart);
    rtb->UpTo(QStringLiteral("}>"), false);
    rtb->UpTo(kCrLf, true);
    setCaret(rtb, rtb->SelStart() + 2);
    EditRangeStart = rtb->SelStart();
    // It runs up to the line break before the next "<", "[" or "{".
    rtb->Span(QStringLiteral("<[{"), true, true);
    dropFinalLineBreaks(rtb);
    EditRangeEnd = rtb->SelLength();
    setFieldText(wizard->findChild<QWidget *>(textField), rtb->SelText());
    modFunctions::EditLineRange.Keep(rtb, EditRangeStart, EditRangeEnd);
    showModeless(wizard);
}

void EditLineCommand::LoadPackageLine(QDialog *wizard, RichTextBox *rtb)
{
    // The heading "{" name "=" description "}".
    setCaret(rtb, EditRangeStart);
    rtb->UpTo(QStringLiteral("{"), false);
    long line = -1;
    long adjust = 0;
    QString heading = cleanLogicalLine(modFunctions::GetLogicalLine(rtb, line, adjust));
    if (heading.startsWith(QLatin1Char('{')))
        heading.remove(0, 1);
    chopTrailingBlanks(heading);
    if (heading.endsWith(QLatin1Char('}')))
        heading.chop(1);
    QWidget *packName = wizard->findChild<QWidget *>(QStringLiteral("PackName"));
    const qsizetype eq = heading.indexOf(QLatin1Char('='));
    if (eq >= 0) {
        setFieldText(wizard->findChild<QWidget *>(QStringLiteral("PackDescription")), heading.mid(eq + 1));
        setFieldText(packName, heading.left(eq));
    } else {
        setFieldText(packName, heading);
    }

    SelectBracketGroup(QStringLiteral("FullPackage"), wizard, rtb);

    // The whole package, heading and body, is what the wizard replaces.
    rtb->UpTo(QStringLiteral("{"), false);
    EditRangeStart = std::max(rtb->SelStart() - 1, 0L);
    rtb->Span(QStringLiteral("<[{"), true, true);
    dropFinalLineBreaks(rtb);
    EditRangeEnd = rtb->SelStart() + rtb->SelLength() - EditRangeStart;
    rtb->SetSel(EditRangeStart, EditRangeStart + EditRangeEnd);
    modFunctions::EditLineRange.Keep(rtb, EditRangeStart, EditRangeEnd);
    showModeless(wizard);
}
