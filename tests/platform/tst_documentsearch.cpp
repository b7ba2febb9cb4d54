// The search over a document's lines finds what a search of the whole text
// (lines joined by CR LF) finds, and its case-blind matching is Qt's.
#include <QRandomGenerator>
#include <QTest>
#include <QTextDocument>

#include "platform/documentsearch.h"
#include "platform/textsearch.h"

namespace {
// The document's position of CR LF position pos of text.
int docPosOf(const QString &text, long pos)
{
    return int(pos - QStringView(text).left(pos).count(u'\n'));
}

QString randomText(QRandomGenerator &rng, int length)
{
    // Line breaks are CR LF, as the control gives its text.
    static const QStringList pieces = QStringLiteral("a|b|A|B| |k|_|K|\u212a|\u00e9|\u00c9|,|(|)|\r\n|\r\n")
                                          .split(u'|');
    QString t;
    for (int i = 0; i < length; ++i)
        t += pieces.at(rng.bounded(int(pieces.size())));
    return t;
}
} // namespace

class TestDocumentSearch : public QObject
{
    Q_OBJECT

private slots:
    void ignoringCaseIsQtsOwn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::newRow("ascii letters") << "a Skill, SKILL and skIll" << "skill";
        QTest::newRow("first character no letter") << "(a) (A) [a]" << "(a";
        QTest::newRow("Kelvin sign folds to k") << "\u212aill kill" << "kill";
        QTest::newRow("accented letters") << "caf\u00e9 CAF\u00c9 cafe" << "caf\u00c9";
        QTest::newRow("non-ASCII first character") << "\u00e9t\u00e9 \u00c9T\u00c9" << "\u00e9t\u00e9";
        QTest::newRow("match at the very end") << "xxAb" << "ab";
        QTest::newRow("longer than the text") << "ab" << "abc";
    }
    void ignoringCaseIsQtsOwn()
    {
        QFETCH(QString, text);
        QFETCH(QString, what);
        for (long from = 0; from <= text.size(); ++from)
            QCOMPARE(platform::FindInText(text, what, from, text.size(), false, false),
                     long(text.indexOf(what, from, Qt::CaseInsensitive)));
    }

    // Every range of random texts: the document's lines give the whole text's
    // answer, forward, backward and all matches, with and without case and
    // whole words. Search texts with a line break go through the whole text.
    void linesFindWhatTheWholeTextFinds_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("letters") << "ab";
        QTest::newRow("one letter") << "k";
        QTest::newRow("with a line break") << "b\r\na";
        QTest::newRow("blank and comma") << " ,";
    }
    void linesFindWhatTheWholeTextFinds()
    {
        QFETCH(QString, what);
        QRandomGenerator rng(20261213u);
        for (int round = 0; round < 40; ++round) {
            const QString text = randomText(rng, 1 + rng.bounded(60));
            QTextDocument doc;
            doc.setPlainText(text);
            const long n = text.size();
            for (int options = 0; options < 4; ++options) {
                const bool matchCase = options & 1, wholeWord = options & 2;
                for (int k = 0; k < 12; ++k) {
                    const long a = rng.bounded(int(n) + 1), b = rng.bounded(int(n) + 1);
                    const QByteArray where = QStringLiteral("%1 [%2, %3) options %4")
                                                 .arg(QString(text).replace("\r\n", "|"))
                                                 .arg(a).arg(b).arg(options).toUtf8();
                    for (bool backward : {false, true})
                        QVERIFY2(platform::FindInDocument(&doc, what, a, b, matchCase, wholeWord, backward)
                                     == platform::FindInText(text, what, a, b, matchCase, wholeWord,
                                                             backward),
                                 where.constData());
                    QList<long> expected;
                    for (long at = platform::FindInText(text, what, a, b, matchCase, wholeWord); at >= 0;
                         at = platform::FindInText(text, what, at + what.size(), b, matchCase, wholeWord))
                        expected << at;
                    QList<long> found;
                    for (const platform::DocumentMatch &m :
                         platform::FindAllInDocument(&doc, what, a, b, matchCase, wholeWord)) {
                        found << m.pos;
                        QCOMPARE(m.docPos, docPosOf(text, m.pos));
                    }
                    QVERIFY2(found == expected, where.constData());
                }
            }
        }
    }
};

QTEST_MAIN(TestDocumentSearch)
#include "tst_documentsearch.moc"
