// Tag menus and edit context menus on small test dialogs of the wizards' shape.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QDesktopServices>
#include <QDialog>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "editing/editmenus.h"
#include "editing/frminput.h"
#include "editing/modfunctions.h"
#include "platform/globals.h"
#include "platform/vbimagelist.h"
#include "platform/popupmenu.h"
#include "platform/richtextbox.h"
#include "testsupport.h"

using namespace modCommonMenus;

namespace {
// Item keys of the stored tag menus by number; "-" is a separator.
const QList<QPair<QString, QStringList>> TagMenuKeys = {
    {"Default", {"", "ST-", "DX-", "IQ-", "HT-", "", "SK:", "SP:", "-", ""}},
    {"Gives", {"-", "AD:", "DI:", "PO:", "SK:", "SP:", "", "-", "CL:", "CO:", "GR:", "-", "",
               "SkillPoints", "PhysicalSkillPoints", "MentalSkillPoints", "PhysicalSpellPoints",
               "MentalSpellPoints", "STSkillPoints", "DXSkillPoints", "IQSkillPoints",
               "HTSkillPoints", "Skills", "Spells", "prereq", "-", ""}},
    {"Gives2", {"AD:", "DI:", "PO:", "SK:", "SP:", "", "-", "%level", "-", ""}},
    {"Gives3", {"AD:", "DI:", "PO:", "SK:", "SP:", "", "-", "%level", "prereq", "-", ""}},
    {"Needs", {"AD:", "CL:", "CO:", "DI:", "GR:", "PO:", "QU:", "SK:", "SP:", "", "-", "", ", ",
               " | ", "", ">", ">=", "<", "<=", "==", "-", "Colleges", "Other Colleges",
               "Spells", "-", ""}},
    {"Upto", {"AD:", "DI:", "PO:", "SK:", "SP:", "", "-", "default", "prereq", "lowprereq", "-", ""}},
    {"Functions", {"AD:", "DI:", "PO:", "QU:", "SK:", "SP:", "", "-", ""}},
};

// For each tag menu, adds every key in order: "-" as a separator, anything else as "item <key>"
// carrying the key itself. It stores the menu under its name, then clears it so the next menu
// starts empty. The tests pick items by 1-based number in these lists, so Needs item 8 is "SK:"
// and item 17 is ">=".
void storeMenus(PopupMenu *m)
{
    for (const auto &[name, keys] : TagMenuKeys) {
        for (const QString &k : keys)
            m->AddItem(k == "-" ? "-" : "item " + k, {}, 0, 0, -1, false, true, k == "-" ? "" : k);
        m->Store(name);
        m->Clear();
    }
    // Edit items in order: 1 Undo, 3 Cut, 4 Copy, 5 Paste, 6 Delete, 8 Select All, 10 Help.
    const QStringList edit = {"&Undo\tCtrl+Z", "-", "&Cut\tCtrl+X", "C&opy\tCtrl+C",
                              "&Paste\tCtrl+V", "&Delete\tDel", "-", "&Select All\tCtrl+A", "-",
                              "&Help\tF1"};
    for (const char *name : {"SingleItemRTFPopup", "MultiItemRTFPopup", "MailToRTFPopup"}) {
        for (int i = 0; i < edit.size(); ++i)
            m->AddItem(i == 6 && QString(name) == "MultiItemRTFPopup" ? "Edit &Line\tCtrl+L" : edit[i]);
        if (QString(name) == "MailToRTFPopup")
            m->AddItem("&Mail to", {}, 0, 0, 34, false, true, "Help");
        m->Store(name);
        m->Clear();
    }
    m->AddItem("&More than one mod");
    m->AddItem("Mod &Wizard...");
    m->Store("PackMods");
    m->Clear();
}

} // namespace

// Stands in for the mail program. QDesktopServices calls the slot named "open" for each mailto
// URL, and this one records it.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

class TestEditMenus : public QObject
{
    Q_OBJECT

    PopupMenu *menus = nullptr;
    QStringList prompts;          // prompts shown, in order
    QString answer;               // the answer typed into each; empty: Cancel
    // Polls every 5 ms. It keeps running inside the modal loop of a prompt opened by a menu
    // command.
    QTimer promptAnswerer;

