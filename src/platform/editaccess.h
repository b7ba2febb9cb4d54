#pragma once
// A plain text edit's own view state, which only a subclass may read: read
// here through pointers to its members (any edit, not only a subclass's
// objects, may be read so), for the layers that paint an edit they do not own.
#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace platform {

struct EditAccess : QPlainTextEdit
{
    static QAbstractTextDocumentLayout::PaintContext paintContext(const QPlainTextEdit *e)
    {
        return (e->*(&EditAccess::getPaintContext))();
    }
    static QPointF offset(const QPlainTextEdit *e) { return (e->*(&EditAccess::contentOffset))(); }
    static QTextBlock firstBlock(const QPlainTextEdit *e)
    {
        return (e->*(&EditAccess::firstVisibleBlock))();
    }
    static QRectF geometry(const QPlainTextEdit *e, const QTextBlock &b)
    {
        return (e->*(&EditAccess::blockBoundingGeometry))(b);
    }
};

} // namespace platform
