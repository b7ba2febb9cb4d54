/*
 * Builds a dialog that composes one @Function call. The function list fills a combo box, and
 * choosing an entry shows one argument row for each of its captions. Done joins the texts of the
 * visible rows into a call and appends it to the end of the field that FunctionCallers holds under
 * this form's level. The level is read from the "Tag" property, which the constructor sets to "0".
 * Each row's Syntax Aid opens a tag menu at that same level. On unload the calling field gets the
 * focus back and its level is released.
 */
#include "wizards/items/frmfunctionswizard.h"

#include "editing/doctext.h"
#include "editing/editcontrol.h"
#include "editing/editmenus.h"
#include "editing/modfunctions.h"
#include "platform/msgbox.h"
#include "platform/richtextbox.h"

using namespace modFunctions;

// The static list is built on the first call. Combo1 is filled from it in order, so a combo index
// is also an index into this list, and Combo1_Click and Command1_Click both rely on that.
const QList<FunctionEntry> &FunctionEntries()
{
    static const QList<FunctionEntry> entries = {
        {"@FAC", {"Number:"}},
        {"@FIX", {"Number:"}},
        {"@IF", {"IF", "THEN", "ELSE"}},
        {"@INT", {"Number:"}},
        {"@LOG", {"Base:", "Number:"}},
        {"@MAX", {"First Item:", "Second Item:"}},
        {"@MIN", {"First Item:", "Second Item:"}},
        {"@NLOG", {"Number:"}},
        {"@POWER", {"Base:", "Power:"}},
        {"@SQR", {"Number:"}},
    };
    return entries;
}

QString ComposeFunctionCall(const QString &function, const QStringList &arguments,
                            bool destinationEmpty)
{
    // Worked example: @IF with "x>1", "2" and "3", written into a field that already holds text,
    // gives ", @IF(x>1 THEN 2 ELSE 3)". @MAX with "a" and "b", written into an empty field, gives
    // "@MAX(a, b)".
    QString call = destinationEmpty ? QString() : QStringLiteral(", ");
    call += function + QLatin1Char('(');
    // The form is chosen by argument count alone, and only the first three arguments are written.
    if (arguments.size() >= 3)
        call += arguments[0] + QStringLiteral(" THEN ") + arguments[1] + QStringLiteral(" ELSE ")
                + arguments[2];
    else
        call += arguments.join(QStringLiteral(", "));
    return call + QLatin1Char(')');
}

namespace {
// Stores the help id on the widget as the qlonglong dynamic property "WhatsThisHelpID".
void setHelpId(QWidget *w, long id) { w->setProperty("WhatsThisHelpID", qlonglong(id)); }
} // namespace

