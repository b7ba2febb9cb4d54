/*
 * Runs the Preferences dialog: a tab strip over four pages sharing one grid cell, the General page
 * built here and the others by their page classes. Each General number field pairs with an
 * inverted scroll bar; their change handlers clamp the value, keep both in step and enable Apply.
 * Apply saves the visible page; Done! saves General, Paths and edited author profiles; a page
 * change saves General and Paths while Apply is on; the format page saves as it goes. g_instance
 * keeps one dialog open. Apply is disabled last in the constructor, because loading values runs
 * the handlers that enable it.
 */
#include "tools/frmoptions.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "editing/modfunctions.h"
#include "frame/cmrufilelist.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "platform/globals.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "platform/vbimagelist.h"
#include "platform/vbkeys.h"
#include "platform/vbstatusbar.h"
#include "platform/vbtabcontrol.h"
#include "tools/optionspages.h"
#include "tools/vynini.h"
#include "platform/doevents.h"

namespace {
const QString App = QStringLiteral("TQXEdit");
const QString Options = QStringLiteral("Options");
// A QPointer, so it reads null once the dialog is destroyed.
QPointer<frmOptions> g_instance;

QString option(const QString &key, const QString &fallback)
{
    // The fallback is passed to GetSetting for a missing key.
    return platform::GetSetting(App, Options, key, fallback);
}

void saveOption(const QString &key, const QString &value) { platform::SaveSetting(App, Options, key, value); }

// A stored number; anything but plain digits reads as the default.
int storedNumber(const QString &key, int fallback)
{
    // Trimmed, then digits only: " 42 " gives 42, while "-5", "4 2" or an empty value give
    // fallback.
    const QString text = option(key, QString::number(fallback)).trimmed();
    bool ok = !text.isEmpty();
    for (QChar c : text)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // At most 12 digits are converted, so the long long cannot overflow; values above 1000000 also
    // fall back, so "2000000" gives fallback.
    const long long n = ok ? text.left(12).toLongLong(&ok) : 0;
    return ok && n <= 1000000 ? int(n) : fallback;
}

bool storedBool(const QString &key, bool fallback)
{
    return platform::TextToBool(option(key, platform::BoolText(fallback)), fallback);
}

QCheckBox *checkBox(QWidget *parent, const char *name, const char *caption)
{
    auto *c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QScrollBar *spinBar(QWidget *parent, const char *name, int min, int max)
{
    auto *s = new QScrollBar(Qt::Vertical, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(min, max);
    // A page step of 1 makes a click in the trough move by one, like the arrows.
    s->setPageStep(1);
    // At least 24 high and twice the bar's width, so it stays a small up-down control.
    s->setFixedHeight(qMax(24, 2 * s->sizeHint().width()));
    return s;
}
} // namespace

frmOptions::frmOptions(QWidget *owner)
    : DialogBase(owner ? owner : MainWindow.data(), QStringLiteral("frmOptions"),
                 ClearMenus | RestoreMenus | Refocus | ControlHelpers | FieldEditMenus)
{
    // Set first so Instance and Create find this dialog while it is still being built.
    g_instance = this;
    setWindowTitle(QStringLiteral("Preferences"));
    SetHelpContextID(2300);
    BusyGuard busy;   // a page change while loading stores nothing

    vbTabControl1 = new vbTabControl(this);
    vbTabControl1->setObjectName(QStringLiteral("vbTabControl1"));
    // The icon numbers given to AddTab index this list.
    vbTabControl1->setImageList(modFunctions::MainImageList());

    auto *pages = new QWidget(this);
    auto *stack = new QGridLayout(pages);
    stack->setContentsMargins(0, 0, 0, 0);
    // Picture1[i] is the page for tab i + 1; pageChanged shows one and hides the rest.
    Picture1[0] = new QWidget(pages);
    PathsPage = new ProgramPathsPage(pages);
    AuthorsPage = new AuthorProfilesPage(pages);
    FormatPage = new EditorFormatPage(pages);
    Picture1[1] = PathsPage;
    Picture1[2] = AuthorsPage;
    Picture1[3] = FormatPage;
    for (int i = 0; i < 4; ++i) {
        Picture1[i]->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        // The pages share one place, as large as the largest, so the dialog
        // has one size whatever page it opens on.
        QSizePolicy policy = Picture1[i]->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        Picture1[i]->setSizePolicy(policy);
        // Every page goes into cell (0, 0), so they lie on top of each other and visibility picks
        // one.
        stack->addWidget(Picture1[i], 0, 0);
    }
    buildGeneralPage(Picture1[0]);

    Done = button(this, "Done", QStringLiteral("&Done!"));
    Done->setDefault(true);
    Cancelbttn = button(this, "Cancelbttn", QStringLiteral("&Cancel"));
    Apply = button(this, "Apply", QStringLiteral("&Apply"));
    SetCancelButton(Cancelbttn);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Done);
    buttons->addWidget(Cancelbttn);
    buttons->addWidget(Apply);

    auto *main = new QVBoxLayout(this);
    main->addWidget(vbTabControl1);
    main->addWidget(pages, 1);
    main->addLayout(buttons);

    connect(Done, &QPushButton::clicked, this, &frmOptions::Done_Click);
    connect(Cancelbttn, &QPushButton::clicked, this, &frmOptions::Cancelbttn_Click);
    connect(Apply, &QPushButton::clicked, this, &frmOptions::Apply_Click);
    connect(vbTabControl1, &vbTabControl::TabClick, this, [this](int) { pageChanged(); });
    connect(PathsPage, &ProgramPathsPage::ApplyNeeded, this, &frmOptions::enableApply);
    connect(PathsPage, &ProgramPathsPage::ApplyCleared, this, [this] { Apply->setEnabled(false); });
    connect(AuthorsPage, &AuthorProfilesPage::ApplyNeeded, this, &frmOptions::enableApply);
    connect(AuthorsPage, &AuthorProfilesPage::ApplyCleared, this, [this] { Apply->setEnabled(false); });
    // While a cell is edited, Enter and Esc belong to the cell editor.
    connect(AuthorsPage, &AuthorProfilesPage::EditorFocus, this, [this](bool editing) {
        // With Done! not default and no cancel button while editing, Enter and Esc reach the
        // editor's KeyDown handler.
        Done->setDefault(!editing);
        SetCancelButton(editing ? nullptr : Cancelbttn);
    });

    // The loading steps.
    Load();
    AddButtonContainer(Picture1[0]);
    AddButtonContainer(Picture1[2]);
    AddButtonContainer(Picture1[3]);
    AddButtonContainer(Frame1);
    AddButtonContainer(FormatPage->Frame2);
    AddButtonContainer(Frame3);
    SetButtonIcon(Done, 39);
    SetButtonIcon(Cancelbttn, 40);
    SetButtonIcon(Apply, 36);
    for (QCheckBox *c : {Check1, Check2, Check3, Check4, Check5, Check6, FormatPage->chkEffects[0],
                         FormatPage->chkEffects[1]})
        SetButtonIcon(c, 47);

    // The cell editor's menu offers mailing an address it holds.
    RichTextBox *txtEdit = AuthorsPage->txtEdit;
    connect(txtEdit, &RichTextBox::Change, this, [this, txtEdit] {
        // The edit menu is chosen afresh on each change of text.
        SetEditMenu(txtEdit, txtEdit->Text().contains(QLatin1Char('@')) ? QStringLiteral("MailToRTFPopup")
                                                                         : QStringLiteral("SingleItemRTFPopup"));
    });

    AuthorsPage->Build();                   // first-run profiles, then the grid
    FormatPage->Build();
    // Set to -1 first so the next call always changes the index and currentIndexChanged runs
    // Combo1_Click, even for a stored 0; that sets the VYN buttons and the paths layout.
    Combo1->setCurrentIndex(-1);
    const int version = storedNumber(QStringLiteral("VYN Version"), 0);
    // A stored index outside the list, such as 5 with two entries, selects index 0.
    Combo1->setCurrentIndex(version >= 0 && version < Combo1->count() ? version : 0);

    // Tabs are numbered from 1 in this order; the second argument picks the icon.
    vbTabControl1->AddTab(QStringLiteral("General"), 9);
    vbTabControl1->AddTab(QStringLiteral("Program Paths"), 10);
    vbTabControl1->AddTab(QStringLiteral("Edit Author Profiles"), 11);
    vbTabControl1->AddTab(QStringLiteral("Editor Format"), 12);
    platform::DoEvents();
    // Busy is set, so the page change this raises saves nothing; it shows General and hides the
    // other pages.
    vbTabControl1_TabClick(1);

    // Loading runs the fields' change handlers, which enable Apply; hence the disable after it.
    loadGeneralPage();
    PathsPage->LoadFolders();
    Apply->setEnabled(false);
}

frmOptions::~frmOptions() = default;

frmOptions *frmOptions::Instance()
{
    // Null when no dialog was made, when it was destroyed, or once it is unloaded.
    return g_instance && !g_instance->IsUnloaded() ? g_instance.data() : nullptr;
}

frmOptions *frmOptions::Create(QWidget *owner)
{
    // A second request returns the open dialog instead of building another.
    if (frmOptions *open = Instance())
        return open;
    return new frmOptions(owner);
}

int frmOptions::NumericValue(const QString &text)
{
    // Reads leading digits only: "12ab" gives 12 and "ab" or "" gives 0; each step is capped at
    // 1000000000, so "99999999999" gives 1000000000 without overflow.
    long long n = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        n = qMin(n * 10 + (c.unicode() - '0'), 1000000000LL);
    }
    return int(n);
}

