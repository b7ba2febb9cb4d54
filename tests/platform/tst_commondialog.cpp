// CommonDialog: filter translation, and the dialog driven from code through
// its events (no display needed).
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/commondialog.h"
#include "testsupport.h"

// The tests share one temporary folder that is filled once. Each dialog is driven from its
// InitDialog handler, which presses OK or rejects so that ShowOpen or ShowSave can return.
class tst_CommonDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void translateFilter_data();
    void translateFilter();
    void dialogOkCanRefuse();
    void cancelGivesEmptyName();
    void saveChecks_data();
    void saveChecks();
    void openMustExist();
    void multiSelectNames();
    void patternsIgnoreCase();
    void unhookedRaisesNothing();

private:
    void touch(const QString &name);
    QTemporaryDir m_dir;
};

void tst_CommonDialog::initTestCase()
{
    testsupport::UseTemporarySettings();
    QVERIFY(m_dir.isValid());
    // a.tqx and B.TQX differ only in the case of their names, for the pattern test. notes.txt must
    // be hidden by the *.tqx filter. a.tqx also serves as an existing file for the overwrite rows.
    for (const char *n : {"a.tqx", "B.TQX", "base.tqx", "notes.txt"})
        touch(n);
}

void tst_CommonDialog::touch(const QString &name)
{
    // Opening the file for writing creates it empty, and it is closed when f goes out of scope.
    QFile f(m_dir.filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
}

void tst_CommonDialog::translateFilter_data()
{
    // Each description and pattern pair, split on '|', becomes one filter. Patterns separated by
    // ';' become space-separated, "*.*" becomes "*", a missing description is replaced by the
    // pattern, and an unpaired trailing piece is dropped.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("filters");
    QTest::newRow("data files") << "VYN Data Files (*.tqx)|*.tqx" << QStringList{"VYN Data Files (*.tqx)"};
    QTest::newRow("no patterns in text") << "Data|*.tqx" << QStringList{"Data (*.tqx)"};
    QTest::newRow("two patterns") << "Text (*.txt;*.ini)|*.txt;*.ini" << QStringList{"Text (*.txt *.ini)"};
    QTest::newRow("all files") << "All Files (*.*)|*.*" << QStringList{"All Files (*)"};
    QTest::newRow("two filters") << "A|*.a|B|*.b" << QStringList{"A (*.a)", "B (*.b)"};
    QTest::newRow("odd piece dropped") << "A|*.a|B" << QStringList{"A (*.a)"};
    QTest::newRow("no description") << "|*.tqx" << QStringList{"*.tqx (*.tqx)"};
    QTest::newRow("empty") << "" << QStringList{};
}

void tst_CommonDialog::translateFilter()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, filters);
    QCOMPARE(CommonDialog::TranslateFilter(filter), filters);
}

void tst_CommonDialog::dialogOkCanRefuse()
{
    // The merger's rule: a name containing BASE is refused, the dialog stays.
    CommonDialog cd;
    cd.setFilter("VYN Data Files (*.tqx)|*.tqx");
    cd.setDialogTitle("Select Data File");
    cd.setInitDir(m_dir.path());
    cd.setFlags(0x281804);
    QStringList events;
    bool stayedOpen = false;
    // The handler sets cancel through its reference, and true keeps the dialog open. "BASE.tqx"
    // contains "base" when case is ignored, so the first press is refused and "a.tqx" is accepted.
    connect(&cd, &CommonDialog::DialogOK, this, [&](bool &cancel) {
        events << "ok:" + cd.Spec();
        cancel = cd.Spec().contains("base", Qt::CaseInsensitive);
    });
    connect(&cd, &CommonDialog::DialogClose, this, [&] { events << "close"; });
    connect(&cd, &CommonDialog::InitDialog, this, [&](QFileDialog *dlg) {
        events << "init";
        QVERIFY(cd.FileNameField());
        cd.SetSpec("BASE.tqx");
        cd.PressOK();
        // This is checked between the two presses: the same dialog is still visible and still the
        // one Dialog() returns.
        stayedOpen = dlg->isVisible() && cd.Dialog() == dlg;
        cd.SetSpec("a.tqx");
        cd.PressOK();
    });
    QVERIFY(cd.ShowOpen());
    QVERIFY(stayedOpen);
    // A refused press still raises DialogOK, and DialogClose comes once, only after the press that
    // is accepted.
    QCOMPARE(events, (QStringList{"init", "ok:BASE.tqx", "ok:a.tqx", "close"}));
    QCOMPARE(cd.FileName(), m_dir.filePath("a.tqx"));
    QCOMPARE(cd.InitDir(), m_dir.path());
    // FileName becomes the full path in the start folder, and Dialog() is null once ShowOpen has
    // returned.
    QVERIFY(!cd.Dialog());
}

