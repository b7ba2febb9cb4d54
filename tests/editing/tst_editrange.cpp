// The kept Edit Line range: it moves with edits elsewhere, writes back into
// its own document only, and refuses when the document closed or the range's
// text changed.
#include <QTest>

#include "editing/editline.h"
#include "platform/richtextbox.h"
#include "testsupport.h"

using modFunctions::KeptRange;

// Checks KeptRange, which holds a span of a RichTextBox by start and length and later writes new
// text into that span. Each test keeps a span with Keep, edits the document around or inside it,
// then calls Write. It reads the outcome from the document text, the selection, Check and the
// message boxes caught by MsgBoxRecorder. A successful Write replaces the span and leaves the new
// text selected. It then lets the range go, so Check reports NoRange, and one Undo takes it back.
// A refused Write returns false, shows one message box and leaves the text as it was.
class TestEditRange : public QObject
{
    Q_OBJECT

    const QString kText = "[Groups]\r\n<G>\r\nAD:One\r\nSK:Two\r\n<H>\r\nSP:Three";   // body of G: 15..29

private slots:
    void initTestCase() { testsupport::UseTemporarySettings(); }

    void movesWithEditsAboveAndBelow()
    {
        RichTextBox doc;
        doc.setText(kText);
        KeptRange range;
        // In kText, "[Groups]\r\n" ends at 10 and "<G>\r\n" at 15, so 14 characters from 15 cover
        // both body lines up to the \r\n before <H>.
        range.Keep(&doc, 15, 14);
        QCOMPARE(range.LoadedText(), QString("AD:One\r\nSK:Two"));
        doc.SetSel(0, 0);
        doc.setSelText("* a comment\r\n");          // above
        doc.SetSel(doc.TextLength(), doc.TextLength());
        doc.setSelText("\r\nSP:Four");               // below
        // The 13 characters of "* a comment\r\n" inserted above move the start from 15 to 28; the
        // text appended below leaves it alone.
        QCOMPARE(range.Start(), 28L);
        QCOMPARE(range.Check(), KeptRange::Refusal::None);
        testsupport::MsgBoxRecorder boxes;
        QVERIFY(range.Write("AD:New"));
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(doc.Text(), "* a comment\r\n[Groups]\r\n<G>\r\nAD:New\r\n<H>\r\nSP:Three\r\nSP:Four");
        QCOMPARE(doc.SelText(), QString("AD:New"));
        QCOMPARE(range.Check(), KeptRange::Refusal::NoRange);   // let go after the write
        // One Undo takes back only the write; both edits made around the range stay.
        doc.Undo();
        QCOMPARE(doc.Text(), "* a comment\r\n" + kText + "\r\nSP:Four");
    }

    void writeWithLooksIsOneUndoStep()
    {
        RichTextBox doc;
        doc.setText(kText);
        doc.SetSel(0, 0);
        doc.setSelText("* ");   // an earlier edit, which must stay undoable
        KeptRange range;
        // After the two-character "* " prefix, the body of G starts at 17 instead of 15.
        range.Keep(&doc, 17, 14);
        // The looks as a colouring pass gives them: a batch, with a letter-case
        // rewrite that is not undoable on its own.
        const auto looks = [](RichTextBox *d, long start) {
            // Write calls looks with the caret already at the range start.
            QCOMPARE(d->SelStart(), start);
            RichTextBox::BatchGuard batch(d);
            d->SetRangeFormat(start, start + 6, Qt::red, true, false, false);
            d->SetSel(start + 8, start + 10);
            d->ReplaceSel("PR", false);
        };
        // In the new text "AD:New" spans 17..23 and the lowercase "pr" sits at 25..27, which is
        // where looks puts "PR".
        QVERIFY(range.Write("AD:New\r\npr:Five", looks));
        QCOMPARE(doc.Text(), "* [Groups]\r\n<G>\r\nAD:New\r\nPR:Five\r\n<H>\r\nSP:Three");
        for (long p = 17; p < 23; ++p) {
            QCOMPARE(doc.CharFormatAt(p).foreground().color(), QColor(Qt::red));
            QCOMPARE(doc.CharFormatAt(p).fontWeight(), int(QFont::Bold));
        }
        QVERIFY(doc.CharFormatAt(25).foreground().color() != QColor(Qt::red));
        // The first Undo removes the write together with its colouring and the non-undoable case
        // rewrite, so the earlier "* " edit is still there for the second Undo.
        doc.Undo();
        QCOMPARE(doc.Text(), "* " + kText);
        QVERIFY(doc.CanUndo());
        doc.Undo();
        QCOMPARE(doc.Text(), kText);
    }

