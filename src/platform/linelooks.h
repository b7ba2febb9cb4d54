#pragma once
// LineLooks: the rich-edit control's looks layer, apart from any widget or
// document.
//
// Per text line it keeps one record: the length its runs lie on (the line's,
// without its break; the text's own index is the store's), whether its shown
// formats are stale, and its style runs. A look is a colour with bold and
// italic and the one format object that shows it; runs refer to looks by
// index, -1 being the whole-text (base) look. Protection is part of a look:
// a protected look shows as its unprotected twin, and so it follows the text,
// undo and redo and a held text wherever looks do. The records follow the text
// through line operations the store describes with the new line lengths, so
// the layer never reads a document. Beside it runs the looks'
// undo history: per undo item, the lines it changed as they were on its other
// side, swapped back in when the item is undone or redone.
#include <QList>
#include <QRgb>
#include <QTextCharFormat>
#include <vector>

#include "platform/gapbuffer.h"
#include "platform/linelengths.h"
#include "platform/podvector.h"

namespace platform {

struct StyleRun
{
    int start;   // columns in the line, [start, end)
    int end;
    int look;
};

// One per text line, in order: the line's length and its runs, sorted and
// apart. stale: the line's looks changed since it was last shown (its layout
// formats are set again, and it is repainted).
struct StyleLine
{
    int length = 0;
    bool stale = false;
    PodVector<StyleRun> runs;
    // A line may be moved as bytes: a line inserted far from the last edit
    // moves the lines between with one memmove.
    static constexpr bool relocatable = true;
};

class LineLooks : public LineObserver
{
public:
    struct Look
    {
        QRgb rgb;
        bool bold;
        bool italic;
        QTextCharFormat format;
        // The part of format that changes the font (empty when it does not).
        QTextCharFormat fontFormat;
        // Text in this look refuses user edits.
        bool isProtected = false;
        // The protected twin of the whole-text look: it shows as the
        // whole-text look (no format, the view's text colour) and follows it.
        bool base = false;
    };

    // The document's current count of undo items (0 while it does not record
    // undo): the history is kept per item.
    class UndoItems
    {
    public:
        virtual int undoItems() const = 0;

    protected:
        ~UndoItems() = default;
    };

    LineLooks() = default;
    // Where the history takes the count of undo items from; without one no
    // history is kept.
    void setUndoItems(const UndoItems *items) { m_undoItems = items; }

    // ---- the records ----
    GapBuffer<StyleLine> &lines() { return m_lines; }
    const GapBuffer<StyleLine> &lines() const { return m_lines; }
    long count() const override { return long(m_lines.size()); }
    int length(long line) const override { return m_lines[size_t(line)].length; }

    // Lines of these lengths and no runs (the history goes).
    void reset(const std::vector<int> &lengths) override;
    // Lines from `from` on of these lengths, stale, no runs.
    void reread(long from, const std::vector<int> &lengths) override;
    bool carriesFrom(long from) const override;
    void makeRoomAt(long line) override { m_lines.placeGapAt(size_t(std::max(0L, line))); }

    // ---- the looks table ----
    int lookFor(QRgb rgb, bool bold, bool italic, bool isProtected = false);
    // The look without protection (text inserted never inherits it).
    int unprotected(int look);
    bool isProtected(int look) const { return look >= 0 && m_looks.at(look).isProtected; }
    // Whether any text may be protected (a protected look was ever made).
    bool anyProtected() const { return m_anyProtected; }
    // Whether a character of [from, to) of a line is protected.
    bool protectedIn(long line, int from, int to) const;
    QTextCharFormat lookFormat(QRgb rgb, bool bold, bool italic) const;
    static int lookAt(const StyleLine &line, int col);
    const Look &look(int index) const { return m_looks.at(index); }
    // The look `index` stands for (-1: the base look, with an empty format).
    Look lookOrBase(int index) const;
    QRgb baseRgb() const { return m_baseRgb; }
    bool baseBold() const { return m_baseBold; }
    bool baseItalic() const { return m_baseItalic; }
    // The new base look; runs in it stop being runs (protected ones take the
    // protected whole-text look). False when it is the same.
    bool setBase(QRgb rgb, bool bold, bool italic);

