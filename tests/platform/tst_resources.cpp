// The shipped image sets and the string table.
#include <QImage>
#include <QSet>
#include <QtTest>

#include "platform/resstrings.h"
#include "platform/vbimagelist.h"
#include "testsupport.h"

// Checks the icon sets that vbImageList loads and the numbered strings that the platform layer
// reads, including its string-table file parser.
class tst_Resources : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::UseTemporarySettings(); }
    void imageSetsAreWholeAndDistinct_data();
    void imageSetsAreWholeAndDistinct();
    void clearEmptiesTheList();
    void toolbarTooltips_data();
    void toolbarTooltips();
    void imageIndexListsNameExistingImages();
    void unknownNumberIsEmpty();
    void stringTableFile();
};

void tst_Resources::imageSetsAreWholeAndDistinct_data()
{
    // Each row gives a set number and the fewest images that set must hold, so adding icons to a
    // set does not break the row.
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("atLeast");
    QTest::newRow("main icons") << int(vbImageList::MainIcons) << 51;
    QTest::newRow("file dialog toolbar") << int(vbImageList::FileDialogIcons) << 5;
}

void tst_Resources::imageSetsAreWholeAndDistinct()
{
    QFETCH(int, set);
    QFETCH(int, atLeast);
    vbImageList list;
    // The return value must equal ImageCount on this fresh list, so every image the call reports
    // as added is actually in the list.
    const int added = list.AddImagesFromBitmap(set, 0, 0, 0);
    QCOMPARE(added, list.ImageCount());
    QVERIFY2(list.ImageCount() >= atLeast, qPrintable(QString::number(list.ImageCount())));
    QSet<QByteArray> seen;
    // The file names serve only as failure messages; QStringList::value gives an empty string if
    // an index has no name.
    const QStringList files = vbImageList::SetFiles(set);
    for (int i = 0; i < list.ImageCount(); ++i) {
        // Converting to ARGB32 gives every icon the same pixel layout, so qAlpha and the byte
        // comparison below work whatever format the source image had.
        const QImage image = list.Pixmap(i).toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!image.isNull(), qPrintable(files.value(i)));
        QCOMPARE(image.size(), QSize(16, 16));
        // Counts pixels with alpha above 128. An icon passes with at least 16 of its 256 pixels,
        // so a fully transparent image fails.
        int opaque = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                opaque += qAlpha(image.pixel(x, y)) > 128;
        QVERIFY2(opaque >= 16, qPrintable(files.value(i)));   // something is drawn
        // The raw pixel bytes act as the key: two icons with identical pixels collide in `seen`
        // even if their files differ.
        const QByteArray bytes(reinterpret_cast<const char *>(image.constBits()),
                               int(image.sizeInBytes()));
        QVERIFY2(!seen.contains(bytes), qPrintable(files.value(i) + " repeats an icon"));
        seen.insert(bytes);
    }
}

void tst_Resources::clearEmptiesTheList()
{
    vbImageList list;
    list.AddImagesFromBitmap(vbImageList::FileDialogIcons);
    QVERIFY(list.ImageCount() > 0);
    list.Clear();
    QCOMPARE(list.ImageCount(), 0);
    // After Clear, asking for index 0 gives a null icon rather than a stale one.
    QVERIFY(list.Icon(0).isNull());
    // An unknown set number adds nothing and reports 0.
    QCOMPARE(list.AddImagesFromBitmap(999), 0);
}

void tst_Resources::toolbarTooltips_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    // The rows check the first, last and middle numbers of the 1000 range. 1027 holds ordinary
    // text, which shows the range is not all tooltips.
    QTest::newRow("first") << 1000 << "New (Ctrl+N)";
    QTest::newRow("delete") << 1007 << "Delete (Del)";
    QTest::newRow("help") << 1013 << "Help (F1)";
    QTest::newRow("ad wizard") << 1014 << "Ads/Disads/Powers/Quirks Wizard (Ctrl+F1)";
    QTest::newRow("package") << 1022 << "Insert Package (Ctrl+F7)";
    QTest::newRow("checker") << 1026 << "TQX Syntax Checker (Ctrl+K)";
    QTest::newRow("not a tooltip") << 1027 << "Check Syntax on File Load";
    QTest::newRow("exit") << 1028 << "Exit (Alt+F4)";
}

void tst_Resources::toolbarTooltips()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QCOMPARE(platform::LoadResString(id), text);
}

void tst_Resources::imageIndexListsNameExistingImages()
{
    vbImageList list;
    list.AddImagesFromBitmap(vbImageList::MainIcons);
    for (int id = 100; id <= 106; ++id) {
        const QStringList parts = platform::LoadResString(id).split(',');
        // Splitting an empty string gives one empty part, so the check is on the first part and
        // not only on the list being non-empty.
        QVERIFY2(!parts.isEmpty() && !parts.first().isEmpty(), qPrintable(QString::number(id)));
        for (const QString &part : parts) {
            bool ok = false;
            const int n = part.toInt(&ok);
            QVERIFY2(ok && n >= 0 && n < list.ImageCount(), qPrintable(QString::number(id)));
        }
    }
    // Every toolbar button has its tooltip at 1000 + its image index.
    for (int id : {100, 102})
        for (const QString &part : platform::LoadResString(id).split(','))
            QVERIFY(platform::HasResString(1000 + part.toInt()));
}

void tst_Resources::unknownNumberIsEmpty()
{
    // A number with no entry reports absent and loads a null QString, not placeholder text.
    QVERIFY(!platform::HasResString(99999));
    QCOMPARE(platform::LoadResString(99999), QString());
}

void tst_Resources::stringTableFile()
{
    QTemporaryDir dir;
    QFile f(dir.filePath("strings.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("# comment\r\n5\tA\\tB\r\nnot a number\tx\r\n\r\n7\tC\\\\D\n");
    f.close();
    const QHash<int, QString> t = platform::ReadStringTable(f.fileName());
    QCOMPARE(t, (QHash<int, QString>{{5, "A\tB"}, {7, "C\\D"}}));
    // A table that cannot be read is empty, and says so.
    const QString missing = dir.filePath("missing.txt");
    // The path is escaped because temporary paths can contain regex characters. The warning must
    // be emitted, or the test fails.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Cannot read the string table "
                                                          + QRegularExpression::escape(missing)));
    QVERIFY(platform::ReadStringTable(missing).isEmpty());
}

QTEST_MAIN(tst_Resources)
#include "tst_resources.moc"
