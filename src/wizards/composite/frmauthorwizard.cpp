#include "wizards/composite/frmauthorwizard.h"

#include <optional>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "editing/doctext.h"
#include "editing/busyguards.h"
#include "editing/modfunctions.h"
#include "engine/styles.h"
#include "frame/frmtqxeditor.h"
#include "platform/globals.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "platform/vbimagelist.h"
#include "platform/vbtabcontrol.h"

using namespace modFunctions;
namespace hl = modTQXSyntaxHighlighter;

namespace {
// One topic number serves both the form's help context and the Help button, so F1 and Help open
// the same page.
constexpr long kHelpTopic = 400;
// Icon index handed to SetButtonIcon for every content check box, Other included.
constexpr int kCheckIcon = 47;

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A single-line RichTextBox. A positive minWidthTwips becomes its minimum width through
// LayoutPixelsX, and 0 leaves Qt's default.
RichTextBox *field(QWidget *parent, const QString &name, long minWidthTwips = 0)
{
    auto *box = new RichTextBox(parent);
    box->setObjectName(name);
    box->SetSingleLine(true);
    if (minWidthTwips > 0)
        box->setMinimumWidth(LayoutPixelsX(minWidthTwips));
    return box;
}

// One line of a copyright page: labels and boxes side by side.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets, bool stretch = true)
{
    // Zero spacing keeps a label flush against its box. The trailing stretch, when asked for,
    // packs the row to the left.
    auto *h = new QHBoxLayout;
    h->setSpacing(0);
    for (QWidget *w : widgets)
        h->addWidget(w);
    if (stretch)
        h->addStretch(1);
    return h;
}

// The document window that holds the active rich-edit control, if any.
frmTQXEditor *activeDocument()
{
    // Walks up from the active rich-edit control through its parents and returns the first
    // frmTQXEditor. It returns nullptr when there is no active control or no editor holds it.
    for (QWidget *w = ActiveRichEditHwnd.data(); w; w = w->parentWidget())
        if (auto *doc = qobject_cast<frmTQXEditor *>(w))
            return doc;
    return nullptr;
}
} // namespace

// The order matters: buildLayout creates every widget used below, so icons and connections must
// follow it. Form_Load comes after Load and AddButtonContainer.
frmAuthorWizard::frmAuthorWizard(QWidget *parent)
    : DialogBase(parent, QStringLiteral("frmAuthorWizard"), FullPattern, 150, 1155)
{
    setWindowTitle(QStringLiteral("Author Section Wizard"));
    SetHelpContextID(kHelpTopic);
    buildLayout();

    for (QCheckBox *c : {Ads, Skills, Spells, Powers, RacePacks, OtherPacks, Other})
        SetButtonIcon(c, kCheckIcon);

    connect(Done, &QPushButton::clicked, this, &frmAuthorWizard::Done_Click);
    connect(Cancel, &QPushButton::clicked, this, &frmAuthorWizard::Cancel_Click);
    connect(HelpMe, &QPushButton::clicked, this, &frmAuthorWizard::HelpMe_Click);
    connect(Other, &QCheckBox::toggled, this, &frmAuthorWizard::Other_Click);
    connect(vbTabControl1, &vbTabControl::TabClick, this, &frmAuthorWizard::vbTabControl1_TabClick);
    const std::pair<RichTextBox *, RichTextBox *> pairs[] = {
        {BookName1, BookName2}, {VellumfoldNumber1, VellumfoldNumber2}, {RulesName1, RulesName2}};
    for (const auto &[a, b] : pairs) {
        // Both boxes of a pair get the change mask before their Change signals are connected.
        for (RichTextBox *box : {a, b})
            box->SetEventMask(RichTextBox::ENM_CHANGE);
        // Both directions are connected. mirror copies only differing text, so the echo from the
        // partner stops after one round.
        connect(a, &RichTextBox::Change, this, [this, a, b] { mirror(a, b); });
        connect(b, &RichTextBox::Change, this, [this, a, b] { mirror(b, a); });
    }
    AttachComboCompletion(AuthorName);

    Load();
    AddButtonContainer(Frame3);
    Form_Load();
}

