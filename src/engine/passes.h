#pragma once
// The whole-document and range colouring passes.
#include <QString>
#include <QStringList>

class RichTextBox;

namespace modTQXSyntaxHighlighter {

// Colours the whole text of a document's control, line by line.
void ColorDocument(RichTextBox *box);
// Colours [start, end) of hRichEdit (callers set hRichEdit and CurrentSection).
void ColorTextRange(long start, long end);

} // namespace modTQXSyntaxHighlighter
