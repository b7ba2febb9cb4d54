#include "engine/itemline.h"

namespace modTQXSyntaxHighlighter {

// Item lines keep the Normal Text look the pass gave them until the item-line
// grammar is in place.
void ColorItemLine(long, long, const QString &, long) {}

} // namespace modTQXSyntaxHighlighter
