// The control draws its lines' colours from their glyphs, not through the
// lines' layout formats: what it shows must be, pixel for pixel, what a plain
// text edit shows with the same looks set as layout formats (as a syntax
// highlighter sets them), whatever the line holds: selections, the caret,
// bold and italic runs, letters of other scripts, tabs, long lines; and the
// caret's place repainted alone (as its blink repaints it) must leave on
// screen what the whole view shows. Of a long line by the caret, such a
// repaint gives the paint engine only the characters under it. The pictures
// are read from the screen of a real display, at several scale factors and
// in several styles (see tests/CMakeLists.txt).
#include <QApplication>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QtTest>

#include "platform/caretlinelayout.h"
#include "platform/linelooks.h"
#include "platform/lookspainter.h"
#include "platform/richtextbox.h"
#include "testsupport.h"

using namespace Qt::StringLiterals;

namespace {

// A look given to columns [from, to) of a line.
struct RunLook
{
    int line, from, to;
    QRgb rgb;
    bool bold = false, italic = false;
};

// Sets the looks as layout formats, as the edit's own paint shows them.
class LooksHighlighter : public QSyntaxHighlighter
{
public:
    LooksHighlighter(QTextDocument *doc, QList<RunLook> looks)
        : QSyntaxHighlighter(doc), m_looks(std::move(looks))
    {
    }

protected:
    void highlightBlock(const QString &) override
    {
        for (const RunLook &l : m_looks) {
            if (l.line != currentBlock().blockNumber())
                continue;
            QTextCharFormat f;
            f.setForeground(QColor::fromRgb(l.rgb));
            if (l.bold)
                f.setFontWeight(QFont::Bold);
            if (l.italic)
                f.setFontItalic(true);
            setFormat(l.from, l.to - l.from, f);
        }
    }

private:
    QList<RunLook> m_looks;
};

// edit's viewport as the screen shows it in an active window, with the
// keyboard focus or without it, and with place, after that part alone was
// repainted; null when the screen does not show what the edit paints.
QImage shownImage(QPlainTextEdit &edit, bool focus, const QString &name, const QRect &place = {})
{
    edit.show();
    edit.raise();   // over the other window (without a window manager nothing raises it)
    edit.activateWindow();
    if (!QTest::qWaitForWindowActive(&edit)) {
        qWarning("%s: the window did not become active", qPrintable(name));
        return {};
    }
    if (focus)
        edit.setFocus();
    else
        edit.clearFocus();
    QCoreApplication::processEvents();
    QImage image;
    if (testsupport::ScreenShowsPaint(edit.viewport(), name)) {
        if (place.isValid())
            edit.viewport()->repaint(place);   // as the caret's blink repaints it
        image = testsupport::ScreenImage(edit.viewport());
    }
    edit.hide();
    return image;
}

QString longLine()
{
    QString line;
    while (line.size() < platform::kLongLine + 500)
        line += u"Entry Name 1, 5/10, needs(ST >= 12), page(B123), "_s;
    return line;
}

// The place the caret's blink repaints (the edit widens the caret's
// rectangle by a pixel all round).
QRect blinkPlace(const QPlainTextEdit &edit)
{
    return edit.cursorRect().adjusted(-1, -1, 1, 1);
}

// A paint engine that draws nothing and notes how far apart the glyphs
// handed to it lie (their outlines, as the base class makes them).
class InkEngine : public QPaintEngine
{
public:
    InkEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        m_text = true;
        QPaintEngine::drawTextItem(p, item);
        m_text = false;
    }
    void drawPath(const QPainterPath &path) override
    {
        if (m_text)
            ink |= painter()->transform().map(path).boundingRect();
    }
    QRectF ink;

private:
    bool m_text = false;
};

