#include "platform/lookspainter.h"
#include "platform/caretlinelayout.h"
#include "platform/linelooks.h"
#include "platform/textview.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

QList<QTextLayout::FormatRange> LayoutRanges(const StyleLine &line, const LineLooks &looks,
                                             bool longLine)
{
    QList<QTextLayout::FormatRange> ranges;
    for (const StyleRun &r : line.runs) {
        const LineLooks::Look &look = looks.look(r.look);
        const QTextCharFormat &format = longLine ? look.format : look.fontFormat;
        if (format.isEmpty())
            continue;
        if (!ranges.isEmpty() && ranges.last().start + ranges.last().length == r.start
            && ranges.last().format == format)
            ranges.last().length = r.end - ranges.last().start;
        else
            ranges.append(QTextLayout::FormatRange{r.start, r.end - r.start, format});
    }
    return ranges;
}

namespace {

// The colour a run is drawn in: its look's, or the whole-text colour for the
// look that shows as the whole text (protected text in it).
QRgb runRgba(const LineLooks &looks, int look, QRgb base)
{
    const LineLooks::Look &k = looks.look(look);
    return k.base ? base : QColor::fromRgb(k.rgb).rgba();
}

// Whether every character of text is shaped as one glyph of its own, in
// order, in any font: the characters of Windows text, without marks,
// joiners, controls or scripts that join or reorder. (A font that joins
// letters into one glyph shows in the glyph count.)
bool oneGlyphEach(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x20 && u < 0x7f) || u == '\t' || (u >= 0xa0 && u < 0x300 && u != 0xad)
            || (u >= 0x2010 && u <= 0x2027) || (u >= 0x2030 && u <= 0x205e)
            || (u >= 0x20a0 && u <= 0x20cf) || (u >= 0x2100 && u <= 0x214f))
            continue;
        return false;
    }
    return true;
}

// The glyphs of the lines painted, gathered by font and colour, to be drawn
// with one call for each.
class GlyphBatches
{
public:
    void add(const QRawFont &font, const quint32 *glyphs, const QPointF *positions, qsizetype count,
             QRgb rgba, QPointF origin)
    {
        if (count <= 0)
            return;
        Batch &b = batch(font, rgba);
        for (qsizetype i = 0; i < count; ++i) {
            b.glyphs.push_back(glyphs[i]);
            b.positions.push_back(positions[i] + origin);
        }
    }

    void draw(QPainter &painter)
    {
        for (Batch &b : m_batches) {
            QGlyphRun run;
            run.setRawFont(b.font);
            run.setRawData(b.glyphs.data(), b.positions.data(), int(b.glyphs.size()));
            painter.setPen(QColor::fromRgba(b.rgba));
            painter.drawGlyphRun(QPointF(), run);
        }
    }

private:
    struct Batch
    {
        QRawFont font;
        QRgb rgba;
        std::vector<quint32> glyphs;
        std::vector<QPointF> positions;
    };

    Batch &batch(const QRawFont &font, QRgb rgba)
    {
        if (m_last < m_batches.size() && m_batches[m_last].rgba == rgba
            && m_batches[m_last].font == font)
            return m_batches[m_last];
        for (m_last = 0; m_last < m_batches.size(); ++m_last)
            if (m_batches[m_last].rgba == rgba && m_batches[m_last].font == font)
                return m_batches[m_last];
        m_batches.push_back({font, rgba, {}, {}});
        return m_batches.back();
    }

    std::vector<Batch> m_batches;
    size_t m_last = 0;
};

// Adds the glyphs of a short line, each in the colour of its character's
// look (base outside the runs); origin: where the line's layout is drawn.
void addLine(GlyphBatches &batches, const QTextBlock &block, const StyleLine &line,
             const LineLooks &looks, QRgb base, QPointF origin)
{
    const QTextLayout *layout = block.layout();
    const QString text = block.text();
    const int length = int(text.size());
    // The line cut where its colour changes: f(from, to, colour).
    const auto forEachColour = [&](auto &&f) {
        int col = 0;
        for (const StyleRun &r : line.runs) {
            const int start = std::min(r.start, length), end = std::min(r.end, length);
            if (col < start)
                f(col, start, base);
            if (start < end)
                f(start, end, runRgba(looks, r.look, base));
            col = std::max(col, end);
        }
        if (col < length)
            f(col, length, base);
    };
    if (oneGlyphEach(text)) {
        const QList<QGlyphRun> runs = layout->glyphRuns(0, length);
        if (runs.size() == 1 && runs[0].glyphIndexes().size() == length) {
            // Glyph i is character i: the colours are cut from the one run.
            const QRawFont font = runs[0].rawFont();
            const QList<quint32> glyphs = runs[0].glyphIndexes();
            const QList<QPointF> positions = runs[0].positions();
            forEachColour([&](int from, int to, QRgb rgba) {
                batches.add(font, glyphs.constData() + from, positions.constData() + from,
                            to - from, rgba, origin);
            });
            return;
        }
    }
    // Else the layout tells which glyphs each part of the line has.
    forEachColour([&](int from, int to, QRgb rgba) {
        for (const QGlyphRun &run : layout->glyphRuns(from, to - from)) {
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            batches.add(run.rawFont(), glyphs.constData(), positions.constData(),
                        std::min(glyphs.size(), positions.size()), rgba, origin);
        }
    });
}

