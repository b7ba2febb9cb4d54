// The help pages: every help id a dialog uses (its HelpContextID, the
// WhatsThisHelpID of the form and of every control in it) has a page of its
// own instead of falling back to the contents, and the contents page links
// every topic page. The registered forms are walked as registered, so a form
// added later is checked without a change here.
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QtTest>
#include <functional>

#include "editing/dialogbase.h"
#include "editing/frmfind.h"
#include "editing/frminput.h"
#include "editing/frmwindows.h"
#include "editing/modfunctions.h"
#include "frame/documents.h"
#include "platform/frmhelp.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "testsupport.h"

namespace {
using Maker = std::function<QDialog *(QWidget *owner)>;

// The page PageFor returns when an id has no page of its own; a help id that yields this page
// fails the check. unknownTopicShowsTheContents pins this fallback.
const QString kContents = QStringLiteral("qrc:/help/contents.html");

// Help ids of the form and its controls: id -> the names that use it.
QMap<long, QStringList> helpIdsOf(QDialog *form)
{
    // Keyed by id, so an id shared by several widgets is checked once, and a failure lists every
    // name that uses it.
    QMap<long, QStringList> ids;
    // Only DialogBase forms have a HelpContextID; 0 means none is set and is left out.
    if (auto *dialog = qobject_cast<DialogBase *>(form); dialog && dialog->HelpContextID() != 0)
        ids[dialog->HelpContextID()] << QStringLiteral("HelpContextID");
    // findChildren returns only descendants, so the form itself is put first to take in its own
    // WhatsThisHelpID.
    QList<QWidget *> widgets{form};
    widgets += form->findChildren<QWidget *>();
    for (QWidget *w : std::as_const(widgets)) {
        // A widget without the property gives an invalid QVariant, which converts to 0 and is
        // skipped like an explicit 0.
        const long id = w->property("WhatsThisHelpID").toLongLong();
        if (id != 0)
            ids[id] << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                  : w->objectName());
    }
    return ids;
}

// The dialogs of the editing layer that are opened directly, not by name.
QMap<QString, Maker> unregisteredForms()
{
    // These dialogs are not in modFunctions::FormFactories. Their names are the data rows' form
    // names, so value(form) finds the maker for each unregistered row.
    return {
        {QStringLiteral("frmFind"), [](QWidget *owner) -> QDialog * { return new frmFind(owner); }},
        {QStringLiteral("frmInput"), [](QWidget *owner) -> QDialog * { return new frmInput(owner); }},
        {QStringLiteral("frmWindows"), [](QWidget *owner) -> QDialog * { return new frmWindows(owner); }},
    };
}

QStringList topicPages()
{
    return QDir(QStringLiteral(":/help")).entryList({QStringLiteral("topic*.html")}, QDir::Files);
}

