// The looks a user sees after the commands that change a coloured document:
// Replace All and its undo, and a wizard's line put under a section header.
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "editing/frmfind.h"
#include "editing/modfunctions.h"
#include "engine/passes.h"
#include "engine/styles.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "testsupport.h"

namespace hl = modTQXSyntaxHighlighter;

namespace {
// Every character's look (colour, bold, italic) as text, one line per line of
// the document, so that a failing comparison shows where the looks differ.
QString looks(RichTextBox *box)
{
    // Each character position adds one token: its colour as #rrggbb, 'B' when the weight is at
    // least QFont::Bold, 'I' for italic, then a space, e.g. "#000000B- ".
    QString out;
    const long n = box->TextLength();
    for (long p = 0; p < n; ++p) {
        const QTextCharFormat f = box->CharFormatAt(p);
        out += f.foreground().color().name();
        out += f.fontWeight() >= QFont::Bold ? u'B' : u'-';
        out += f.fontItalic() ? u'I' : u'-';
        out += u' ';
    }
    return out;
}

// The colour set for a highlighter style, converted to a QColor for comparison with character
// formats.
QColor styleColor(hl::Style s) { return hl::ToQColor(hl::GetStyle(s).Color); }
} // namespace

class TestLooksFollow : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    frmTQXEditor *openColoured(const QByteArray &bytes)
    {
        // The same file name is used each time, so every call overwrites the previous contents.
        const QString file = m_dir.filePath(QStringLiteral("looks.tqx"));
        // Returns nullptr when the file cannot be written; callers QVERIFY the result.
        if (!testsupport::WriteFileBytes(file, bytes))
            return nullptr;
        frmMDITQXEditor *main = MainForm();
        // The menus are built and the window shown before the file opens, so the document opens
        // inside a live main window.
        main->ctbrMenubar_InitMenu();
        main->show();
        return OpenDataFile(file, true);
    }

private slots:
    void initTestCase()
    {
        testsupport::UseTemporarySettings();
        // Automatic checking is turned on and the checker window's setting stored as "0" for the
        // whole run.
        platform::SaveSetting("TQXEdit", "Options", "AutoSyntaxCheck", "True");
        platform::SaveSetting("TQXEdit", "Options", "Show TQX Checker Window", "0");
        // The skill wizard is found by name and opened by Ctrl+F2 through the registered forms.
        modFunctions::RegisterForms();
    }
    void cleanup()
    {
        // A find dialog left open by a test is unloaded first, then deferred deletions are flushed
        // before and after the main window goes.
        if (frmFind *f = DefaultInstance<frmFind>::Existing())
            f->Unload();
        testsupport::FlushDeletes();
        delete ExistingMainForm();
        testsupport::FlushDeletes();
    }

    // Undo of Replace All shows the looks the text had before it, and redo
    // the looks it had after it.
    void replaceAllUndoAndRedoRestoreLooks()
    {
        // The text mixes a section header, a group line, item lines and a "*" remark, so several
        // looks are present before and after the replace.
        frmTQXEditor *doc = openColoured("Version=2\r\n[SKILLS]\r\n<Athletic>\r\nRiding, P/A, "
                                         "default(DX-5)\r\n* a remark on Riding\r\nSwimming, P/E\r\n");
        QVERIFY(doc);
        RichTextBox *box = doc->RichTextBox1;
        const QString text = box->Text();
        const QString before = looks(box);
        testsupport::MsgBoxRecorder boxes;
        frmFind *f = frmFind::OpenReplace();
        f->Combo1->setEditText("Riding");
        f->Combo2->setEditText("Horse Riding");
        // Index 2 of the find/replace button array is Replace All here, and it reports through
        // exactly one message box.
        f->cmdFindReplace_Click(2);
        QCOMPARE(boxes.calls.size(), 1);
        f->Unload();
        const QString afterText = box->Text();
        QVERIFY(afterText.contains("Horse Riding, P/A"));
        const QString after = looks(box);
        // The text box's Undo, then the standard redo, must each restore both the text and every
        // character's look.
        box->Undo();
        QCOMPARE(box->Text(), text);
        QCOMPARE(looks(box), before);
        box->redo();
        QCOMPARE(box->Text(), afterText);
        QCOMPARE(looks(box), after);
    }

    // A skill put under a section header that ends the file takes the
    // "Normal Text" look set for it, not the header's.
    void wizardLineTakesNormalText()
    {
        frmTQXEditor *doc = openColoured("Version=2\r\n[SKILLS]");
        QVERIFY(doc);
        RichTextBox *box = doc->RichTextBox1;
        // "Version=2\r\n" takes positions 0 to 10, so position 12 is the 'S' in "[SKILLS]" and
        // must show the Sections colour.
        QCOMPARE(box->CharFormatAt(12).foreground().color(), styleColor(hl::Style::Sections));
        testsupport::MsgBoxRecorder boxes;
        bool done = false;
        // Ctrl+F2 opens the wizard and does not return while it is open. A zero-interval timer
        // fires inside the wizard's event loop, fills the fields and presses Done!, then Cancel to
        // close it.
        QTimer poll;
        poll.setInterval(0);
        connect(&poll, &QTimer::timeout, this, [&] {
            QWidget *w = modFunctions::FindForm("frmSkillWizard");
            // done stops the work after one pass. The timer keeps firing until the wizard exists
            // and is visible.
            if (done || !w || !w->isVisible())
                return;
            done = true;
            const QStringList fields = {"rtbItemName=Knife", "cmbItemType=P/E",
                                        "cmbItemStat=DX", "cmbItemClass=Combat"};
            for (const QString &field : fields)
                testsupport::SetFieldText(w, field);
            for (QPushButton *b : w->findChildren<QPushButton *>())
                if (b->text() == QLatin1String("&Done!"))
                    b->click();
            for (QPushButton *b : w->findChildren<QPushButton *>())
                if (b->text() == QLatin1String("&Cancel"))
                    b->click();
        });
        poll.start();
        QTest::keySequence(box, QKeySequence("Ctrl+F2"));
        // The timer is stopped once the key press returns, so it cannot fire during the checks
        // that follow.
        poll.stop();
        QVERIFY(done);
        // The message is built only when a box was recorded, so first() is never read on an empty
        // list.
        QVERIFY2(boxes.calls.isEmpty(), boxes.calls.isEmpty() ? "" : qPrintable(boxes.calls.first().prompt));
        const QString text = box->Text();
        const long at = long(text.indexOf("Knife"));
        QVERIFY2(at > 0, qPrintable(text));
        // The inserted line ends at the next CRLF, or at the end of the text when it is the file's
        // last line.
        const long lineEnd = long(text.indexOf("\r\n", at)) < 0 ? long(text.size())
                                                               : long(text.indexOf("\r\n", at));
        for (long p = at; p < lineEnd; ++p) {
            const QTextCharFormat f = box->CharFormatAt(p);
            QCOMPARE(f.foreground().color(), styleColor(hl::Style::NormalText));
            // Bold is compared with the NormalText style's own Bold setting, not assumed to be
            // off.
            QCOMPARE(f.fontWeight() >= QFont::Bold, hl::GetStyle(hl::Style::NormalText).Bold);
        }
    }
};

QTEST_MAIN(TestLooksFollow)
#include "tst_looksfollow.moc"