// A long line is drawn by the characters under the part repainted: a text
// layout draws every glyph of its line wherever the clip lies, which in a
// line of a megabyte kept a core busy while only the caret blinked. Its
// layout keeps its shaping (see caretlinelayout.h), which is read here, not
// made again.

// The characters of a long one-line layout drawn at `origin` that lie under
// clip, one more on either side: [first, last).
std::pair<int, int> charactersUnder(const QTextLayout *layout, int length, QPointF origin,
                                    const QRect &clip)
{
    const QTextLine line = layout->lineAt(0);
    const int first = std::max(0, line.xToCursor(clip.left() - origin.x()) - 1);
    const int last = std::min(length, line.xToCursor(clip.right() + 1 - origin.x()) + 1);
    return {first, std::max(first, last)};
}

// Adds the glyphs of characters [from, to) of a layout drawn at origin, in one colour.
void addGlyphs(GlyphBatches &batches, const QTextLayout *layout, int from, int to, QRgb rgba,
               QPointF origin)
{
    if (from >= to)
        return;
    for (const QGlyphRun &run : layout->glyphRuns(from, to - from)) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        batches.add(run.rawFont(), glyphs.constData(), positions.constData(),
                    std::min(glyphs.size(), positions.size()), rgba, origin);
    }
}

// Adds the glyphs of characters [first, last) of a long line, each in the
// colour of its character's look (base outside the runs).
void addLongLine(GlyphBatches &batches, const QTextLayout *layout, const StyleLine &line,
                 const LineLooks &looks, QRgb base, QPointF origin, int first, int last)
{
    const auto add = [&](int from, int to, QRgb rgba) {
        addGlyphs(batches, layout, std::max(from, first), std::min(to, last), rgba, origin);
    };
    // The runs that reach into [first, last), found by halving.
    auto it = std::upper_bound(line.runs.begin(), line.runs.end(), first,
                               [](int c, const StyleRun &r) { return c < r.end; });
    int col = first;
    for (; it != line.runs.end() && it->start < last; ++it) {
        add(col, it->start, base);
        add(it->start, it->end, runRgba(looks, it->look, base));
        col = std::max(col, it->end);
    }
    add(col, last, base);
}

// Draws a line holding a selection as the edit would draw it with all its
// looks: a layout of the line laid out as the line's own, with every look.
void drawWithLooks(QPainter &painter, const QTextBlock &block, const StyleLine &line,
                   const LineLooks &looks, QPointF at,
                   const QList<QTextLayout::FormatRange> &selections, const QRect &clip)
{
    const QTextLayout *own = block.layout();
    if (own->lineCount() != 1) {
        own->draw(&painter, at, selections, clip);
        return;
    }
    QTextLayout layout(block.text(), block.document()->defaultFont());
    layout.setTextOption(own->textOption());
    layout.setFormats(LayoutRanges(line, looks, true));
    const QTextLine ownLine = own->lineAt(0);
    layout.beginLayout();
    QTextLine l = layout.createLine();
    l.setLeadingIncluded(true);
    l.setLineWidth(ownLine.width());
    l.setPosition(ownLine.position());
    layout.endLayout();
    layout.setPosition(own->position());
    layout.draw(&painter, at, selections, clip);
}

