/*
 * Applies a RecordingSink's recorded rewrites, in order, to a copy of text; rewrites falling
 * outside it are skipped.
 */
#include "engine/sink.h"

namespace modTQXSyntaxHighlighter {

QString RecordingSink::Rewritten(QString text, long base) const
{
    for (const TextRewrite &r : rewrites) {
        const long at = r.offset - base;
        if (at >= 0 && at + r.text.size() <= text.size())
            text.replace(at, r.text.size(), r.text);
    }
    return text;
}

} // namespace modTQXSyntaxHighlighter