RichTextBox *frmOptions::numberField(QWidget *parent, const char *name, void (frmOptions::*change)())
{
    auto *f = new RichTextBox(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->SetSingleLine(true);
    f->SetEventMask(RichTextBox::ENM_CHANGE);
    // Wide enough for five digits plus a small margin.
    f->setFixedWidth(f->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    // The change handler also sees text that did not come key by key and strips non-digits through
    // keepDigits.
    connect(f, &RichTextBox::Change, this, change);
    // Digits only; every other key, Backspace included, beeps.
    connect(f, &RichTextBox::KeyPress, this, [](int &ascii) {
        if (ascii < '0' || ascii > '9') {
            // Zeroing the code drops the keystroke.
            ascii = 0;
            QApplication::beep();
        }
    });
    connect(f, &RichTextBox::KeyDown, this, [](int &keyCode, int) {
        if (keyCode == platform::vbKeyBack) {
            keyCode = 0;
            QApplication::beep();
        }
    });
    return f;
}

void frmOptions::buildGeneralPage(QWidget *page)
{
    Frame3 = new QGroupBox(QStringLiteral("General"), page);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Check1 = checkBox(Frame3, "Check1", "Use &AutoComplete");
    Check2 = checkBox(Frame3, "Check2", "Automatically Match &Parenthesis");
    Check3 = checkBox(Frame3, "Check3", "Show &Status Bar");
    Check4 = checkBox(Frame3, "Check4", "&Break Lines Automatically");
    Check5 = checkBox(Frame3, "Check5", "Check &Syntax when loading the file");
    Check6 = checkBox(Frame3, "Check6", "Check &Syntax in Wizards");
    // Checked at start, so unchecking it while loading a stored length of 0 is a real change and
    // runs Check4_Click.
    Check4->setChecked(true);

    Text1 = numberField(Frame3, "Text1", &frmOptions::Text1_Change);
    Text2 = numberField(Frame3, "Text2", &frmOptions::Text2_Change);
    Text4 = numberField(Frame3, "Text4", &frmOptions::Text4_Change);
    Text5 = numberField(Frame3, "Text5", &frmOptions::Text5_Change);
    VScroll1 = spinBar(Frame3, "VScroll1", 1, 10);
    VScroll2 = spinBar(Frame3, "VScroll2", 0, 100);
    VScroll4 = spinBar(Frame3, "VScroll4", 0, 200);
    VScroll5 = spinBar(Frame3, "VScroll5", 0, 20);
    Label1 = new QLabel(QStringLiteral("Number of files in &MRU list:"), Frame3);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(Text1);
    Label2 = new QLabel(QStringLiteral("Maximum Nested &@Functions:"), Frame3);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setBuddy(Text2);
    // Entries 2 to 5 are the captions of Label4[2] to Label4[5]; 0 and 1 are not built here.
    const char *captions[6] = {nullptr, nullptr, "characters", "&If the line is greater than:",
                               "characters before that", "Break &up to:"};
    for (int i = 2; i < 6; ++i) {
        Label4[i] = new QLabel(QString::fromLatin1(captions[i]), Frame3);
        Label4[i]->setObjectName(QStringLiteral("Label4_%1").arg(i));
    }
    Label4[3]->setBuddy(Text4);
    Label4[5]->setBuddy(Text5);

    auto numberRow = [](QLabel *before, RichTextBox *field, QScrollBar *bar, QLabel *after) {
        auto *row = new QHBoxLayout;
        row->addWidget(before);
        row->addWidget(field);
        row->addWidget(bar);
        // The trailing label is optional; the first two rows have none.
        if (after)
            row->addWidget(after);
        row->addStretch();
        return row;
    };
    auto *g = new QVBoxLayout(Frame3);
    g->addWidget(Check1);
    g->addWidget(Check2);
    g->addWidget(Check5);
    g->addWidget(Check6);
    g->addWidget(Check3);
    g->addLayout(numberRow(Label1, Text1, VScroll1, nullptr));
    g->addLayout(numberRow(Label2, Text2, VScroll2, nullptr));
    g->addWidget(Check4);
    g->addLayout(numberRow(Label4[3], Text4, VScroll4, Label4[2]));
    g->addLayout(numberRow(Label4[5], Text5, VScroll5, Label4[4]));

    Frame1 = new QGroupBox(QStringLiteral("VYN Related"), page);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label6 = new QLabel(QStringLiteral("VYN &Version:"), Frame1);
    Label6->setObjectName(QStringLiteral("Label6"));
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // Index 1 is the entry that enables Command7 and Command8 in Combo1_Click.
    Combo1->addItems({QStringLiteral("2.12"), QStringLiteral("2.2ß")});
    Label6->setBuddy(Combo1);
    Command7 = button(Frame1, "Command7", QStringLiteral("Add TQX Editor to Add-Ons menu"));
    Command8 = button(Frame1, "Command8", QStringLiteral("Add TQX Editor to the Toolbar"));
    auto *v = new QGridLayout(Frame1);
    v->addWidget(Label6, 0, 0);
    v->addWidget(Combo1, 0, 1);
    v->addWidget(Command7, 1, 0, 1, 2);
    v->addWidget(Command8, 2, 0, 1, 2);

    Command4 = button(page, "Command4", QStringLiteral("Reset All Settings"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Frame3);
    layout->addWidget(Frame1);
    auto *reset = new QHBoxLayout;
    reset->addStretch();
    reset->addWidget(Command4);
    layout->addLayout(reset);
    layout->addStretch();

    // Check4 is wired apart: its handler resets the line numbers and enables Apply itself.
    for (QCheckBox *c : {Check1, Check2, Check3, Check5, Check6})
        connect(c, &QCheckBox::toggled, this, &frmOptions::enableApply);
    connect(Check4, &QCheckBox::toggled, this, &frmOptions::Check4_Click);
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmOptions::VScroll1_Change);
    connect(VScroll2, &QScrollBar::valueChanged, this, &frmOptions::VScroll2_Change);
    connect(VScroll4, &QScrollBar::valueChanged, this, &frmOptions::VScroll4_Change);
    connect(VScroll5, &QScrollBar::valueChanged, this, &frmOptions::VScroll5_Change);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &frmOptions::Combo1_Click);
    connect(Command4, &QPushButton::clicked, this, &frmOptions::Command4_Click);
    connect(Command7, &QPushButton::clicked, this, &frmOptions::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &frmOptions::Command8_Click);
}

void frmOptions::loadGeneralPage()
{
    // The MRU count comes from MRUList, not from the options store.
    setNumber(Text1, MRUList.MaxFileCount());
    setNumber(Text2, storedNumber(QStringLiteral("Maximum Nested @Functions"), 50));
    Check1->setChecked(storedBool(QStringLiteral("AutoComplete"), true));
    Check5->setChecked(storedBool(QStringLiteral("AutoSyntaxCheck"), true));
    Check6->setChecked(storedBool(QStringLiteral("WizardSyntaxCheck"), true));
    setNumber(Text4, storedNumber(QStringLiteral("LineBreaker Maximum Length"), 80));
    // A stored length of 0 means line breaking is off; unchecking runs Check4_Click, which zeroes
    // and disables both line fields.
    if (NumericValue(Text4->Text()) == 0)
        Check4->setChecked(false);
    // Read after that reset, so the stored tolerance replaces the 0 Check4_Click wrote.
    setNumber(Text5, storedNumber(QStringLiteral("LineBreaker Tolerance"), 10));
    Check2->setChecked(storedBool(QStringLiteral("MatchParenthesis"), true));
    Check3->setChecked(storedBool(QStringLiteral("ShowStatusBar"), true));
}

// ---- fields and spin bars ---------------------------------------------------

bool frmOptions::keepDigits(RichTextBox *field)
{
    const QString text = field->Text();
    QString digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    // "1a2" becomes "12"; setText re-runs the change handler, which does the real work with the
    // digits, so false tells the caller to stop.
    if (digits == text)
        return true;
    field->setText(digits);          // runs the change handler for the digits
    field->setSelStart(field->TextLength());
    return false;
}

void frmOptions::setNumber(RichTextBox *field, int value)
{
    // setText raises the field's change handler; the caret then goes to the end.
    field->setText(QString::number(value));
    field->setSelStart(field->TextLength());
}

void frmOptions::setScroll(QScrollBar *bar, int value)
{
    // Values outside the bar's range are clamped: Text1 at 0 asks for 10, the top of 1..10.
    bar->setValue(qBound(bar->minimum(), value, bar->maximum()));
}

void frmOptions::scrollChanged(QScrollBar *bar, RichTextBox *field, int top)
{
    // The bar runs opposite to the number: its upper arrow raises it.
    const int value = top - bar->value();
    // VScroll1 at 7 gives 10 - 7 = 3. The text is rewritten only when it differs, so the field
    // handler then sets the bar to the value it already has and the loop stops; an empty field is
    // written as "0", since NumericValue reads it as 0.
    if (NumericValue(field->Text()) != value || field->Text().isEmpty())
        setNumber(field, value);
    enableApply();
}

void frmOptions::Text1_Change()
{
    if (!keepDigits(Text1))
        return;
    // Above 9 the field is set to 9, which re-runs this handler with 9 and moves the bar.
    if (NumericValue(Text1->Text()) > 9) {
        platform::MsgBox(QStringLiteral("You are not allowed to have more than 9 MRU files."),
                         platform::vbInformation, QString(), this);
        setNumber(Text1, 9);
        return;
    }
    // 9 puts the bar at 1 and 0 at 10, its two ends.
    setScroll(VScroll1, 10 - NumericValue(Text1->Text()));
    enableApply();
}

void frmOptions::Text2_Change()
{
    if (!keepDigits(Text2))
        return;
    // As with Text1: 100 maps to bar 0 and 0 to bar 100.
    if (NumericValue(Text2->Text()) > 100) {
        platform::MsgBox(QStringLiteral("You're not allowed to have more than 100 nested @Functions."),
                         platform::vbInformation, QString(), this);
        setNumber(Text2, 100);
        return;
    }
    setScroll(VScroll2, 100 - NumericValue(Text2->Text()));
    Text2->setSelStart(Text2->TextLength());
    enableApply();
}

void frmOptions::Text4_Change()
{
    if (!keepDigits(Text4))
        return;
    const int value = NumericValue(Text4->Text());
    // 0 switches line breaking off; when it was on, Check4_Click zeroes both fields.
    if (value == 0) {
        Check4->setChecked(false);
    } else if (value > 200) {
        platform::MsgBox(QStringLiteral("Seriously, breaking lines after that much characters is meaningless..."),
                         platform::vbInformation, QString(), this);
        setNumber(Text4, 200);
        return;
    }
    const int now = NumericValue(Text4->Text());
    // The tolerance never exceeds the length: length 5 with tolerance 10 sets the tolerance to 5.
    if (now < NumericValue(Text5->Text()))
        setNumber(Text5, now);
    setScroll(VScroll4, 200 - NumericValue(Text4->Text()));
    Text4->setSelStart(Text4->TextLength());
    enableApply();
}

void frmOptions::Text5_Change()
{
    if (!keepDigits(Text5))
        return;
    if (NumericValue(Text5->Text()) > 20) {
        platform::MsgBox(QStringLiteral("Sorry, you're not cleared for this much."), platform::vbInformation,
                         QString(), this);
        setNumber(Text5, 20);
        return;
    }
    // With line breaking off the maximum length stays 0.
    const int value = NumericValue(Text5->Text());
    // A tolerance above the length raises the length: 15 against 12 makes the length 15.
    if (Check4->isChecked() && value > NumericValue(Text4->Text()))
        setNumber(Text4, value);
    setScroll(VScroll5, 20 - NumericValue(Text5->Text()));
    Text5->setSelStart(Text5->TextLength());
    enableApply();
}

void frmOptions::VScroll1_Change() { scrollChanged(VScroll1, Text1, 10); }
void frmOptions::VScroll2_Change() { scrollChanged(VScroll2, Text2, 100); }
void frmOptions::VScroll4_Change() { scrollChanged(VScroll4, Text4, 200); }
void frmOptions::VScroll5_Change() { scrollChanged(VScroll5, Text5, 20); }

void frmOptions::Check4_Click()
{
    const bool on = Check4->isChecked();
    // The captions, bars and fields follow the box.
    for (int i = 2; i < 6; ++i)
        Label4[i]->setEnabled(on);
    VScroll4->setEnabled(on);
    VScroll5->setEnabled(on);
    // On gives the defaults 80 and 10; off gives 0 and 0, which Text4_Change reads as line
    // breaking off.
    setNumber(Text4, on ? 80 : 0);
    setNumber(Text5, on ? 10 : 0);
    modFunctions::SetControlEnabled(Text4, on);
    modFunctions::SetControlEnabled(Text5, on);
    enableApply();
}

void frmOptions::Combo1_Click()
{
    enableApply();
    // Index 1 enables the two VYN buttons and switches the paths page's host layout.
    const bool vyn22 = Combo1->currentIndex() == 1;
    Command7->setEnabled(vyn22);
    Command8->setEnabled(vyn22);
    PathsPage->SetHostLayout(vyn22);
}

// ---- pages, saving, closing -------------------------------------------------

void frmOptions::vbTabControl1_TabClick(int page)
{
    // Openers name the page; the strip shows it and reports the change.
    if (page >= 1 && page <= vbTabControl1->TabCount())
        vbTabControl1->setSelectedTab(page);
    else
        pageChanged();
}

void frmOptions::pageChanged()
{
    // While Apply is on and nothing is loading, leaving a page saves General and Paths, whichever
    // page was edited.
    if (Apply->isEnabled() && !Busy()) {
        SaveTabSettings(0);
        SaveTabSettings(1);
    }
    const int selected = vbTabControl1->SelectedTab();
    // Tab numbers start at 1: tab 3 shows Picture1[2], the author page.
    for (int i = 0; i < 4; ++i)
        Picture1[i]->setVisible(selected == i + 1);
    // A page change stores no author profiles: edited ones stay for Done!,
    // and for Apply on their own page.
    Apply->setEnabled(selected == 3 && AuthorsPage->Changed());
}

void frmOptions::SaveTabSettings(int index)
{
    // The index is the tab number minus 1; 3, the format page, saves nothing here because that
    // page stores each change itself.
    switch (index) {
    case 0: {
        // The count is set on the list before the list is saved.
        MRUList.setMaxFileCount(NumericValue(Text1->Text()));
        SaveMRUList();
        saveOption(QStringLiteral("Maximum Nested @Functions"), QString::number(NumericValue(Text2->Text())));
        saveOption(QStringLiteral("AutoComplete"), platform::BoolText(Check1->isChecked()));
        saveOption(QStringLiteral("AutoSyntaxCheck"), platform::BoolText(Check5->isChecked()));
        saveOption(QStringLiteral("WizardSyntaxCheck"), platform::BoolText(Check6->isChecked()));
        // The line fields hold digits only, so their text is stored as it is.
        saveOption(QStringLiteral("LineBreaker Maximum Length"), Text4->Text());
        saveOption(QStringLiteral("LineBreaker Tolerance"), Text5->Text());
        saveOption(QStringLiteral("MatchParenthesis"), platform::BoolText(Check2->isChecked()));
        // The status bar change takes effect at once when the main window exists.
        if (frmMDITQXEditor *main = ExistingMainForm())
            main->vbStatusBar1->setVisible(Check3->isChecked());
        saveOption(QStringLiteral("ShowStatusBar"), platform::BoolText(Check3->isChecked()));
        // -1, no selection, is stored as 0.
        saveOption(QStringLiteral("VYN Version"), QString::number(qMax(0, Combo1->currentIndex())));
        break;
    }
    case 1:
        PathsPage->Save();
        break;
    case 2:
        AuthorsPage->Save();
        break;
    default:
        break;
    }
}

void frmOptions::Apply_Click()
{
    // Saves only the page on show.
    SaveTabSettings(vbTabControl1->SelectedTab() - 1);
    Apply->setEnabled(false);
}

void frmOptions::Done_Click()
{
    SaveTabSettings(0);
    SaveTabSettings(1);
    // Authors are saved only when edited, since Save writes every profile again.
    if (AuthorsPage->Changed())
        SaveTabSettings(2);
    Unload();
}

void frmOptions::Cancelbttn_Click() { Unload(); }

void frmOptions::OnUnload()
{
    // The window position is stored on each unload.
    modFunctions::SaveFormPosition(this);
}

void frmOptions::Command4_Click()
{
    const int answer = platform::MsgBox(
        QStringLiteral("This will reset ALL settings to installation defaults!\r\nAre you want to continue?"),
        platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2, QString(), this);
    // Yes removes both the TQXEdit and Authors stores; either answer then closes and rebuilds the
    // dialog so its pages reread the store.
    if (answer == platform::vbYes) {
        platform::DeleteSetting(App);
        platform::DeleteSetting(QStringLiteral("Authors"));
    }
    platform::MsgBox(
        QStringLiteral("TQX Editor will now close and reopen the frmOptions window to refresh the settings."),
        platform::vbOKOnly, QString(), this);
    // The owner is read before Unload and handed to the new dialog.
    QWidget *owner = MainWindow.data();
    Unload();
    // Held across the new dialog's first tab selection, so that selection saves nothing.
    BusyGuard busy;
    auto *again = new frmOptions(owner);
    again->show();
    again->vbTabControl1_TabClick(1);
}

void frmOptions::Command7_Click()
{
    const vynini::Result r = vynini::AddToAddonsMenu();
    // The result carries both the message and the icon to show.
    platform::MsgBox(r.message, r.icon, QString(), this);
}

void frmOptions::Command8_Click()
{
    const vynini::Result r = vynini::AddToToolbar();
    platform::MsgBox(r.message, r.icon, QString(), this);
}