// Where a text layout of one line draws selections of a line of `length`
// characters, drawn at `at` within clip: the selected characters' cells
// widened to whole pixels, and for a selected line break a quarter of the
// line's height past the text. Empty when a selection is drawn in another way
// (as wide as the view).
QPainterPath selectionRegion(const QTextLayout *layout, int length, QPointF at,
                             const QList<QTextLayout::FormatRange> &selections, const QRectF &clip)
{
    QPainterPath region;
    region.setFillRule(Qt::WindingFill);
    const QTextLine line = layout->lineAt(0);
    const QPointF origin = at + layout->position();
    QRectF lineRect = line.naturalTextRect().translated(origin);
    lineRect.setBottom(std::ceil(lineRect.bottom()));
    lineRect &= clip;
    for (const QTextLayout::FormatRange &s : selections) {
        if (s.format.hasProperty(QTextFormat::FullWidthSelection))
            return {};
        if (s.start + s.length < 0 || s.start > length)
            continue;
        const int from = std::max(s.start, 0), to = std::min(s.start + s.length, length);
        // A selection over the whole line and its break covers the line's
        // text rectangle as it is; one that starts or ends in the line covers
        // its characters' cells widened to whole pixels.
        if (length == 0 || (s.start < 0 && s.start + s.length > length)) {
            region.addRect(lineRect);
        } else if (from < to) {
            const qreal left = origin.x() + line.cursorToX(from);
            const qreal right = origin.x() + line.cursorToX(to);
            region.addRect((lineRect & QRectF(left, origin.y() + line.y(), right - left, line.height()))
                               .toAlignedRect());
        }
        if (s.start + s.length > length)
            region.addRect(QRectF(lineRect.right(), lineRect.top(), lineRect.height() / 4,
                                  lineRect.height()) & clip);
    }
    return region;
}

// The selections of context in block, as the edit draws them: the parts of
// the selections the block holds, a mark as wide as the view on the caret's
// line, and the block caret of overwrite mode (then blockCaret is set).
QList<QTextLayout::FormatRange> selectionsIn(const TextView::PaintState &state, const QTextBlock &block,
                                             bool caretHere, bool &blockCaret)
{
    const QAbstractTextDocumentLayout::PaintContext &context = state.context;
    const int blpos = block.position(), bllen = block.length();
    QList<QTextLayout::FormatRange> selections;
    for (const QAbstractTextDocumentLayout::Selection &range : context.selections) {
        const int selStart = range.cursor.selectionStart() - blpos;
        const int selEnd = range.cursor.selectionEnd() - blpos;
        if (selStart < bllen && selEnd > 0 && selEnd > selStart) {
            selections.append({selStart, selEnd - selStart, range.format});
        } else if (!range.cursor.hasSelection()
                   && range.format.hasProperty(QTextFormat::FullWidthSelection)
                   && block.contains(range.cursor.position())) {
            const QTextLine l = block.layout()->lineForTextPosition(range.cursor.position() - blpos);
            QTextLayout::FormatRange o{l.textStart(), l.textLength(), range.format};
            if (o.start + o.length == bllen - 1)
                ++o.length;   // the line break
            selections.append(o);
        }
    }
    // Overwrite mode shows the caret as the character it covers, in reverse
    // colours, but for at the end of the line.
    blockCaret = caretHere && state.overwrite && context.cursorPosition != blpos + bllen - 1;
    if (blockCaret) {
        QTextLayout::FormatRange o;
        o.start = context.cursorPosition - blpos;
        o.length = 1;
        o.format.setForeground(state.palette.base());
        o.format.setBackground(state.palette.text());
        selections.append(o);
    }
    return selections;
}

// Draws the selections of a long line over its text, as its layout would
// (each selection's place filled with its background, the characters there
// in its colour), but of characters [first, last) only.
void drawLongSelections(QPainter &painter, const QTextLayout *layout, int length, QPointF at,
                        const QList<QTextLayout::FormatRange> &selections, const QRect &clip,
                        int first, int last)
{
    for (const QTextLayout::FormatRange &s : selections) {
        const QPainterPath region = selectionRegion(layout, length, at, {s}, clip);
        if (region.isEmpty())
            continue;
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(s.format.background());
        painter.drawPath(region);
        painter.setClipPath(region, Qt::IntersectClip);
        GlyphBatches text;
        addGlyphs(text, layout, first, last, s.format.foreground().color().rgba(),
                  at + layout->position());
        text.draw(painter);
        painter.restore();
    }
}

// Whether a long line's selections can be drawn by drawLongSelections: each
// has a background and a text colour, none is as wide as the view, and the
// device pixels are whole ones (see wholePixels in PaintLooks).
bool plainSelections(const QList<QTextLayout::FormatRange> &selections, bool wholePixels)
{
    if (selections.isEmpty())
        return true;
    if (!wholePixels)
        return false;
    return std::all_of(selections.begin(), selections.end(), [](const QTextLayout::FormatRange &s) {
        return !s.format.hasProperty(QTextFormat::FullWidthSelection)
               && s.format.background().style() == Qt::SolidPattern
               && s.format.foreground().style() == Qt::SolidPattern;
    });
}

} // namespace