    // Every menu shown from now on returns this item at once; 0 dismisses it.
    void choose(int item)
    {
        PopupMenu::SetChooser([item](const PopupMenu &, int) { return item; });
    }

private slots:
    void initTestCase()
    {
        testsupport::UseTemporarySettings();
        menus = new PopupMenu(this);
        storeMenus(menus);
        PopupMenus = menus;
        // Answers every input prompt that opens, recording its text.
        promptAnswerer.setInterval(5);
        // Each tick looks for a visible frmInput prompt. It records the caption, then cancels if
        // no answer is set, or types the answer and clicks OK.
        connect(&promptAnswerer, &QTimer::timeout, this, [this] {
            auto *dlg = qobject_cast<frmInput *>(QApplication::activeModalWidget());
            // No prompt open yet: try again on the next tick.
            if (!dlg || !dlg->isVisible())
                return;
            prompts << dlg->lblCaption->text();
            if (answer.isEmpty()) {
                dlg->CancelButton->click();
            } else {
                QTest::keyClicks(dlg->richReturn, answer);
                dlg->OKButton->click();
            }
        });
        promptAnswerer.start();
    }
    void cleanupTestCase() { PopupMenu::SetChooser({}); }
    // Each test starts with no recorded prompts, and any deletions still pending from the last
    // test are carried out first.
    void init()
    {
        prompts.clear();
        testsupport::FlushDeletes();
    }

