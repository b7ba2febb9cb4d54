#include "platform/caretlinelayout.h"

#include <QEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace platform {

namespace {

// Before each paint of an edit's viewport: the cache on for the caret's line,
// off for the line that had it before. (At paint time rather than on caret
// moves: edits made through other cursors can replace the caret's line
// without moving the caret.)
class CaretLineLayout : public QObject
{
public:
    explicit CaretLineLayout(QPlainTextEdit *edit) : QObject(edit), m_edit(edit)
    {
        edit->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && watched == m_edit->viewport())
            follow();
        return false;
    }

private:
    void follow()
    {
        const QTextBlock block = m_edit->textCursor().block();
        // The cursor kept at the cached line follows edits, so it names a
        // line of the document even after lines were removed (then a
        // neighbour, for which turning the cache off does no harm).
        if (!m_line.isNull() && m_line.document() == m_edit->document()) {
            const QTextBlock old = m_line.block();
            if (old.isValid() && old != block)
                old.layout()->setCacheEnabled(false);
        }
        m_line = QTextCursor(block);
        if (block.isValid())
            block.layout()->setCacheEnabled(true);
    }

    QPlainTextEdit *m_edit;
    QTextCursor m_line;   // at the line whose layout is cached
};

} // namespace

void CacheCaretLineLayout(QPlainTextEdit *edit)
{
    if (edit)
        new CaretLineLayout(edit);
}

} // namespace platform