QString pageText(const QString &name)
{
    // Returns an empty string when the resource cannot be opened; callers that need the text check
    // for that.
    QFile f(QStringLiteral(":/help/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

class tst_HelpPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Settings go to a temporary store, so no real user settings are read or written.
        testsupport::UseTemporarySettings();
        // FormFactories must be filled before everyHelpIdHasItsOwnPage_data reads its keys. If it
        // stayed empty, only the unregistered rows would run, which the check below prevents.
        modFunctions::RegisterForms();
        QVERIFY(!modFunctions::FormFactories.isEmpty());
    }

    void everyHelpIdHasItsOwnPage_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("registered");
        // The keys are sorted so the rows come in a fixed order whatever order the registry holds
        // them in.
        QStringList names = modFunctions::FormFactories.keys();
        names.sort();
        for (const QString &name : std::as_const(names))
            QTest::newRow(qPrintable(name)) << name << true;
        // Rows marked false are made through unregisteredForms instead of CreateForm.
        const QMap<QString, Maker> others = unregisteredForms();
        for (auto it = others.cbegin(); it != others.cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key() << false;
    }
    void everyHelpIdHasItsOwnPage()
    {
        QFETCH(QString, form);
        QFETCH(bool, registered);
        // Each row starts from empty settings, so a form run earlier cannot leave stored state
        // behind for the next one.
        testsupport::ClearSettings();
        platform::SaveSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                              QStringLiteral("AutoSyntaxCheck"), QStringLiteral("False"));
        // Message boxes raised while the document opens or the form is built go to this recorder.
        testsupport::MsgBoxRecorder boxes;
        frmMDITQXEditor *main = MainForm();
        frmTQXEditor *doc = nullptr;
        {
            // The guard covers only the open, so it has ended by the time the form is created.
            BusyGuard busy;
            doc = OpenDataFile(QString(), false);
        }
        QVERIFY(doc);
        // The text box globals point at the new document before any form is built, because forms
        // may read them while they are created.
        ActiveRichEditHwnd = doc->RichTextBox1;
        WizardTarget = doc->RichTextBox1;

        // A QPointer lets the test see below when the form has been deleted.
        QPointer<QDialog> dlg = registered ? modFunctions::CreateForm(form, main)
                                           : unregisteredForms().value(form)(main);
        QVERIFY(dlg);
        const QMap<long, QStringList> ids = helpIdsOf(dlg);
        // Each id is checked in both help modes: HELP_CONTEXT must give a page other than the
        // contents, and HELP_CONTEXTPOPUP must give the same page.
        for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
            const QString page = frmHelp::PageFor(frmHelp::HELP_CONTEXT, it.key());
            QVERIFY2(page != kContents, qPrintable(QStringLiteral("%1: help id %2 (%3) has no page")
                                                       .arg(form)
                                                       .arg(it.key())
                                                       .arg(it.value().join(QStringLiteral(", ")))));
            QCOMPARE(frmHelp::PageFor(frmHelp::HELP_CONTEXTPOPUP, it.key()), page);
        }
        // A form that refuses to unload (the input prompt waits for its caller) is deleted.
        auto *dialog = qobject_cast<DialogBase *>(dlg.data());
        // A form that is not a DialogBase, or whose Unload returns false, is deleted directly.
        if (!dialog || !dialog->Unload())
            delete dlg.data();
        // The pointer becomes null only once the form is actually gone, which may take some event
        // processing.
        TRY_VERIFY(dlg.isNull());
        // Deleting the main window takes the document and its text box with it, so WizardTarget is
        // cleared and does not keep pointing at a deleted box.
        delete main;
        WizardTarget = nullptr;
    }

    // The dialogs that have a help topic of their own carry that topic, and
    // so do the controls that have a what's-this topic; the check above then
    // holds each to a page.
    void dialogTopics_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control");     // "": the dialog's HelpContextID
        QTest::addColumn<long>("topic");
        QTest::newRow("about box") << "frmAbout" << "" << 100L;
        QTest::newRow("author wizard") << "frmAuthorWizard" << "" << 400L;
        QTest::newRow("find and replace") << "frmFind" << "" << 1100L;
        QTest::newRow("mod wizard") << "frmModWizard" << "" << 2100L;
        // RoundUp and RoundDown share topic 241. The loop below turns each pair into its own row.
        const QList<QPair<const char *, long>> modControls = {
            {"ModName", 201}, {"ModValue", 240}, {"ItemUpto", 209}, {"RoundUp", 241},
            {"RoundDown", 241}, {"ItemGives", 203}, {"ModGroup", 212}, {"Command4", 210},
            {"Command5", 204}, {"Command1", 213}, {"Command2", 214}, {"Command3", 215}};
        for (const auto &[name, topic] : modControls)
            QTest::addRow("mod wizard, %s", name) << "frmModWizard" << name << topic;
        QTest::newRow("package wizard") << "frmPackWizard" << "" << 2200L;
        QTest::newRow("preferences") << "frmOptions" << "" << 2300L;
        QTest::newRow("skill wizard") << "frmSkillWizard" << "" << 2400L;
        QTest::newRow("spell wizard") << "frmSpellWizard" << "" << 2500L;
        QTest::newRow("stat wizard") << "frmStatWizard" << "" << 2600L;
    }
    void dialogTopics()
    {
        QFETCH(QString, form);
        QFETCH(QString, control);
        QFETCH(long, topic);
        testsupport::ClearSettings();
        testsupport::MsgBoxRecorder boxes;
        frmMDITQXEditor *main = MainForm();
        frmTQXEditor *doc = nullptr;
        {
            BusyGuard busy;
            doc = OpenDataFile(QString(), false);
        }
        QVERIFY(doc);
        ActiveRichEditHwnd = doc->RichTextBox1;
        WizardTarget = doc->RichTextBox1;
        // The guard also runs when a QVERIFY returns early, so the main window and WizardTarget
        // are cleaned up on failure too.
        auto cleanUp = qScopeGuard([main] {
            delete main;
            WizardTarget = nullptr;
        });

        // Forms that are not registered, here frmFind, are made the way the first test makes them.
        QPointer<QDialog> dlg = modFunctions::FormFactories.contains(form)
                                    ? modFunctions::CreateForm(form, main)
                                    : unregisteredForms().value(form)(main);
        auto *dialog = qobject_cast<DialogBase *>(dlg.data());
        // Every form in this table must be a DialogBase, because the check reads HelpContextID and
        // Unload.
        QVERIFY(dialog);
        if (control.isEmpty()) {
            QCOMPARE(dialog->HelpContextID(), topic);
        } else {
            QWidget *c = dialog->findChild<QWidget *>(control);
            QVERIFY(c);
            QCOMPARE(c->property("WhatsThisHelpID").toLongLong(), qlonglong(topic));
        }
        // Topic N maps to a page named after it; for example, 2300 gives qrc:/help/topic2300.html.
        QCOMPARE(frmHelp::PageFor(frmHelp::HELP_CONTEXT, topic),
                 QStringLiteral("qrc:/help/topic%1.html").arg(topic));
        if (!dialog->Unload())
            delete dlg.data();
        TRY_VERIFY(dlg.isNull());
    }

    void contentsLinksEveryTopic()
    {
        const QString contents = pageText(QStringLiteral("contents.html"));
        QVERIFY(!contents.isEmpty());
        const QStringList pages = topicPages();
        QVERIFY(!pages.isEmpty());
        for (const QString &page : pages) {
            // The link must be the page's bare file name, relative to contents.html.
            QVERIFY2(contents.contains(QStringLiteral("href=\"%1\"").arg(page)),
                     qPrintable(page + QStringLiteral(" is not linked from the contents")));
            // Each page has a heading and says something beneath it.
            QTextBrowser browser;
            // Rendering through QTextBrowser drops the markup, so the newline count measures
            // visible text.
            browser.setSource(QUrl(QStringLiteral("qrc:/help/") + page));
            const QString text = browser.toPlainText().trimmed();
            // After trimming, at least one newline means there is a heading line with more text
            // below it.
            QVERIFY2(text.count(QLatin1Char('\n')) >= 1, qPrintable(page));
        }
        // Every page the contents and the search page link exists.
        static const QRegularExpression href(QStringLiteral("href=\"([^\"#]+)"));
        for (const QString &name : {QStringLiteral("contents.html"), QStringLiteral("index.html")}) {
            auto it = href.globalMatch(pageText(name));
            while (it.hasNext()) {
                const QString target = it.next().captured(1);
                // Targets are resolved against the :/help resource folder, where both source pages
                // live.
                QVERIFY2(QFile::exists(QStringLiteral(":/help/") + target), qPrintable(name + " -> " + target));
            }
        }
    }

    void unknownTopicShowsTheContents()
    {
        // 99999 stands for an id with no page; HELP_FINDER with id 0 also lands on the contents.
        QCOMPARE(frmHelp::PageFor(frmHelp::HELP_CONTEXT, 99999), kContents);
        QCOMPARE(frmHelp::PageFor(frmHelp::HELP_FINDER, 0), kContents);
    }
};

QTEST_MAIN(tst_HelpPages)
#include "tst_helppages.moc"