void frmAuthorWizard::buildLayout()
{
    // --- Data File Info
    Frame1 = new QGroupBox(QStringLiteral("Data File Info"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label1 = label(Frame1, "Label1", QStringLiteral("Filename:"));
    FileName = field(Frame1, QStringLiteral("FileName"), 1500);
    Label2 = label(Frame1, "Label2", QStringLiteral(".tqx"));
    Label3 = label(Frame1, "Label3", QStringLiteral("Created:"));
    Created = field(Frame1, QStringLiteral("Created"), 1800);
    Label4 = label(Frame1, "Label4", QStringLiteral("Modified:"));
    Modified = field(Frame1, QStringLiteral("Modified"), 1800);
    Label5 = label(Frame1, "Label5", QStringLiteral("Requires VYN v"));
    VYNVersion = field(Frame1, QStringLiteral("VYNVersion"), 900);
    Label6 = label(Frame1, "Label6", QStringLiteral("or later!"));
    auto *info = new QGridLayout(Frame1);
    info->addWidget(Label1, 0, 0);
    info->addWidget(FileName, 0, 1);
    info->addWidget(Label2, 0, 2);
    info->addWidget(Label3, 1, 0);
    // Created and Modified span columns 1–2, so they are as wide as FileName plus its ".tqx"
    // label.
    info->addWidget(Created, 1, 1, 1, 2);
    info->addWidget(Label4, 2, 0);
    info->addWidget(Modified, 2, 1, 1, 2);
    info->addWidget(Label5, 3, 0);
    auto *version = row({VYNVersion, Label6});
    // The row has zero spacing, so 4 pixels are inserted between the version box and "or later!".
    version->insertSpacing(1, 4);
    info->addLayout(version, 3, 1, 1, 2);
    info->setColumnStretch(1, 1);

    // --- Contact Info
    Frame2 = new QGroupBox(QStringLiteral("Contact Info"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label16 = label(Frame2, "Label16", QStringLiteral("Name:"));
    AuthorName = new QComboBox(Frame2);
    AuthorName->setObjectName(QStringLiteral("AuthorName"));
    AuthorName->setEditable(true);
    AuthorName->setMinimumWidth(LayoutPixelsX(2600));
    Label17 = label(Frame2, "Label17", QStringLiteral("E-mail #1: "));
    Label18 = label(Frame2, "Label18", QStringLiteral("E-mail #2:"));
    Label19 = label(Frame2, "Label19", QStringLiteral("E-mail #3:"));
    auto *contact = new QGridLayout(Frame2);
    contact->addWidget(Label16, 0, 0);
    contact->addWidget(AuthorName, 0, 1);
    QLabel *mailLabels[3] = {Label17, Label18, Label19};
    for (int i = 0; i < 3; ++i) {
        // The boxes are named Email_0 to Email_2 and sit in grid rows 1–3, under the Name row.
        Email[size_t(i)] = field(Frame2, QStringLiteral("Email_") + QString::number(i), 2600);
        contact->addWidget(mailLabels[i], i + 1, 0);
        contact->addWidget(Email[size_t(i)], i + 1, 1);
    }
    contact->setColumnStretch(1, 1);

    // --- Data File Contents
    Frame3 = new QGroupBox(QStringLiteral("Data File Contents"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Label14 = label(Frame3, "Label14", QStringLiteral("Information on this file includes:"));
    // Pointers to the members let the loop assign each box. Slot k takes its caption and object
    // name from ContentLines()[k], and CurrentFields reads the boxes in this same order.
    QCheckBox **boxes[AuthorBlock::ContentKindCount] = {&Ads, &Skills, &Spells, &Powers, &RacePacks,
                                                        &OtherPacks};
    auto *contents = new QGridLayout(Frame3);
    contents->addWidget(Label14, 0, 0, 1, 3);
    for (int k = 0; k < AuthorBlock::ContentKindCount; ++k) {
        const AuthorBlock::ContentLine &line = AuthorBlock::ContentLines()[size_t(k)];
        *boxes[k] = new QCheckBox(QString::fromLatin1(line.caption), Frame3);
        (*boxes[k])->setObjectName(QString::fromLatin1(line.control));
        // Three per row from row 1: for example k = 4 goes to row 1 + 4/3 = 2, column 4 % 3 = 1.
        contents->addWidget(*boxes[k], 1 + k / 3, k % 3);
    }
    // Other sits in row 3, with OtherName spanning the two columns beside it. OtherName starts
    // disabled and Other_Click enables it.
    Other = new QCheckBox(QString::fromLatin1(AuthorBlock::OtherCaption), Frame3);
    Other->setObjectName(QStringLiteral("Other"));
    OtherName = field(Frame3, QStringLiteral("OtherName"));
    contents->addWidget(Other, 3, 0);
    contents->addWidget(OtherName, 3, 1, 1, 2);
    SetControlEnabled(OtherName, false);

    // --- Copyright Info
    namespace T = AuthorBlock::Labels;
    Frame4 = new QGroupBox(QStringLiteral("Copyright Info"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    vbTabControl1 = new vbTabControl(Frame4);
    vbTabControl1->setObjectName(QStringLiteral("vbTabControl1"));
    auto *pages = new QGridLayout;
    // All three pages are hidden and share cell (0,0). vbTabControl1_TabClick shows one of them.
    for (int i = 0; i < 3; ++i) {
        Picture1[size_t(i)] = new QWidget(Frame4);
        Picture1[size_t(i)]->setObjectName(QStringLiteral("Picture1_") + QString::number(i));
        Picture1[size_t(i)]->setVisible(false);
        // The pages share one place, as large as the largest, so that the
        // dialog keeps its size when the tab changes.
        QSizePolicy policy = Picture1[size_t(i)]->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        Picture1[size_t(i)]->setSizePolicy(policy);
        pages->addWidget(Picture1[size_t(i)], 0, 0);
    }
    QWidget *p = Picture1[0];
    Label7 = label(p, "Label7", QString::fromLatin1(T::Label7));
    BookName1 = field(p, QStringLiteral("BookName1"), 2400);
    Label9 = label(p, "Label9", QString::fromLatin1(T::Label9));
    Label8 = label(p, "Label8", QString::fromLatin1(T::Label8));
    BookName2 = field(p, QStringLiteral("BookName2"), 2400);
    Label11 = label(p, "Label11", QString::fromLatin1(T::Label11));
    CopyrightYears = field(p, QStringLiteral("CopyrightYears"), 1100);
    Label12 = label(p, "Label12", QString::fromLatin1(T::Label12));
    Label10 = label(p, "Label10", QString::fromLatin1(T::Label10));
    Label13 = label(p, "Label13", QString::fromLatin1(T::Label13));
    auto *book = new QVBoxLayout(p);
    book->addLayout(row({Label7, BookName1, Label9}));
    book->addLayout(row({Label8, BookName2, Label11, CopyrightYears, Label12}));
    book->addLayout(row({Label10, Label13}));
    book->addStretch(1);

    p = Picture1[1];
    Label20 = label(p, "Label20", QString::fromLatin1(T::Label20));
    VellumfoldNumber1 = field(p, QStringLiteral("VellumfoldNumber1"), 700);
    Label22 = label(p, "Label22", QString::fromLatin1(T::Label22));
    Label23 = label(p, "Label23", QString::fromLatin1(T::Label23));
    VellumfoldNumber2 = field(p, QStringLiteral("VellumfoldNumber2"), 700);
    Label27 = label(p, "Label27", QString::fromLatin1(T::Label27));
    VellumfoldURL = field(p, QStringLiteral("VellumfoldURL"), 5000);
    auto *magazine = new QVBoxLayout(p);
    magazine->addLayout(row({Label20, VellumfoldNumber1}));
    magazine->addLayout(row({Label22}));
    magazine->addLayout(row({Label23, VellumfoldNumber2, Label27}));
    magazine->addLayout(row({VellumfoldURL}));
    magazine->addStretch(1);

    p = Picture1[2];
    Label31 = label(p, "Label31", QString::fromLatin1(T::Label31));
    RulesName1 = field(p, QStringLiteral("RulesName1"), 2400);
    Label29 = label(p, "Label29", QString::fromLatin1(T::Label29));
    RulesWriter = field(p, QStringLiteral("RulesWriter"), 1600);
    Label32 = label(p, "Label32", QString::fromLatin1(T::Label32));
    Label28 = label(p, "Label28", QString::fromLatin1(T::Label28));
    RulesName2 = field(p, QStringLiteral("RulesName2"), 1600);
    Label26 = label(p, "Label26", QString::fromLatin1(T::Label26));
    Label25 = label(p, "Label25", QString::fromLatin1(T::Label25));
    OriginalRules = field(p, QStringLiteral("OriginalRules"), 1600);
    Label24 = label(p, "Label24", QString::fromLatin1(T::Label24));
    RulesURL = field(p, QStringLiteral("RulesURL"), 3500);
    Label30 = label(p, "Label30", QString::fromLatin1(T::Label30));
    auto *internet = new QVBoxLayout(p);
    internet->addLayout(row({Label31, RulesName1}));
    internet->addLayout(row({Label29, RulesWriter, Label32, Label28, RulesName2, Label26}));
    internet->addLayout(row({Label25, OriginalRules, Label24}));
    internet->addLayout(row({RulesURL, Label30}));
    internet->addStretch(1);

    // These four boxes got positive minimum widths from field(), and fixing the width at that
    // minimum stops them from growing.
    for (RichTextBox *small : {VYNVersion, CopyrightYears, VellumfoldNumber1, VellumfoldNumber2})
        small->setFixedWidth(small->minimumWidth());

    auto *copyright = new QVBoxLayout(Frame4);
    copyright->addWidget(vbTabControl1);
    copyright->addLayout(pages);

    // --- Buttons
    const CommandRow commands = AddCommandRow(this, "Done", "Cancel", "HelpMe");
    Done = commands.done;
    Cancel = commands.cancel;
    HelpMe = commands.help;
    // With autoDefault off, Done does not become the default button when it receives the focus.
    Done->setAutoDefault(false);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(Done);
    buttons->addWidget(Cancel);
    buttons->addWidget(HelpMe);
    buttons->addStretch(1);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Frame1, 0, 0);
    grid->addWidget(Frame2, 0, 1);
    grid->addLayout(buttons, 0, 2, 2, 1);
    grid->addWidget(Frame3, 1, 0, 1, 2);
    grid->addWidget(Frame4, 2, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void frmAuthorWizard::Form_Load()
{
    CopyrightTab = 0;
    // WizardBusy held while the fields are filled.
    std::optional<WizardBusyHold> busy(std::in_place);

    // The document's own name, or the caption of a new one: its title without
    // ".tqx" (any letter case); any other name gives no file name.
    frmTQXEditor *doc = activeDocument();
    // A document with no file path falls back to its caption, and no document falls back to
    // CurrentFileName. For example "Spells.Tqx" matches in upper case, and GetFileTitle of
    // "Spells" fills FileName. "Untitled" matches nothing, so FileName stays empty, and
    // renameDocument then renames nothing.
    QString name = doc ? (doc->FilePath().isEmpty() ? doc->Caption() : doc->FilePath())
                       : CurrentFileName;
    if (name.toUpper().endsWith(QLatin1String(".TQX")))
        FileName->setText(GetFileTitle(name.chopped(4)));

    SaveDefaultAuthorsOnce();
    LoadAuthorList(AuthorName);

    // The stored text is trimmed and then parsed. For example " 3 " gives 3, while a missing or
    // non-numeric value gives 0.
    bool ok = false;
    const int version = platform::GetSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                                             QStringLiteral("VYN Version"), QStringLiteral("0"))
                            .trimmed().toInt(&ok);
    VYNVersion->setText(AuthorBlock::VersionText(ok ? version : 0));
    // Created and Modified both start from the same date stamp.
    Created->setText(frmTQXEditor::DateStamp());
    Modified->setText(frmTQXEditor::DateStamp());

    if (RichTextBox *box = ActiveRichEditHwnd.data())
        box->SetSel(0, 0);

    // The default profile, found by its number.
    AuthorName->setCurrentIndex(AuthorName->findData(LastAuthor()));
    // An entry inserted in front of the chosen one moves it without choosing
    // anything: only a change of profile, or a pick from the list, fills in
    // the addresses.
    connect(AuthorName, &QComboBox::currentIndexChanged, this, [this](int i) {
        // For example, if profile 2 shown at index 0 moves to index 1 because an entry was
        // inserted before it, its data is still 2 and the addresses stay. An index of -1, or
        // another profile, refills them.
        if (i < 0 || AuthorName->itemData(i) != QVariant(m_shownProfile))
            AuthorName_Click();
    });
    // activated fires on every pick from the list, even a re-pick of the same entry, so the
    // addresses are refreshed from the stored profile.
    connect(AuthorName, &QComboBox::activated, this, &frmAuthorWizard::AuthorName_Click);
    // The signals above were connected after the pre-selection, so the addresses for it are filled
    // here directly.
    AuthorName_Click();
    busy.reset();

    SetComboDropWidth(AuthorName, this);
    vbTabControl1->AddTab(QStringLiteral("KESTA Book"));
    vbTabControl1->AddTab(QStringLiteral("Vellumfold Article"));
    vbTabControl1->AddTab(QStringLiteral("Internet Rules"));
    vbTabControl1_TabClick(vbTabControl1->SelectedTab());
}

AuthorBlock::Fields frmAuthorWizard::CurrentFields() const
{
    AuthorBlock::Fields f;
    f.FileName = FileName->Text();
    f.Created = Created->Text();
    f.Modified = Modified->Text();
    f.VYNVersion = VYNVersion->Text();
    const QCheckBox *boxes[] = {Ads, Skills, Spells, Powers, RacePacks, OtherPacks};
    for (size_t k = 0; k < f.Contents.size(); ++k)
        f.Contents[k] = boxes[k]->isChecked();
    f.Other = Other->isChecked();
    f.OtherName = OtherName->Text();
    f.AuthorName = AuthorName->currentText();
    for (size_t k = 0; k < 3; ++k)
        f.Email[k] = Email[k]->Text();
    f.Page = AuthorBlock::CopyrightPage(qBound(0, CopyrightTab, 2));
    f.BookName1 = BookName1->Text();
    f.BookName2 = BookName2->Text();
    f.CopyrightYears = CopyrightYears->Text();
    f.VellumfoldNumber1 = VellumfoldNumber1->Text();
    f.VellumfoldNumber2 = VellumfoldNumber2->Text();
    f.VellumfoldURL = VellumfoldURL->Text();
    f.RulesName1 = RulesName1->Text();
    f.RulesName2 = RulesName2->Text();
    f.RulesWriter = RulesWriter->Text();
    f.OriginalRules = OriginalRules->Text();
    f.RulesURL = RulesURL->Text();
    return f;
}

int frmAuthorWizard::shownProfile() const
{
    // The entry whose text is the shown one: the current entry when it is,
    // else the first such entry.
    const QString text = AuthorName->currentText();
    int i = AuthorName->currentIndex();
    // The edit text may differ from the current entry's text. Then the first entry whose text
    // matches exactly, case included, is used. For example, current "Ann" with typed "Bob" present
    // at index 3 uses index 3's number.
    if (i < 0 || AuthorName->itemText(i) != text)
        i = AuthorName->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i < 0)
        return -1;
    bool ok = false;
    // An entry with no integer data counts as no profile.
    const int profile = AuthorName->itemData(i).toInt(&ok);
    return ok ? profile : -1;
}

void frmAuthorWizard::Done_Click()
{
    // When the document refuses the entry, Done! ends with nothing renamed, written or saved.
    if (!DocumentTakesEntry(ActiveRichEditHwnd.data(), this))
        return;
    // A file name the user did not let the document take: nothing is
    // written, and the wizard waits on the name for another one.
    frmTQXEditor *doc = activeDocument();
    // Runs only when an editor holds the active control. Without one, no renaming is tried.
    if (doc && !renameDocument(doc)) {
        FileName->setFocus();
        FileName->SetSel(0, -1);
        return;
    }
    // A name typed and not yet left counts as it does when the box loses the focus.
    if (!AuthorName->currentText().isEmpty()
        && AuthorName->findText(AuthorName->currentText(),
                                Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        MatchComboEntry(AuthorName);

    hide();
    if (RichTextBox *box = ActiveRichEditHwnd.data()) {
        WizardBusyHold busy;
        WaitCursor wait;
        // The block goes at the end of the text, wherever the caret was.
        const long start = box->TextLength();
        box->SetSel(start, start);
        box->setSelText(AuthorBlock::Compose(CurrentFields()));
        // The block shows as plain text, not in the look of the text before it.
        {
            // The CurrentControl scope closes before the caret moves, so ColorStyle acts on this
            // box only for the range just inserted.
            const hl::CurrentControl current(box);
            hl::ColorStyle(start, box->TextLength(), hl::Style::NormalText);
        }
        box->SetSel(box->TextLength(), box->TextLength());
    }

    // A typed author becomes the next profile when the wizard closes.
    const int profile = shownProfile();
    const bool typed = profile < 0 && !AuthorName->currentText().isEmpty();
    // A typed author gets AuthorProfileCount(), the same number OnUnload gives a new profile. For
    // example, with 4 stored profiles, Last Author becomes 4.
    SaveLastAuthor(typed ? AuthorProfileCount() : profile);
    Unload();
}

bool frmAuthorWizard::renameDocument(frmTQXEditor *doc)
{
    const QString name = FileName->Text();
    // An empty name keeps the document's current name and lets Done! go on.
    if (name.isEmpty())
        return true;
    const QString problem = AuthorBlock::FileNameProblem(name);
    if (!problem.isEmpty()) {
        platform::MsgBox(QStringLiteral("The file name \"") + name
                             + QStringLiteral("\" cannot be used: ") + problem
                             + QStringLiteral(".\r\nEnter another file name."),
                         platform::vbExclamation | platform::vbOKOnly, QString(), this);
        return false;
    }
    const QString current = doc->FilePath();
    const QString target = AuthorBlock::TargetPath(current, name);
    // A document without a file takes the target without any existence check. Only a document that
    // has a file is compared and asked.
    if (doc->HasFile()) {
        if (target == current)
            return true;
        const QFileInfo there(target);
        // Canonical paths let another spelling of the same existing file count as the same file,
        // so no question is asked.
        const bool sameFile = there.exists()
                              && there.canonicalFilePath() == QFileInfo(current).canonicalFilePath();
        if (there.exists() && !sameFile) {
            const int answer = platform::MsgBox(
                QStringLiteral("The data file ") + target + QStringLiteral(" already exists.\r\n")
                    + QStringLiteral("Save this document over it from now on?"),
                platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2, QString(),
                this);
            // No is the default button, and any answer other than Yes keeps the current name.
            if (answer != platform::vbYes)
                return false;
        }
    }
    doc->SetFileName(target);
    return true;
}

void frmAuthorWizard::Cancel_Click() { Unload(); }

void frmAuthorWizard::HelpMe_Click() { ShowHelpTopic(kHelpTopic); }

void frmAuthorWizard::vbTabControl1_TabClick(int tab)
{
    for (int i = 0; i < 3; ++i)
        Picture1[size_t(i)]->setVisible(tab == i + 1);
    CopyrightTab = tab - 1;
}

// Connected to toggled. Unchecking disables OtherName and moves the focus back to the check box.
void frmAuthorWizard::Other_Click()
{
    const bool on = Other->isChecked();
    SetControlEnabled(OtherName, on);
    if (on)
        OtherName->setFocus();
    else
        Other->setFocus();
}

void frmAuthorWizard::AuthorName_Click()
{
    // A typed name that is no profile yet keeps the addresses as they are.
    const int i = AuthorName->currentIndex();
    bool ok = false;
    const int profile = i < 0 ? -1 : AuthorName->itemData(i).toInt(&ok);
    // An index of -1, data that is not an integer, or a negative number leaves both the addresses
    // and m_shownProfile as they are.
    if (!ok || profile < 0)
        return;
    // Recorded so the index-change handler can tell a moved entry from a changed profile.
    m_shownProfile = profile;
    for (int k = 0; k < 3; ++k)
        Email[size_t(k)]->setText(
            AuthorProfileValue(profile, QStringLiteral("E-Mail ") + QString::number(k + 1)));
}

void frmAuthorWizard::mirror(RichTextBox *from, RichTextBox *to)
{
    // The partner takes the text only when it differs, so its own change
    // finds nothing to copy back and the pair settles. The changed box is not
    // written to, so its caret stays where the user types.
    const QString text = from->Text();
    if (to->Text() != text)
        to->setText(text);
}

void frmAuthorWizard::OnUnload()
{
    // Completes a typed name the same way Done! does, so a name still being typed is judged by the
    // same list.
    if (!AuthorName->currentText().isEmpty()
        && AuthorName->findText(AuthorName->currentText(),
                                Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        MatchComboEntry(AuthorName);
    // A typed author is stored as the next profile; a chosen profile is
    // never stored again.
    const QString name = AuthorName->currentText();
    if (name.isEmpty() || shownProfile() >= 0)
        return;
    // The new profile is stored at index n and the count rises to n+1. For example, 4 stored
    // profiles give profile 4 and a count of 5.
    const int n = AuthorProfileCount();
    SaveAuthorProfile(n, name, {Email[0]->Text(), Email[1]->Text(), Email[2]->Text()});
    SaveAuthorProfileCount(n + 1);
    // The entry takes the new number, so shownProfile reports n from now on and the profile is not
    // stored a second time.
    const int i = AuthorName->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i >= 0)
        AuthorName->setItemData(i, n);
}

void RegisterAuthorWizard()
{
    // Keyed by the same form name the constructor passes to DialogBase.
    FormFactories.insert(QStringLiteral("frmAuthorWizard"),
                         [](QWidget *owner) -> QDialog * { return new frmAuthorWizard(owner); });
}
