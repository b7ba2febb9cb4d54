#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include "platform/frmhelp.h"
#include "testsupport.h"

// The help window is opened from dialogs that are often modal: it must not be
// one of the windows such a dialog blocks.
class TestFrmHelp : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        frmHelp::CloseHelp();
        TRY_VERIFY(!frmHelp::Instance());
    }

    void helpFromAModalDialogIsUsable()
    {
        QWidget main;
        main.show();
        // Opened once from the main window, then again from a modal dialog.
        QVERIFY(frmHelp::WinHelp(&main, frmHelp::HELP_FINDER));
        QPointer<frmHelp> first = frmHelp::Instance();
        QVERIFY(first);
        QDialog modal(&main);
        QPointer<QWidget> parentWhileModal;
        bool visible = false;
        QString page;
        QTimer::singleShot(0, &modal, [&] {
            frmHelp::WinHelp(&main, frmHelp::HELP_CONTEXT, 100);
            if (frmHelp *h = frmHelp::Instance()) {
                parentWhileModal = h->parentWidget();
                visible = h->isVisible();
                page = h->Browser->source().toString();
            }
            modal.reject();
        });
        modal.exec();
        QCOMPARE(parentWhileModal.data(), static_cast<QWidget *>(&modal));
        QVERIFY(visible);
        QCOMPARE(page, QStringLiteral("qrc:/help/topic100.html"));
    }

    void helpWithoutAModalDialogBelongsToItsOwner()
    {
        QWidget main;
        main.show();
        QVERIFY(frmHelp::WinHelp(&main, frmHelp::HELP_CONTEXT, 1100));
        QVERIFY(frmHelp::Instance());
        QCOMPARE(frmHelp::Instance()->parentWidget(), &main);
        QVERIFY(frmHelp::Instance()->isVisible());
    }
};

QTEST_MAIN(TestFrmHelp)
#include "tst_frmhelp.moc"
