// The package wizard as a form: its load, Done! in both modes (the entry
// placed under its category, the body coloured as in its preview, Edit
// Line's range written in its own document), Create New and Edit Current
// through each item wizard, Ctrl+L in the body, and its close.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "editing/editmenus.h"
#include "editing/modfunctions.h"
#include "editing/editline.h"
#include "platform/globals.h"
#include "platform/richtextbox.h"
#include "platform/vbtabcontrol.h"
#include "testsupport.h"
#include "wizards/composite/frmpackwizard.h"
#include "wizards/composite/itemlineloader.h"
#include "wizards/composite/registercomposite.h"
#include "wizards/items/frmadwizard.h"
#include "wizards/items/registeritems.h"

namespace {
// [Packages] holds the categories "Races" and the lower-case "archetypes", each with one entry,
// and [Skills] follows. load() relies on the case difference to show that the categories are
// sorted ignoring case.
const QString Doc = QStringLiteral(
    "Version=2\r\n\r\n[Packages]\r\n<Races>\r\n{Elf=Forest folk}\r\nADD=Race .AT. Elf\r\n"
    "\r\n<archetypes>\r\n{Scout}\r\nADD=SK:Tracking .AT. 2\r\n\r\n[Skills]\r\n<Combat>\r\nBrawl, P/E\r\n");
// The body has two lines and no trailing CR LF.
const QString Body = QStringLiteral("ADD=SK:Knotwork .AT. 4pts\r\nMESSAGE=Welcome");

// The text colour of each character of a range of a box.
QList<QColor> coloursOf(RichTextBox *box, long start, long end)
{
    // Each character is selected in turn, so the box's selection is left on the last character of
    // the range.
    QList<QColor> colours;
    for (long i = start; i < end; ++i) {
        box->SetSel(i, i + 1);
        colours << box->SelColor();
    }
    return colours;
}

// Gives the document an undo history that a later step must leave alone:
// "x" added at its end and taken away again. Returns the text one undo
// before the current one.
QString addUndoHistory(RichTextBox *box)
{
    // Emptying the undo buffer first makes the history hold exactly the two steps below. For
    // example, with text "T", one undo gives "Tx" and a second gives "T".
    const QString text = box->Text();
    box->EmptyUndoBuffer();
    box->SetSel(box->TextLength(), box->TextLength());
    box->setSelText(QStringLiteral("x"));
    box->SetSel(box->TextLength() - 1, box->TextLength());
    box->setSelText(QString());
    return text + QStringLiteral("x");
}

// What an item wizard saw when it opened.
struct Opened
{
    QString form, callingWizard, owner, option, line, nameField, secondField;
    QPointer<RichTextBox> target;
};
} // namespace

class TestPackWizard : public QObject
{
    Q_OBJECT
    RichTextBox *doc = nullptr;

    // The form is opened by its registered name, the same way the program creates its wizards.
    QPointer<frmPackWizard> open()
    {
        return testsupport::OpenForm<frmPackWizard>("frmPackWizard");
    }

private slots:
    void initTestCase()
    {
        testsupport::UseTemporarySettings();
        RegisterItemWizards();
        RegisterCompositeWizards();
        // The single document box lives for the whole run, and init() resets it to Doc before each
        // test.
        doc = new RichTextBox();
    }
    void init()
    {
        testsupport::ResetWizardDocument(doc, Doc);
    }
    void cleanup()
    {
        // Some tests replace these hooks and the range: editLine keeps a range, itemWizards swaps
        // the item loader and ctrlLInBody installs a counting loader. Resetting them here stops
        // one test's hook from leaking into the next. FlushDeletes runs the deferred deletions of
        // closed forms.
        modFunctions::EditLineRange.Clear();
        modFunctions::ItemLineLoader.Install(modItemLineLoader::LoadItemIntoWizard);
        modCommonMenus::PackageLineLoader.Uninstall();
        testsupport::FlushDeletes();
    }
    void cleanupTestCase() { delete doc; }

