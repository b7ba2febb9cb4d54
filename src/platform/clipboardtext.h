#pragma once
// Whether the clipboard holds text, for enabling Paste as the caret moves.
// On X11 every question about the clipboard is a round trip to the server
// (and to the program that owns the clipboard), so the answer is kept until
// the clipboard reports a change. Pasting itself asks the clipboard afresh.
namespace platform {
bool ClipboardHasText();
} // namespace platform
