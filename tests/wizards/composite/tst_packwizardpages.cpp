// The pages of the package wizard: inputs to exact lines, the layout of each
// item type and what a type change empties, the checks and their messages
// (nothing appended after a failed one), the append step, the message and
// race pages, the preview colouring and Syntax Aid's PackFieldIndex.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include "editing/editmenus.h"
#include "editing/modcommonmenus.h"
#include "editing/modfunctions.h"
#include "engine/enginestate.h"
#include "engine/passes.h"
#include "engine/styles.h"
#include "platform/globals.h"
#include "platform/popupmenu.h"
#include "platform/richtextbox.h"
#include "platform/vbtabcontrol.h"
#include "testsupport.h"
#include "wizards/composite/frmpackwizard.h"
#include "wizards/composite/registercomposite.h"

using namespace PackageLines;

namespace {
// The wizard document that init loads before every test: a Packages section holding a Races
// header, a bracketed race name and one ADD line. Each test therefore starts from the same text,
// whatever an earlier test appended.
const QString Doc = QStringLiteral("Version=2\r\n\r\n[Packages]\r\n<Races>\r\n{Elf}\r\nADD=Race .AT. Elf\r\n");

// Whether box shows its text as a preview coloured in section does.
bool colouredAsPreview(RichTextBox *box, const QString &section)
{
    namespace hl = modTQXSyntaxHighlighter;
    // A second box that is never shown gets the same text and is coloured from scratch by the
    // highlighter. It is the reference the loop below checks box against, character by character.
    RichTextBox preview;
    preview.setText(box->Text());
    {
        // The highlighter works on preview only inside this block. The block closes before the
        // comparison loop starts.
        const hl::CurrentControl current(&preview);
        // CurrentSection is global highlighter state, so the caller's value is saved here and put
        // back after colouring. The colouring test reads that value and has already checked it
        // before this helper is called.
        const QString kept = hl::CurrentSection;
        hl::CurrentSection = section;
        // The preview format is reset before the whole range from 0 to TextLength is coloured. The
        // reference therefore reflects only the given section, not formats left over from earlier
        // work.
        hl::ResetPreviewFormat();
        hl::ColorTextRange(0, preview.TextLength());
        hl::CurrentSection = kept;
    }
    // Each character is compared on foreground, weight, italic, font families and point size, and
    // the first difference returns false. An empty box never enters the loop and counts as
    // matching.
    for (long p = 0; p < box->TextLength(); ++p) {
        const QTextCharFormat a = box->CharFormatAt(p), b = preview.CharFormatAt(p);
        if (a.foreground() != b.foreground() || a.fontWeight() != b.fontWeight()
            || a.fontItalic() != b.fontItalic() || a.fontFamilies() != b.fontFamilies()
            || a.fontPointSize() != b.fontPointSize())
            return false;
    }
    return true;
}
} // namespace

// Tests for the package wizard form. The document and the popup menus are built once per run. A
// fresh form is opened in init and unloaded in cleanup, so no widget state carries from one test
// or data row to the next.
class TestPackWizardPages : public QObject
{
    Q_OBJECT
    RichTextBox *doc = nullptr;
    // Built once with the common popup menus and installed in the global PopupMenus. The Syntax
    // Aid buttons in syntaxAid therefore have menus to show.
    PopupMenu *menus = nullptr;
    // A QPointer becomes null if the form is destroyed on its own, so cleanup only calls Unload on
    // a form that still exists.
    QPointer<frmPackWizard> w;