// A device of a widget's size and resolution that paints through InkEngine.
class InkDevice : public QPaintDevice
{
public:
    explicit InkDevice(const QWidget *like) : m_like(like) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QRectF ink() const { return m_engine.ink; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_like->width();
        case PdmHeight: return m_like->height();
        case PdmWidthMM: return m_like->widthMM();
        case PdmHeightMM: return m_like->heightMM();
        case PdmNumColors: return m_like->colorCount();
        case PdmDepth: return m_like->depth();
        case PdmDpiX: return m_like->logicalDpiX();
        case PdmDpiY: return m_like->logicalDpiY();
        case PdmPhysicalDpiX: return m_like->physicalDpiX();
        case PdmPhysicalDpiY: return m_like->physicalDpiY();
        case PdmDevicePixelRatio: return int(m_like->devicePixelRatio());
        case PdmDevicePixelRatioScaled:
            return int(m_like->devicePixelRatio() * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget *m_like;
    mutable InkEngine m_engine;
};

} // namespace

Q_DECLARE_METATYPE(QList<RunLook>)

class tst_LooksPainter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setCursorFlashTime(0); }   // the caret shows steadily

    void sameAsLayoutFormats_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<RunLook>>("looks");
        QTest::addColumn<int>("anchor");     // a selection, in document positions (a break is one)
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("focus");     // the caret shows
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<int>("scroll");     // pixels scrolled right (-1: to the caret)
        QTest::addColumn<bool>("lineMarked"); // the caret's line marked as wide as the view

        const QStringList item{u"Version=2"_s,
                               u"[SKILLS]"_s,
                               u"Broadsword 12, P/A, default(DX-5, SK:Sword-2), page(B208)"_s,
                               u"<Combat>"_s,
                               u"Fireball 3, type(m/h), duration(1 min), needs(SP:Light 24)"_s};
        const QList<RunLook> colours{{0, 0, 9, qRgb(0, 0, 255)},
                                     {1, 0, 8, qRgb(0, 0, 128)},
                                     {2, 19, 22, qRgb(128, 0, 128)},
                                     {2, 24, 32, qRgb(128, 0, 0)},
                                     {2, 37, 40, qRgb(0, 128, 128)},
                                     {2, 47, 48, qRgb(128, 0, 0)},
                                     {2, 50, 55, qRgb(128, 0, 0)},
                                     {3, 0, 8, qRgb(0, 128, 0)},
                                     {4, 12, 17, qRgb(128, 0, 0)},
                                     {4, 50, 53, qRgb(0, 128, 128)}};
        QList<RunLook> fonts = colours;
        fonts << RunLook{2, 0, 10, qRgb(255, 0, 0), true} << RunLook{4, 24, 32, qRgb(0, 0, 0), false, true}
              << RunLook{1, 0, 8, qRgb(0, 0, 128), true};
        const int lineTwo = 9 + 1 + 8 + 1;   // where line 2 starts

        QTest::newRow("colours") << item << colours << 0 << 0 << false << false << 0 << false;
        QTest::newRow("bold and italic runs") << item << fonts << 0 << 0 << false << false << 0 << false;
        QTest::newRow("caret") << item << colours << lineTwo + 20 << lineTwo + 20 << true << false << 0 << false;
        QTest::newRow("selection in a line")
            << item << colours << lineTwo + 15 << lineTwo + 30 << true << false << 0 << false;
        QTest::newRow("selection over runs of fonts")
            << item << fonts << lineTwo + 5 << lineTwo + 28 << true << false << 0 << false;
        QTest::newRow("selection across lines, break included")
            << item << colours << 3 << lineTwo + 12 << true << false << 0 << false;
        QTest::newRow("selection without the focus")
            << item << colours << lineTwo + 15 << lineTwo + 30 << false << false << 0 << false;
        QTest::newRow("selection from a line's start to its end")
            << item << colours << lineTwo << lineTwo + 58 << true << false << 0 << false;
        QTest::newRow("selection of whole lines, trailing spaces")
            << QStringList{u"abc def   "_s, u"  ghi  "_s, u"jkl"_s}
            << QList<RunLook>{{0, 0, 3, qRgb(255, 0, 0)}, {1, 2, 5, qRgb(0, 0, 255)}} << 0 << 19
            << true << false << 0 << false;
        QTest::newRow("selection of trailing spaces and the break")
            << QStringList{u"abc def   "_s, u"  ghi  "_s}
            << QList<RunLook>{{0, 4, 10, qRgb(255, 0, 0)}, {1, 0, 7, qRgb(0, 0, 255)}} << 8 << 13
            << true << false << 0 << false;
        QTest::newRow("caret's line marked") << item << colours << lineTwo + 20 << lineTwo + 20 << true
                                             << false << 0 << true;
        QTest::newRow("overwrite caret") << item << colours << lineTwo + 24 << lineTwo + 24 << true << true << 0 << false;
        QTest::newRow("scrolled right") << item << fonts << 0 << 0 << false << false << 60 << false;
        QTest::newRow("Windows letters")
            << QStringList{u"Caf\u00e9 \u00c6gir, \u201cquoted\u201d \u2013 5\u20ac \u00bd\u2122"_s}
            << QList<RunLook>{{0, 0, 4, qRgb(255, 0, 0)}, {0, 12, 20, qRgb(0, 0, 255)}} << 0 << 0 << false
            << false << 0 << false;
        QTest::newRow("marks, other scripts, a letter of no font")
            << QStringList{u"e\u0301t\u00e9 \u05e9\u05dc\u05d5\u05dd abc \u0645\u0631\u062d\u0628\u0627 \U0001F600 x"_s}
            << QList<RunLook>{{0, 0, 3, qRgb(255, 0, 0)}, {0, 5, 12, qRgb(0, 0, 255)},
                              {0, 14, 22, qRgb(0, 128, 0)}}
            << 0 << 0 << false << false << 0 << false;
        QTest::newRow("tabs") << QStringList{u"a\tbc\t\tdef\tg"_s}
                              << QList<RunLook>{{0, 2, 6, qRgb(255, 0, 0)}} << 0 << 0 << false << false
                              << 0 << false;
        QTest::newRow("long line") << QStringList{u"short"_s, longLine(), u"last"_s}
                                   << QList<RunLook>{{1, 10, 300, qRgb(255, 0, 0)},
                                                     {1, 100, 120, qRgb(0, 0, 255), true},
                                                     {2, 0, 2, qRgb(0, 128, 0)}}
                                   << 6 << 6 + 40 << true << false << 0 << false;
        // The caret in and beside a coloured long line (its layout cached).
        const QStringList longLines{u"short"_s, longLine(), u"last"_s};
        const QList<RunLook> longLooks{{1, 10, 300, qRgb(255, 0, 0)},
                                       {1, 100, 200, qRgb(0, 0, 255), true},
                                       {1, 300, 2450, qRgb(0, 128, 0), false, true},
                                       {2, 0, 2, qRgb(0, 128, 0)}};
        const int longStart = 6, longEnd = 6 + int(longLine().size());
        for (const auto &[name, at, scroll] :
             {std::tuple{"caret at a long line's start", longStart, 0},
              std::tuple{"caret in a long line", longStart + 4, 0},
              std::tuple{"caret in a long line's bold run", longStart + 105, 0},
              std::tuple{"caret where a long line's colour changes", longStart + 300, -1},
              std::tuple{"caret far right in a long line", longEnd - 100, -1},
              std::tuple{"caret at a long line's end", longEnd, -1},
              std::tuple{"caret below a long line", longEnd + 1, 0},
              std::tuple{"caret above a long line", 3, 0}})
            QTest::newRow(name) << longLines << longLooks << at << at << true << false << scroll << false;
        // Selections in a long line by the caret.
        QTest::newRow("selection over a long line's runs")
            << longLines << longLooks << longStart + 95 << longStart + 130 << true << false << 0 << false;
        QTest::newRow("selection far right in a long line")
            << longLines << longLooks << longEnd - 60 << longEnd - 20 << true << false << -1 << false;
        QTest::newRow("selection from a long line over its break")
            << longLines << longLooks << longEnd - 30 << longEnd + 3 << true << false << -1 << false;
        QTest::newRow("selection in a long line without the focus")
            << longLines << longLooks << longStart + 95 << longStart + 130 << false << false << 0 << false;
        QTest::newRow("overwrite caret in a long line")
            << longLines << longLooks << longStart + 105 << longStart + 105 << true << true << 0 << false;
        QTest::newRow("long line by the caret, its line marked")
            << longLines << longLooks << longStart + 105 << longStart + 105 << true << false << 0 << true;
    }
    void sameAsLayoutFormats()
    {
        QFETCH(QStringList, lines);
        QFETCH(QList<RunLook>, looks);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(bool, focus);
        QFETCH(bool, overwrite);
        QFETCH(int, scroll);
        QFETCH(bool, lineMarked);
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(QColor(255, 255, 200));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);

        RichTextBox box;
        platform::CacheCaretLineLayout(&box);
        box.resize(420, 160);
        box.setText(lines.join(u"\r\n"_s));
        box.ResetAllFormat(u"Courier New"_s, 200, Qt::black, false, false);
        for (const RunLook &l : looks)
            box.SetRangeLook(box.LineIndex(l.line) + l.from, box.LineIndex(l.line) + l.to, l.rgb,
                             l.bold, l.italic, false);

        QPlainTextEdit edit;
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
        edit.setFont(box.document()->defaultFont());
        edit.document()->setDefaultFont(box.document()->defaultFont());
        edit.setFrameStyle(box.frameStyle());
        edit.setTabStopDistance(box.tabStopDistance());
        edit.setPalette(box.palette());
        edit.resize(box.size());
        edit.setPlainText(lines.join(u"\n"_s));
        new LooksHighlighter(edit.document(), looks);

        for (QPlainTextEdit *e : {static_cast<QPlainTextEdit *>(&box), &edit}) {
            QTextCursor c(e->document());
            c.setPosition(anchor);
            c.setPosition(position, QTextCursor::KeepAnchor);
            e->setTextCursor(c);
            e->setOverwriteMode(overwrite);
            mark.cursor = e->textCursor();
            mark.cursor.clearSelection();
            if (lineMarked)
                e->setExtraSelections({mark});
            e->show();
            QVERIFY(QTest::qWaitForWindowExposed(e));
            if (scroll < 0)
                box.ensureCursorVisible();
            e->horizontalScrollBar()->setValue(scroll < 0 ? box.horizontalScrollBar()->value() : scroll);
        }
        const QImage shown = shownImage(box, focus, u"lookspainter-box"_s);
        const QImage expected = shownImage(edit, focus, u"lookspainter-edit"_s);
        QVERIFY2(!shown.isNull(), "the control's paint is not what the screen shows");
        QVERIFY2(!expected.isNull(), "the plain edit's paint is not what the screen shows");
        QCOMPARE(shown.size(), expected.size());
        if (shown != expected) {
            shown.save(QDir::temp().filePath(u"lookspainter-shown.png"_s));
            expected.save(QDir::temp().filePath(u"lookspainter-expected.png"_s));
        }
        QVERIFY2(shown == expected, "the pictures are in the temporary folder");
        // (At a fractional scale a part repainted alone meets the pixels
        // around it in other shades, whoever paints it.)
        if (!focus || box.devicePixelRatioF() != std::floor(box.devicePixelRatioF()))
            return;
        const QRect place = blinkPlace(box) & box.viewport()->rect();
        const QImage alone = shownImage(box, focus, u"lookspainter-box"_s, place);
        if (alone != expected)
            alone.save(QDir::temp().filePath(u"lookspainter-place.png"_s));
        QVERIFY2(alone == expected, "the pictures are in the temporary folder");
    }

    // The caret's blink in or beside a long line hands the paint engine only
    // the characters of the long line under the caret's place, wherever the
    // line is scrolled to.
    void caretPlaceGivesItsCharacters_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("selected");
        QTest::addRow("in a long line") << 1 << 4 << 0;
        QTest::addRow("after a selection in a long line") << 1 << 120 << -30;
        QTest::addRow("far right in a long line") << 1 << int(longLine().size()) - 10 << 0;
        QTest::addRow("below a long line") << 2 << 0 << 0;
        QTest::addRow("above a long line") << 0 << 0 << 0;
    }
    void caretPlaceGivesItsCharacters()
    {
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(int, selected);   // characters before the caret
        RichTextBox box;
        const qreal ratio = box.devicePixelRatioF();
        if (selected != 0 && ratio != std::floor(ratio))
            QSKIP("at a fractional scale factor a line holding a selection is drawn whole");
        platform::CacheCaretLineLayout(&box);
        box.resize(420, 160);
        box.setText(u"\r\n"_s + longLine() + u"\r\n"_s);
        box.ResetAllFormat(u"Courier New"_s, 200, Qt::black, false, false);
        const long start = box.LineIndex(1);
        box.SetRangeLook(start + 10, start + 300, qRgb(255, 0, 0), false, false, false);
        box.SetRangeLook(start + 100, start + 200, qRgb(0, 0, 255), true, false, false);
        box.show();
        QApplication::setActiveWindow(&box);
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.setFocus();
        const long at = box.LineIndex(line) + column;
        QTextCursor c(box.document());
        c.setPosition(box.ToDocPos(at + selected));
        c.setPosition(box.ToDocPos(at), QTextCursor::KeepAnchor);
        box.setTextCursor(c);
        box.ensureCursorVisible();
        box.viewport()->repaint();

        const QRect place = blinkPlace(box);
        InkDevice device(box.viewport());
        box.viewport()->render(&device, QPoint(), QRegion(place));
        const int charWidth = QFontMetrics(box.document()->defaultFont()).horizontalAdvance(u'x');
        QVERIFY(device.ink().isValid());
        QVERIFY2(device.ink().width() <= place.width() + 4 * charWidth,
                 qPrintable(u"glyphs over %1 pixels"_s.arg(device.ink().width())));
    }

    // The layout of a short line holds only what changes its font, joined
    // where runs touch; a long line's holds every look.
    void layoutRanges()
    {
        platform::LineLooks looks;
        platform::StyleLine line;
        line.length = 20;
        const int red = looks.lookFor(qRgb(255, 0, 0), false, false);
        const int boldRed = looks.lookFor(qRgb(255, 0, 0), true, false);
        const int boldBlue = looks.lookFor(qRgb(0, 0, 255), true, false);
        line.runs.push_back({0, 2, red});
        line.runs.push_back({2, 5, boldRed});
        line.runs.push_back({5, 7, boldBlue});
        line.runs.push_back({9, 10, boldBlue});
        const QList<QTextLayout::FormatRange> shortRanges = platform::LayoutRanges(line, looks, false);
        QCOMPARE(shortRanges.size(), 2);
        QCOMPARE(shortRanges[0].start, 2);
        QCOMPARE(shortRanges[0].length, 5);
        QCOMPARE(shortRanges[0].format.fontWeight(), int(QFont::Bold));
        QVERIFY(!shortRanges[0].format.hasProperty(QTextFormat::ForegroundBrush));
        QCOMPARE(shortRanges[1].start, 9);
        const QList<QTextLayout::FormatRange> longRanges = platform::LayoutRanges(line, looks, true);
        QCOMPARE(longRanges.size(), 4);
        QCOMPARE(longRanges[1].format.foreground().color(), QColor(255, 0, 0));
    }
};

QTEST_MAIN(tst_LooksPainter)
#include "tst_lookspainter.moc"
