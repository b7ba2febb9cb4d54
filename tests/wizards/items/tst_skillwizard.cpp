// The skill wizard: its line from the fields, the default rule of the type
// codes, placement under the class, validation, what an Insert keeps, and the
// base stat taken as typed.
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "editing/modcommonmenus.h"
#include "editing/modfunctions.h"
#include "platform/popupmenu.h"
#include "platform/globals.h"
#include "platform/richtextbox.h"
#include "testsupport.h"
#include "wizards/items/frmskillwizard.h"
#include "wizards/items/itemlists.h"

namespace {
// Holds [Skills] with classes Combat and Social, followed by [Spells] with Fire. lists checks that
// Fire is not offered as a class, and the insert rows check that a new class goes before [Spells].
const QString Doc = QStringLiteral("Version=2\r\n\r\n[Skills]\r\n<Combat>\r\nAxe, P/A\r\n<Social>\r\n"
                                   "Fast-Talk, M/A\r\n\r\n[Spells]\r\n<Fire>\r\n");

// findText returns -1 for an empty or unlisted code, and setting index -1 clears the selection.
// The validation row with an empty type uses this to leave no type chosen.
void chooseType(frmSkillWizard *w, const QString &code)
{
    w->cmbItemType->setCurrentIndex(w->cmbItemType->findText(code));
}
} // namespace

class TestSkillWizard : public testsupport::ItemWizardTest
{
    Q_OBJECT

    QPointer<frmSkillWizard> open()
    {
        return testsupport::OpenForm<frmSkillWizard>("frmSkillWizard");
    }

public:
    TestSkillWizard() : ItemWizardTest(Doc) {}

private slots:
    // The type combo lists 13 fixed codes, is not editable and starts with no selection. The stat
    // list has 28 entries, from ST to the X-Heavy move entry. The classes come only from [Skills].
    void lists()
    {
        QPointer<frmSkillWizard> w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Skill Wizard"));
        QStringList types, stats, classes;
        for (int i = 0; i < w->cmbItemType->count(); ++i)
            types << w->cmbItemType->itemText(i);
        for (int i = 0; i < w->cmbItemStat->count(); ++i)
            stats << w->cmbItemStat->itemText(i);
        for (int i = 0; i < w->cmbItemClass->count(); ++i)
            classes << w->cmbItemClass->itemText(i);
        QCOMPARE(types, QStringList({"P/E", "P/A", "P/H", "M/E", "M/A", "M/H", "M/VH", "M/NL", "MA/A",
                                     "MA/H", "MA/VH", "S/H", "S/VH"}));
        QCOMPARE(stats.size(), 28);
        QCOMPARE(stats.first(), QStringLiteral("ST"));
        QCOMPARE(stats.last(), QStringLiteral("X-Heavy Encumbrance Move Reduction"));
        QCOMPARE(classes, QStringList({"Combat", "Social"}));
        QVERIFY(!w->cmbItemType->isEditable());
        QCOMPARE(w->cmbItemType->currentIndex(), -1);
        QCOMPARE(w->Frame3->title(), QStringLiteral("Skill Default"));
        w->Unload();
    }