void tst_CommonDialog::cancelGivesEmptyName()
{
    CommonDialog cd;
    cd.setFileName("previous.tqx");
    cd.setInitDir(m_dir.path());
    QSignalSpy closed(&cd, &CommonDialog::DialogClose);
    bool okWhileDisabled = true;
    connect(&cd, &CommonDialog::InitDialog, this, [&](QFileDialog *dlg) {
        // The earlier FileName fills the name field. After a cancel, FileName is empty rather than
        // the earlier name, and DialogClose is still raised once.
        QCOMPARE(cd.Spec(), QString("previous.tqx"));
        cd.SetOKEnabled(false);
        okWhileDisabled = cd.OKEnabled();
        cd.PressOK();                                 // refused: OK is disabled
        // The dialog is rejected only if it is still open, because a press that was accepted would
        // already have closed it.
        if (dlg->isVisible())
            dlg->reject();
    });
    QVERIFY(!cd.ShowSave());
    QVERIFY(!okWhileDisabled);
    QCOMPARE(cd.FileName(), QString());
    QCOMPARE(closed.size(), 1);
}

void tst_CommonDialog::saveChecks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<long>("flags");
    QTest::addColumn<int>("answer");           // to the overwrite question
    QTest::addColumn<QString>("chosen");       // "" = the dialog stayed open
    QTest::addColumn<int>("boxes");
    // The flags 0x280806 and 0x280804 differ by one bit, and the "no prompt flag" row shows that
    // without it no overwrite question is asked. "overwrite no" traces as follows: a.tqx exists,
    // the question is answered No, the dialog stays open, FileName is empty, and one box is shown.
    QTest::newRow("default extension added") << "new" << 0x280806L << int(platform::vbYes) << "new.tqx" << 0;
    QTest::newRow("extension kept") << "new.txt" << 0x280806L << int(platform::vbYes) << "new.txt" << 0;
    QTest::newRow("overwrite yes") << "a.tqx" << 0x280806L << int(platform::vbYes) << "a.tqx" << 1;
    QTest::newRow("overwrite no") << "a.tqx" << 0x280806L << int(platform::vbNo) << "" << 1;
    QTest::newRow("no prompt flag") << "a.tqx" << 0x280804L << int(platform::vbNo) << "a.tqx" << 0;
    QTest::newRow("missing folder") << "nowhere/x.tqx" << 0x280806L << int(platform::vbOK) << "" << 1;
}

void tst_CommonDialog::saveChecks()
{
    QFETCH(QString, typed);
    QFETCH(long, flags);
    QFETCH(int, answer);
    QFETCH(QString, chosen);
    QFETCH(int, boxes);
    // The recorder counts the message boxes shown and gives each one the row's answer.
    testsupport::MsgBoxRecorder boxesShown;
    boxesShown.answer(answer);
    CommonDialog cd;
    cd.setFilter("VYN Data Files (*.tqx)|*.tqx");
    cd.setDefaultExt("tqx");
    cd.setDialogTitle("Select Data File Name");
    cd.setInitDir(m_dir.path());
    cd.setFlags(flags);
    connect(&cd, &CommonDialog::InitDialog, this, [&](QFileDialog *dlg) {
        cd.SetSpec(typed);
        cd.PressOK();
        if (dlg->isVisible())
            dlg->reject();
    });
    cd.ShowSave();
    QCOMPARE(cd.FileName(), chosen.isEmpty() ? QString() : m_dir.filePath(chosen));
    QCOMPARE(boxesShown.calls.size(), boxes);
}

