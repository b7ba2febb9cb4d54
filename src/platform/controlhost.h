#pragma once
// ControlHost: what the rich-edit control's layers ask of the widget that
// owns them. The widget keeps the selection and shows it, raises Change and
// repaints, and owns the cursor, font and text colour it shows. The store,
// edits, formats and blocks reach it through this interface alone, the
// display and the painter through TextView (textview.h): no layer holds the
// widget.
#include <QColor>

class QFont;
class QTextCursor;

namespace platform {

class ControlHost
{
public:
    // ---- the selection (CR LF positions) ----
    // The selection: the kept one while selection changes are deferred.
    virtual void selection(long &start, long &end) const = 0;
    // Keeps a new selection, not shown yet.
    virtual void keepSelection(long start, long end) = 0;
    // Whether selection changes are kept, not shown (inside a batch, while
    // the selection is hidden or a text is held).
    virtual bool selectionDeferred() const = 0;
    // Shows the kept selection.
    virtual void showSelection() = 0;
    // The widget's cursor (its caret and visible selection) becomes cursor.
    virtual void setViewCursor(const QTextCursor &cursor) = 0;

    // ---- notification ----
    // The text changed: a Change notification is owed.
    virtual void oweChange() = 0;
    // Raises an owed Change, unless the control's own operations still run.
    virtual void raiseChange() = 0;

    // ---- display and text ----
    // Looks changed: the lines on screen they changed are repainted.
    virtual void looksChanged() = 0;
    // The document takes the text as it stands now: a held text goes there
    // and the rewrites still queued are written (something needs the
    // document).
    virtual void needDocument() = 0;
    // The widget's font, and the colour it draws text in outside every look.
    virtual void setViewFont(const QFont &font) = 0;
    virtual QColor viewTextColor() const = 0;
    virtual void setViewTextColor(const QColor &color) = 0;
    // A one-line field fits the height of its new font.
    virtual void fitField() = 0;

protected:
    ControlHost() = default;
    ~ControlHost() = default;
    ControlHost(const ControlHost &) = default;
    ControlHost &operator=(const ControlHost &) = default;
};

} // namespace platform
