#pragma once
// Text and path helpers used by start-up and the document routines: the
// command-line and path clean-up of the helper library, as this program needs
// them. "/" and "\" both count as path separators.
#include <QString>
#include <QStringList>

namespace frame {

// The pieces of text between each occurrence of the delimiter (at least one).
QStringList SplitText(const QString &text, const QString &delimiter);
// Every occurrence of find replaced.
QString ReplaceText(const QString &text, const QString &find, const QString &replacement);
// True when path names an existing file (not a folder).
bool FileExists(const QString &path);
// The text after the last separator.
QString GetFileTitle(const QString &path);
// The extension of the file title without its dot; "" when none.
QString GetFileExtension(const QString &path);
// Blanks trimmed.
QString NormalizeCommandLine(const QString &text);
// Blanks trimmed, then one quote removed from each end, then blanks again.
QString NormalizeFolderPath(const QString &text);
// A path chosen in a file dialog, made absolute and clean.
QString NormalizeChosenPath(const QString &path);

} // namespace frame