void tst_CommonDialog::openMustExist()
{
    testsupport::MsgBoxRecorder boxes;
    CommonDialog cd;
    cd.setInitDir(m_dir.path());
    cd.setFlags(0x281804);
    bool stayed = false;
    connect(&cd, &CommonDialog::InitDialog, this, [&](QFileDialog *dlg) {
        cd.SetSpec("missing.tqx");
        cd.PressOK();
        stayed = dlg->isVisible();
        dlg->reject();
    });
    // Opening a name that does not exist is refused with one box that names the file, and the
    // dialog stays open until rejected.
    QVERIFY(!cd.ShowOpen());
    QVERIFY(stayed);
    QCOMPARE(boxes.calls.size(), 1);
    QVERIFY(boxes.calls[0].prompt.contains("missing.tqx"));
}

void tst_CommonDialog::multiSelectNames()
{
    CommonDialog cd;
    cd.setInitDir(m_dir.path());
    cd.setFlags(0x281204);
    connect(&cd, &CommonDialog::InitDialog, this, [&](QFileDialog *) {
        cd.SetSpec("\"a.tqx\" \"B.TQX\"");
        cd.PressOK();
    });
    QVERIFY(cd.ShowOpen());
    // FileName holds the folder's absolute path and then each chosen name, separated by NUL
    // characters: three parts for two files, with the order of the names not checked.
    const QStringList parts = cd.FileName().split(QChar(0));
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts[0], QDir(m_dir.path()).absolutePath());
    QCOMPARE(QStringList(parts.mid(1)).size(), 2);
    QVERIFY(parts.contains("a.tqx") && parts.contains("B.TQX"));
}

void tst_CommonDialog::patternsIgnoreCase()
{
    CommonDialog cd;
    cd.setFilter("VYN Data Files (*.tqx)|*.tqx");
    cd.setInitDir(m_dir.path());
    QStringList shown;
    connect(&cd, &CommonDialog::InitDialog, this, [&](QFileDialog *dlg) {
        auto *model = dlg->findChild<QFileSystemModel *>();
        QVERIFY(model);
        const QModelIndex root = model->index(m_dir.path());
        // The model fills its rows for the folder asynchronously, so the row count is waited for
        // before the rows are read.
        TRY_VERIFY(model->rowCount(root) > 0);
        for (int r = 0; r < model->rowCount(root); ++r) {
            const QModelIndex i = model->index(r, 0, root);
            // Hidden by the filter: not shown while name filters hide, not
            // enabled while they only disable.
            if (model->nameFilterDisables() ? (model->flags(i) & Qt::ItemIsEnabled) : true)
                shown << model->fileName(i);
        }
        dlg->reject();
    });
    cd.ShowOpen();
    shown.sort();
    // *.tqx matches B.TQX regardless of case, and notes.txt is left out. B.TQX sorts first because
    // capital letters come before lowercase.
    QCOMPARE(shown, (QStringList{"B.TQX", "a.tqx", "base.tqx"}));
}

void tst_CommonDialog::unhookedRaisesNothing()
{
    CommonDialog cd;
    cd.setHookDialog(false);
    cd.setInitDir(m_dir.path());
    int init = 0;
    connect(&cd, &CommonDialog::InitDialog, this, [&] { ++init; });
    QSignalSpy closed(&cd, &CommonDialog::DialogClose);
    // With hooking off, neither InitDialog nor DialogClose is raised, so a timer finds the dialog
    // through Dialog() and rejects it.
    QTimer::singleShot(200, this, [&] {
        if (QFileDialog *dlg = cd.Dialog())
            dlg->reject();
    });
    QVERIFY(!cd.ShowOpen());
    QCOMPARE(init, 0);
    QCOMPARE(closed.size(), 0);
}

QTEST_MAIN(tst_CommonDialog)
#include "tst_commondialog.moc"