    // Every popup menu shown afterwards is answered with item, without user input. cleanup
    // installs an empty chooser so the answer does not leak into later tests.
    void choose(int item)
    {
        PopupMenu::SetChooser([item](const PopupMenu &, int) { return item; });
    }

private slots:
    // Temporary settings and wizard registration come before any form is opened by name in init.
    void initTestCase()
    {
        testsupport::UseTemporarySettings();
        RegisterCompositeWizards();
        doc = new RichTextBox();
        menus = new PopupMenu(this);
        modCommonMenus::BuildPopupMenus(*menus, nullptr);
        PopupMenus = menus;
    }
    // The document is reset before the form opens, so the form sees Doc. QVERIFY fails the test at
    // once if OpenForm returned null.
    void init()
    {
        testsupport::ResetWizardDocument(doc, Doc);
        w = testsupport::OpenForm<frmPackWizard>("frmPackWizard");
        QVERIFY(w);
    }
    // The chooser is cleared first. Unload runs only if the form is still alive. FlushDeletes then
    // runs the deferred deletions, so the next init starts without the old form.
    void cleanup()
    {
        PopupMenu::SetChooser({});
        if (w)
            w->Unload();
        testsupport::FlushDeletes();
    }
    // Only doc is deleted here; menus was created with this test object as parent.
    void cleanupTestCase() { delete doc; }

