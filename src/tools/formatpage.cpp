/*
 * Lets the user pick the colour, bold and italic of each of the 13 syntax styles listed in kRows.
 * Selecting a grid row loads that style's stored values, or the engine's defaults from StyleTable,
 * into the colour list and the two check boxes. Each change on those controls is written at once
 * to FormatSettings under the row's category section, so this page leaves nothing for the dialog's
 * Apply. Label5 previews the chosen colour and effects. Build fills the colour list and the grid
 * and selects the first row.
 */
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include "engine/styles.h"
#include "platform/cregsettings.h"
#include "platform/registry.h"
#include "platform/vbimagelist.h"
#include "platform/vbodcombolist.h"
#include "platform/vbsgrid.h"
#include "tools/optionspages.h"

#include <algorithm>

using modTQXSyntaxHighlighter::Style;

namespace {
// Pairs a syntax style with the text lblInfo shows for it; a grid row's number is its kRows index
// plus one.
struct Category
{
    Style style;
    const char *description;
};

// The grid's rows, in order; names and defaults are the syntax engine's.
const Category kRows[13] = {
    {Style::NormalText, "Anything not in other categories."},
    {Style::Functions, "@FAC, @FIX, @IF, @INT, @LOG, @MAX, @MIN, @NLOG, @POWER, @SQR, @ETC (@Oops... 8-D)."},
    {Style::Keywords, "THEN, ELSE, To, Upto."},
    {Style::SpecialKeywords,
     "%level, %count, MentalSkillPoints, MSkillPoints, PhysicalSkillPoints, PSkillPoints, SkillPoints, "
     "MentalSpellPoints, MSpellPoints, PhysicalSpellPoints, PSpellPoints, STSkillPoints, DXSkillPoints, "
     "IQSkillPoints, HTSkillPoints, Skills, Spells, prereq, Colleges, Other, Spells, Prereq, LowPrereq, "
     "Default, InPlay."},
    {Style::MathCharacters, "+ - * / < > ="},
    {Style::Comments, "Anything after * (only in the beginning of a line) or //."},
    {Style::PackageHeaders, "Anything in the packages section, on its own line, that is surrounded by {}."},
    {Style::Sections, "Anything on its own line surrounded by []."},
    {Style::SubSections, "Anything on its own line surrounded by <>."},
    {Style::ItemTags,
     "Package items: ADD=, CREATE=, MESSAGE=, EMESSAGE=, .WITH. .AND. .AT.\r\n"
     "Item tags: gives, mods, needs, notes, page, upto, cat, default, stat, type, duration, castingcost, "
     "time, basevalue, step, maxscore, minscore, up, down, symbol, doubleinplay, display, round."},
    {Style::PrefixTags,
     "AD:, ADS:, DI:, DISADS:, QU:, QUIRKS:, PO:, POWERS:, SK:, SK_RL:, SP:, CL:, CO:, COLLEGE:, GR:\r\n"
     "In packages, PA:, ST:, STAT:."},
    {Style::SyntaxError, "Things in which you (or someone else) screwed up in the data file."},
    {Style::VersionInformation,
     "This is the Version=2 thing. It is PROTECTED against editing. Give up, you will NOT be able to edit it."},
};

const modTQXSyntaxHighlighter::StyleInfo &info(int row)
{
    // Rows are clamped to 1..13 before indexing: row 0 reads NormalText and row 20
    // VersionInformation.
    return modTQXSyntaxHighlighter::StyleTable(kRows[qBound(1, row, 13) - 1].style);
}

// A stored True or False; anything else is the default.
bool storedFlag(int row, const QString &key, bool fallback)
{
    // Trimmed and compared without case: " true " gives true, while "1" or an empty value gives
    // fallback.
    const QString text = FormatSettings.GetSetting(EditorFormatPage::Category(row), key).trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return fallback;
}
} // namespace