    void load()
    {
        QPointer<frmPackWizard> w = open();
        // Asking CreateForm for the same name again returns the dialog that is already open.
        QCOMPARE(static_cast<QDialog *>(w), modFunctions::CreateForm("frmPackWizard", nullptr));
        QCOMPARE(w->windowTitle(), QStringLiteral("Package Wizard"));
        // Opened without the held LoadItemMode, the wizard is in add mode, and the category combo
        // and its label are shown.
        QVERIFY(!w->EditMode());
        QVERIFY(!WizardBusy);
        QVERIFY(!w->PackCat->isHidden() && !w->Label3->isHidden());
        // The categories of the document's [Packages], sorted, none chosen.
        QStringList entries;
        for (int i = 0; i < w->PackCat->count(); ++i)
            entries << w->PackCat->itemText(i);
        // A case-sensitive sort would put "Races" first, so this order shows the sort ignores
        // letter case.
        QCOMPARE(entries, (QStringList{"archetypes", "Races"}));
        QVERIFY(w->PackCat->currentText().isEmpty());
        // Six tabs; only the selected tab's page shows.
        QStringList tabs;
        // The tabs count from 1 while the pages count from 0: tab t shows only Picture1_(t-1).
        for (int t = 1; t <= w->vbTabControl1->TabCount(); ++t)
            tabs << w->vbTabControl1->TabCaption(t);
        QCOMPARE(tabs, (QStringList{"Add", "Create", "Message", "EMessage", "Set Race", "View Package"}));
        for (int t = 1; t <= 6; ++t) {
            w->vbTabControl1->setSelectedTab(t);
            for (int i = 0; i < 6; ++i)
                QCOMPARE(w->findChild<QWidget *>(QString("Picture1_%1").arg(i))->isHidden(), i != t - 1);
        }
        // Control arrays by name; the body's edit menu has Edit Line.
        for (const char *name : {"AddMods_0", "AddMods_1", "Command5_0", "Command5_1", "FullPackage"})
            QVERIFY2(w->findChild<QWidget *>(name), name);
        QCOMPARE(w->EditMenuOf(w->FullPackage), QStringLiteral("MultiItemRTFPopup"));
        QCOMPARE(w->EditMenuOf(w->EMessage), QStringLiteral("SingleItemRTFPopup"));
        QCOMPARE(w->EditMenuOf(w->PackName), QStringLiteral("SingleItemRTFPopup"));
        // Done! (Command3) is the default button, so Enter presses it.
        QVERIFY(w->Command3->isDefault());
        w->Unload();
    }