    // QStringList(9) is nine empty strings, so that row writes only the name and the type. The
    // later rows keep an unlisted stat and odd texts such as " IQ-6 " and "(B1" exactly as typed.
    void line_data()
    {
        // Field texts in the order default, gives, mods, needs, notes, page,
        // stat, upto, cat.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name and type only") << "P/E" << QStringList(9) << "Knot, P/E";
        QTest::newRow("every tag, in the fixed order")
            << "MA/VH"
            << QStringList{"DX-5", "+1 DX", "Small", "AD:Fit", "Odd", "B12", "IQ", "20", "Craft"}
            << "Knot, MA/VH, default(DX-5), gives(+1 DX), mods(Small), needs(AD:Fit), notes(Odd), "
               "page(B12), stat(IQ), upto(20), cat(Craft)";
        QTest::newRow("a stat that is not listed, as typed")
            << "M/H" << QStringList{"", "", "", "", "", "", "Fright Check", "", ""}
            << "Knot, M/H, stat(Fright Check)";
        QTest::newRow("texts as typed, faults only coloured")
            << "S/VH" << QStringList{" IQ-6 ", "", "", "", "", "(B1", "", "", ""}
            << "Knot, S/VH, default( IQ-6 ), page((B1)";
    }
    // In package mode the line replaces the item box's text exactly, is never broken, and no class
    // is asked for: Frame11 is hidden and the class combo is empty. The fields are filled
    // last-to-first, so the fixed tag order in the result comes from the wizard and not from the
    // typing order.
    void line()
    {
        // Package mode: the line lands in the item box exactly, unbroken, no
        // class asked for.
        QFETCH(QString, type);
        QFETCH(QStringList, tags);
        QFETCH(QString, expected);
        testsupport::MsgBoxRecorder boxes;
        testsupport::HoldCallingWizard(QStringLiteral("frmPackWizard"));
        RichTextBox box;
        box.setText(QStringLiteral("the old item"));
        WizardTarget = &box;
        QPointer<frmSkillWizard> w = open();
        QVERIFY(w->Frame11->isHidden());
        QCOMPARE(w->cmbItemClass->count(), 0);
        // The edit menus of both combos' text parts are there in every mode.
        QCOMPARE(w->SubclassedCombos().size(), 2);
        chooseType(w, type);
        // Typed in another order than the line is written.
        RichTextBox *fields[] = {w->rtbItemDefault, w->rtbItemGives, w->rtbItemMods,
                                 w->rtbItemNeeds, w->rtbItemNotes, w->rtbItemPage};
        w->rtbItemCat->setText(tags[8]);
        w->rtbItemUpto->setText(tags[7]);
        w->cmbItemStat->setEditText(tags[6]);
        for (int i = 5; i >= 0; --i)
            fields[i]->setText(tags[i]);
        w->rtbItemName->setText(QStringLiteral("Knot"));
        w->cmdOK->click();
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(box.Text(), expected);
        QVERIFY(!w || w->IsUnloaded());
        // Clearing the calling wizard here keeps package mode from reaching the next test; the
        // check confirms the global is empty again.
        testsupport::HoldCallingWizard(QString());   // the package wizard's run of it ends
        QCOMPARE(CallingWizard.value(), QString());
        QCOMPARE(doc->Text(), Doc);
    }

