#include "platform/caretlinelayout.h"

#include <QEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <vector>

namespace platform {

namespace {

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
    // Before each paint (rather than on caret moves: edits made through other
    // cursors can replace the caret's line without moving the caret): the
    // cache on for the caret's line and its neighbours, off for the lines
    // that had it before and are no longer among them.
    void follow()
    {
        const QTextBlock caret = m_edit->textCursor().block();
        const std::array<QTextBlock, 3> wanted{caret.previous(), caret, caret.next()};
        const auto isWanted = [&wanted](const QTextBlock &b) {
            return std::find(wanted.begin(), wanted.end(), b) != wanted.end();
        };
        // The cursors kept at the cached lines follow edits, so they name
        // lines of the document even after lines were removed (then
        // neighbours, for which turning the cache off does no harm).
        for (const QTextCursor &kept : m_lines) {
            if (kept.document() != m_edit->document())
                continue;
            const QTextBlock old = kept.block();
            if (old.isValid() && !isWanted(old) && old.length() >= kLongLine)
                old.layout()->setCacheEnabled(false);
        }
        m_lines.clear();
        for (const QTextBlock &b : wanted) {
            if (b.isValid() && b.length() >= kLongLine) {
                b.layout()->setCacheEnabled(true);
                m_lines.emplace_back(b);
            }
        }
    }

    QPlainTextEdit *m_edit;
    std::vector<QTextCursor> m_lines;   // at the lines whose layouts are cached
};

} // namespace

void CacheCaretLineLayout(QPlainTextEdit *edit)
{
    if (!edit)
        return;
    // One helper per edit (named, and the only child of that name: it has no
    // meta-object of its own).
    const QString name = QStringLiteral("CaretLineLayout");
    if (edit->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    (new CaretLineLayout(edit))->setObjectName(name);
}

} // namespace platform
