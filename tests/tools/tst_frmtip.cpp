// The tip of the day: which tip opens after a stored number, stepping with
// wrap-around, and the two settings every way of closing stores.
#include <QPointer>
#include <QtTest>

#include "platform/registry.h"
#include "platform/resstrings.h"
#include "tools/frmtip.h"
#include "testsupport.h"

namespace {
// Tests the tip-of-the-day dialog against temporary settings in the application's Options section.
// It checks the tip text resources, which tip opens after the stored "Current Tip" value, how Next
// and Previous step with wrap-around, and what each way of closing stores. Each test writes the
// settings it needs and then builds a fresh frmTip. Unload, or closing the shown dialog, writes
// the settings back, so checks of stored values come after it.
const QString kApp = QStringLiteral("TQXEdit");
const QString kOptions = QStringLiteral("Options");

QString setting(const QString &key)
{
    return platform::GetSetting(kApp, kOptions, key, QStringLiteral("<none>"));
}

// Tips are consecutive string resources counted from frmTip::FirstTipString, so tip(n) is the text
// the dialog should show for CurrentTip n.
QString tip(int n) { return platform::LoadResString(frmTip::FirstTipString + n); }
} // namespace

class tst_frmTip : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::UseTemporarySettings(); }
    // Settings are wiped before every test function and data row, so a tip stored by one row never
    // decides the next.
    void init() { testsupport::ClearSettings(); }

    void tipsAreAllThere()
    {
        QSet<QString> seen;
        for (int n = 0; n < frmTip::TipCount; ++n) {
            QVERIFY2(tip(n).startsWith(QLatin1String("That ")), qPrintable(QString::number(n)));
            QVERIFY(tip(n).endsWith(QLatin1Char('?')) || tip(n).contains(QLatin1String("? ")));
            seen.insert(tip(n));
        }
        // The set having TipCount entries means no two tips share a text.
        QCOMPARE(seen.size(), frmTip::TipCount);
        QCOMPARE(tip(23), QStringLiteral("That TQX Editor now features a TQX Merger?"));
        // The resource just past the last tip is empty, so TipCount covers every tip.
        QVERIFY(tip(frmTip::TipCount).isEmpty());
    }

    void opensOnTheTipAfterTheStoredOne_data()
    {
        QTest::addColumn<QString>("stored");     // "<none>": nothing stored
        QTest::addColumn<int>("shown");
        // A missing value, an unparseable one, a negative one and 256 all behave like 0 and open
        // tip 1. Values up to 255 above the last tip, 24 here, wrap to 0. Surrounding blanks are
        // trimmed, so " 5 " opens 6.
        QTest::newRow("fresh installation") << "<none>" << 1;
        QTest::newRow("0") << "0" << 1;
        QTest::newRow("23") << "23" << 24;
        QTest::newRow("24 wraps") << "24" << 0;
        QTest::newRow("200, above the tips") << "200" << 0;
        QTest::newRow("255, last byte") << "255" << 0;
        QTest::newRow("256, not a byte") << "256" << 1;
        QTest::newRow("negative") << "-1" << 1;
        QTest::newRow("not a number") << "seven" << 1;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("blanks around") << " 5 " << 6;
    }
    void opensOnTheTipAfterTheStoredOne()
    {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        if (stored != QLatin1String("<none>"))
            platform::SaveSetting(kApp, kOptions, QStringLiteral("Current Tip"), stored);
        QPointer<frmTip> dlg = new frmTip;
        QCOMPARE(int(dlg->CurrentTip), shown);
        QCOMPARE(dlg->lblTipText->text(), tip(shown));
        QVERIFY(dlg->chkLoadTipsAtStartup->isChecked());
        dlg->Unload();
        // Unload stores the tip it showed, not the one it read: a stored "23" comes back as "24".
        QCOMPARE(setting(QStringLiteral("Current Tip")), QString::number(shown));
    }

    void nextAndPreviousWrap()
    {
        platform::SaveSetting(kApp, kOptions, QStringLiteral("Current Tip"), QStringLiteral("23"));
        QPointer<frmTip> dlg = new frmTip;
        QCOMPARE(int(dlg->CurrentTip), 24);
        // Each click is checked in turn. From 24 Next wraps to 0, and from 0 Previous wraps back
        // to 24, with the label following CurrentTip each time.
        const struct { QPushButton *button; int tip; } steps[] = {
            {dlg->cmdNextTip, 0},      {dlg->cmdPreviousTip, 24}, {dlg->cmdPreviousTip, 23},
            {dlg->cmdNextTip, 24},     {dlg->cmdNextTip, 0},      {dlg->cmdNextTip, 1},
            {dlg->cmdPreviousTip, 0},  {dlg->cmdPreviousTip, 24},
        };
        for (const auto &s : steps) {
            s.button->click();
            QCOMPARE(int(dlg->CurrentTip), s.tip);
            QCOMPARE(dlg->lblTipText->text(), tip(s.tip));
        }
        dlg->Unload();
    }

    void everyCloseStoresBothSettings_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("checked");
        for (const char *how : {"OK", "close box", "Escape"}) {
            QTest::addRow("%s, box checked", how) << how << true;
            QTest::addRow("%s, box cleared", how) << how << false;
        }
    }
    void everyCloseStoresBothSettings()
    {
        QFETCH(QString, how);
        QFETCH(bool, checked);
        // The stored flag does not decide the box: it opens checked.
        platform::SaveSetting(kApp, kOptions, QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
        // Stored 7 opens tip 8, and the Next click below moves to 9, which is the value every
        // close must store.
        platform::SaveSetting(kApp, kOptions, QStringLiteral("Current Tip"), QStringLiteral("7"));
        QPointer<frmTip> dlg = new frmTip;
        QVERIFY(dlg->chkLoadTipsAtStartup->isChecked());
        dlg->cmdNextTip->click();
        if (!checked)
            dlg->chkLoadTipsAtStartup->click();
        dlg->show();
        if (how == QLatin1String("OK"))
            dlg->cmdOK->click();
        else if (how == QLatin1String("close box"))
            dlg->close();
        else
            QTest::keyClick(dlg, Qt::Key_Escape);
        // A null QPointer shows that each way of closing deletes the dialog rather than only
        // hiding it.
        TRY_VERIFY(dlg.isNull());
        // The startup flag follows the box as it was left at close, "1" or "0", whatever was
        // stored before.
        QCOMPARE(setting(QStringLiteral("Show Tips at Startup")), checked ? QString("1") : QString("0"));
        QCOMPARE(setting(QStringLiteral("Current Tip")), QString("9"));
    }
};

QTEST_MAIN(tst_frmTip)
#include "tst_frmtip.moc"
