/*
 * Builds the spell wizard's form from two tables: SpellLineTags() supplies each field's tag word
 * and Labels() supplies the object names of the two labels beside it. The row lambda joins them to
 * lay out "word field )". OnLoad reads the "VYN Version" setting and, outside package mode, greys
 * the upto controls when HostHasUpto rejects it. ComposeLine puts the name first and gathers every
 * other value, including the type combo, through TagValues. Requirements and ClearAfterInsert work
 * like the skill wizard's, but only the name and, in Insert mode, the college are required.
 */
#include "wizards/items/frmspellwizard.h"

#include <QComboBox>
#include <QRegularExpression>

#include "editing/doctext.h"
#include "editing/editmenus.h"
#include "editing/modfunctions.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "wizards/items/itemline.h"
#include "wizards/items/itemlists.h"
#include "wizards/items/wizardcontrols.h"

using namespace modFunctions;
using namespace wizardcontrols;

namespace {
const QString InvalidEntry = QStringLiteral("Invalid Entry!");
} // namespace

// Maps each field's object name to the names given to its left and right labels. The constructor
// finds "Label18" and "Label19" by these names, so the "ItemUpto" entry must keep them.
const QList<frmSpellWizard::TagLabels> &frmSpellWizard::Labels()
{
    static const QList<TagLabels> labels = {
        {"SpellType", "Label2", "Label3"},    {"SpellDuration", "Label6", "Label7"},
        {"CastingCost", "Label5", "Label4"},  {"SpellPrereq", "Label8", "Label9"},
        {"SpellNotes", "Label10", "Label11"}, {"SpellPage", "Label12", "Label13"},
        {"SpellTime", "Label14", "Label15"},  {"ItemUpto", "Label18", "Label19"},
        {"ItemCat", "Label16", "Label17"},
    };
    return labels;
}

// Only the leading integer counts, and anything non-zero means yes. For example, "1", " 2x" and
// "-1" give true; "0", "", "abc" and a number too large for toLongLong (which then returns 0) give
// false.
bool frmSpellWizard::HostHasUpto(const QString &vynVersion)
{
    // The stored text read as a number, as far as it is one ("" and other
    // text read 0).
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?\\d+)"));
    const QRegularExpressionMatch m = number.match(vynVersion);
    return m.hasMatch() && m.captured(1).toLongLong() != 0;
}

frmSpellWizard::frmSpellWizard()
    : ItemWizardBase(QStringLiteral("frmSpellWizard"), ModeFromGlobals(), FullPattern, 450, 1545,
                     2500)
{
    setWindowTitle(QStringLiteral("Spell Wizard"));
    SetClientSize(this, 6150, 6870);

    // A tag's word (the left label's caption) and its labels.
    struct Tag
    {
        QString word;
        const char *leftLabel = nullptr, *rightLabel = nullptr;
    };
    // Both searches are linear, and a later duplicate entry wins. A field missing from both tables
    // gets an empty word and null label names.
    auto tagOf = [](const char *field) {
        Tag t;
        for (const ItemTag &tag : SpellLineTags())
            if (qstrcmp(tag.field, field) == 0)
                t.word = tag.Word();
        for (const TagLabels &l : Labels())
            if (qstrcmp(l.field, field) == 0) {
                t.leftLabel = l.leftLabel;
                t.rightLabel = l.rightLabel;
            }
        return t;
    };
    // "tag(" field ")" in a frame; the field starts at fieldLeft.
    auto row = [this, &tagOf](QGroupBox *f, const char *field, long fieldLeft, long width,
                              bool closeParenthesis) {
        const Tag t = tagOf(field);
        Label(f, t.leftLabel, t.word, 60, 270, fieldLeft - 90, Qt::AlignRight);
        RichTextBox *box = AddField(f, field, t.word, closeParenthesis);
        PlaceControl(box, fieldLeft, 240, width, 300);
        Label(f, t.rightLabel, QStringLiteral(")"), fieldLeft + width + 30, 270, 120);
        return box;
    };

    Frame1 = Frame(this, "Frame1", QStringLiteral("Spell Name (Required)"), 120, 60, 5910, 615);
    Label(Frame1, "Label1", QStringLiteral("Name:"), 120, 270, 600);
    SpellName = AddField(Frame1, "SpellName", QStringLiteral("name("));
    PlaceControl(SpellName, 780, 240, 5010, 300);

    Frame2 = Frame(this, "Frame2", QStringLiteral("Spell Type"), 120, 735, 2400, 615);
    const Tag type = tagOf("SpellType");
    Label(Frame2, type.leftLabel, type.word, 60, 270, 540, Qt::AlignRight);
    SpellType = new QComboBox(Frame2);   // a list only: no typing
    SpellType->setObjectName(QStringLiteral("SpellType"));
    // The spell type offers the same codes as the skill type.
    SpellType->addItems(SkillTypeCodes());
    SpellType->setCurrentIndex(-1);
    PlaceControl(SpellType, 630, 225, 1440, 315);
    Label(Frame2, type.rightLabel, QStringLiteral(")"), 2100, 270, 120);

    Frame4 = Frame(this, "Frame4", QStringLiteral("Spell's Duration"), 2640, 735, 3390, 615);
    SpellDuration = row(Frame4, "SpellDuration", 990, 2070, true);

    Frame3 = Frame(this, "Frame3", QStringLiteral("Spell's Casting Cost"), 120, 1410, 5910, 615);
    CastingCost = row(Frame3, "CastingCost", 1230, 4410, true);

    Frame5 = Frame(this, "Frame5", QStringLiteral("Spell's Prereqs"), 120, 2085, 5910, 615);
    SpellPrereq = row(Frame5, "SpellPrereq", 1230, 3210, true);
    Command2 = Button(Frame5, "Command2", QStringLiteral("Syntax Aid"), 4620, 195, 1200, 345);

    Frame6 = Frame(this, "Frame6", QStringLiteral("Spell's Notes"), 120, 2760, 5910, 615);
    SpellNotes = row(Frame6, "SpellNotes", 1230, 4410, true);

    Frame7 = Frame(this, "Frame7", QStringLiteral("Spell's Page"), 120, 3435, 5910, 615);
    SpellPage = row(Frame7, "SpellPage", 1230, 4410, true);

    Frame8 = Frame(this, "Frame8", QStringLiteral("Spell's Casting Time"), 120, 4110, 5910, 615);
    SpellTime = row(Frame8, "SpellTime", 1230, 4410, true);

    Frame10 = Frame(this, "Frame10", QStringLiteral("Spell Upto"), 120, 4785, 5910, 615);
    ItemUpto = row(Frame10, "ItemUpto", 1230, 3210, true);
    Command7 = Button(Frame10, "Command7", QStringLiteral("Syntax Aid"), 4620, 195, 1200, 345);
    // These labels were created by row() under the names taken from Labels(). OnLoad greys them
    // through these pointers.
    Label18 = Frame10->findChild<QLabel *>(QStringLiteral("Label18"));
    Label19 = Frame10->findChild<QLabel *>(QStringLiteral("Label19"));

    Frame9 = Frame(this, "Frame9", QStringLiteral("Alternate Item Categories"), 120, 5460, 5910, 615);
    ItemCat = row(Frame9, "ItemCat", 1230, 4410, false);

    connect(Command2, &QPushButton::clicked, this, &frmSpellWizard::Command2_Click);
    connect(Command7, &QPushButton::clicked, this, &frmSpellWizard::Command7_Click);

    AddCommandButtons(this, "Command4", "Command5", "Command6");
    PlaceControl(cmdOK, 120, 6255, 1200, 375);
    PlaceControl(cmdCancel, 1440, 6255, 1200, 375);
    PlaceControl(cmdHelp, 2760, 6255, 1200, 375);

    Frame11 = Frame(this, "Frame11", QStringLiteral("College (Required)"), 4080, 6135, 1950, 615);
    // This combo supplies the college the line is placed under in "[Spells]".
    SpellCollege = AddCategoryCombo(Frame11, "SpellCollege", QStringLiteral("[Spells]"));
    PlaceControl(SpellCollege, 120, 225, 1710, 315);

    // The edit menu's Help item shows the wizard's page for every control.
    for (QGroupBox *f : findChildren<QGroupBox *>())
        SetHelpId(f, 2500);

    LoadWizard();
}

