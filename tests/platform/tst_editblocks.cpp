// Batches and undo steps on their own, over a plain view: nested batches
// pair their edit blocks and a stray end does nothing, a step adds one undo
// step only when something changed, and a held text goes in when the batch
// ends.
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include "controlrig.h"
#include "platform/richtextbox.h"

using namespace Qt::StringLiterals;

using Rig = ControlRig;

class TestEditBlocks : public QObject
{
    Q_OBJECT
private slots:
    // Begins then ends as given: afterwards no batch is open, undo is back as
    // it was, and the document reports an edit at once (no edit block left
    // open that would hold the report back).
    void batchesPair_data()
    {
        QTest::addColumn<int>("begins");
        QTest::addColumn<int>("ends");
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("nested") << 3 << 3;
        QTest::newRow("stray end after") << 1 << 3;
        QTest::newRow("end only") << 0 << 2;
    }
    void batchesPair()
    {
        QFETCH(int, begins);
        QFETCH(int, ends);
        Rig rig(u"alpha\nbeta"_s);
        QTextDocument *doc = rig.view.document();
        for (int k = 0; k < begins; ++k) {
            rig.blocks.beginBatch();
            QVERIFY(!doc->isUndoRedoEnabled());
        }
        for (int k = 0; k < ends; ++k)
            rig.blocks.endBatch();
        QCOMPARE(rig.blocks.batchDepth(), 0);
        QVERIFY(doc->isUndoRedoEnabled());
        QSignalSpy changed(doc, &QTextDocument::contentsChange);
        QTextCursor(doc).insertText(u"x"_s);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(doc->toPlainText(), u"xalpha\nbeta"_s);
    }

    // A step adds one undo step when text changed in it, none otherwise (one
    // undo takes back the whole step, or the edit before it);
    // nested steps and a stray end make no more.
    void stepUndo_data()
    {
        QTest::addColumn<QStringList>("inserts");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("added");
        QTest::newRow("no change") << QStringList{} << 1 << 0;
        QTest::newRow("one edit") << QStringList{u"a"_s} << 1 << 1;
        QTest::newRow("edits nested") << QStringList{u"a"_s, u"b"_s} << 2 << 1;
    }
    void stepUndo()
    {
        QFETCH(QStringList, inserts);
        QFETCH(int, depth);
        QFETCH(int, added);
        Rig rig(u"text"_s);
        QTextDocument *doc = rig.view.document();
        QTextCursor(doc).insertText(u"0"_s);   // history before the step stays
        const int before = doc->availableUndoSteps();
        for (int k = 0; k < depth; ++k)
            rig.blocks.beginStep();
        for (const QString &s : inserts)
            QTextCursor(doc).insertText(s);
        for (int k = 0; k < depth + 1; ++k)   // one end too many
            rig.blocks.endStep();
        QVERIFY(!rig.blocks.inStep());
        // (The document counts commands, not steps: one undo shows the step.)
        QCOMPARE(doc->availableUndoSteps() > before, added > 0);
        doc->undo();
        QCOMPARE(doc->toPlainText(), added ? u"0text"_s : u"text"_s);
    }

    // A held text is not in the document while the batch is open and goes
    // in, with the batch's rewrites, when it ends; through the control the
    // guard does the same.
    void heldTextGoesInAtBatchEnd()
    {
        Rig rig{QString()};
        rig.edits.holdText(u"one\r\ntwo"_s);
        QVERIFY(rig.store.held());
        rig.blocks.beginBatch();
        QVERIFY(rig.view.document()->isEmpty());
        rig.blocks.endBatch();
        QVERIFY(!rig.store.held());
        QCOMPARE(rig.view.document()->toPlainText(), u"one\ntwo"_s);

        RichTextBox box;
        box.HoldText(u"abc"_s);
        {
            RichTextBox::BatchGuard guard(&box);
            QVERIFY(box.TextHeld());
            RichTextBox::BatchGuard inner(&box);
        }
        QVERIFY(!box.TextHeld());
        QCOMPARE(box.document()->toPlainText(), u"abc"_s);
    }
};

QTEST_MAIN(TestEditBlocks)
#include "tst_editblocks.moc"
