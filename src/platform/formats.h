#pragma once
// Formats: the rich-edit control's character formats as its callers give and
// read them (CR LF positions).
//
// The look and protection of a range, in the document or in a held text; the
// look of the selection, read and set (on an empty selection it waits for the
// next text put there); the protection checks of user edits; the default, the
// whole-text and the reset format. Looks, protection among them, go to the
// looks layer. The selection, the repaints, the font, the text colour and
// the height of a one-line field are the widget's, reached through the host.
#include <QColor>
#include <QFont>
#include <QString>
#include <QTextCharFormat>

#include "platform/controlhost.h"
#include "platform/linelooks.h"
#include "platform/protection.h"
#include "platform/textstore.h"

namespace platform {

class Formats
{
public:
    Formats(TextStore &store, LineLooks &looks, Protection &prot, ControlHost &host)
        : m_store(store), m_looks(looks), m_prot(prot), m_host(host)
    {
    }

    // The font of a face and a size in twips, with fallbacks of its kind.
    static QFont makeFont(const QString &face, int twips);

    // ---- ranges ----
    // Gives [start, end) the look and sets or clears its protection.
    void setRangeLook(long start, long end, QRgb rgb, bool bold, bool italic, bool isProtected);
    // Gives [start, end) look `look` (an index of the looks table); the
    // document position of start, or -1.
    int paintRange(long start, long end, int look);
    QTextCharFormat formatAt(long pos) const;
    bool protectedAt(long pos) const;
    bool rangeProtected(long start, long end) const;
    // Whether a user edit that removes [start, end) and, when inserting, puts
    // text at start, may proceed.
    bool editAllowed(long start, long end, bool inserting) const;

    // ---- the selection ----
    // The look of its first character; on an empty selection, of the text
    // before the caret.
    QColor selColor() const;
    bool selBold() const;
    bool selItalic() const;
    // Each sets one property over the selection, the others stay.
    void setSelColor(const QColor &color);
    void setSelBold(bool bold);
    void setSelItalic(bool italic);

    // ---- the whole text ----
    // The view's font and the look of new text and of text outside every run.
    void setDefault(const QFont &font, const QColor &color, bool bold, bool italic);
    // The whole text to this look, runs dropped; protection stays.
    void setAll(const QFont &font, const QColor &color, bool bold, bool italic);
    // The same, and all protection cleared.
    void resetAll(const QFont &font, const QColor &color, bool bold, bool italic);

private:
    LineLooks::Look selLook() const;
    void mergeSel(const QTextCharFormat &f);
    // The whole-text look: the document's default font and the text colour.
    void setBaseLook(const QFont &font, const QColor &color, bool bold, bool italic);
    // The whole text to this look, runs dropped, protection kept or cleared.
    void setWhole(const QFont &font, const QColor &color, bool bold, bool italic,
                  bool keepProtection);

    TextStore &m_store;
    LineLooks &m_looks;
    Protection &m_prot;
    ControlHost &m_host;
};

} // namespace platform
