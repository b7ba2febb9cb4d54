// Insert > Skill, Spell, Stat and Mod as a user reaches them (menu, Wizards
// toolbar, shortcut) on a new document: the registered wizard opens, Done!
// puts the line in its place, Cancel closes it.
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "editing/modfunctions.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "platform/globals.h"
#include "platform/popupmenu.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "testsupport.h"

namespace {
// Fills the open wizard's controls ("object name=text"), clicks Done!, then
// Cancel; records what it found.
void fillAndInsert(const QString &form, const QStringList &fields, QStringList &log)
{
    // Looks the wizard up by its form name. A missing or hidden form means the trigger did not
    // open it.
    QWidget *w = modFunctions::FindForm(form);
    if (!w || !w->isVisible()) {
        log << QStringLiteral("no visible ") + form;
        return;
    }
    // Each entry has the form "objectName=text". A failed entry logs only the part before '='.
    for (const QString &f : fields)
        if (!testsupport::SetFieldText(w, f))
            log << QStringLiteral("no control ") + f.section(QLatin1Char('='), 0, 0);
    // Buttons are matched by their captions, including the accelerator ampersand.
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == QLatin1String("&Done!"))
            b->click();
    // If the form still exists after Done!, for example because a check rejected the input, Cancel
    // closes it. The document text comparison in insert then exposes the failure.
    if (modFunctions::FindForm(form))
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->text() == QLatin1String("&Cancel"))
                b->click();
    // Logged however the form closed. The text and FindForm checks in insert show whether Done!
    // did the work.
    log << QStringLiteral("closed ") + form;
}
} // namespace

class TestInsertCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testsupport::UseTemporarySettings();
        // Stored before any document opens, so it is already in effect when one does.
        platform::SaveSetting("TQXEdit", "Options", "AutoSyntaxCheck", "False");
        // Registers the forms so that FindForm and the menu, toolbar and shortcut triggers can
        // reach them.
        modFunctions::RegisterForms();
    }
    void cleanup() { delete ExistingMainForm(); }

    void insert_data()
    {
        QTest::addColumn<QString>("how");   // menu key, "toolbar <position>" or a shortcut
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("expected");
        const QStringList skill = {"rtbItemName=Broadsword", "cmbItemType=P/A", "rtbItemDefault=DX-5",
                                   "cmbItemStat=DX", "cmbItemClass=Combat"};
        // Each wizard appends two CRLFs, a bracketed section header, then the line. Skill, spell
        // and mod add a <group> line and end with a CRLF. The stat line has neither.
        const QString skillLine = "\r\n\r\n[Skills]\r\n<Combat>\r\nBroadsword, P/A, default(DX-5), stat(DX)\r\n";
        const QStringList spell = {"SpellName=Fireball", "SpellType=M/H", "SpellTime=1 sec",
                                   "SpellCollege=Fire"};
        const QString spellLine = "\r\n\r\n[Spells]\r\n<Fire>\r\nFireball, type(M/H), time(1 sec)\r\n";
        const QStringList stat = {"StatName=Will", "StatBaseValue=IQ"};
        const QString statLine = "\r\n\r\n[Stats]\r\nWill, basevalue(IQ)";
        const QStringList mod = {"ModGroup=Armor", "ModName=Heavy", "ModValue=+20%"};
        const QString modLine = "\r\n\r\n[Mods]\r\n<Armor>\r\nHeavy, +20%\r\n";
        // I2, I3, I4 and I7 are Insert menu keys. Toolbar positions 1, 3 and 6 are the Skill, Stat
        // and Mod buttons on toolbar 1.
        QTest::newRow("Insert > Skill") << "I2" << "frmSkillWizard" << skill << skillLine;
        QTest::newRow("skill button") << "toolbar 1" << "frmSkillWizard" << skill << skillLine;
        QTest::newRow("Ctrl+F2") << "Ctrl+F2" << "frmSkillWizard" << skill << skillLine;
        QTest::newRow("Insert > Spell") << "I3" << "frmSpellWizard" << spell << spellLine;
        QTest::newRow("Ctrl+F3") << "Ctrl+F3" << "frmSpellWizard" << spell << spellLine;
        QTest::newRow("Insert > Stat") << "I4" << "frmStatWizard" << stat << statLine;
        QTest::newRow("stat button") << "toolbar 3" << "frmStatWizard" << stat << statLine;
        QTest::newRow("Ctrl+F5") << "Ctrl+F5" << "frmStatWizard" << stat << statLine;
        QTest::newRow("Insert > Mod") << "I7" << "frmModWizard" << mod << modLine;
        QTest::newRow("mod button") << "toolbar 6" << "frmModWizard" << mod << modLine;
        QTest::newRow("Ctrl+F11") << "Ctrl+F11" << "frmModWizard" << mod << modLine;
    }
    void insert()
    {
        QFETCH(QString, how);
        QFETCH(QString, form);
        QFETCH(QStringList, fields);
        QFETCH(QString, expected);
        frmMDITQXEditor *main = MainForm();
        main->ctbrMenubar_InitMenu();
        main->show();
        // A new, unnamed document. Its current text is kept so that only the appended part is
        // compared.
        frmTQXEditor *doc = OpenDataFile(QString(), true);
        QVERIFY(doc);
        const QString before = doc->RichTextBox1->Text();
        QStringList log;
        // Queued before triggering so that it runs once the wizard is open and waiting.
        QTimer::singleShot(0, this, [&] { fillAndInsert(form, fields, log); });
        // mid(8) drops "toolbar " and leaves the button position.
        if (how.startsWith(QLatin1String("toolbar ")))
            main->ctbrToolbar_ButtonClick(1, how.mid(8).toInt());
        else if (how.startsWith(QLatin1String("Ctrl+")))
            QTest::keySequence(doc->RichTextBox1, QKeySequence(how));
        else
            main->cM_Click(main->cM->IndexForKey(how));
        // Exactly one entry means the form was visible, every control was found, and the form
        // closed.
        QCOMPARE(log, QStringList{"closed " + form});
        QCOMPARE(doc->RichTextBox1->Text(), before + expected);
        QVERIFY(!modFunctions::FindForm(form));
        // Closing a wizard must clear the busy flag and reset PackFieldIndex to -1.
        QVERIFY(!WizardBusy);
        QCOMPARE(PackFieldIndex, -1);
    }
};

QTEST_MAIN(TestInsertCommands)
#include "tst_insertcommands.moc"