    void typingRightBeforeTheRangeStaysOutside()
    {
        RichTextBox doc;
        doc.setText(kText);
        KeptRange range;
        range.Keep(&doc, 15, 14);
        doc.SetSel(15, 15);
        // Typing exactly at the range start moves the start to 16 instead of growing the range, so
        // the kept text still equals what was loaded.
        QTest::keyClicks(&doc, "X");
        QCOMPARE(range.Start(), 16L);
        QCOMPARE(range.CurrentText(), range.LoadedText());
    }

    void refusals_data()
    {
        QTest::addColumn<int>("change");   // 0 type inside, 1 delete across the start, 2 close
        QTest::addColumn<QString>("message");
        QTest::newRow("typed inside") << 0 << "This entry has been changed in the document since it was loaded. "
                                              "It was not written back.";
        QTest::newRow("deleted across its start") << 1 << "This entry has been changed in the document since it "
                                                          "was loaded. It was not written back.";
        QTest::newRow("document closed") << 2 << "The document this entry was loaded from has been closed. "
                                                 "The entry cannot be written back.";
    }
    void refusals()
    {
        QFETCH(int, change);
        QFETCH(QString, message);
        // On the heap so the "document closed" row can delete it before Write; the last delete
        // then acts on nullptr and does nothing.
        auto *doc = new RichTextBox;
        doc->setText(kText);
        KeptRange range;
        range.Keep(doc, 15, 14);
        QString expected;
        if (change == 0) {
            // Position 18 lies inside "AD:One", so the range's text no longer matches what was
            // loaded.
            doc->SetSel(18, 18);
            doc->setSelText("x");
        } else if (change == 1) {
            // Deletes ">\r\nAD" from 12 to 17, which removes the range start at 15 together with
            // text on both sides of it.
            doc->SetSel(12, 17);
            doc->setSelText("");
        } else {
            delete doc;
            doc = nullptr;
        }
        if (doc)
            expected = doc->Text();
        testsupport::MsgBoxRecorder boxes;
        QVERIFY(!range.Write("AD:New"));
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls.at(0).prompt, message);
        // 0x70 masks the icon part of the VB message-box style value, so only the icon is compared
        // and not the buttons.
        QCOMPARE(boxes.calls.at(0).buttons & 0x70, int(platform::vbExclamation));
        if (doc)
            QCOMPARE(doc->Text(), expected);
        delete doc;
    }

    void emptyRangeAtTheEnd()
    {
        RichTextBox doc;
        doc.setText("[Bonus]\r\n<+1 ST>\r\n");
        KeptRange range;
        // A zero-length range at the very end is accepted: writing into it inserts at that point,
        // which here appends.
        range.Keep(&doc, doc.TextLength(), 0);
        QVERIFY(range.Write("SK:One"));
        QCOMPARE(doc.Text(), QString("[Bonus]\r\n<+1 ST>\r\nSK:One"));
    }

    void nothingKeptWritesNothing()
    {
        KeptRange range;
        testsupport::MsgBoxRecorder boxes;
        // Refused with its reason, so a wizard's Done! never fails without a word.
        QVERIFY(!range.Write("x"));
        QCOMPARE(boxes.calls.size(), 1);
    }
};

QTEST_MAIN(TestEditRange)
#include "tst_editrange.moc"