    // One row per Add item type index, from 0 to 8. In the skill row, the ticked points box turns
    // level 4 into "4pts". In the spell row the box is clear, so the line ends with the bare ".AT.
    // 2". Another Package has points ticked but no level, so no .AT. part is written at all.
    void addLine_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("points");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("mods");
        QTest::addColumn<QString>("expected");
        QTest::newRow("advantage") << 0 << "Friendly Face" << "" << false << "" << ""
                                   << "ADD=AD:Friendly Face";
        QTest::newRow("disadvantage") << 1 << "Shy" << "" << false << "" << "" << "ADD=DI:Shy";
        QTest::newRow("power") << 2 << "Psi" << "" << false << "" << "" << "ADD=PO:Psi";
        QTest::newRow("quirk") << 3 << "Hums" << "" << false << "" << "" << "ADD=QU:Hums";
        QTest::newRow("skill at points") << 4 << "Knotwork" << "4" << true << "" << ""
                                         << "ADD=SK:Knotwork .AT. 4pts";
        QTest::newRow("spell at a level") << 5 << "Flame Jet" << "2" << false << "" << ""
                                          << "ADD=SP:Flame Jet .AT. 2";
        QTest::newRow("another package, no level, modifiers")
            << 6 << "Messenger" << "" << true << "" << "Fine" << "ADD=PA:Messenger .WITH. Fine";
        QTest::newRow("attribute adjust") << 7 << "" << "1" << false << "DX" << ""
                                          << "ADD=DXAdj .AT. 1";
        QTest::newRow("attribute increase") << 8 << "" << "1" << false << "DX" << ""
                                            << "ADD=DX .AT. 1";
    }
    // Each row fills the Add page, previews the line, appends it to an empty body and then checks
    // what the page resets.
    void addLine()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, level);
        QFETCH(bool, points);
        QFETCH(QString, attribute);
        QFETCH(QString, mods);
        QFETCH(QString, expected);
        testsupport::MsgBoxRecorder boxes;
        w->AddItemType->setCurrentIndex(type);
        w->ItemName->setText(name);
        w->AddLevel->setText(level);
        w->Check1->setChecked(points);
        if (!attribute.isEmpty())
            w->findChild<QRadioButton *>("Atr" + attribute)->setChecked(true);
        w->AddMods[0]->setText(mods);
        // Command7_Click is called directly so that its boolean result can be checked. The append
        // button Command9 is clicked the way a user would.
        QVERIFY(w->Command7_Click());
        QCOMPARE(w->FullItemLine->Text(), expected);
        w->Command9->click();
        // No row is expected to raise any message box.
        QVERIFY(boxes.calls.isEmpty());
        // The body was empty, so the appended line is the whole package, with no line break before
        // it.
        QCOMPARE(w->FullPackage->Text(), expected);
        // Cleared for the next line; type and points box kept.
        QCOMPARE(w->FullItemLine->Text(), QStringLiteral("ADD="));
        for (RichTextBox *f : {w->ItemName, w->AddLevel, w->AddMods[0]})
            QVERIFY(f->Text().isEmpty());
        for (QRadioButton *o : {w->AtrST, w->AtrDX, w->AtrIQ, w->AtrHT})
            QVERIFY(!o->isChecked());
        QCOMPARE(w->AddItemType->currentIndex(), type);
        // The points box only counts as kept when it is visible. Rows whose type hides it must
        // find it unticked.
        QCOMPARE(w->Check1->isChecked(), points && !w->Check1->isHidden());
    }

    // shown holds one character per entry of the parts array in addLayout. A dash means hidden and
    // a letter means shown. For example, "NL-MP" shows name, level, modifiers and points, and
    // hides only the attribute.
    void addLayout_data()
    {
        // Visible: name, level, attribute, modifiers, points box; the level's
        // caption; whether the level and the modifiers survive the change.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("levelKept");
        QTest::addColumn<bool>("modsKept");
        QTest::newRow("advantage") << 0 << "N----" << "Level (If Applicable)" << false << false;
        QTest::newRow("quirk") << 3 << "N----" << "Level (If Applicable)" << false << false;
        QTest::newRow("skill") << 4 << "NL--P" << "Level (Required)" << true << false;
        QTest::newRow("spell") << 5 << "NL--P" << "Level (Required)" << true << false;
        QTest::newRow("another package") << 6 << "NL-MP" << "Level (If Applicable)" << true << true;
        QTest::newRow("attribute adjust") << 7 << "-LA--" << "Level (Required)" << true << false;
        QTest::newRow("attribute increase") << 8 << "-LA--" << "Level (Required)" << true << false;
    }
    // Each row starts from type 6 with level, modifiers, points and an attribute all set. It then
    // switches type and checks which fields stay visible and which values survive.
    void addLayout()
    {
        QFETCH(int, type);
        QFETCH(QString, shown);
        QFETCH(QString, caption);
        QFETCH(bool, levelKept);
        QFETCH(bool, modsKept);
        // From Another Package, which shows every field but the attribute.
        w->AddItemType->setCurrentIndex(6);
        w->AddLevel->setText("3");
        w->AddMods[0]->setText("M");
        w->Check1->setChecked(true);
        w->AtrIQ->setChecked(true);
        w->AddItemType->setCurrentIndex(type);
        // The order matches the letters in shown: name, level, attribute, modifiers and points
        // box.
        QWidget *parts[] = {w->Frame10, w->Frame15, w->Frame14, w->Frame13, w->Check1};
        for (int i = 0; i < 5; ++i)
            QVERIFY2(parts[i]->isHidden() == (shown[i] == '-'), qPrintable(parts[i]->objectName()));
        // The Add page's Syntax Aid button Command5[0] is shown exactly when the modifiers frame
        // is.
        QCOMPARE(w->Command5[0]->isHidden(), w->Frame13->isHidden());
        QCOMPARE(w->Frame15->title(), caption);
        QCOMPARE(w->AddLevel->Text(), levelKept ? QStringLiteral("3") : QString());
        QCOMPARE(w->AddMods[0]->Text(), modsKept ? QStringLiteral("M") : QString());
        // The tick survives only where the points box stays visible. For example, skill ("NL--P")
        // keeps it, while both attribute types lose it.
        QCOMPARE(w->Check1->isChecked(), shown[4] == 'P');
        // Only Add to Package unchooses the attribute.
        QVERIFY(w->AtrIQ->isChecked());
    }

    // shown has three characters, for level, modifiers and points box. Every row types the same
    // inputs before the type change, so expected differs only in prefix and in whether "pts"
    // follows the level.
    void createLayoutAndLine_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("shown");      // level, modifiers, points box
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("expected");   // item "X, 1", level "2", mods "M", points
        QTest::newRow("advantage") << 0 << "LMP" << "Level (If Applicable)"
                                   << "CREATE=AD:X, 1 .AT. 2pts .WITH. M";
        QTest::newRow("disadvantage") << 1 << "LMP" << "Level (If Applicable)"
                                      << "CREATE=DI:X, 1 .AT. 2pts .WITH. M";
        QTest::newRow("power") << 2 << "LMP" << "Level (If Applicable)"
                               << "CREATE=PO:X, 1 .AT. 2pts .WITH. M";
        // Hidden fields keep their text, and it is written.
        QTest::newRow("quirk") << 3 << "---" << "Level (If Applicable)"
                               << "CREATE=QU:X, 1 .AT. 2 .WITH. M";
        // Skill shows the points box, so the tick set earlier adds "pts" to the level. The hidden
        // modifiers are still written.
        QTest::newRow("skill") << 4 << "L-P" << "Level (Required)"
                               << "CREATE=SK:X, 1 .AT. 2pts .WITH. M";
        QTest::newRow("spell") << 5 << "L-P" << "Level (Required)"
                               << "CREATE=SP:X, 1 .AT. 2pts .WITH. M";
        // Stat shows the level but hides the points box, so level 2 is written bare, as in the
        // quirk row, while the hidden modifiers still appear.
        QTest::newRow("stat") << 6 << "L--" << "Level (Optional)" << "CREATE=ST:X, 1 .AT. 2 .WITH. M";
    }
    // Each row starts at type 0, where level, modifiers and points are all visible, fills the
    // Create page, switches type and appends straight away.
    void createLayoutAndLine()
    {
        QFETCH(int, type);
        QFETCH(QString, shown);
        QFETCH(QString, caption);
        QFETCH(QString, expected);
        testsupport::MsgBoxRecorder boxes;
        w->CreateItemType->setCurrentIndex(0);
        w->RichTextBox1->setText("X, 1");
        w->CreateLevel->setText("2");
        w->AddMods[1]->setText("M");
        w->Check2->setChecked(true);
        w->CreateItemType->setCurrentIndex(type);
        QWidget *parts[] = {w->Frame5, w->Frame3, w->Check2};
        for (int i = 0; i < 3; ++i)
            QVERIFY2(parts[i]->isHidden() == (shown[i] == '-'), qPrintable(parts[i]->objectName()));
        // The Create page's Syntax Aid button Command5[1] follows the visibility of the modifiers
        // frame Frame3.
        QCOMPARE(w->Command5[1]->isHidden(), w->Frame3->isHidden());
        QCOMPARE(w->Frame5->title(), caption);
        // Command10 appends without a separate preview. The full line is built on the click.
        w->Command10->click();
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(w->FullPackage->Text(), expected);
        QCOMPARE(w->FullCreateItem->Text(), QStringLiteral("CREATE="));
        for (RichTextBox *f : {w->RichTextBox1, w->CreateLevel, w->AddMods[1]})
            QVERIFY(f->Text().isEmpty());
        // After the append, the three inputs are cleared and the item type is kept.
        QCOMPARE(w->CreateItemType->currentIndex(), type);
    }

    void checks_data()
    {
        // page 0 Add, 1 Create; the inputs; the message and the control focused.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");     // ItemName or the Created Item box
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Each row checks only the first failing check. For example, "add: no type" also has an
        // empty level, yet only the type message appears.
        QTest::newRow("add: no type") << 0 << -1 << "N" << "" << "MUST select an Item Type!" << "AddItemType";
        QTest::newRow("add: no name") << 0 << 0 << "" << "" << "MUST select an Item Name!" << "ItemName";
        QTest::newRow("add: skill without level") << 0 << 4 << "N" << "" << "MUST select a level!" << "AddLevel";
        // Type 7 with an empty name and no attribute chosen gives the attribute message, not the
        // name one. Focus goes back to the type list rather than to a radio button.
        QTest::newRow("add: attribute not chosen") << 0 << 7 << "" << "2" << "MUST select an Attribute!" << "AddItemType";
        // With an empty Created Item box, this message comes first even though type 0 is valid,
        // and focus goes to Command6.
        QTest::newRow("create: no item") << 1 << 0 << "" << "" << "MUST create item first!" << "Command6";
        QTest::newRow("create: no type") << 1 << -1 << "X, 1" << "" << "MUST select an Item Type!" << "CreateItemType";
        // A spell needs a level. Here the message is "Invalid Entry!" instead of the Add page's
        // wording.
        QTest::newRow("create: spell without level") << 1 << 5 << "X, 1" << "" << "Invalid Entry!" << "CreateLevel";
    }
    // Each row presets both the body and the full-line box, so a failed append that changed either
    // one would show up.
    void checks()
    {
        QFETCH(int, page);
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, level);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        testsupport::MsgBoxRecorder boxes;
        w->FullPackage->setText("MESSAGE=Earlier");
        // An earlier preview left its line in the full-line box.
        RichTextBox *full = page == 0 ? w->FullItemLine : w->FullCreateItem;
        full->setText(page == 0 ? "ADD=SK:Earlier" : "CREATE=SK:Earlier");
        const QString before = full->Text();
        // Tab 1 is the Add page and tab 2 is the Create page.
        w->vbTabControl1->setSelectedTab(page + 1);
        (page == 0 ? w->AddItemType : w->CreateItemType)->setCurrentIndex(type);
        (page == 0 ? w->ItemName : w->RichTextBox1)->setText(name);
        (page == 0 ? w->AddLevel : w->CreateLevel)->setText(level);
        (page == 0 ? w->Command9 : w->Command10)->click();
        // Exactly one box per failed click, even in rows where several inputs are missing.
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, message);
        // Masking with 0x70 keeps only the bits compared with the icon constant, so the button set
        // chosen does not affect the check.
        QCOMPARE(boxes.calls[0].buttons & 0x70, int(platform::vbExclamation));
        QCOMPARE(w->focusWidget(), w->findChild<QWidget *>(focus));
        // Nothing appended, the earlier line stays where it was.
        QCOMPARE(w->FullPackage->Text(), QStringLiteral("MESSAGE=Earlier"));
        QCOMPARE(full->Text(), before);
    }

    // A CR LF separator goes in only when the body is not empty and does not already end with one.
    // Free text is kept exactly as typed, leading spaces included.
    void appendStep_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty body") << "" << "MESSAGE=Hi";
        QTest::newRow("body ending with CR LF") << "ADD=AD:A\r\n" << "ADD=AD:A\r\nMESSAGE=Hi";
        QTest::newRow("body without a final break") << "ADD=AD:A" << "ADD=AD:A\r\nMESSAGE=Hi";
        QTest::newRow("free text as typed") << "  free (text)" << "  free (text)\r\nMESSAGE=Hi";
    }
    void appendStep()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        w->FullPackage->setText(body);
        w->Message->setText("Hi");
        // The full message line follows the Message box as it is typed, before any button is
        // pressed.
        QCOMPARE(w->FullMessageLine->Text(), QStringLiteral("MESSAGE=Hi"));
        // Command13 appends the message line to the body.
        w->Command13->click();
        QCOMPARE(w->FullPackage->Text(), expected);
        // After the append the caret is at the start of the body.
        QCOMPARE(w->FullPackage->SelStart(), 0L);
        QVERIFY(w->Message->Text().isEmpty());
        QCOMPARE(w->FullMessageLine->Text(), QStringLiteral("MESSAGE="));
    }

    // longName is 20 copies of "Name, " followed by "End", which is 123 characters. That is long
    // enough for the add path to break it at a ", ".
    void breakLineOnlyForAddCreateEMessage()
    {
        // A long line with ", " break points: ADD= lines are broken, MESSAGE= lines not.
        const QString longName = QString("Name, ").repeated(20) + "End";
        w->AddItemType->setCurrentIndex(6);
        w->ItemName->setText(longName);
        w->Command9->click();
        // The Add line comes back broken, with each continuation written as CR LF followed by a
        // tab.
        QVERIFY(w->FullPackage->Text().contains("\r\n\t"));
        w->FullPackage->setText(QString());
        w->Message->setText(longName);
        w->Command13->click();
        // The same text on the message path stays on one line, with no break inserted.
        QCOMPARE(w->FullPackage->Text(), "MESSAGE=" + longName);
    }

    // Each CR LF becomes " ~P ". An empty line therefore leaves two spaces between markers, and a
    // trailing break leaves " ~P " at the end. Soft wrapping on screen adds no marker.
    void eMessage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one line") << "Take care" << "EMESSAGE=Warn .WITH. Take care";
        QTest::newRow("several lines") << "First\r\nSecond\r\nThird"
                                       << "EMESSAGE=Warn .WITH. First ~P Second ~P Third";
        QTest::newRow("an empty line") << "First\r\n\r\nThird" << "EMESSAGE=Warn .WITH. First ~P  ~P Third";
        QTest::newRow("a trailing line break") << "First\r\n" << "EMESSAGE=Warn .WITH. First ~P ";
        // Sixty copies of "word " make 300 characters, which wraps in the laid-out box but holds
        // no line break.
        const QString longText = QString("word ").repeated(60);
        QTest::newRow("a wrapped paragraph is one") << longText << "EMESSAGE=Warn .WITH. " + longText;
    }
    void eMessage()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        testsupport::MsgBoxRecorder boxes;
        // The form is shown and events processed so the EMessage box has a real width, and a long
        // paragraph actually wraps.
        w->show();   // laid out, so that a long paragraph wraps on screen
        w->vbTabControl1->setSelectedTab(4);
        w->DialogCaption->setText("Warn");
        w->EMessage->setText(text);
        QCoreApplication::processEvents();
        // Confirms that the wrap happened, so the long row really tests that wrapped lines are not
        // split.
        if (text.size() > 100)
            QVERIFY(w->EMessage->document()->firstBlock().layout()->lineCount() > 1);
        // Command15 builds the line and previews it as an information box. The box shows the raw
        // text, with the caption as its title.
        w->Command15->click();
        QCOMPARE(w->FullEMessage->Text(), expected);
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, text);
        QCOMPARE(boxes.calls[0].title, QStringLiteral("Warn"));
        QCOMPARE(boxes.calls[0].buttons & 0x70, int(platform::vbInformation));
        // Command14 appends the built line. The body was empty, so the body becomes exactly that
        // line.
        w->Command14->click();
        QCOMPARE(w->FullPackage->Text(), QString(expected));
        QVERIFY(w->DialogCaption->Text().isEmpty() && w->EMessage->Text().isEmpty());
        QCOMPARE(w->FullEMessage->Text(), QStringLiteral("EMESSAGE="));
        w->hide();
    }

    // One row lacks the caption and the other lacks the message text. Each gets its own message.
    void eMessageFailedBuild_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("no caption") << "" << "Text" << "Invalid caption!";
        QTest::newRow("no message") << "Warn" << "" << "Invalid message!";
    }
    // A line is put in FullEMessage beforehand so the test can see that a failed build leaves it
    // untouched.
    void eMessageFailedBuild()
    {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(QString, message);
        w->FullEMessage->setText("EMESSAGE=Old .WITH. line");
        w->DialogCaption->setText(caption);
        w->EMessage->setText(text);
        // Preview, build and Add to Package: one message each, nothing appended,
        // the earlier line kept.
        for (QPushButton *b : {w->Command16, w->Command15, w->Command14}) {
            // A fresh recorder for each button, so each click is counted on its own.
            testsupport::MsgBoxRecorder boxes;
            b->click();
            QCOMPARE(boxes.calls.size(), 1);
            QCOMPARE(boxes.calls[0].prompt, message);
            QCOMPARE(w->FullEMessage->Text(), QStringLiteral("EMESSAGE=Old .WITH. line"));
            QVERIFY(w->FullPackage->Text().isEmpty());
        }
    }

    // Command12 previews the message as an information box titled with the package name. The
    // package name is checked first, then the message text.
    void messagePage()
    {
        testsupport::MsgBoxRecorder boxes;
        // The package name is asked for before the message.
        w->Command12->click();
        QCOMPARE(boxes.calls.last().prompt, QStringLiteral("MUST enter a name for the package!"));
        QCOMPARE(w->focusWidget(), w->PackName);
        w->PackName->setText("Scout");
        w->Command12->click();
        QCOMPARE(boxes.calls.last().prompt, QStringLiteral("Invalid Message!"));
        w->Message->setText("Choose wisely");
        w->Command12->click();
        QCOMPARE(boxes.calls.last().prompt, QStringLiteral("Choose wisely"));
        QCOMPARE(boxes.calls.last().title, QStringLiteral("Scout"));
        QCOMPARE(boxes.calls.last().buttons & 0x70, int(platform::vbInformation));
        w->Message->setText(QString());
        w->Command13->click();
        QCOMPARE(boxes.calls.last().prompt, QStringLiteral("Invalid Message!"));
        QVERIFY(w->FullPackage->Text().isEmpty());
        // Three previews and one failed append each raised exactly one box.
        QCOMPARE(boxes.calls.size(), 4);
    }

    // The race line starts as the bare prefix. Command11 appends it and refuses an empty race
    // name.
    void racePage()
    {
        testsupport::MsgBoxRecorder boxes;
        QCOMPARE(w->FullRaceLine->Text(), QStringLiteral("ADD=Race .AT. "));
        w->Command11->click();
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, QStringLiteral("Invalid Race!"));
        QVERIFY(w->FullPackage->Text().isEmpty());
        // A blank race name is a name.
        w->RaceName->setText(" ");
        w->Command11->click();
        w->RaceName->setText("Sylvan");
        QCOMPARE(w->FullRaceLine->Text(), QStringLiteral("ADD=Race .AT. Sylvan"));
        w->Command11->click();
        // The one-space name gives two spaces after ".AT.". The second append adds a CR LF because
        // the body is no longer empty.
        QCOMPARE(w->FullPackage->Text(), QStringLiteral("ADD=Race .AT.  \r\nADD=Race .AT. Sylvan"));
        QVERIFY(w->RaceName->Text().isEmpty());
        QCOMPARE(w->FullRaceLine->Text(), QStringLiteral("ADD=Race .AT. "));
        // Only the first, empty attempt raised a message. The blank and the named race were both
        // accepted without one.
        QCOMPARE(boxes.calls.size(), 1);
    }

    // The Create type decides how RichTextBox1 is coloured: 5 gives [SPELLS], 3 gives [QUIRKS] and
    // 6 gives [STATS]. With no type, and with the bare MESSAGE= and EMESSAGE= prefixes, no
    // colouring happens.
    void colouring_data()
    {
        // The box, its new text, the Create page's type; the section the
        // engine is left in (the sentinel when the box is not coloured).
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("section");
        QTest::newRow("item line") << "FullItemLine" << "ADD=SK:Knotwork" << -1 << "[PACKAGES]";
        QTest::newRow("create line") << "FullCreateItem" << "CREATE=SK:X" << -1 << "[PACKAGES]";
        QTest::newRow("message line") << "FullMessageLine" << "MESSAGE=Hi" << -1 << "[PACKAGES]";
        QTest::newRow("bare message line") << "FullMessageLine" << "MESSAGE=" << -1 << "SENTINEL";
        QTest::newRow("bare emessage line") << "FullEMessage" << "EMESSAGE=" << -1 << "SENTINEL";
        QTest::newRow("race line") << "FullRaceLine" << "ADD=Race .AT. Elf" << -1 << "[PACKAGES]";
        QTest::newRow("body") << "FullPackage" << "ADD=AD:A" << -1 << "[PACKAGES]";
        QTest::newRow("created item, spell") << "RichTextBox1" << "Flame, M/H" << 5 << "[SPELLS]";
        QTest::newRow("created item, quirk") << "RichTextBox1" << "Hums, -1" << 3 << "[QUIRKS]";
        QTest::newRow("created item, stat") << "RichTextBox1" << "Charm" << 6 << "[STATS]";
        QTest::newRow("created item, no type") << "RichTextBox1" << "Charm" << -1 << "SENTINEL";
    }
    // Each row sets text in one named box and reads back which section the highlighter used, if
    // any.
    void colouring()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(int, type);
        QFETCH(QString, section);
        w->CreateItemType->setCurrentIndex(type);
        auto *b = w->findChild<RichTextBox *>(box);
        QVERIFY(b);
        // The sentinel is set before the text changes. A box that is not coloured therefore leaves
        // it in place.
        modTQXSyntaxHighlighter::CurrentSection = QStringLiteral("SENTINEL");
        b->setText(text);
        QCOMPARE(modTQXSyntaxHighlighter::CurrentSection, section);
        if (section != QLatin1String("SENTINEL"))
            QVERIFY(colouredAsPreview(b, section));
        // The box was the current control only while it was coloured.
        QVERIFY(modTQXSyntaxHighlighter::hRichEdit.isNull());
    }

    // The body is read back character by character, with one position in the keyword line and one
    // in the comment line.
    void bodyColouredAsPackageLines()
    {
        // A package keyword and a comment line each show their colour (read
        // through the control: looks are its display layer).
        namespace hl = modTQXSyntaxHighlighter;
        w->FullPackage->setText("ADD=AD:Tough\r\n* note");
        const QColor keyword = w->FullPackage->CharFormatAt(0).foreground().color();
        // Position 16 falls inside the "* note" line, past the CR LF that ends the first line.
        const QColor note = w->FullPackage->CharFormatAt(16).foreground().color();
        QVERIFY(keyword != hl::ToQColor(hl::GetStyle(hl::Style::NormalText).Color));
        QCOMPARE(note, hl::ToQColor(hl::GetStyle(hl::Style::Comments).Color));
        QVERIFY(keyword != note);
    }

    // index picks both the modifiers box and its Syntax Aid button: 0 for the Add page, 1 for the
    // Create page. Choice 1 appends " .AND. " directly. Choice 2 opens the mod wizard form built
    // by the factory below.
    void syntaxAid_data()
    {
        // The box, the menu choice (0: dismissed, 1: More than one mod,
        // 2: Mod Wizard), whether the stand-in mod wizard delivers.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("deliver");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dismissed") << 0 << 0 << false << "Fine";
        QTest::newRow("more than one mod") << 0 << 1 << false << "Fine .AND. ";
        QTest::newRow("mod wizard cancelled") << 1 << 2 << false << "Fine";
        QTest::newRow("mod wizard delivers") << 1 << 2 << true << "Fine .AND. Fast";
    }
    // Each row clicks one Syntax Aid button with a fixed menu answer, then checks the modifiers
    // text and PackFieldIndex.
    void syntaxAid()
    {
        QFETCH(int, index);
        QFETCH(int, choice);
        QFETCH(bool, deliver);
        QFETCH(QString, expected);
        // Type 6 on the Add page and type 0 on the Create page both show their modifiers frame,
        // and with it both Syntax Aid buttons.
        w->AddItemType->setCurrentIndex(6);
        w->CreateItemType->setCurrentIndex(0);
        w->AddMods[index]->setText("Fine");
        // -2 tells "the dialog never ran" apart from the -1 that PackFieldIndex holds when no box
        // is selected.
        int seen = -2;
        QString owner;
        // The factory returns a dialog parented to the calling form. A zero-delay timer runs once
        // events are processed after the dialog opens. It records PackFieldIndex and the owner's
        // form name, may extend a modifiers box, then rejects the dialog.
        modFunctions::FormFactories.insert("frmModWizard", [&](QWidget *o) {
            auto *d = new QDialog(o);
            QTimer::singleShot(0, d, [&, d, o] {
                seen = PackFieldIndex;
                owner = modFunctions::FormName(o);
                if (deliver) {
                    // The box is found by the object name "AddMods_" plus PackFieldIndex. Text
                    // lands in the clicked box only if the index was set to that box's number.
                    auto *box = o->findChild<RichTextBox *>(QString("AddMods_%1").arg(PackFieldIndex));
                    box->setText(box->Text() + " .AND. Fast");
                }
                d->reject();
            });
            return d;
        });
        choose(choice);
        w->Command5[index]->click();
        // The factory is removed so later tests cannot open this dialog.
        modFunctions::FormFactories.remove("frmModWizard");
        // PackFieldIndex is back to -1 after the click, whatever the menu choice was.
        QCOMPARE(PackFieldIndex, -1);
        QCOMPARE(w->AddMods[index]->Text(), expected);
        // The other page's modifiers box was never touched.
        QCOMPARE(w->AddMods[1 - index]->Text(), QString());
        if (choice == 2) {
            QCOMPARE(seen, index);
            QCOMPARE(owner, QStringLiteral("frmPackWizard"));
        }
    }
};

// Generates main, which creates the application and runs every slot of the class.
QTEST_MAIN(TestPackWizardPages)
#include "tst_packwizardpages.moc"