// The college frame is needed only in Insert mode, the only mode where Requirements asks for it.
void frmSpellWizard::OnLoad()
{
    if (Mode() != WizardMode::Insert)
        Frame11->setVisible(false);
    if (Mode() == WizardMode::Package)
        return;   // the package wizard may build items for either host version
    // A missing setting reads as "0", so HostHasUpto returns false and the upto controls are
    // greyed.
    const QString version = platform::GetSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                                                 QStringLiteral("VYN Version"), QStringLiteral("0"));
    if (!HostHasUpto(version)) {
        Frame10->setEnabled(false);
        Label18->setEnabled(false);
        Label19->setEnabled(false);
        // The field is disabled with its own call, on top of its frame, labels and button.
        SetControlEnabled(ItemUpto, false);
        Command7->setEnabled(false);
    }
}

QList<ItemWizardBase::Requirement> frmSpellWizard::Requirements() const
{
    // Only the name is always required; the type and every other tag are optional.
    QList<Requirement> rows{Required(SpellName, InvalidEntry)};
    // The college places the line; Edit Line replaces the selected entry and
    // the package wizard takes the line, so only Insert mode needs one.
    if (Mode() == WizardMode::Insert)
        rows << Required(SpellCollege, InvalidEntry);
    return rows;
}

QString frmSpellWizard::ComposeLine() const
{
    // The name is the whole head. The type comes out as an ordinary tag because "SpellType" is in
    // SpellLineTags(), and tagValue reads a combo through currentText.
    return ComposeItemLine({SpellName->Text()}, SpellLineTags(), TagValues(this, SpellLineTags()));
}

void frmSpellWizard::ClearAfterInsert()
{
    // ItemCat and the college are left as they are, so consecutive spells share them.
    for (RichTextBox *field : {SpellName, SpellDuration, CastingCost, SpellPrereq, SpellNotes,
                               SpellPage, SpellTime, ItemUpto})
        field->setText(QString());
    SpellType->setCurrentIndex(-1);
}

void frmSpellWizard::Command2_Click()
{
    // The prereq field gets the "Needs" tag menu, and Command7 below gets the "Upto" menu on the
    // upto field.
    modCommonMenus::ShowTagMenu(QStringLiteral("Needs"), SpellPrereq, this, false, 0);
}

void frmSpellWizard::Command7_Click()
{
    modCommonMenus::ShowTagMenu(QStringLiteral("Upto"), ItemUpto, this, false, 0);
}