frmFunctionsWizard::frmFunctionsWizard(QWidget *parent)
    : DialogBase(parent, QStringLiteral("frmFunctionsWizard"),
                 ClearMenus | RememberPosition | ControlHelpers | FieldEditMenus, 2385, 2205)
{
    setWindowTitle(QStringLiteral("@Functions Wizard"));
    setProperty("Tag", QStringLiteral("0"));
    SetHelpContextID(1200);
    SetClientSize(this, 6390, 2220);

    Frame1 = new QGroupBox(QStringLiteral("@Function"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    PlaceControl(Frame1, 120, 60, 4800, 645);
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    PlaceControl(Combo1, 120, 240, 4560, 315);
    for (const FunctionEntry &e : FunctionEntries())
        Combo1->addItem(QString::fromLatin1(e.name));
    // No function starts selected, so the argument rows stay hidden. This runs before the
    // currentIndexChanged connection below, so Combo1_Click does not fire during setup.
    Combo1->setCurrentIndex(-1);
    setHelpId(Combo1, 229);

    QLabel **labels[] = {&Label1, &Label2, &Label3};
    // Each row has a caption label, a single-line argument box and a Syntax Aid button, and rows
    // sit 450 units apart. The boxes and buttons start hidden; the labels start with no text.
    for (int i = 0; i < 3; ++i) {
        const long top = 840 + i * 450;
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        PlaceControl(l, 120, top + 30, 1080, 255);
        setHelpId(l, 230);
        *labels[i] = l;
        auto *t = new RichTextBox(this);
        t->setObjectName(QStringLiteral("Text_%1").arg(i));
        t->SetSingleLine(true);
        PlaceControl(t, 1260, top, 2340, 300);
        setHelpId(t, 230);
        // Typing "(" in an argument box calls AutoCloseParenthesis on that box.
        connect(t, &RichTextBox::KeyPress, this, [t](int &keyAscii) {
            if (keyAscii == '(')
                AutoCloseParenthesis(t);
        });
        t->setVisible(false);
        Text << t;
        auto *b = new QPushButton(QStringLiteral("Syntax Aid"), this);
        b->setObjectName(QStringLiteral("Command3_%1").arg(i));
        b->setAutoDefault(false);
        PlaceControl(b, 3720, top - 15, 1200, 345);
        setHelpId(b, 210);
        b->setVisible(false);
        SetButtonIcon(b, -2);
        // The row index is captured, so each Syntax Aid button opens the menu for its own argument
        // box.
        connect(b, &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
        Command3 << b;
    }

    auto button = [this](const char *name, const char *caption, long top, long helpId, int icon) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        PlaceControl(b, 5070, top, 1200, 375);
        setHelpId(b, helpId);
        SetButtonIcon(b, icon);
        return b;
    };
    Command1 = button("Command1", "&Done!", 120, 213, 39);
    Command2 = button("Command2", "&Cancel", 600, 214, 40);
    Command4 = button("Command4", "&Help", 1080, 215, 37);
    Command1->setDefault(true);
    SetCancelButton(Command2);

    QWidget *order[] = {Combo1, Text[0], Command3[0], Text[1], Command3[1], Text[2], Command3[2],
                        Command1, Command2, Command4};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(Combo1, &QComboBox::currentIndexChanged, this, &frmFunctionsWizard::Combo1_Click);
    connect(Command1, &QPushButton::clicked, this, &frmFunctionsWizard::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmFunctionsWizard::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &frmFunctionsWizard::Command4_Click);
    Load();
}

// The text is trimmed before toInt. A non-numeric Tag therefore reads as level 0.
int frmFunctionsWizard::Level() const { return property("Tag").toString().trimmed().toInt(); }

void frmFunctionsWizard::Combo1_Click()
{
    const int index = Combo1->currentIndex();
    // Index -1 means the combo has no selection; the rows are then left as they are.
    if (index < 0)
        return;
    const FunctionEntry &e = FunctionEntries().at(index);
    QLabel *labels[] = {Label1, Label2, Label3};
    for (int i = 0; i < 3; ++i) {
        // Worked example: @LOG has two captions, so rows 0 and 1 are shown and row 2 is hidden.
        const bool shown = i < e.rows.size();
        // Row 0 is always there; the other rows' labels show only with them.
        if (shown)
            labels[i]->setText(QString::fromLatin1(e.rows[i]));
        if (i > 0) {
            labels[i]->setVisible(shown);
            Text[i]->setVisible(shown);
            Command3[i]->setVisible(shown);
        }
    }
    Text[0]->setVisible(true);
    Command3[0]->setVisible(true);
}

void frmFunctionsWizard::Command1_Click()
{
    const int level = Level();
    const int index = Combo1->currentIndex();
    // The function is checked first. Every visible row must then hold text, and the first empty
    // one stops the dialog, which stays open.
    if (index < 0) {
        platform::MsgBox(QStringLiteral("Invalid @Function!"),
                         platform::vbExclamation | platform::vbOKOnly, QString(), this);
        Combo1->setFocus();
        return;
    }
    // The rows shown are the arguments; a hidden row's text is not used.
    QStringList arguments;
    for (RichTextBox *t : std::as_const(Text)) {
        if (t->isHidden())
            continue;
        if (!RequireText(t, QStringLiteral("Invalid Entry!")))
            return;
        arguments << t->Text();
    }
    // value() returns null for a level that has no entry; EditControl then reports invalid and
    // nothing is written.
    QWidget *destination = FunctionCallers.value(level);
    EditControl edit(destination);
    if (!edit.isValid())
        return;   // the field that asked is gone: nothing to write into
    const QString text = edit.text();
    // A zero-length selection at the end of the text makes replaceSel append. The ", " separator
    // is added only when the field already holds text.
    edit.setSel(text.size(), 0);
    edit.replaceSel(ComposeFunctionCall(Combo1->itemText(index), arguments, text.isEmpty()));
    Unload();
}

void frmFunctionsWizard::Command2_Click() { Unload(); }

void frmFunctionsWizard::Command3_Click(int index)
{
    // Text.value() gives null for an index outside the three rows. The form's own level is passed
    // on to the menu.
    modCommonMenus::ShowTagMenu(QStringLiteral("Functions"), Text.value(index), this, true, Level());
}

void frmFunctionsWizard::Command4_Click() { ShowHelpTopic(HelpContextID()); }

void frmFunctionsWizard::OnUnload()
{
    const int level = Level();
    // The caller is looked up before its level is released, then gets the focus back if it still
    // exists.
    if (QWidget *caller = FunctionCallers.value(level))
        caller->setFocus();
    ReleaseFunctionCaller(level);
}
