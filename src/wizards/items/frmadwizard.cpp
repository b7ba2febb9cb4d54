/*
 * The advantage, disadvantage, power and quirk item wizard. The constructor lays out
 * fixed-coordinate frames, four kind options, four stacked category combos and seven tag-field
 * rows. Choosing a kind runs kindChosen, which applies the quirk rules and, in Insert mode only,
 * shows that kind's combo and scrolls the document to its section. ItemWizardBase drives the rest
 * through the overrides: Requirements are checked, ChosenCategory places the line, ComposeLine
 * builds it, and ClearAfterInsert resets the fields. comboOf, optionOf and SectionHeader map a
 * Kind to its control or header, giving null or empty for NoKind.
 */
#include "wizards/items/frmadwizard.h"

#include <QComboBox>
#include <QPointer>

#include "editing/doctext.h"
#include "editing/editmenus.h"
#include "editing/modfunctions.h"
#include "platform/globals.h"
#include "platform/richtextbox.h"
#include "wizards/items/itemline.h"

using namespace modFunctions;

namespace {
// The one message shown when the name, the cost or the category is left empty.
const QString InvalidEntry = QStringLiteral("Invalid Entry!");

QGroupBox *frame(QWidget *parent, const char *name, const char *caption)
{
    auto *f = new QGroupBox(QString::fromLatin1(caption), parent);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

QLabel *label(QWidget *parent, const char *text, long left, long top, long width,
              Qt::Alignment align = Qt::AlignLeft)
{
    auto *l = new QLabel(QString::fromLatin1(text), parent);
    l->setAlignment(align | Qt::AlignVCenter);
    PlaceControl(l, left, top, width, 255);
    return l;
}
} // namespace

frmAdWizard::frmAdWizard()
    : ItemWizardBase(QStringLiteral("frmAdWizard"), ModeFromGlobals(), StepsFor(ModeFromGlobals()),
                     540, 1140, 200)
{
    setWindowTitle(QStringLiteral("Ad/Disad/Quirk/Power Wizard"));
    SetClientSize(this, 7530, 7140);

    QGroupBox *f = frame(this, "Frame1", "Item Name (Required)");
    PlaceControl(f, 120, 60, 5910, 615);
    label(f, "Name:", 120, 270, 600);
    rtbItemName = AddField(f, "rtbItemName", QStringLiteral("name("));
    PlaceControl(rtbItemName, 780, 240, 5010, 300);

    f = frame(this, "Frame2", "Item Cost (Required)");
    PlaceControl(f, 120, 735, 2190, 900);
    label(f, "Cost:", 120, 420, 540);
    rtbItemCost = AddField(f, "rtbItemCost", QStringLiteral("cost("));
    PlaceControl(rtbItemCost, 720, 390, 1350, 300);

    Frame3 = frame(this, "Frame3", "Item Type (Required)");
    PlaceControl(Frame3, 2430, 735, 3600, 900);
    optAdType = new QRadioButton(QStringLiteral("Advantage"), Frame3);
    optDisadType = new QRadioButton(QStringLiteral("Disadvantage"), Frame3);
    optPoType = new QRadioButton(QStringLiteral("Power"), Frame3);
    optQuirkType = new QRadioButton(QStringLiteral("Quirk"), Frame3);
    // Names and the two-by-two grid are indexed by Kind value: even kinds go in the left column
    // and kinds below 2 in the top row, so Quirk sits bottom right.
    const char *optionNames[] = {"optAdType", "optDisadType", "optPoType", "optQuirkType"};
    for (Kind k : {Advantage, Disadvantage, Power, Quirk}) {
        QRadioButton *o = optionOf(k);
        o->setObjectName(QString::fromLatin1(optionNames[k]));
        PlaceControl(o, k % 2 == 0 ? 150 : 1860, k < 2 ? 270 : 570, 1650, 255);
        SetButtonIcon(o, 48);
        // toggled fires for the option turned off as well; only the one turned on calls
        // kindChosen, so each choice runs it once.
        connect(o, &QRadioButton::toggled, this, [this, k](bool on) {
            if (on)
                kindChosen(k);
        });
    }

    Frame10 = frame(this, "Frame10", "Category (Required)");
    PlaceControl(Frame10, 120, 1695, 5910, 615);
    // The four combos are placed at the same spot, and kindChosen shows only the chosen kind's.
    cmbAdCat = AddCategoryCombo(Frame10, "cmbAdCat", SectionHeader(Advantage));
    cmbDisadCat = AddCategoryCombo(Frame10, "cmbDisadCat", SectionHeader(Disadvantage));
    cmbPoCat = AddCategoryCombo(Frame10, "cmbPoCat", SectionHeader(Power));
    cmbQuirkCat = AddCategoryCombo(Frame10, "cmbQuirkCat", SectionHeader(Quirk));
    for (Kind k : {Advantage, Disadvantage, Power, Quirk}) {
        PlaceControl(comboOf(k), 120, 225, 5670, 315);
        comboOf(k)->setVisible(false);
    }
    // Stays hidden until a kind is chosen in Insert mode.
    Frame10->setVisible(false);

    // The tag fields, each in its frame: "tag(" field ")" [button].
    struct TagRow
    {
        const char *frame, *caption, *field, *tag, *button, *buttonCaption;
        bool closeParenthesis;
    };
    // rows, fields and buttons are parallel tables over the same index i. A row without a button
    // gets the wider field (4650 instead of 3450).
    const TagRow rows[] = {
        {"Frame4", "Item Bonuses", "rtbItemGives", "gives(", "cmdGivesWizard", "Wizard", true},
        {"Frame5", "Item Modifiers", "rtbItemMods", "mods(", nullptr, nullptr, true},
        {"Frame6", "Item Needs", "rtbItemNeeds", "needs(", "cmdNeeds", "Syntax Aid", true},
        {"Frame7", "Item Notes", "rtbItemNotes", "notes(", nullptr, nullptr, true},
        {"Frame8", "Item Page", "rtbItemPage", "page(", nullptr, nullptr, true},
        {"Frame9", "Item Limits", "rtbItemUpto", "upto(", "cmdUpto", "Syntax Aid", true},
        {"Frame11", "Alternate Item Categories", "rtbItemCat", "cat(", nullptr, nullptr, false},
    };
    RichTextBox **fields[] = {&rtbItemGives, &rtbItemMods, &rtbItemNeeds, &rtbItemNotes,
                              &rtbItemPage, &rtbItemUpto, &rtbItemCat};
    QPushButton **buttons[] = {&cmdGivesWizard, nullptr, &cmdNeeds, nullptr, nullptr, &cmdUpto,
                               nullptr};
    long top = 2370;
    // Each row sits 675 below the one before, so the last starts at 2370 + 6 * 675 = 6420 and ends
    // at 7035, inside the 7140-high client area.
    for (int i = 0; i < 7; ++i, top += 675) {
        const TagRow &r = rows[i];
        f = frame(this, r.frame, r.caption);
        PlaceControl(f, 120, top, 5910, 615);
        label(f, r.tag, 60, 270, 900, Qt::AlignRight);
        const long width = r.button ? 3450 : 4650;
        RichTextBox *field = AddField(f, r.field, QString::fromLatin1(r.tag), r.closeParenthesis);
        PlaceControl(field, 990, 240, width, 300);
        *fields[i] = field;
        // The closing ")" sits 30 to the right of the field's end (990 + width).
        label(f, ")", 1020 + width, 270, 120);
        if (r.button) {
            auto *b = new QPushButton(QString::fromLatin1(r.buttonCaption), f);
            b->setObjectName(QString::fromLatin1(r.button));
            // Not auto-default, so Enter in a field never presses these buttons.
            b->setAutoDefault(false);
            PlaceControl(b, 4620, 195, 1200, 345);
            SetButtonIcon(b, -2);
            *buttons[i] = b;
        }
    }
    // Connected after the loop, because the loop is what sets these pointers.
    connect(cmdGivesWizard, &QPushButton::clicked, this, &frmAdWizard::cmdGivesWizard_Click);
    connect(cmdNeeds, &QPushButton::clicked, this, &frmAdWizard::cmdNeeds_Click);
    connect(cmdUpto, &QPushButton::clicked, this, &frmAdWizard::cmdUpto_Click);

    AddCommandButtons(this);
    PlaceControl(cmdOK, 6180, 150, 1230, 375);
    PlaceControl(cmdCancel, 6180, 630, 1230, 375);
    PlaceControl(cmdHelp, 6180, 1110, 1230, 375);

    LoadWizard();
    AddButtonContainer(Frame3);
}

QString frmAdWizard::SectionHeader(Kind kind)
{
    switch (kind) {
    case Advantage: return QStringLiteral("[Ads]");
    case Disadvantage: return QStringLiteral("[Disads]");
    case Power: return QStringLiteral("[Powers]");
    case Quirk: return QStringLiteral("[Quirks]");
    case NoKind: break;
    }
    return QString();
}

QComboBox *frmAdWizard::comboOf(Kind kind) const
{
    switch (kind) {
    case Advantage: return cmbAdCat;
    case Disadvantage: return cmbDisadCat;
    case Power: return cmbPoCat;
    case Quirk: return cmbQuirkCat;
    case NoKind: break;
    }
    return nullptr;
}

QRadioButton *frmAdWizard::optionOf(Kind kind) const
{
    switch (kind) {
    case Advantage: return optAdType;
    case Disadvantage: return optDisadType;
    case Power: return optPoType;
    case Quirk: return optQuirkType;
    case NoKind: break;
    }
    return nullptr;
}

frmAdWizard::Kind frmAdWizard::ChosenKind() const
{
    for (Kind k : {Advantage, Disadvantage, Power, Quirk})
        if (optionOf(k)->isChecked())
            return k;
    return NoKind;
}

// Outside Insert mode the kind option frame is hidden.
void frmAdWizard::OnLoad()
{
    // Edit Line and the package wizard have chosen the kind already.
    if (Mode() != WizardMode::Insert)
        Frame3->setVisible(false);
}

void frmAdWizard::BringDocumentToSection(RichTextBox *document)
{
    // The document scrolls when a kind is chosen.
    document->SetSel(0, 0);
}

void frmAdWizard::kindChosen(Kind kind)
{
    // Example: choosing Quirk writes cost "-1". Switching to Power clears the cost only while it
    // still reads "-1", so a cost the user typed stays.
    const bool quirk = kind == Quirk;
    if (quirk)
        rtbItemCost->setText(QStringLiteral("-1"));
    else if (rtbItemCost->Text() == QLatin1String("-1"))
        rtbItemCost->setText(QString());
    for (RichTextBox *field : {rtbItemCost, rtbItemGives, rtbItemMods, rtbItemUpto})
        SetControlEnabled(field, !quirk);
    // Edit Line and the package wizard neither scroll the document nor show a category.
    if (Mode() != WizardMode::Insert)
        return;
    if (RichTextBox *document = ActiveRichEditHwnd)
        ScrollToFoundText(document, document->Text(), SectionHeader(kind));
    Frame10->setVisible(true);
    for (Kind k : {Advantage, Disadvantage, Power, Quirk})
        comboOf(k)->setVisible(k == kind);
    cmdGivesWizard->setEnabled(!quirk);
    cmdUpto->setEnabled(!quirk);
}

QList<ItemWizardBase::Requirement> frmAdWizard::Requirements() const
{
    // Checked in this order: name, cost, kind. The kind rule has no control to focus.
    QList<Requirement> rows{
        Required(rtbItemName, InvalidEntry),
        Required(rtbItemCost, InvalidEntry),
        {nullptr, [this] { return ChosenKind() == NoKind; },
         QStringLiteral("You MUST select an rtbItem Type!"), nullptr},
    };
    // The category is needed only where the line is placed under it: Edit
    // Line replaces the selected entry, the package wizard takes the line.
    if (Mode() == WizardMode::Insert && ChosenKind() != NoKind)
        rows << Required(comboOf(ChosenKind()), InvalidEntry);
    return rows;
}

ItemWizardBase::Category frmAdWizard::ChosenCategory() const
{
    const Kind kind = ChosenKind();
    // With NoKind this gives a null combo and an empty header.
    return {comboOf(kind), SectionHeader(kind)};
}

QString frmAdWizard::ComposeLine() const
{
    return ComposeItemLine({rtbItemName->Text(), rtbItemCost->Text()}, AdLineTags(),
                           TagValues(this, AdLineTags()));
}

void frmAdWizard::ClearAfterInsert()
{
    rtbItemName->setText(QString());
    // A quirk keeps its "-1" cost for the next entry. The kind, the category and rtbItemCat are
    // not cleared either.
    if (!optQuirkType->isChecked())
        rtbItemCost->setText(QString());
    for (RichTextBox *field : {rtbItemGives, rtbItemMods, rtbItemNeeds, rtbItemNotes, rtbItemPage,
                               rtbItemUpto})
        field->setText(QString());
}

void frmAdWizard::cmdGivesWizard_Click()
{
    OpenGivesWizard(rtbItemGives);
}

void frmAdWizard::cmdNeeds_Click()
{
    modCommonMenus::ShowTagMenu(QStringLiteral("Needs"), rtbItemNeeds, this, false, 0);
}

void frmAdWizard::cmdUpto_Click()
{
    modCommonMenus::ShowTagMenu(QStringLiteral("Upto"), rtbItemUpto, this, false, 0);
}
