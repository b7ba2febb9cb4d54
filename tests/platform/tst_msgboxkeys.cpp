// The keys of a real message box (no test answerer): a button's letter, alone
// or with Alt, answers that button at once, so that a key typed right after
// it (Return, Escape) neither goes first nor changes the answer.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/msgbox.h"
#include "testsupport.h"

using namespace platform;

class tst_MsgBoxKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testsupport::UseTemporarySettings();
        SetMsgBoxAnswerer({});
    }

    void letterThenKeyAnswersTheLetter_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("letter");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("answer");
        // The save question: Yes the default, Escape for Cancel.
        const int save = vbYesNoCancel | vbQuestion;
        const int yesNo = vbYesNo | vbDefaultButton2;
        struct Row { const char *name; int buttons; Qt::Key letter; bool alt; Qt::Key next; int answer; };
        const Row rows[] = {
            {"save: n, Return", save, Qt::Key_N, false, Qt::Key_Return, vbNo},
            {"save: n, Escape", save, Qt::Key_N, false, Qt::Key_Escape, vbNo},
            {"save: y, Escape", save, Qt::Key_Y, false, Qt::Key_Escape, vbYes},
            {"save: y, Return", save, Qt::Key_Y, false, Qt::Key_Return, vbYes},
            {"save: Alt+N, Return", save, Qt::Key_N, true, Qt::Key_Return, vbNo},
            {"save: Alt+Y, Escape", save, Qt::Key_Y, true, Qt::Key_Escape, vbYes},
            {"yes/no, No default: y, Return", yesNo, Qt::Key_Y, false, Qt::Key_Return, vbYes},
            {"yes/no, No default: y, Escape", yesNo, Qt::Key_Y, false, Qt::Key_Escape, vbYes},
            {"yes/no, No default: n, Return", yesNo, Qt::Key_N, false, Qt::Key_Return, vbNo},
            {"yes/no, No default: Alt+Y, Return", yesNo, Qt::Key_Y, true, Qt::Key_Return, vbYes},
        };
        for (const Row &r : rows)
            QTest::newRow(r.name) << r.buttons << int(r.letter) << r.alt << int(r.next) << r.answer;
    }

    void letterThenKeyAnswersTheLetter()
    {
        QFETCH(int, buttons);
        QFETCH(int, letter);
        QFETCH(bool, alt);
        QFETCH(int, next);
        QFETCH(int, answer);
        QWidget owner;
        owner.show();
        bool sent = false;
        // Both keys go to the box's window one right after the other, as a
        // user's quick typing reaches it before the box's loop runs again.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (sent || !box || !box->isVisible() || !box->windowHandle())
                return;
            sent = true;
            QWindow *window = box->windowHandle();
            QTest::keyClick(window, Qt::Key(letter), alt ? Qt::AltModifier : Qt::NoModifier);
            QTest::keyClick(window, Qt::Key(next));
            // Return and Escape answer any box: one still open was not
            // answered by the keys (closed, it gives no button's answer).
            if (box->isVisible())
                box->done(-1);
        });
        poll.start();
        const int got = MsgBox(QStringLiteral("Save changes?"), buttons, QString(), &owner);
        QVERIFY(sent);
        QCOMPARE(got, answer);
    }
};

QTEST_MAIN(tst_MsgBoxKeys)
#include "tst_msgboxkeys.moc"