    void done_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("expected");
        const QString entryD = "{Ranger=Woods}\r\n" + Body;
        // The entry goes right under the category line, before the entries already there, and ends
        // with CR LF.
        QTest::newRow("existing category, newest first")
            << Doc << "Races" << "Woods"
            << QString(Doc).replace("<Races>\r\n", "<Races>\r\n" + entryD + "\r\n");
        // The category matches whatever its letter case, and the document keeps its own spelling.
        QTest::newRow("category chosen in another letter case")
            << Doc << "ARCHETYPES" << "Woods"
            << QString(Doc).replace("<archetypes>\r\n", "<archetypes>\r\n" + entryD + "\r\n");
        QTest::newRow("empty description: the name alone")
            << Doc << "Races" << ""
            << QString(Doc).replace("<Races>\r\n", "<Races>\r\n{Ranger}\r\n" + Body + "\r\n");
        // A new category goes after the last entry of [Packages]. It is preceded by a blank line,
        // and the blank line before [Skills] stays.
        QTest::newRow("new category at the section's end")
            << Doc << "Wanderers" << "Woods"
            << QString(Doc).replace("ADD=SK:Tracking .AT. 2\r\n",
                                    "ADD=SK:Tracking .AT. 2\r\n\r\n<Wanderers>\r\n" + entryD + "\r\n");
        const QString noPackages = QStringLiteral("Version=2\r\n\r\n[Skills]\r\n<Combat>\r\nBrawl, P/E");
        // With no [Packages] section, one is appended. Two line breaks come first, because this
        // document does not end in one.
        QTest::newRow("without [Packages]")
            << noPackages << "Races" << "Woods"
            << noPackages + "\r\n\r\n[Packages]\r\n<Races>\r\n" + entryD + "\r\n";
    }
    void done()
    {
        QFETCH(QString, document);
        QFETCH(QString, category);
        QFETCH(QString, description);
        QFETCH(QString, expected);
        testsupport::MsgBoxRecorder boxes;
        doc->setText(document);
        QPointer<frmPackWizard> w = open();
        w->PackName->setText("Ranger");
        w->PackDescription->setText(description);
        w->PackCat->setEditText(category);
        w->FullPackage->setText(Body);
        // The body's colours are read before Done!, so the check compares them with what the
        // wizard showed.
        const QList<QColor> preview = coloursOf(w->FullPackage, 0, w->FullPackage->TextLength());
        const QString earlier = addUndoHistory(doc);
        w->Command3->click();
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(doc->Text(), expected);
        // The body arrives with its preview's colours.
        const long bodyAt = doc->Text().indexOf(Body);
        QCOMPARE(coloursOf(doc, bodyAt, bodyAt + Body.size()), preview);
        // Open for the next package under the same category.
        QVERIFY(!w->IsUnloaded());
        // In add mode the wizard stays open after Done!. It clears the name, the description and
        // the body, but keeps the category for the next entry.
        QVERIFY(w->PackName->Text().isEmpty() && w->PackDescription->Text().isEmpty());
        QVERIFY(w->FullPackage->Text().isEmpty());
        QCOMPARE(w->PackCat->currentText(), category);
        QVERIFY(!WizardBusy);
        w->Unload();
        // Section, category line, entry and colours are one undo step; the
        // history before it stays.
        doc->Undo();
        QCOMPARE(doc->Text(), document);
        doc->Undo();
        QCOMPARE(doc->Text(), earlier);
    }

    void doneChecks_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Each missing part gives its own warning and moves the focus to the field concerned.
        QTest::newRow("empty body") << "" << "N" << "Races" << "You must create a Package first!" << "FullPackage";
        QTest::newRow("no name") << Body << "" << "Races" << "Invalid Name!" << "PackName";
        QTest::newRow("no category") << Body << "N" << "" << "MUST enter a category!" << "PackCat";
    }
    void doneChecks()
    {
        QFETCH(QString, body);
        QFETCH(QString, name);
        QFETCH(QString, category);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        testsupport::MsgBoxRecorder boxes;
        QPointer<frmPackWizard> w = open();
        w->vbTabControl1->setSelectedTab(6);
        w->FullPackage->setText(body);
        w->PackName->setText(name);
        w->PackCat->setEditText(category);
        w->Command3->click();
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, message);
        // Only the bits under 0x70 are compared, so the check looks at the icon flag vbExclamation
        // and not at which buttons were offered.
        QCOMPARE(boxes.calls[0].buttons & 0x70, int(platform::vbExclamation));
        QWidget *focused = w->focusWidget();
        QWidget *wanted = w->findChild<QWidget *>(focus);
        // The focus may land inside the wanted widget, for example in the line edit of an editable
        // combo.
        QVERIFY(focused && (focused == wanted || focused->parentWidget() == wanted));
        // A refusal changes neither the document nor the body.
        QCOMPARE(doc->Text(), Doc);
        QCOMPARE(w->FullPackage->Text(), body);
        w->Unload();
    }

    void editLine_data()
    {
        QTest::addColumn<QString>("newBody");   // "" leaves the body as loaded
        QTest::addColumn<bool>("refuse");
        // An empty newBody leaves the loaded body, so Done! writes the same text back over the
        // range.
        QTest::newRow("unchanged: byte-identical") << "" << false;
        QTest::newRow("changed body") << "MESSAGE=Changed" << false;
        QTest::newRow("refused") << "MESSAGE=Changed" << true;
    }
    void editLine()
    {
        QFETCH(QString, newBody);
        QFETCH(bool, refuse);
        testsupport::MsgBoxRecorder boxes;
        // Edit Line: the wizard loads in its mode, the entry's range is kept,
        // and LoadItemMode goes at once.
        const QString entry = QStringLiteral("{Elf=Forest folk}\r\nADD=Race .AT. Elf");
        const long start = doc->Text().indexOf(entry);
        testsupport::HoldLoadItemMode(true);
        QPointer<frmPackWizard> w = open();
        testsupport::HoldLoadItemMode(false);
        QVERIFY(w->EditMode());
        // In edit mode the entry keeps its place in the document, so the category controls are
        // hidden.
        QVERIFY(w->PackCat->isHidden() && w->Label3->isHidden());
        w->PackName->setText("Elf");
        w->PackDescription->setText("Forest folk");
        w->FullPackage->setText("ADD=Race .AT. Elf");
        // Edit Line's kept range: the entry in its own document; refused when
        // that document has closed.
        if (refuse) {
            // The range is kept against a box that is deleted at once, so Done! finds that the
            // range's document has gone and must refuse.
            auto *closed = new RichTextBox;
            closed->setText(doc->Text());
            modFunctions::EditLineRange.Keep(closed, start, entry.size());
            delete closed;
        } else {
            modFunctions::EditLineRange.Keep(doc, start, entry.size());
        }
        // Another document is active, with a selection of its own.
        RichTextBox other;
        other.setText(QStringLiteral("Version=2\r\n[Packages]\r\n<Races>\r\n"));
        other.SetSel(10, 20);
        ActiveRichEditHwnd = &other;
        if (!newBody.isEmpty())
            w->FullPackage->setText(newBody);
        const QList<QColor> preview = coloursOf(w->FullPackage, 0, w->FullPackage->TextLength());
        const QString earlier = addUndoHistory(doc);
        w->Command3->click();
        // No category is asked for; a refusal gives its reason.
        QCOMPARE(boxes.calls.size(), refuse ? 1 : 0);
        QCOMPARE(other.Text(), QStringLiteral("Version=2\r\n[Packages]\r\n<Races>\r\n"));
        if (refuse) {
            // On a refusal, the wizard stays open and keeps the edited body.
            QCOMPARE(doc->Text(), Doc);
            QVERIFY(w && !w->IsUnloaded());
            QCOMPARE(w->FullPackage->Text(), newBody);
            w->Unload();
            return;
        }
        QString expected = Doc;
        // Only the body part of the entry changes; the heading is written the same as before.
        if (!newBody.isEmpty())
            expected.replace("ADD=Race .AT. Elf", newBody);
        QCOMPARE(doc->Text(), expected);
        // Unlike add mode, a successful Done! in edit mode closes the wizard.
        QVERIFY(!w || w->IsUnloaded());
        // The body keeps its preview's colours, and the write with them is
        // one undo step; the history before it stays.
        const QString body = newBody.isEmpty() ? QStringLiteral("ADD=Race .AT. Elf") : newBody;
        const long bodyAt = doc->Text().indexOf(body);
        QCOMPARE(coloursOf(doc, bodyAt, bodyAt + body.size()), preview);
        doc->Undo();
        QCOMPARE(doc->Text(), Doc);
        doc->Undo();
        QCOMPARE(doc->Text(), earlier);
    }

    void editLineWithoutRange()
    {
        // Without a range kept by Edit Line, Done! refuses and keeps the text.
        testsupport::MsgBoxRecorder boxes;
        testsupport::HoldLoadItemMode(true);
        QPointer<frmPackWizard> w = open();
        testsupport::HoldLoadItemMode(false);
        w->PackName->setText("Elf");
        w->FullPackage->setText("ADD=Race .AT. Elf");
        w->Command3->click();
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(doc->Text(), Doc);
        QVERIFY(!w->IsUnloaded());
        QCOMPARE(w->FullPackage->Text(), QStringLiteral("ADD=Race .AT. Elf"));
        w->Unload();
    }

    void itemWizards_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("editCurrent");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("nameField");
        QTest::addColumn<QString>("secondField");
        QTest::addColumn<QString>("expected");
        const struct
        {
            const char *tag, *form, *option, *name, *second, *expected;
        } rows[] = {
            {"advantage", "frmAdWizard", "optAdType", "rtbItemName", "rtbItemCost", "Item, 5"},
            {"disadvantage", "frmAdWizard", "optDisadType", "rtbItemName", "rtbItemCost", "Item, 5"},
            {"power", "frmAdWizard", "optPoType", "rtbItemName", "rtbItemCost", "Item, 5"},
            {"quirk", "frmAdWizard", "optQuirkType", "rtbItemName", "rtbItemCost", "Item, -1"},
            {"skill", "frmSkillWizard", "", "rtbItemName", "cmbItemType", "Item, from frmSkillWizard"},
            {"spell", "frmSpellWizard", "", "SpellName", "", "Item, from frmSpellWizard"},
            {"stat", "frmStatWizard", "", "StatName", "", "Item, from frmStatWizard"},
        };
        // There are seven Create types, each tried through Create New and Edit Current, for 14
        // rows. The row index is the CreateItemType index. Quirk is the only ad-wizard row with no
        // cost entered, and it expects "-1" in place of one.
        for (int type = 0; type < 7; ++type) {
            for (bool edit : {false, true}) {
                const auto &r = rows[type];
                QTest::addRow("%s, %s", edit ? "edit current" : "create new", r.tag)
                    << type << edit << r.form << r.option << r.name << r.second << r.expected;
            }
        }
    }
    void itemWizards()
    {
        QFETCH(int, type);
        QFETCH(bool, editCurrent);
        QFETCH(QString, form);
        QFETCH(QString, option);
        QFETCH(QString, nameField);
        QFETCH(QString, secondField);
        QFETCH(QString, expected);
        testsupport::MsgBoxRecorder boxes;
        Opened seen;
        // The record captures the global wizard state at the moment the item wizard is handed
        // over, before it is reset.
        auto record = [&seen](QDialog *d) {
            seen.form = modFunctions::FormName(d);
            seen.callingWizard = CallingWizard;
            seen.target = WizardTarget;
            seen.owner = modFunctions::FormName(d->parentWidget());
            for (QRadioButton *o : d->findChildren<QRadioButton *>())
                if (o->isChecked())
                    seen.option = o->objectName();
        };
        // What the user does in the item wizard: the ad wizard for real, the
        // others as stand-ins that write their line as an item wizard does.
        auto finish = [record](QDialog *d) {
            record(d);
            if (auto *ad = qobject_cast<frmAdWizard *>(d)) {
                ad->rtbItemName->setText("Item");
                if (!ad->optQuirkType->isChecked())
                    ad->rtbItemCost->setText("5");
                ad->cmdOK->click();
                return;
            }
            // The target is the pack wizard's own item field, so writing it and then rejecting the
            // dialog still leaves the text there.
            WizardTarget->setText("Item, from " + modFunctions::FormName(d));
            d->reject();
        };
        for (const char *name : {"frmSkillWizard", "frmSpellWizard", "frmStatWizard"}) {
            // Each of these dialogs carries all three name fields and the combo, so the loader
            // finds whichever field its wizard uses. Finishing is queued so that it runs once
            // exec() has started the dialog's event loop.
            modFunctions::FormFactories.insert(name, [name, finish](QWidget *owner) -> QDialog * {
                auto *d = new QDialog(owner);
                d->setObjectName(name);
                for (const char *field : {"rtbItemName", "SpellName", "StatName"})
                    (new RichTextBox(d))->setObjectName(field);
                (new QComboBox(d))->setObjectName("cmbItemType");
                QTimer::singleShot(0, d, [d, finish] { finish(d); });
                return d;
            });
        }
        modFunctions::ItemLineLoader.Install([&seen, finish](QDialog *wizard, QString &line,
                                                             QWidget *name, QWidget *second) {
            seen.line = line;
            seen.nameField = name ? name->objectName() : "";
            seen.secondField = second ? second->objectName() : "";
            // The ad wizard reaches the hook without being run modally here, so it is finished at
            // once; the others run their own loop, and the queued finish ends it.
            if (qobject_cast<frmAdWizard *>(wizard))
                finish(wizard);
            else
                wizard->exec();
        });

        QPointer<frmPackWizard> w = open();
        w->vbTabControl1->setSelectedTab(2);
        w->CreateItemType->setCurrentIndex(type);
        w->RichTextBox1->setText("Old, 1");
        // Create New does not go through the loader hook, so the open ad wizard is found by name
        // and finished from the event loop the click runs.
        if (!editCurrent && form == QLatin1String("frmAdWizard"))
            QTimer::singleShot(0, this, [finish] {
                finish(static_cast<QDialog *>(modFunctions::FindForm("frmAdWizard")));
            });
        (editCurrent ? w->Command1 : w->Command6)->click();
        // The factories are removed before any check, so a failing check cannot leave them
        // installed for later tests.
        for (const char *name : {"frmSkillWizard", "frmSpellWizard", "frmStatWizard"})
            modFunctions::FormFactories.remove(name);

        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(seen.form, form);
        QCOMPARE(seen.callingWizard, QStringLiteral("frmPackWizard"));
        QCOMPARE(seen.target.data(), w->RichTextBox1);
        QCOMPARE(seen.owner, QStringLiteral("frmPackWizard"));
        QCOMPARE(seen.option, option);
        if (editCurrent) {
            // Only Edit Current hands the current item text and fields to the loader.
            QCOMPARE(seen.line, QStringLiteral("Old, 1"));
            QCOMPARE(seen.nameField, nameField);
            QCOMPARE(seen.secondField, secondField);
        }
        QCOMPARE(w->RichTextBox1->Text(), expected);
        // CallingWizard is back to empty once the item wizard has finished.
        QCOMPARE(CallingWizard.value(), QString());
        testsupport::FlushDeletes();
        QVERIFY(!modFunctions::FindForm(form));
        // Item wizards write only into the pack wizard's field, never into the document.
        QCOMPARE(doc->Text(), Doc);
        w->Unload();
    }

    void itemWizardRefusals()
    {
        testsupport::MsgBoxRecorder boxes;
        QPointer<frmPackWizard> w = open();
        // No Create type is chosen at this point, so Create New refuses and opens no ad wizard.
        w->Command6->click();
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, QStringLiteral("MUST select an Item Type!"));
        QVERIFY(!modFunctions::FindForm("frmAdWizard"));
        // A wizard that is not installed leaves no package mode behind.
        modFunctions::FormFactories.remove("frmStatWizard");
        w->CreateItemType->setCurrentIndex(6);
        w->Command6->click();
        QCOMPARE(CallingWizard.value(), QString());
        w->Unload();
    }

    void ctrlLInBody()
    {
        int loads = 0;
        modCommonMenus::PackageLineLoader.Install([&loads] { ++loads; });
        QPointer<frmPackWizard> w = open();
        w->FullPackage->setText("MESSAGE=Hi");
        // The installed loader only counts its calls, so the body's text stays as it was.
        QTest::keyClick(w->FullPackage, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(loads, 1);
        QCOMPARE(w->FullPackage->Text(), QStringLiteral("MESSAGE=Hi"));
        // The context menu's Edit Line reaches the same loader.
        modCommonMenus::DoEditMenuCommand(w->FullPackage, 7);
        QCOMPARE(loads, 2);
        // While the body has the focus, Enter breaks its line.
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(w->FullPackage, &in);
        // While the body has the focus, Done! gives up being the default, so Enter inserts a line
        // break in the body; it becomes the default again on focus out.
        QVERIFY(!w->Command3->isDefault());
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(w->FullPackage, &out);
        QVERIFY(w->Command3->isDefault());
        w->Unload();
    }

    void close()
    {
        QPointer<frmPackWizard> w = open();
        // An item wizard it opened goes with it.
        QPointer<DialogBase> ad;
        {
            // The hold sets CallingWizard only inside this block, so the ad wizard counts as
            // opened by the package wizard.
            const CallingWizardHold calling(QStringLiteral("frmPackWizard"));
            ad = static_cast<DialogBase *>(modFunctions::CreateForm("frmAdWizard", w));
        }
        w->Command2->click();
        QVERIFY(w->IsUnloaded());
        QVERIFY(!ad || ad->IsUnloaded());
        // Closing also resets PackFieldIndex to -1.
        QCOMPARE(PackFieldIndex, -1);
        testsupport::FlushDeletes();
        // One that it did not open stays.
        w = open();
        // An ad wizard with no owner and no calling hold is not closed along with the package
        // wizard.
        ad = static_cast<DialogBase *>(modFunctions::CreateForm("frmAdWizard", nullptr));
        w->Unload();
        QVERIFY(ad && !ad->IsUnloaded());
        ad->Unload();
    }
};

// QTEST_MAIN is used because the forms need a QApplication.
QTEST_MAIN(TestPackWizard)
#include "tst_packwizard.moc"
