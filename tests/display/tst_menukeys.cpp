// Keys pressed on a real X display (xdotool) in the main window: the menu
// bar once Escape has closed one of its menus, and the context menu that
// the menu key and Shift+F10 ask for in a document and in a wizard's field,
// a wizard's Syntax Aid menu opened by Space, Alt with a letter in the
// Replace dialog's fields.
// The menu bar's look is read from the screen.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "editing/frmfind.h"
#include "editing/modfunctions.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "platform/menupoint.h"
#include "platform/popupmenu.h"
#include "platform/richtextbox.h"
#include "testsupport.h"
#include "wizards/items/frmskillwizard.h"

using namespace Qt::StringLiterals;

class tst_MenuKeys : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    frmMDITQXEditor *m_main = nullptr;
    QPointer<frmTQXEditor> m_doc;

    bool xdotool(const QStringList &args) { return testsupport::Xdotool(args); }
    // Presses keys, xdotool's names separated by blanks, one after another.
    bool key(const QString &keys)
    {
        return xdotool(QStringList{u"key"_s, u"--delay"_s, u"50"_s} + keys.split(u' '));
    }

    bool pointerTo(const QWidget *widget, QPoint local)
    {
        const QPoint p = testsupport::ScreenPoint(widget, local);
        return xdotool({u"mousemove"_s, QString::number(p.x()), QString::number(p.y())});
    }
    // The pointer away from the menu bar, whose titles it would light.
    bool pointerAway() { return pointerTo(m_doc->RichTextBox1->viewport(), QPoint(200, 60)); }

    // What the screen shows of a title of the menu bar.
    QImage title(QAction *menu)
    {
        QMenuBar *bar = m_main->ctbrMenubar;
        const qreal ratio = bar->window()->devicePixelRatioF();
        const QRect r = bar->actionGeometry(menu);
        return testsupport::ScreenImage(bar).copy(QRect(qRound(r.x() * ratio), qRound(r.y() * ratio),
                                                        qRound(r.width() * ratio), qRound(r.height() * ratio)));
    }

    // The keyboard in the document, its window active.
    bool documentHasTheKeyboard()
    {
        if (!xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(m_main->winId())}))
            return false;
        m_doc->RichTextBox1->setFocus();
        return QTest::qWaitFor([&] { return m_doc->RichTextBox1->hasFocus(); }, 5000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        testsupport::UseTemporarySettings();
        modFunctions::RegisterForms();
        const QString path = m_dir.filePath(u"keys.tqx"_s);
        QVERIFY(testsupport::WriteFileBytes(path, "Version=2\r\n[SKILLS]\r\n<Animal>\r\nRiding, P/A\r\nCooking, P/A\r\n"));
        m_main = MainForm();
        m_main->ctbrMenubar_InitMenu();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        m_doc = OpenDataFile(path, false);
        QVERIFY(m_doc);
    }

    // After Escape closes a menu of the bar, the bar holds the keyboard and
    // shows the title that holds it; a second Escape gives the keyboard back
    // to the document, where typed letters go.
    void escapeOutOfAMenu_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<int>("menu");
        QTest::addColumn<bool>("dropsMenu");
        QTest::newRow("Alt+E") << u"alt+e"_s << 1 << true;
        QTest::newRow("click on a title") << u"click"_s << 2 << true;
        QTest::newRow("Alt alone") << u"alt"_s << 0 << false;
    }
    void escapeOutOfAMenu()
    {
        QFETCH(QString, open);
        QFETCH(int, menu);
        QFETCH(bool, dropsMenu);
        QMenuBar *bar = m_main->ctbrMenubar;
        QAction *held = bar->actions().value(menu);
        QVERIFY(held);
        RichTextBox *box = m_doc->RichTextBox1;
        QVERIFY(pointerAway());
        QVERIFY(documentHasTheKeyboard());
        const long end = box->TextLength();
        box->SetSel(end, end);
        QImage idle;
        QVERIFY(QTest::qWaitFor([&] {
            idle = title(held);
            QTest::qWait(100);
            return idle == title(held);
        }));

        if (open == u"click") {
            QVERIFY(pointerTo(bar, bar->actionGeometry(held).center()));
            QVERIFY(xdotool({u"click"_s, u"1"_s}));
            QVERIFY(pointerAway());
        } else {
            QVERIFY(key(open));
        }
        if (dropsMenu) {
            QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
            QVERIFY(key(u"Escape"_s));
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
        QTRY_VERIFY(bar->hasFocus());
        QCOMPARE(bar->activeAction(), held);
        QTRY_VERIFY2(title(held) != idle, "the title that holds the keyboard looks as it does without it");

        QVERIFY(key(u"Escape"_s));
        QTRY_VERIFY(box->hasFocus());
        QTRY_COMPARE(title(held), idle);
        QVERIFY(key(u"q"_s));
        QTRY_COMPARE(box->GetTextRange(end, end + 1), u"q"_s);
        QVERIFY(key(u"BackSpace"_s));
        QTRY_COMPARE(box->TextLength(), end);
    }

    // The menu key and Shift+F10 show the menu a right click shows, at the
    // caret: the document's in a document, the field's in a wizard's field.
    void keyboardContextMenu_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("inWizard");
        for (const QString &keys : {u"Menu"_s, u"shift+F10"_s}) {
            QTest::addRow("%s, document", qPrintable(keys)) << keys << false;
            QTest::addRow("%s, wizard's field", qPrintable(keys)) << keys << true;
        }
    }
    void keyboardContextMenu()
    {
        QFETCH(QString, keys);
        QFETCH(bool, inWizard);
        QVERIFY(pointerAway());
        QVERIFY(documentHasTheKeyboard());
        QPointer<frmSkillWizard> wizard;
        auto close = qScopeGuard([&] {
            PopupMenu::SetChooser({});
            if (wizard)
                wizard->Unload();
        });
        RichTextBox *box = m_doc->RichTextBox1;
        if (inWizard) {
            wizard = testsupport::OpenForm<frmSkillWizard>("frmSkillWizard", m_main);
            QVERIFY(wizard);
            wizard->show();
            QVERIFY(QTest::qWaitForWindowExposed(wizard));
            QVERIFY(xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(wizard->winId())}));
            box = wizard->rtbItemName;
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
            QVERIFY(key(u"R i d"_s));
            QTRY_COMPARE(box->Text(), u"Rid"_s);
        }
        box->SetSel(2, 2);
        QStringList shown;
        QPoint at;
        PopupMenu::SetChooser([&](const PopupMenu &m, int) {
            for (int i = 1; i <= m.Count(); ++i)
                shown << m.Caption(i);
            at = platform::ContextMenuPoint();
            return 0;
        });
        QVERIFY(key(keys));
        QTRY_VERIFY(!shown.isEmpty());
        // The document's menu offers Edit Line; a field's offers Select All.
        QVERIFY2(shown.filter(inWizard ? u"&Select All"_s : u"Edit &Line"_s).size() == 1,
                 qPrintable(shown.join(u", "_s)));
        QCOMPARE(at, box->viewport()->mapToGlobal(box->cursorRect().bottomLeft()));
        QCOMPARE(box->SelStart(), 2);
    }

    // A wizard's Syntax Aid button clicked by Space shows its menu below the
    // button (not at the pointer, away from the dialog), with its titled
    // separator whole.
    void syntaxAidMenuByKeys()
    {
        QVERIFY(documentHasTheKeyboard());
        QPointer<frmSkillWizard> wizard = testsupport::OpenForm<frmSkillWizard>("frmSkillWizard", m_main);
        QVERIFY(wizard);
        auto close = qScopeGuard([&] {
            if (wizard)
                wizard->Unload();
        });
        wizard->show();
        QVERIFY(QTest::qWaitForWindowExposed(wizard));
        QVERIFY(xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(wizard->winId())}));
        QVERIFY(pointerTo(m_doc->RichTextBox1->viewport(), QPoint(5, 5)));
        QPushButton *button = wizard->cmdNeeds;
        button->setFocus();
        QTRY_VERIFY(button->hasFocus());
        // The menu runs its own loop inside the key's: what it shows is read
        // there, once it has been on the screen, and Escape closes it.
        QRect shown;
        QPoint below;
        int titleRow = -1;
        int titleWidth = 0;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible() || shown.isValid())
                return;
            shown = menu->geometry();
            below = button->mapToGlobal(QPoint(0, button->height()));
            for (QAction *a : menu->actions())
                if (a->isSeparator() && a->text().startsWith(u'@')) {
                    titleRow = menu->actionGeometry(a).width();
                    titleWidth = menu->fontMetrics().horizontalAdvance(a->text());
                }
            QProcess::startDetached(u"xdotool"_s, {u"key"_s, u"Escape"_s});
        });
        poll.start();
        QVERIFY(key(u"space"_s));
        QTRY_VERIFY(shown.isValid());
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY2((shown.topLeft() - below).manhattanLength() <= 2,
                 qPrintable(u"menu at %1,%2, the button's foot at %3,%4"_s.arg(shown.x()).arg(shown.y())
                                .arg(below.x()).arg(below.y())));
        QVERIFY(titleWidth > 0);
        QVERIFY2(titleRow >= titleWidth + 10, qPrintable(QString::number(titleRow)));
    }

    // Alt with a letter that no control of the Replace dialog uses types
    // nothing into Find What (its Cancel has no access key): Alt+C then Alt+L
    // (Replace All) removed every "c" of the document.
    void altLettersInTheReplaceDialog()
    {
        testsupport::MsgBoxRecorder boxes;
        QVERIFY(pointerAway());
        QVERIFY(documentHasTheKeyboard());
        RichTextBox *box = m_doc->RichTextBox1;
        const QString before = box->Text();
        QVERIFY(before.contains(u'c', Qt::CaseInsensitive));
        QPointer<frmFind> f = frmFind::OpenReplace();
        QVERIFY(f);
        auto close = qScopeGuard([&] {
            if (f)
                f->Unload();
        });
        f->Combo1->setEditText(QString());
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QVERIFY(xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(f->winId())}));
        f->Combo1->setFocus();
        QTRY_VERIFY(f->Combo1->hasFocus());
        // A plain letter after them shows when they have all arrived.
        QVERIFY(key(u"alt+c alt+x alt+q z"_s));
        QTRY_COMPARE(f->Combo1->currentText(), u"z"_s);
        f->Combo1->setEditText(QString());
        QVERIFY(key(u"alt+c alt+l"_s));
        // Escape closes the dialog once the keys before it have been taken.
        QVERIFY(key(u"Escape"_s));
        QTRY_VERIFY(!f || f->IsClosing());
        QCOMPARE(box->Text(), before);
        QVERIFY(boxes.calls.isEmpty());
    }
};

QTEST_MAIN(tst_MenuKeys)
#include "tst_menukeys.moc"
