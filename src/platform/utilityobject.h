#pragma once
// UtilityObject: the shared text, file and path helpers.
//
// Paths: the program writes "/" paths; every helper also accepts "\" as a
// separator, as stored Windows-style paths carry it.
#include <QString>
#include <QStringList>
#include <functional>

namespace UtilityObject {

// The pieces of text between the delimiters, in order; count = the number of
// pieces (the last piece is at count - 1). An empty text has no pieces; an
// empty delimiter leaves the text whole.
QStringList SplitText(const QString &text, const QString &delimiter);
void SplitText(const QString &text, QStringList &parts, const QString &delimiter, long &count);

// Every occurrence of find replaced in one left-to-right pass (exact case;
// a replacement is never searched again). An empty find changes nothing.
// The result can be empty (the whole text replaced by nothing): callers keep
// their text then.
QString ReplaceText(const QString &text, const QString &find, const QString &replacement);

// As ReplaceText, with the letter case compared or not; count receives the
// number of replacements.
QString FastReplace(const QString &text, const QString &find, const QString &replacement,
                    bool matchCase, long &count);

// True when the path names an existing file (not a folder).
bool FileExists(const QString &path);
// The extension of the path's file name without the dot; "" when it has none.
QString GetFileExtension(const QString &path);

// Path clean-up: blanks, control characters and quotes around the path go,
// "\" becomes "/", repeated separators, "." and ".." are resolved, and no
// separator is left at the end (except the root itself).
QString NormalizeFolderPath(const QString &path);
QString NormalizeFilePath(const QString &path);
// A path as a file dialog hands it back: a multi-selection (folder, NUL,
// names) gives its first file; otherwise as NormalizeFilePath.
QString NormalizeChosenPath(const QString &path);
// A command line of quoted names: outer blanks go and the names come apart by
// exactly one blank, so that splitting at quote-blank-quote finds them.
QString NormalizeCommandLine(const QString &commandLine);
// The path with exactly one separator at its end; "" stays "".
QString AddBackslash(const QString &path);

// The line breaker, applied to a composed wizard line. Breaks come only after
// a ", " that lies outside parentheses and quotes; a broken line keeps that
// ", " at its end (so the continuation rule, which trims, sees it end in ",")
// and the next line starts with one tab. Line lengths count characters, the
// tab as one. A line that is not longer than maxLength stays whole; else each
// line is cut at the last break point that keeps it within maxLength but not
// shorter than maxLength - tolerance, or, when there is none, at the first
// break point beyond that. maxLength 0 turns breaking off. Lines holding "//",
// lines that start with "*", "[", "<" or "{", and text that already holds
// line breaks are returned unchanged.
QString BreakLine(const QString &line, int maxLength, int tolerance);
// The same with the user's settings "LineBreaker Maximum Length" (default
// 80) and "LineBreaker Tolerance" (default 10); a value that is not a number
// counts as its default.
QString BreakLine(const QString &line);

// True when both paths name the same existing file (canonical paths equal:
// links and "." or ".." parts do not hide it).
bool SameFile(const QString &a, const QString &b);

// The merge of data files into one.
struct MergeResult
{
    enum class Status { Merged, Cancelled, NoInput, OutputIsInput, ReadFailed, WriteFailed };
    Status status = Status::NoInput;
    QString path;        // the file a failure concerns
    QString reason;      // why, in words (for a message after the path)
    bool ok() const { return status == Status::Merged; }
};
// Asked with the characters that Windows-1252 cannot hold; true goes on and
// writes them as "?".
using MergeQuestion = std::function<bool(const QString &unencodable)>;

// The merged text of decoded data files (lines joined by CR LF): one
// "Version=2" line, then each text in order without its own version line
// (a first line equal to "Version=2" in any letter case), each ending with a
// line break. Texts with nothing after their version line add nothing.
QString MergeDataTexts(const QStringList &texts);

// Merges the input files, in list order, into outputPath: every input is read
// fully first (a file that cannot be read, or is not text, stops the merge
// before anything is written), then one Windows-1252 CR LF data file is
// written atomically, so a failure leaves no partial file and an existing
// output whole. The output may not be one of the inputs. Characters the
// output cannot hold go to question; without one, or when it answers false,
// nothing is written (Cancelled). True when the file was written.
bool MergeDataFiles(const QString &outputPath, const QStringList &inputPaths, MergeResult &result,
                    const MergeQuestion &question = {});

} // namespace UtilityObject
