// The about box (version texts, mail links, the hidden animation, F1, the
// thanks box) and the thanks box (what choosing a contributor shows, Mail To,
// the site link).
#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include "editing/modfunctions.h"
#include "frame/frmmditqxeditor.h"
#include "frame/startup.h"
#include "platform/popupmenu.h"
#include "platform/contacts.h"
#include "platform/registry.h"
#include "tools/frmabout.h"
#include "tools/frmthanks.h"
#include "testsupport.h"

// Receives the links the dialogs hand to the desktop.
class OpenedLinks : public QObject
{
    Q_OBJECT
public:
    OpenedLinks()
    {
        // Routes every mailto, http and https link that QDesktopServices::openUrl gets to the open
        // slot, so no program is started and each URL is recorded instead.
        for (const char *scheme : {"mailto", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~OpenedLinks() override
    {
        // Removes the handlers so later links are not sent to a destroyed object.
        for (const char *scheme : {"mailto", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // The URLs received so far, in the order they arrived.
    QStringList urls;
public slots:
    void open(const QUrl &url) { urls << url.toString(); }
};

class tst_frmAbout : public QObject
{
    Q_OBJECT

    static void storeEasterEgg(const QString &value)
    {
        if (value == QLatin1String("<none>"))
            platform::DeleteSetting(QStringLiteral("TQXEdit"), QStringLiteral("Special"),
                                    QStringLiteral("frmAboutBox Easter Egg"));
        else
            platform::SaveSetting(QStringLiteral("TQXEdit"), QStringLiteral("Special"),
                                  QStringLiteral("frmAboutBox Easter Egg"), value);
    }

    // The mail labels show their state through the WindowText colour of their palette.
    static QColor textColor(const QLabel *label) { return label->palette().color(QPalette::WindowText); }

private slots:
    void initTestCase() { testsupport::UseTemporarySettings(); }
    // Runs before each test function, so an easter-egg or options value from one test does not
    // carry into the next.
    void init() { testsupport::ClearSettings(); }

    void versionTexts_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("info");
        // The minor number is padded to two digits and the revision to four: 1, 5, 7 gives "Beta
        // 1.05, build 0007".
        QTest::newRow("1.60.53") << 1 << 60 << 53 << "TQX Editor Beta 1.60, build 0053" << "Beta 1.60";
        QTest::newRow("1.5.7") << 1 << 5 << 7 << "TQX Editor Beta 1.05, build 0007" << "Beta 1.05";
    }
    void versionTexts()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        QFETCH(QString, version);
        QFETCH(QString, info);
        QCOMPARE(frmAbout::VersionLabel(major, minor, revision), version);
        QCOMPARE(frmAbout::InfoVersion(major, minor), info);
    }

    void showsTheProgramsVersionAndContacts()
    {
        // QPointer turns null when the box is deleted, which lets later tests check that Unload
        // destroys the box.
        QPointer<frmAbout> about = new frmAbout;
        QCOMPARE(about->windowTitle(), QStringLiteral("About"));
        // The build is the last four characters of tqxversion::Full.
        QCOMPARE(about->lblVersion->text(), QStringLiteral("%1, build %2")
                                                .arg(tqxversion::ProgramTitle, QString(tqxversion::Full).right(4)));
        auto *info7 = about->findChild<QLabel *>(QStringLiteral("lblInfo_7"));
        QVERIFY(info7);
        QCOMPARE(info7->text(), QStringLiteral("Beta %1").arg(tqxversion::Short));
        QCOMPARE(about->lblMail.size(), 2);
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblMail_0"))->text(),
                 QString::fromLatin1(contacts::MakerMail));
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblMail_1"))->text(),
                 QString::fromLatin1(contacts::VynAuthorMail));
        for (QWidget *w : {static_cast<QWidget *>(about->lblMail[0]), static_cast<QWidget *>(about->lblMail[1]),
                           static_cast<QWidget *>(about->cmdOK), static_cast<QWidget *>(about->cmdThanks)})
            QCOMPARE(w->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(about->cmdOK->isDefault());
        about->Unload();
    }

    void animationOnlyForEnabled_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Enabled") << "Enabled" << true;
        // Only the exact, case-sensitive value "Enabled" starts the animation; a missing value,
        // other cases, a trailing blank and "1" all leave it off.
        QTest::newRow("missing") << "<none>" << false;
        QTest::newRow("lower case") << "enabled" << false;
        QTest::newRow("upper case") << "ENABLED" << false;
        QTest::newRow("trailing blank") << "Enabled " << false;
        QTest::newRow("1") << "1" << false;
    }
    void animationOnlyForEnabled()
    {
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        storeEasterEgg(stored);
        QPointer<frmAbout> about = new frmAbout;
        about->show();
        QCOMPARE(about->picEasterEgg->isVisible(), shown);
        QCOMPARE(about->Timer1->isActive(), shown);
        // The interval is 50 ms whether or not the timer runs.
        QCOMPARE(about->Timer1->interval(), 50);
        // No frame has been counted right after show; the first tick raises the counter.
        QCOMPARE(about->FrameCounter(), 0);
        if (shown)
            TRY_VERIFY(about->FrameCounter() > 0);
        about->Unload();
        TRY_VERIFY(about.isNull());
    }

    void framesRunRoundAndAClickPauses()
    {
        storeEasterEgg(QStringLiteral("Enabled"));
        QPointer<frmAbout> about = new frmAbout;
        about->show();
        // The timer is stopped so that each tick below is driven by hand.
        about->Timer1->stop();
        QCOMPARE(about->imgEasterEggImages.size(), frmAbout::FrameCount);
        for (int i = 0; i < frmAbout::FrameCount; ++i) {
            const QImage frame = about->imgEasterEggImages[i].toImage();
            QVERIFY(!frame.isNull());
            // Neighbouring frames differ, the last and the first included.
            QVERIFY(frame != about->imgEasterEggImages[(i + 1) % frmAbout::FrameCount].toImage());
        }
        // Frames 0..9, then 0 again.
        for (int tick = 0; tick < 12; ++tick) {
            about->Timer1_Timer();
            const int frame = tick % frmAbout::FrameCount;
            // The counter is the 1-based number of the frame just shown: tick 9 shows frame 9 with
            // counter 10, and tick 10 wraps to frame 0 with counter 1.
            QCOMPARE(about->FrameCounter(), frame + 1);
            QCOMPARE(about->picEasterEgg->pixmap().toImage(), about->imgEasterEggImages[frame].toImage());
        }
        about->Timer1->start();
        // The first click pauses the running timer and the second resumes it.
        QTest::mouseClick(about->picEasterEgg, Qt::LeftButton);
        QVERIFY(!about->Timer1->isActive());   // paused: no frame follows
        const int paused = about->FrameCounter();
        QTest::mouseClick(about->picEasterEgg, Qt::LeftButton);
        QVERIFY(about->Timer1->isActive());
        TRY_VERIFY(about->FrameCounter() != paused);
        about->Unload();
        TRY_VERIFY(about.isNull());
    }

    void missingFrameLeavesTheBoxBlank()
    {
        storeEasterEgg(QStringLiteral("Enabled"));
        QPointer<frmAbout> about = new frmAbout;
        about->Timer1->stop();
        about->imgEasterEggImages[1] = QPixmap();
        // Frame 1 is now empty and the list holds only 9 frames.
        about->imgEasterEggImages.removeLast();       // frame 9 missing altogether
        about->Timer1_Timer();
        QVERIFY(!about->picEasterEgg->pixmap().isNull());
        // The second tick reaches the empty frame 1 and the picture goes blank.
        about->Timer1_Timer();
        QVERIFY(about->picEasterEgg->pixmap().isNull());
        for (int tick = 2; tick < 9; ++tick)
            about->Timer1_Timer();
        QVERIFY(!about->picEasterEgg->pixmap().isNull());
        // The counter still runs to 10 with the list short one frame; the missing frame 9 leaves
        // the picture blank.
        about->Timer1_Timer();
        QCOMPARE(about->FrameCounter(), 10);
        QVERIFY(about->picEasterEgg->pixmap().isNull());
        // The next tick wraps to frame 0, which shows again.
        about->Timer1_Timer();
        QCOMPARE(about->FrameCounter(), 1);
        QVERIFY(!about->picEasterEgg->pixmap().isNull());
        about->Unload();
    }

    void mailLabels()
    {
        OpenedLinks links;
        QPointer<frmAbout> about = new frmAbout;
        about->show();
        QLabel *mail = about->lblMail[1];
        // Blue at rest, red while pressed, blue again on release. The link opens only on release.
        QCOMPARE(textColor(mail), QColor(0, 0, 255));
        QTest::mousePress(mail, Qt::LeftButton);
        QCOMPARE(textColor(mail), QColor(255, 0, 0));
        QVERIFY(links.urls.isEmpty());
        QTest::mouseRelease(mail, Qt::LeftButton);
        QCOMPARE(textColor(mail), QColor(0, 0, 255));
        QCOMPARE(links.urls, QStringList{QStringLiteral("mailto:") + QString::fromLatin1(contacts::VynAuthorMail)});
        // Released away from the label: no click.
        QTest::mousePress(about->lblMail[0], Qt::LeftButton);
        // Releasing outside the label, at (-5, -5), restores the colour but opens nothing.
        QTest::mouseRelease(about->lblMail[0], Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(textColor(about->lblMail[0]), QColor(0, 0, 255));
        QCOMPARE(links.urls.size(), 1);
        about->Unload();
    }

    void helpKeyOpensTopic100()
    {
        long shown = 0;
        // The installed handler takes the place of showing help and records the topic id it is
        // asked for.
        modFunctions::HelpTopicHandler.Install([&shown](long id) { shown = id; });
        QPointer<frmAbout> about = new frmAbout;
        about->show();
        about->activateWindow();
        // The box is made active first so that the key reaches it.
        QVERIFY(QTest::qWaitForWindowActive(about));
        // F1 pressed on a child button is still expected to ask for topic 100.
        QTest::keyClick(about->cmdThanks, Qt::Key_F1);
        QCOMPARE(shown, 100L);
        // Uninstalled before the box goes, so later tests get the normal help again.
        modFunctions::HelpTopicHandler.Uninstall();
        about->Unload();
    }

    void thanksOpensModallyOwnedByTheAboutBox()
    {
        QPointer<frmAbout> about = new frmAbout;
        about->show();
        QString seen;
        QWidget *owner = nullptr;
        QTimer closer;
        // click() below does not return while the thanks box is modal. This timer fires inside
        // that modal loop, records the modal widget and its owner, and closes it.
        connect(&closer, &QTimer::timeout, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                seen = modal->objectName();
                owner = modal->parentWidget();
                modal->close();
            }
        });
        closer.start(20);
        // Returns only after the timer has closed the modal box.
        about->cmdThanks->click();
        closer.stop();
        QCOMPARE(seen, QStringLiteral("frmThanks"));
        QCOMPARE(owner, about.data());
        QVERIFY(about->isVisible());
        // Escape closes the about box, and the check below expects it to be deleted too.
        QTest::keyClick(about, Qt::Key_Escape);
        TRY_VERIFY(about.isNull());
    }

    // Help > Tips and Help > About open the real dialogs: the tip without an
    // owner, the about box owned by the main window.
    void helpMenuOpensTheDialogs_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("opened");
        // Each row is a menu key and what the timer must see: the object name, the owner, and the
        // Label1 text or, if there is none, the window title.
        QTest::newRow("Help > Tips") << "H3" << "frmTip, no owner, Did you know...";
        QTest::newRow("Help > About") << "H10" << "frmAbout, owned by frmMDITQXEditor, About";
    }
    void helpMenuOpensTheDialogs()
    {
        QFETCH(QString, key);
        QFETCH(QString, opened);
        // Sets up the forms and settings before the main window is built. Auto checking is off and
        // the startup tips flag is stored as 0.
        modFunctions::RegisterForms();
        platform::SaveSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                              QStringLiteral("AutoSyntaxCheck"), QStringLiteral("False"));
        platform::SaveSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                              QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
        frmMDITQXEditor *main = MainForm();
        // The menu is built so that IndexForKey can find "H3" and "H10".
        main->ctbrMenubar_InitMenu();
        QStringList seen;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&seen] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            const auto *heading = modal->findChild<QLabel *>(QStringLiteral("Label1"));
            seen << modal->objectName() + ", "
                        + (modal->parentWidget() ? "owned by " + modal->parentWidget()->objectName()
                                                 : QStringLiteral("no owner"))
                        + ", " + (heading ? heading->text() : modal->windowTitle());
            modal->close();
        });
        closer.start(20);
        // Blocks while the chosen dialog is modal; the timer closes it.
        main->cM_Click(main->cM->IndexForKey(key));
        closer.stop();
        QCOMPARE(seen, QStringList{opened});
        // After Help > Tips the startup tips flag is expected to read "1", though 0 was stored
        // before.
        if (key == QLatin1String("H3"))
            QCOMPARE(platform::GetSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                                          QStringLiteral("Show Tips at Startup")),
                     QStringLiteral("1"));
        // The main window is deleted here; it is not kept for the next row.
        delete main;
    }

    // --- The thanks box ---------------------------------------------------------

    void contributorRecords()
    {
        const QList<frmThanks::Contributor> &all = frmThanks::Contributors();
        // Each record has a name and a contribution. Its mail is empty or holds '@'. Its site name
        // and link are both empty or both set, and each link uses https. Exactly one of the seven
        // has no site.
        QCOMPARE(all.size(), 7);
        int withoutSite = 0;
        for (const frmThanks::Contributor &c : all) {
            QVERIFY(!c.name.isEmpty());
            QVERIFY(!c.contribution.isEmpty());
            QVERIFY(c.mail.isEmpty() || c.mail.contains(QLatin1Char('@')));
            QCOMPARE(c.siteName.isEmpty(), c.siteLink.isEmpty());
            QVERIFY(c.siteLink.isEmpty() || c.siteLink.startsWith(QLatin1String("https://")));
            withoutSite += c.siteLink.isEmpty() ? 1 : 0;
        }
        QCOMPARE(withoutSite, 1);
    }

    void choosingAContributor_data()
    {
        QTest::addColumn<int>("row");
        // One row for each contributor, named after the contributor.
        for (int row = 0; row < frmThanks::Contributors().size(); ++row)
            QTest::addRow("%s", qPrintable(frmThanks::Contributors().at(row).name)) << row;
    }
    void choosingAContributor()
    {
        QFETCH(int, row);
        const frmThanks::Contributor &c = frmThanks::Contributors().at(row);
        OpenedLinks links;
        QPointer<frmThanks> thanks = new frmThanks;
        thanks->show();
        QCOMPARE(thanks->lstContributor->count(), 7);
        // Mail To stays disabled until a contributor is chosen.
        QVERIFY(!thanks->cmdMailTo->isEnabled());
        thanks->lstContributor->setCurrentRow(row);
        // The list's Tag property holds the mailto URL of the choice, or an empty string when it
        // has no mail.
        QCOMPARE(thanks->lstContributor->property("Tag").toString(),
                 c.mail.isEmpty() ? QString() : QStringLiteral("mailto:") + c.mail);
        QCOMPARE(thanks->lstContributor->toolTip(), c.mail.isEmpty() ? frmThanks::NoMailNote() : c.mail);
        QCOMPARE(thanks->cmdMailTo->isEnabled(), !c.mail.isEmpty());
        // The contribution lines are shown joined by newlines.
        QCOMPARE(thanks->txtContribution->toPlainText(), c.contribution.join(QLatin1Char('\n')));
        // The site list has an entry only when the contributor has a site link, and its Tag holds
        // that link.
        QCOMPARE(thanks->lstURL->count(), c.siteLink.isEmpty() ? 0 : 1);
        QCOMPARE(thanks->lstURL->property("Tag").toString(), c.siteLink);
        QCOMPARE(thanks->lstURL->toolTip(), c.siteLink.isEmpty() ? frmThanks::NoSiteNote() : c.siteLink);

        // click() on a disabled button emits nothing, so a mailto is expected only for a
        // contributor with mail.
        thanks->cmdMailTo->click();        // a disabled button does nothing
        // A double click at (10, 8) hits the one site entry and opens its link; with no entry,
        // nothing opens.
        QTest::mouseDClick(thanks->lstURL->viewport(), Qt::LeftButton, {}, QPoint(10, 8));
        QStringList expected;
        if (!c.mail.isEmpty())
            expected << QStringLiteral("mailto:") + c.mail;
        if (!c.siteLink.isEmpty())
            expected << c.siteLink;
        QCOMPARE(links.urls, expected);
        thanks->Unload();
    }

    void mailToFollowsTheChoice()
    {
        const QList<frmThanks::Contributor> &all = frmThanks::Contributors();
        int withMail = -1, withoutMail = -1;
        for (int i = 0; i < all.size(); ++i)
            (all[i].mail.isEmpty() ? withoutMail : withMail) = i;
        QVERIFY(withMail >= 0 && withoutMail >= 0);
        QPointer<frmThanks> thanks = new frmThanks;
        thanks->lstContributor->setCurrentRow(withMail);
        QVERIFY(thanks->cmdMailTo->isEnabled());
        thanks->lstContributor->setCurrentRow(withoutMail);
        QVERIFY(!thanks->cmdMailTo->isEnabled());
        thanks->lstContributor->setCurrentRow(withMail);
        QVERIFY(thanks->cmdMailTo->isEnabled());
        // No position: only the Mail To state is looked at again.
        const QString text = thanks->txtContribution->toPlainText();
        // Clearing the choice keeps Mail To as it was and leaves the contribution text unchanged.
        thanks->lstContributor->setCurrentRow(-1);
        QVERIFY(thanks->cmdMailTo->isEnabled());
        QCOMPARE(thanks->txtContribution->toPlainText(), text);
        thanks->Unload();
    }
};

QTEST_MAIN(tst_frmAbout)
#include "tst_frmabout.moc"