    // ---- painting ----
    // Sets [from, to) of a line to one look (-1: the base look).
    void paintLine(long line, int from, int to, int look);
    // Drops every run; with keepProtection, protected text keeps its
    // protection in the whole-text look.
    void clearRuns(bool keepProtection);
    // Whether paints note their lines for undo (the widget turns it off for a
    // colouring pass that records no undo).
    void setRecording(bool on) { m_recording = on; }

    // ---- following the text ----
    // Text from column c of line f on, `removed` characters long (a break
    // counts one), became text ending at column endCol of the last of the
    // lines whose new lengths are newLengths (the first is line f). The new
    // text takes `look` when lookGiven, else the look of the character before
    // it (of the first one at a line start) without protection; runs before
    // and after stay with their text. A change that keeps a single line's
    // length keeps its looks (a rewrite in another letter case keeps its
    // characters' protection).
    // newCount is the number of lines after the change. False (nothing done)
    // when the change does not fit the lines.
    bool replaceText(long f, int c, long removed, long added, const std::vector<int> &newLengths,
                     int endCol, long newCount, int look, bool lookGiven) override;
    // Lines [first, last] are replaced by lines of newLengths, each in the
    // look at the end of the line before first, without protection; the
    // first keeps the runs (protection included) of columns [0, keep) of
    // line first, and after them takes the look before them.
    void replaceLines(long first, long last, const std::vector<int> &newLengths,
                      int keep) override;
    // Lines [first, last] are shown again.
    void linesChanged(long first, long last) override;

    // ---- undo history ----
    // Before lines [first, last] change while the document records undo:
    // keeps their looks for the undo item under way (with take, moved out).
    void noteLines(long first, long last, bool take = false);
    // An undo step of the document opens, making undo item `item` (0: none
    // while undo is off), and closes having made `made` items in all.
    void beginStep(int item) { m_stepItem = item; }
    void endStep(int made);
    // After the document undid or redid items: swaps the looks of every item
    // it crossed. Returns whether there were any.
    bool replay() override;
    void forgetHistory();
    void forgetUndo() { m_undoLooks.clear(); }
    void forgetRedo() { m_redoLooks.clear(); }
    size_t undoEntries() const { return m_undoLooks.size(); }
    size_t redoEntries() const { return m_redoLooks.size(); }

    // Looks changed since the display last took note.
    bool dirty() const { return m_dirty; }
    void setDirty() { m_dirty = true; }
    bool takeDirty() { return std::exchange(m_dirty, false); }

private:
    // The look with its formats (as lookFormat gives, and without the colour).
    Look makeLook(QRgb rgb, bool bold, bool italic, bool isProtected) const;
    // The protected whole-text look, made when first asked for.
    int baseProtectedLook();
    // Runs of looks `from` take look `to` in every line (noted for undo).
    void relook(const std::vector<int> &from, int to);
    // Neighbouring runs of one look in line become one run; the line is
    // shown again.
    void joinNeighbours(StyleLine &line);
    // Per undo item that changed looks, the lines it changed as they were on
    // the other side of it: lines [top, count - bottom) now, `lines` on the
    // other side. `item` is the document's count of undo items when the change
    // was made (a change merged into the last item, as typing is, has that
    // item's count).
    struct LooksEntry
    {
        int item;
        long top;
        long bottom;
        std::vector<StyleLine> lines;
    };
    void repaintRuns(PodVector<StyleRun> &runs, int from, int to, int look);
    void freshLinesFrom(long from, const std::vector<int> &lengths);
    bool swap(LooksEntry &entry);

    const UndoItems *m_undoItems = nullptr;
    int m_stepItem = 0;                 // the undo item an open UndoStep makes (0: none)
    GapBuffer<StyleLine> m_lines;
    QList<Look> m_looks;
    std::vector<quint32> m_lookKeys;      // each look's colour, bold and italic as one number
    PodVector<StyleRun> m_spareRuns;      // room for a line's runs while they are rebuilt
    int m_lastLook = -1;                  // last index lookFor returned
    int m_baseProtected = -1;             // the protected whole-text look (-1: none yet)
    bool m_anyProtected = false;          // whether a protected look was ever made
    QRgb m_baseRgb = 0xFF000000;
    bool m_baseBold = false;
    bool m_baseItalic = false;
    bool m_recording = true;
    bool m_dirty = false;
    bool m_replaying = false;
    std::vector<LooksEntry> m_undoLooks;
    std::vector<LooksEntry> m_redoLooks;
};

} // namespace platform