// The edit's own paint, but for how a line's text is drawn.
void PaintLooks(QPainter &painter, const TextView &view, const LineLooks &looks, const QRect &rect)
{
    const TextView::PaintState state = view.paintState();
    QTextDocument *doc = state.document;
    const QAbstractTextDocumentLayout *docLayout = doc->documentLayout();
    QPointF offset = view.contentOrigin();
    const QRect viewportRect = state.viewport;
    painter.setBrushOrigin(offset);
    // The right margin is kept clean, as the edit keeps it.
    QRect er = rect;
    const qreal maximumWidth = docLayout->documentSize().width();
    er.setRight(std::min(er.right(), int(offset.x() + std::max(qreal(viewportRect.width()), maximumWidth)
                                         - doc->documentMargin() + state.cursorWidth)));
    painter.setClipRect(er);

    const QAbstractTextDocumentLayout::PaintContext &context = state.context;
    const QColor text = context.palette.text().color();
    const bool editable = state.editable;
    const bool caretShown = state.caretShown;
    const bool inStep = looks.lines().size() == size_t(doc->blockCount());
    // At a fractional scale factor a selection's edge falls inside a device
    // pixel, which the selection's own fill and the colours beneath would
    // share differently: a line holding a selection is then drawn by a layout
    // with all its looks, as the edit draws it.
    const qreal ratio = state.pixelRatio;
    const bool wholePixels = ratio == std::floor(ratio);
    GlyphBatches batches;
    struct Caret
    {
        QTextLayout *layout;
        QPointF at;
        int pos;
    };
    std::vector<Caret> carets;
    struct Selected
    {
        QTextLayout *layout;
        QPointF at;
        QList<QTextLayout::FormatRange> selections;
        QPainterPath region;
    };
    std::vector<Selected> selected;
    struct LongSelected
    {
        QTextLayout *layout;
        QPointF at;
        int length;
        QList<QTextLayout::FormatRange> selections;
        int first, last;
    };
    std::vector<LongSelected> longSelected;

    QTextBlock block = view.firstLineShown();
    for (long number = block.blockNumber(); block.isValid(); block = block.next(), ++number) {
        const QRectF r = docLayout->blockBoundingRect(block).translated(offset);
        if (block.isVisible() && r.bottom() >= er.top() && r.top() <= er.bottom()) {
            QTextLayout *layout = block.layout();
            const int blpos = block.position(), bllen = block.length();
            const bool caretHere = caretShown && context.cursorPosition >= blpos
                                   && context.cursorPosition < blpos + bllen;
            bool blockCaret = false;
            const QList<QTextLayout::FormatRange> selections =
                selectionsIn(state, block, caretHere, blockCaret);
            const bool composing = !layout->preeditAreaText().isEmpty();
            const StyleLine *line = inStep ? &looks.lines()[size_t(number)] : nullptr;
            if (line && !composing && bllen >= kLongLine && layout->lineCount() == 1
                && layout->cacheEnabled()
                && plainSelections(selections, wholePixels)) {
                const QPointF origin = offset + layout->position();
                const auto [first, last] = charactersUnder(layout, bllen - 1, origin, er);
                addLongLine(batches, layout, *line, looks, text.rgba(), origin, first, last);
                if (!selections.isEmpty())
                    longSelected.push_back({layout, offset, bllen - 1, selections, first, last});
            } else if (!line || composing || bllen >= kLongLine) {
                painter.setPen(text);
                layout->draw(&painter, offset, selections, er);
            } else if (!selections.isEmpty()) {
                // The line's colours, and over them its selections as its own
                // layout draws them (their text is in the selection's colour).
                const QPainterPath region = wholePixels
                                                ? selectionRegion(layout, bllen - 1, offset, selections, er)
                                                : QPainterPath();
                if (region.isEmpty()) {
                    painter.setPen(text);
                    drawWithLooks(painter, block, *line, looks, offset, selections, er);
                } else {
                    addLine(batches, block, *line, looks, text.rgba(), offset + layout->position());
                    selected.push_back({layout, offset, selections, region});
                }
            } else {
                addLine(batches, block, *line, looks, text.rgba(), offset + layout->position());
            }
            if ((caretHere && !blockCaret) || (editable && context.cursorPosition < -1 && composing)) {
                const int pos = context.cursorPosition < -1
                                    ? layout->preeditAreaPosition() - (context.cursorPosition + 2)
                                    : context.cursorPosition - blpos;
                carets.push_back({layout, offset, pos});
            }
        }
        offset.ry() += r.height();
        if (offset.y() > viewportRect.height())
            break;
    }
    // The caret goes over the text of its line.
    batches.draw(painter);
    painter.setPen(text);
    for (const Selected &s : selected) {
        painter.save();
        painter.setClipPath(s.region, Qt::IntersectClip);
        s.layout->draw(&painter, s.at, s.selections, er);
        painter.restore();
    }
    for (const LongSelected &s : longSelected)
        drawLongSelections(painter, s.layout, s.length, s.at, s.selections, er, s.first, s.last);
    for (const Caret &c : carets)
        c.layout->drawCursor(&painter, c.at, c.pos, state.cursorWidth);
}

} // namespace platform