    void tagMenus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("prompt");    // empty: no prompt
        QTest::addColumn<QString>("after");
        const QString name = "Type the name of the needed item:";
        const QString amount = "Type the ammount of needed items:";
        // Needs item 8 is "SK:": the name asked for follows it.
        QTest::newRow("Needs skill into an empty box") << "Needs" << 8 << "" << "Swimming" << name << "SK:Swimming";
        // Item 17 ">=" is appended as it stands, with no comma and no prompt.
        QTest::newRow("Needs operator appended as it stands") << "Needs" << 17 << "SK:Swimming" << "" << "" << "SK:Swimming>=";
        // Even after an operator, a new name is set off by ", ".
        QTest::newRow("Needs second name after a comma") << "Needs" << 8 << "SK:Swimming>=" << "Climbing" << name << "SK:Swimming>=, SK:Climbing";
        QTest::newRow("Needs AND") << "Needs" << 13 << "SK:A" << "" << "" << "SK:A, ";
        QTest::newRow("Needs OR") << "Needs" << 14 << "SK:A" << "" << "" << "SK:A | ";
        // Item 10 has an empty key, so only the answer goes in.
        QTest::newRow("Needs stat: the answer alone") << "Needs" << 10 << "" << "ST 12" << name << "ST 12";
        // Item 22 asks for an amount and puts it before the key: "3 Colleges".
        QTest::newRow("Needs X Colleges") << "Needs" << 22 << "" << "3" << amount << "3 Colleges";
        QTest::newRow("Needs X Spells after a comma") << "Needs" << 24 << "SK:A" << "5" << amount << "SK:A, 5 Spells";
        // Item 23 with the amount prompt cancelled leaves the box unchanged.
        QTest::newRow("Needs amount cancelled") << "Needs" << 23 << "SK:A" << "" << amount << "SK:A";
        QTest::newRow("Needs name cancelled") << "Needs" << 1 << "" << "" << name << "";
        // Upto appends its tag without a ", " separator.
        QTest::newRow("Upto name: no comma") << "Upto" << 1 << "x" << "Luck" << "Type the name of the limiting item:" << "xAD:Luck";
        QTest::newRow("Upto keyword") << "Upto" << 10 << "x" << "" << "" << "xlowprereq";
        QTest::newRow("Default other: the answer") << "Default" << 6 << "" << "Acrobatics-5" << "Type the name of the item to which skill defaults:" << "Acrobatics-5";
        // Default item 2 "ST-" is followed by the answer.
        QTest::newRow("Default ST") << "Default" << 2 << "" << "4" << "Type the name of the item to which skill defaults:" << "ST-4";
        QTest::newRow("Default second entry") << "Default" << 7 << "ST-4" << "Climbing" << "Type the name of the item to which skill defaults:" << "ST-4, SK:Climbing";
        QTest::newRow("Gives name") << "Gives" << 5 << "" << "Stealth" << "Type the name of the item that will receive the bonus:" << "SK:Stealth";
        QTest::newRow("Gives point keyword") << "Gives" << 19 << "" << "" << "" << "STSkillPoints";
        // Gives item 25 "prereq" is appended straight after "a", with no prompt.
        QTest::newRow("Gives prerequisite") << "Gives" << 25 << "a" << "" << "" << "aprereq";
        QTest::newRow("Gives2 name") << "Gives2" << 4 << "" << "Karate" << "Type the name of the item on which the bonus will be based:" << "SK:Karate";
        QTest::newRow("Gives2 level") << "Gives2" << 8 << "" << "" << "" << "%level";
        QTest::newRow("Gives3 name") << "Gives3" << 1 << "" << "Luck" << "Type the name of the limiting item:" << "AD:Luck";
        QTest::newRow("Gives3 prerequisite") << "Gives3" << 9 << "" << "" << "" << "prereq";
        QTest::newRow("Functions name") << "Functions" << 6 << "SK:A" << "Fireball" << "Type the name of the item:" << "SK:A, SP:Fireball";
        // Item 0 means the menu was dismissed: no prompt and no change.
        QTest::newRow("dismissed") << "Needs" << 0 << "SK:A" << "x" << "" << "SK:A";
        // A name with no stored menu changes nothing and prompts for nothing.
        QTest::newRow("unknown menu") << "Nothing" << 3 << "SK:A" << "x" << "" << "SK:A";
    }
    void tagMenus()
    {
        QFETCH(QString, menu);
        QFETCH(int, item);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, prompt);
        QFETCH(QString, after);
        QDialog wizard;
        wizard.setObjectName("frmTestWizard");
        auto *box = new RichTextBox(&wizard);
        box->setText(before);
        // The caret goes to the end, so each insertion shows up as text appended after "before".
        box->SetSel(box->TextLength(), box->TextLength());
        answer = typed;
        choose(item);
        // The stored prompt answer and the chooser are both set before the menu opens, since the
        // menu and its prompt run inside this call.
        ShowTagMenu(menu, box, &wizard, false, 0);
        QCOMPARE(box->Text(), after);
        QCOMPARE(prompts, prompt.isEmpty() ? QStringList() : QStringList{prompt});
    }

    void functionsWizards_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("nested");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("opened");   // level and owner of the wizard
        // Item 10, the empty key at the end of Default, opens the functions wizard instead of
        // inserting. Its owner is frmSkillWizard, found by name, not the calling dialog.
        QTest::newRow("Default: owned by the skill wizard") << "Default" << 10 << false << 0 << "0 frmSkillWizard";
        QTest::newRow("Gives: owned by the gives wizard") << "Gives" << 27 << false << 0 << "0 frmGivesWizard";
        QTest::newRow("Gives3") << "Gives3" << 11 << false << 0 << "0 frmGivesWizard";
        QTest::newRow("Needs: the caller's form") << "Needs" << 26 << false << 0 << "0 frmTestWizard";
        QTest::newRow("Upto") << "Upto" << 12 << false << 0 << "0 frmTestWizard";
        // Nested at level 3, the wizard gets Tag 4 and is registered under level 4.
        QTest::newRow("Functions: one level deeper") << "Functions" << 9 << true << 3 << "4 frmTestWizard";
    }
    void functionsWizards()
    {
        QFETCH(QString, menu);
        QFETCH(int, item);
        QFETCH(bool, nested);
        QFETCH(int, level);
        QFETCH(QString, opened);
        QWidget skill, gives;
        skill.setObjectName("frmSkillWizard");
        gives.setObjectName("frmGivesWizard");
        QDialog wizard;
        wizard.setObjectName("frmTestWizard");
        auto *box = new RichTextBox(&wizard);
        QStringList shown;
        // The factory stub makes the dialog with the owner it is given. On the first turn of the
        // dialog's loop it records the dialog's Tag and its owner's form name, then accepts so the
        // menu call returns.
        modFunctions::FormFactories.insert("frmFunctionsWizard", [&shown](QWidget *owner) {
            auto *d = new QDialog(owner);
            QTimer::singleShot(0, d, [d, owner, &shown] {
                shown << d->property("Tag").toString() + " " + modFunctions::FormName(owner);
                d->accept();
            });
            return d;
        });
        choose(item);
        ShowTagMenu(menu, box, &wizard, nested, level);
        // Removed right away so no later row or test gets the stub.
        modFunctions::FormFactories.remove("frmFunctionsWizard");
        QCOMPARE(shown, QStringList{opened});
        // FunctionCallers keeps the calling box under the level in the opened column (0 or 4).
        QCOMPARE(FunctionCallers.value(opened.section(' ', 0, 0).toInt()).data(), box);
        QVERIFY(box->Text().isEmpty());
        QVERIFY(prompts.isEmpty());
        // Cleared so no entry carries over to the next row.
        FunctionCallers.clear();
    }

    void editMenuStates()
    {
        RichTextBox box;
        box.setText("abc");
        QApplication::clipboard()->setText(QString());
        QStringList seen;
        // Records the enabled state of Undo, Cut, Copy, Paste and Delete, then dismisses the menu.
        PopupMenu::SetChooser([&seen](const PopupMenu &m, int) {
            for (int i : {1, 3, 4, 5, 6})
                seen << QString::number(i) + (m.Enabled(i) ? "+" : "-");
            return 0;
        });
        ShowEditContextMenu("SingleItemRTFPopup", &box);
        // A fresh box with no selection and an empty clipboard: only Delete is enabled.
        QCOMPARE(seen, QStringList({"1-", "3-", "4-", "5-", "6+"}));
        seen.clear();
        box.SetSel(0, 2);
        // Replacing "ab" gives something to undo, selecting "x" enables Cut and Copy, and the
        // clipboard text enables Paste.
        box.setSelText("xy");     // something to undo
        box.SetSel(0, 1);
        QApplication::clipboard()->setText("clip");
        ShowEditContextMenu("SingleItemRTFPopup", &box);
        QCOMPARE(seen, QStringList({"1+", "3+", "4+", "5+", "6+"}));
        QCOMPARE(box.Text(), QString("xyc"));   // dismissed: nothing done
    }

    void editMenuCommands_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("selected");
        // Item 6, Delete, with a bare caret at 1 removes the "b" after it.
        QTest::newRow("delete without selection: the next character") << 6 << 1 << 0 << "ac" << "";
        QTest::newRow("delete the selection") << 6 << 0 << 2 << "c" << "";
        // With the caret at 3, the end of "abc", there is nothing to delete.
        QTest::newRow("delete at the end: nothing") << 6 << 3 << 0 << "abc" << "";
        // Item 8 selects the whole text wherever the caret was.
        QTest::newRow("select all") << 8 << 1 << 0 << "abc" << "abc";
        QTest::newRow("cut") << 3 << 0 << 1 << "bc" << "";
    }
    void editMenuCommands()
    {
        QFETCH(int, item);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, after);
        QFETCH(QString, selected);
        // Each row runs on a RichTextBox and on an editable combo, with the same expectations for
        // both.
        for (bool rich : {true, false}) {
            RichTextBox box;
            QComboBox combo;
            combo.setEditable(true);
            QWidget *control = rich ? static_cast<QWidget *>(&box) : &combo;
            EditControlSetup(control, "abc", selStart, selLength);
            choose(item);
            ShowEditContextMenu("SingleItemRTFPopup", control);
            QCOMPARE(rich ? box.Text() : combo.currentText(), after);
            // The combo's selection is read from its line edit.
            QCOMPARE(rich ? box.SelText() : combo.lineEdit()->selectedText(), selected);
        }
    }

    void helpShowsTheContainersTopic()
    {
        QList<long> ids;
        modFunctions::HelpPopupHandler.Install([&ids](long id) { ids << id; });
        QDialog dlg;
        dlg.setProperty("WhatsThisHelpID", 2100);
        auto *plain = new RichTextBox(&dlg);
        auto *own = new RichTextBox(&dlg);
        own->setProperty("WhatsThisHelpID", 2150);
        // Item 10 is Help. A control with its own WhatsThisHelpID reports it, and one without
        // reports its dialog's 2100.
        choose(10);
        ShowEditContextMenu("SingleItemRTFPopup", plain);
        ShowEditContextMenu("SingleItemRTFPopup", own);
        modFunctions::HelpPopupHandler.Uninstall();
        QCOMPARE(ids, QList<long>({2100, 2150}));
    }

    void mailTo()
    {
        UrlSink sink;
        QDesktopServices::setUrlHandler("mailto", &sink, "open");
        QLineEdit cell;
        cell.setText("author@example.com");
        // Item 11, Mail to, opens a mailto URL made from the control's text.
        choose(11);
        ShowEditContextMenu("MailToRTFPopup", &cell);
        // The handler is removed before the check, so a failing compare cannot leave it installed.
        QDesktopServices::unsetUrlHandler("mailto");
        QCOMPARE(sink.urls, QList<QUrl>{QUrl("mailto:author@example.com")});
    }

    void editLineLoadsTheLineAtTheCaret_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("loaded");
        // The caret at 15 is in the second line, which starts at 12 (10 characters plus CRLF). So
        // the group and bonus loaders get 12 and 0, and the tab goes from 1 to 0 only for the
        // group wizard.
        QTest::newRow("group") << "frmGroupWizard" << "FullGroup" << "group 12 0 tab 0";
        QTest::newRow("bonus") << "frmBonusWizard" << "FullBonus" << "bonus 12 0 tab 1";
        QTest::newRow("package") << "frmPackWizard" << "FullPackage" << "package tab 1";
        // Any other form calls no loader and leaves the tab alone.
        QTest::newRow("other") << "frmAdWizard" << "FullGroup" << "tab 1";
    }
    void editLineLoadsTheLineAtTheCaret()
    {
        QFETCH(QString, form);
        QFETCH(QString, box);
        QFETCH(QString, loaded);
        QDialog dlg;
        dlg.setObjectName(form);
        auto *full = new RichTextBox(&dlg);
        full->setObjectName(box);
        full->setText("SK:Swim +1\r\nSK:Climb +2\r\n");
        full->SetSel(15, 15);
        auto *tabs = new QTabWidget(&dlg);
        tabs->setObjectName("vbTabControl1");
        tabs->addTab(new QWidget, "one");
        tabs->addTab(new QWidget, "two");
        tabs->setCurrentIndex(1);
        QStringList calls;
        BonusLineLoader.Install([&calls](long &p, long &o) { calls << QString("bonus %1 %2").arg(p).arg(o); });
        GroupLineLoader.Install([&calls](long &p, long &o) { calls << QString("group %1 %2").arg(p).arg(o); });
        PackageLineLoader.Install([&calls] { calls << "package"; });
        // Item 7 of MultiItemRTFPopup is Edit Line.
        choose(7);
        ShowEditContextMenu("MultiItemRTFPopup", full);
        BonusLineLoader.Uninstall();
        GroupLineLoader.Uninstall();
        PackageLineLoader.Uninstall();
        // Added after the loader calls, to show whether the command switched tabs.
        calls << QString("tab %1").arg(tabs->currentIndex());
        QCOMPARE(calls.join(' '), loaded);
    }

    void packMods()
    {
        QDialog pack;
        pack.setObjectName("frmPackWizard");
        auto *mods0 = new RichTextBox(&pack);
        mods0->setObjectName("AddMods_0");
        auto *mods2 = new RichTextBox(&pack);
        mods2->setObjectName("AddMods_2");
        mods2->setText("MOD:Fast");
        mods2->SetSel(0, 0);
        // Marks field 2 as the one waiting for a mod. The hold lasts to the end of the test.
        const PackFieldHold waiting(2);
        choose(1);
        ShowPackModsMenu();
        // "More than one mod" appends " .AND. " to the waiting field AddMods_2, even though its
        // caret was at 0. AddMods_0 is left empty.
        QCOMPARE(mods2->Text(), QString("MOD:Fast .AND. "));
        QVERIFY(mods0->Text().isEmpty());

        QString owner;
        // Records the mod wizard's owner name and whether it runs modal, then accepts it.
        modFunctions::FormFactories.insert("frmModWizard", [&owner](QWidget *o) {
            auto *d = new QDialog(o);
            QTimer::singleShot(0, d, [d, o, &owner] {
                owner = modFunctions::FormName(o) + (d->isModal() ? " modal" : "");
                d->accept();
            });
            return d;
        });
        choose(2);
        ShowPackModsMenu();
        modFunctions::FormFactories.remove("frmModWizard");
        // The mod wizard is owned by the pack wizard, found by name, and runs modal.
        QCOMPARE(owner, QString("frmPackWizard modal"));
    }

private:
    static void EditControlSetup(QWidget *control, const QString &text, int start, int length)
    {
        // SetSel takes a start and an end, so the end is start + length.
        if (auto *box = qobject_cast<RichTextBox *>(control)) {
            box->setText(text);
            box->SetSel(start, start + length);
        } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            combo->setEditText(text);
            // QLineEdit::setSelection takes a start and a length. A zero length then places the
            // caret at start explicitly.
            combo->lineEdit()->setSelection(start, length);
            if (length == 0)
                combo->lineEdit()->setCursorPosition(start);
        }
    }
};

QTEST_MAIN(TestEditMenus)
#include "tst_editmenus.moc"
