#pragma once
// The write-back of a wizard that Edit Line left open (bonus, group): its
// result replaces the document range Edit Line took the entry from, in the
// document Edit Line ran in, whichever document is active now.
//
// WriteBackEditRange(text) returns that document with the new text selected,
// or null when it refused (having told the user why); then nothing changed.
// EditRangeDocument() names that document beforehand (null: none kept), so
// that the caller can make the write and what it adds one undo step.
// Edit Line installs both; until then every write is refused with a message.
#include <QString>
#include <functional>

class RichTextBox;

namespace modFunctions {

RichTextBox *RefuseEditRangeWrite(const QString &text);

inline std::function<RichTextBox *(const QString &text)> WriteBackEditRange = RefuseEditRangeWrite;
inline std::function<RichTextBox *()> EditRangeDocument = [] { return static_cast<RichTextBox *>(nullptr); };

} // namespace modFunctions