EditorFormatPage::EditorFormatPage(QWidget *parent) : QWidget(parent)
{
    Frame2 = new QGroupBox(QStringLiteral("Data File &Styles"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    vbCodeColors = new vbSGrid(Frame2);
    vbCodeColors->setObjectName(QStringLiteral("vbCodeColors"));
    vbCodeColors->setRowMode(true);
    chkEffects[0] = new QCheckBox(QStringLiteral("&Bold"), Frame2);
    chkEffects[1] = new QCheckBox(QStringLiteral("&Italic"), Frame2);
    for (int i = 0; i < 2; ++i)
        chkEffects[i]->setObjectName(QStringLiteral("chkEffects_%1").arg(i));
    Label3 = new QLabel(QStringLiteral("&Text Color:"), Frame2);
    Label3->setObjectName(QStringLiteral("Label3"));
    excmbColor = new vbODComboList(Frame2);
    excmbColor->setObjectName(QStringLiteral("excmbColor"));
    // Alt+T moves focus to the colour list.
    Label3->setBuddy(excmbColor);

    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    // Four lines are reserved so the longer descriptions fit and the layout does not jump between
    // rows.
    lblInfo->setMinimumHeight(lblInfo->fontMetrics().lineSpacing() * 4);
    lblInfo->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    Frame4 = new QGroupBox(QStringLiteral("Sample"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Picture2 = new QWidget(Frame4);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAutoFillBackground(true);
    // The Base role gives the sample a plain field background behind the label.
    Picture2->setBackgroundRole(QPalette::Base);
    Label5 = new QLabel(QStringLiteral("Sample Text"), Picture2);
    Label5->setObjectName(QStringLiteral("Label5"));
    // The colours chosen are previewed on the glyphs the documents show.
    Label5->setFont(modTQXSyntaxHighlighter::DocumentFont());
    Label5->setAlignment(Qt::AlignCenter);
    // Painted in the chosen colour: without this the label takes the text
    // role of the white box it lies on, which the colour list does not set.
    Label5->setForegroundRole(QPalette::WindowText);
    auto *sample = new QVBoxLayout(Picture2);
    sample->addWidget(Label5);
    auto *frame4 = new QVBoxLayout(Frame4);
    frame4->addWidget(Picture2);

    Command9 = new QPushButton(QStringLiteral("&Reset defaults"), this);
    Command9->setObjectName(QStringLiteral("Command9"));
    Command9->setAutoDefault(false);

    auto *side = new QVBoxLayout;
    side->addWidget(chkEffects[0]);
    side->addWidget(chkEffects[1]);
    side->addWidget(Label3);
    side->addWidget(excmbColor);
    side->addStretch();
    auto *frame2 = new QHBoxLayout(Frame2);
    frame2->addWidget(vbCodeColors);
    frame2->addLayout(side);
    frame2->addStretch();
    auto *lower = new QHBoxLayout;
    lower->addWidget(Frame4, 1);
    // Reset sits at the bottom edge beside the sample.
    lower->addWidget(Command9, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    // The style frame takes all extra height.
    layout->addWidget(Frame2, 1);
    layout->addWidget(lblInfo);
    layout->addLayout(lower);

    connect(vbCodeColors, &vbSGrid::SelectionChange, this, &EditorFormatPage::vbCodeColors_SelectionChange);
    connect(excmbColor, &vbODComboList::Click, this, &EditorFormatPage::excmbColor_Click);
    // toggled also fires when vbCodeColors_SelectionChange calls setChecked with a different
    // state, so loading a row runs chkEffects_Click too.
    connect(chkEffects[0], &QCheckBox::toggled, this, [this] { chkEffects_Click(0); });
    connect(chkEffects[1], &QCheckBox::toggled, this, [this] { chkEffects_Click(1); });
    connect(Command9, &QPushButton::clicked, this, &EditorFormatPage::Command9_Click);
}

// The category name is both the grid text and the settings section for that row.
QString EditorFormatPage::Category(int row) { return QString::fromLatin1(info(row).section); }

QString EditorFormatPage::Description(int row) { return QString::fromLatin1(kRows[qBound(1, row, 13) - 1].description); }

int EditorFormatPage::StoredColor(int row)
{
    const QString text = FormatSettings.GetSetting(Category(row), QStringLiteral("Color")).trimmed();
    bool ok = false;
    const int n = text.toInt(&ok);
    // Only whole numbers 0..18, the indexes of the colour list, are kept: "7" gives 7, while "19"
    // or "x" gives the style's default index.
    return ok && n >= 0 && n <= 18 ? n : info(row).defaultIndex;
}

// Both flags fall back to the style's defaults when the stored text is neither True nor False.
bool EditorFormatPage::StoredBold(int row) { return storedFlag(row, QStringLiteral("Bold"), info(row).defaultBold); }

bool EditorFormatPage::StoredItalic(int row)
{
    return storedFlag(row, QStringLiteral("Italic"), info(row).defaultItalic);
}

void EditorFormatPage::Build()
{
    // Nineteen entries captioned with two-digit indexes, 5 becoming "05"; excmbColor_Click stores
    // the caption's number, so list index and stored colour agree.
    for (int i = 0; i <= 18; ++i)
        excmbColor->AddItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), -1,
                            modTQXSyntaxHighlighter::ToQColor(modTQXSyntaxHighlighter::PaletteColor(i)));
    excmbColor->setListIndex(0);
    vbCodeColors->AddColumn(QStringLiteral("Main"), QStringLiteral("Main"), 0, -1, 185);
    // One grid row per kRows entry, in the same order.
    vbCodeColors->setRows(13);
    for (int r = 1; r <= 13; ++r)
        vbCodeColors->setCellText(r, 1, Category(r));
    // The list is as wide as its column (which is wide enough for every
    // name) and the column fills the list: no empty column beside the names.
    const int given = vbCodeColors->columnWidth(0);
    vbCodeColors->resizeColumnToContents(0);
    const int column = std::max(given, vbCodeColors->columnWidth(0));
    // The scroll bar and both frame edges are added, so the column keeps its width whether or not
    // the vertical bar shows.
    vbCodeColors->setFixedWidth(column + vbCodeColors->verticalScrollBar()->sizeHint().width()
                                + 2 * vbCodeColors->frameWidth());
    vbCodeColors->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vbCodeColors->horizontalHeader()->setStretchLastSection(true);
    vbCodeColors->setCellSelected(1, 1, true);
    if (lblInfo->text().isEmpty())      // the cell was current already: no change was raised
        vbCodeColors_SelectionChange(1, 1);
}

void EditorFormatPage::vbCodeColors_SelectionChange(int row, int col)
{
    // Rows outside 1..13, such as 0 with no selection, leave the controls as they are.
    if (row < 1 || row > 13)
        return;
    lblInfo->setText(Description(row));
    Q_UNUSED(col);
    excmbColor->setListIndex(StoredColor(row));
    chkEffects[0]->setChecked(StoredBold(row));
    chkEffects[1]->setChecked(StoredItalic(row));
}

void EditorFormatPage::excmbColor_Click()
{
    const int index = excmbColor->ListIndex();
    // A negative index means no entry is chosen.
    if (index < 0)
        return;
    // The sample is recoloured even with no row selected; the value is stored only for a selected
    // row.
    QPalette pal = Label5->palette();
    pal.setColor(QPalette::WindowText, excmbColor->ItemColor(index));
    Label5->setPalette(pal);
    const int row = vbCodeColors->SelectedRow();
    if (row < 1)
        return;
    FormatSettings.SaveSetting(Category(row), QStringLiteral("Color"),
                               QString::number(excmbColor->ItemText(index).toInt()));
}

void EditorFormatPage::chkEffects_Click(int index)
{
    // Only the two boxes exist; any other index is ignored.
    if (index != 0 && index != 1)
        return;
    const bool on = chkEffects[index]->isChecked();
    QFont f = Label5->font();
    // The effect is set on the label's current font, so the other effect stays as it was.
    if (index == 0)
        f.setBold(on);
    else
        f.setItalic(on);
    Label5->setFont(f);
    const int row = vbCodeColors->SelectedRow();
    if (row < 1)
        return;
    FormatSettings.SaveSetting(Category(row), index == 0 ? QStringLiteral("Bold") : QStringLiteral("Italic"),
                               platform::BoolText(on));
}

void EditorFormatPage::Command9_Click()
{
    // The Editor Format section is deleted, then the selected row is reloaded so its controls show
    // what the store now gives.
    platform::DeleteSetting(QStringLiteral("TQXEdit"), QStringLiteral("Editor Format"));
    vbCodeColors_SelectionChange(vbCodeColors->SelectedRow(), vbCodeColors->SelectedCol());
}