    // There is one row per code from SkillTypeCodes. A default is required exactly for the codes
    // that start with "MA/".
    void defaultRule_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("required");
        for (const QString &code : SkillTypeCodes())
            QTest::newRow(qPrintable(code)) << code << code.startsWith(QLatin1String("MA/"));
    }
    void defaultRule()
    {
        QFETCH(QString, type);
        QFETCH(bool, required);
        testsupport::MsgBoxRecorder boxes;
        QPointer<frmSkillWizard> w = open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->rtbItemName->setText(QStringLiteral("Karate"));
        w->cmbItemClass->setEditText(QStringLiteral("Combat"));
        chooseType(w, type);
        // Choosing a type updates the frame title at once: " (Required)" is added for MA/ codes.
        QCOMPARE(w->Frame3->title(),
                 required ? QStringLiteral("Skill Default (Required)") : QStringLiteral("Skill Default"));
        w->cmdOK->click();
        if (required) {
            QCOMPARE(boxes.calls.size(), 1);
            QCOMPARE(boxes.calls[0].prompt, QStringLiteral("Invalid Entry!"));
            QVERIFY(testsupport::HasFocus(w, "rtbItemDefault"));
            QCOMPARE(doc->Text(), Doc);
            // No selection, set from code, resets the rule.
            w->cmbItemType->setCurrentIndex(-1);
            QCOMPARE(w->Frame3->title(), QStringLiteral("Skill Default"));
        } else {
            QVERIFY(boxes.calls.isEmpty());
            QCOMPARE(doc->Text(), QString(Doc).replace("<Combat>\r\n", "<Combat>\r\nKarate, " + type + "\r\n"));
        }
        w->Unload();
    }

    // An existing class gets the new skill directly under its line. A new class goes at the end of
    // [Skills], after Fast-Talk's blank line, with its own blank line before [Spells]. With no
    // [Skills] section, the section is appended after two CRLFs.
    void insert_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("skillClass");
        QTest::addColumn<QString>("expected");
        QTest::newRow("under its class, newest first")
            << Doc << "Combat"
            << QString(Doc).replace("<Combat>\r\n", "<Combat>\r\nBroadsword, P/A, default(DX-5), stat(DX)\r\n");
        QTest::newRow("new class at the section end")
            << Doc << "Zoology"
            << QString(Doc).replace("Fast-Talk, M/A\r\n\r\n",
                                    "Fast-Talk, M/A\r\n\r\n<Zoology>\r\nBroadsword, P/A, default(DX-5), stat(DX)\r\n\r\n");
        QTest::newRow("section and class created")
            << QStringLiteral("Version=2\r\n") << "Combat"
            << QStringLiteral("Version=2\r\n\r\n\r\n[Skills]\r\n<Combat>\r\nBroadsword, P/A, default(DX-5), stat(DX)\r\n");
    }
    void insert()
    {
        QFETCH(QString, text);
        QFETCH(QString, skillClass);
        QFETCH(QString, expected);
        testsupport::MsgBoxRecorder boxes;
        doc->setText(text);
        QPointer<frmSkillWizard> w = open();
        w->rtbItemName->setText(QStringLiteral("Broadsword"));
        chooseType(w, QStringLiteral("P/A"));
        w->rtbItemDefault->setText(QStringLiteral("DX-5"));
        w->cmbItemStat->setEditText(QStringLiteral("DX"));
        // The alternate categories field is emptied, so the line has no cat tag.
        w->rtbItemCat->setText(QString());
        w->cmbItemClass->setEditText(skillClass);
        w->cmdOK->click();
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(doc->Text(), expected);
        // Open for the next skill: class and alternate categories kept.
        QVERIFY(w && !w->IsUnloaded());
        QVERIFY(!WizardBusy);
        // After Insert, the class is kept, the type selection is back to -1, and the name, default
        // and stat are emptied.
        QCOMPARE(w->cmbItemClass->currentText(), skillClass);
        QCOMPARE(w->cmbItemType->currentIndex(), -1);
        QVERIFY(w->rtbItemName->Text().isEmpty() && w->rtbItemDefault->Text().isEmpty());
        QCOMPARE(w->cmbItemStat->currentText(), QString());
        w->Unload();
    }

    void clearedAndKept()
    {
        QPointer<frmSkillWizard> w = open();
        const QList<RichTextBox *> cleared = {w->rtbItemName, w->rtbItemDefault, w->rtbItemGives,
                                              w->rtbItemMods, w->rtbItemNeeds, w->rtbItemNotes,
                                              w->rtbItemPage, w->rtbItemUpto};
        for (RichTextBox *f : cleared)
            f->setText(QStringLiteral("x"));
        w->rtbItemCat->setText(QStringLiteral("Craft"));
        // MA/A requires a default, and "x" in rtbItemDefault satisfies that, so Done! succeeds.
        chooseType(w, QStringLiteral("MA/A"));
        w->cmbItemStat->setEditText(QStringLiteral("HT"));
        w->cmbItemClass->setEditText(QStringLiteral("Social"));
        w->cmdOK->click();
        // Insert mode breaks the long line; joined again it is the composed one.
        QVERIFY(doc->Text().contains(QStringLiteral("\r\n\t")));
        const QString text = doc->Text();
        // "<Social>\r\n" is 10 characters long, so from is the first character of the new line.
        // The slice ends before "\r\nFast-Talk", the older entry under Social.
        const qsizetype from = text.indexOf("<Social>\r\n") + 10;
        const QString inserted = text.mid(from, text.indexOf("\r\nFast-Talk") - from);
        QCOMPARE(testsupport::JoinBrokenLine(inserted),
                 QStringLiteral("x, MA/A, default(x), gives(x), mods(x), needs(x), notes(x), page(x), "
                                "stat(HT), upto(x), cat(Craft)"));
        // All eight text fields are cleared, while cat and class are kept. The frame title resets
        // because the type is cleared too.
        for (RichTextBox *f : cleared)
            QVERIFY2(f->Text().isEmpty(), qPrintable(f->objectName()));
        QCOMPARE(w->rtbItemCat->Text(), QStringLiteral("Craft"));
        QCOMPARE(w->cmbItemClass->currentText(), QStringLiteral("Social"));
        QCOMPARE(w->Frame3->title(), QStringLiteral("Skill Default"));
        w->Unload();
    }

    // Each row fills one more field, so the focus follows the order name, type, default (only for
    // an MA/ type such as MA/H), then class.
    void validation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("skillClass");
        QTest::addColumn<QString>("focus");
        QTest::newRow("name first") << "" << "" << "" << "rtbItemName";
        QTest::newRow("then the type") << "Judo" << "" << "" << "cmbItemType";
        QTest::newRow("then the default of MA/H") << "Judo" << "MA/H" << "" << "rtbItemDefault";
        QTest::newRow("then the class") << "Judo" << "M/H" << "" << "cmbItemClass";
    }
    void validation()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, skillClass);
        QFETCH(QString, focus);
        testsupport::MsgBoxRecorder boxes;
        QPointer<frmSkillWizard> w = open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->rtbItemName->setText(name);
        chooseType(w, type);
        w->rtbItemNotes->setText(QStringLiteral("kept"));
        w->cmbItemClass->setEditText(skillClass);
        w->cmdOK->click();
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, QStringLiteral("Invalid Entry!"));
        QCOMPARE(boxes.calls[0].buttons, int(platform::vbExclamation | platform::vbOKOnly));
        QVERIFY(testsupport::HasFocus(w, focus));
        QCOMPARE(doc->Text(), Doc);
        QCOMPARE(w->rtbItemNotes->Text(), QStringLiteral("kept"));
        QVERIFY(!w->IsUnloaded());
        w->Unload();
    }

    void baseStatCompletedNeverMatched()
    {
        QPointer<frmSkillWizard> w = open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QLineEdit *edit = w->cmbItemStat->lineEdit();
        edit->setFocus();
        // Typing "Wi" completes inline to "Will", with the added "ll" selected so that the next
        // key replaces it.
        QTest::keyClicks(w->cmbItemStat, QStringLiteral("Wi"));
        QCOMPARE(edit->text(), QStringLiteral("Will"));
        QCOMPARE(edit->selectedText(), QStringLiteral("ll"));
        // A name not in the list stays as typed when the focus leaves.
        edit->clear();
        QTest::keyClicks(w->cmbItemStat, QStringLiteral("Fright Check"));
        w->rtbItemName->setFocus();
        QCOMPARE(w->cmbItemStat->currentText(), QStringLiteral("Fright Check"));
        // An unlisted stat is kept when focus leaves, and no item is added, so the count stays at
        // 28.
        QCOMPARE(w->cmbItemStat->count(), 28);
        // "(" typed there gets no ")": the stat has no field behaviour.
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(w->cmbItemStat, QStringLiteral("X("));
        QCOMPARE(edit->text(), QStringLiteral("X("));
        w->Unload();
    }

    // A Syntax Aid button's menu clicked from the keyboard (or the mouse)
    // shows below its button, not at the pointer, and its titled separator
    // shows its whole title.
    void syntaxAidMenuBelowItsButton_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("mouse") << 0;
    }
    void syntaxAidMenuBelowItsButton()
    {
        QFETCH(int, how);
        PopupMenu menus;
        modCommonMenus::BuildPopupMenus(menus, nullptr);
        PopupMenus = &menus;
        // QVERIFY returns early on failure. The guards still reset PopupMenus and unload the
        // wizard.
        auto reset = qScopeGuard([] { PopupMenus = nullptr; });
        QPointer<frmSkillWizard> w = open();
        auto close = qScopeGuard([&w] {
            if (w)
                w->Unload();
        });
        w->move(40, 40);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The pointer is placed far from the button. A menu opened at the pointer would then fail
        // the position check.
        QCursor::setPos(w->geometry().bottomRight() + QPoint(300, 300));
        QPushButton *button = w->cmdNeeds;
        button->setFocus();
        QRect shown;
        int sectionWidth = -1;
        int titleWidth = 0;
        QTimer poll;
        poll.setInterval(5);
        // Every 5 ms the timer looks for the active popup. It records the popup's geometry, and
        // the width of any separator whose text starts with '@' against the width of that text,
        // then closes the popup so the test can go on.
        connect(&poll, &QTimer::timeout, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            shown = menu->geometry();
            for (QAction *a : menu->actions())
                if (a->isSeparator() && a->text().startsWith(QLatin1Char('@'))) {
                    sectionWidth = menu->actionGeometry(a).width();
                    titleWidth = menu->fontMetrics().horizontalAdvance(a->text());
                }
            menu->close();
        });
        poll.start();
        if (how != 0)
            QTest::keyClick(button, Qt::Key(how));
        else
            QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(shown.isValid());
        // The menu's top-left corner must be the button's bottom-left corner in screen
        // coordinates.
        QCOMPARE(shown.topLeft(), button->mapToGlobal(QPoint(0, button->height())));
        QVERIFY(titleWidth > 0);
        // The separator's row must be at least 10 pixels wider than its title, so the whole title
        // shows.
        QVERIFY2(sectionWidth >= titleWidth + 10, qPrintable(QString::number(sectionWidth)));
    }
};

QTEST_MAIN(TestSkillWizard)
#include "tst_skillwizard.moc"
