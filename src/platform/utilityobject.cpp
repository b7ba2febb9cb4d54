/*
 * Provides the program's shared string and path helpers: splitting with a piece count, a
 * single-pass replace shared by ReplaceText and FastReplace, and path clean-up that turns "\" into
 * "/" before Qt resolves the path. It also holds a line breaker for long wizard lines and the
 * merge of data files. The BreakLine overload without limits reads its two limits from the
 * settings store and hands them to the limited form, which takes its candidate cuts from
 * breakPoints. MergeDataFiles checks the output against every input with SameFile, reads all
 * inputs, joins them with MergeDataTexts, encodes the result and writes it once, so each stage can
 * stop the merge before the next begins.
 */
#include "platform/utilityobject.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/registry.h"
#include "platform/textfile.h"

namespace UtilityObject {

QStringList SplitText(const QString &text, const QString &delimiter)
{
    // An empty text gives no pieces at all, where QString::split would return one empty piece.
    if (text.isEmpty())
        return {};
    // QString::split with an empty separator would cut between characters, so the whole text is
    // returned as its only piece instead.
    if (delimiter.isEmpty())
        return {text};
    return text.split(delimiter);
}

void SplitText(const QString &text, QStringList &parts, const QString &delimiter, long &count)
{
    parts = SplitText(text, delimiter);
    // The count is the list size, including empty pieces: "a,b," split at "," gives "a", "b" and
    // "", so the count is 3.
    count = long(parts.size());
}

static QString replaceAll(const QString &text, const QString &find, const QString &replacement,
                          Qt::CaseSensitivity cs, long &count)
{
    // The count is reset first so that every early return reports 0.
    count = 0;
    // An empty find would match at every offset without advancing, so the text is returned
    // unchanged.
    if (find.isEmpty())
        return text;
    QString out;
    qsizetype from = 0;
    for (;;) {
        // Each search starts after the previous match, and the replacement goes only into out, so
        // replaced text is never searched again: "aaa" with find "aa" matches once at 0, then
        // nothing from 2, giving the replacement plus "a" with count 1.
        const qsizetype at = text.indexOf(find, from, cs);
        if (at < 0)
            break;
        // This copies the untouched stretch between the end of the previous match and this match.
        out += QStringView(text).mid(from, at - from);
        out += replacement;
        from = at + find.size();
        ++count;
    }
    // The tail after the last match is copied; with no match at all this is the whole text.
    out += QStringView(text).mid(from);
    return out;
}

QString ReplaceText(const QString &text, const QString &find, const QString &replacement)
{
    long count = 0;
    return replaceAll(text, find, replacement, Qt::CaseSensitive, count);
}

QString FastReplace(const QString &text, const QString &find, const QString &replacement,
                    bool matchCase, long &count)
{
    return replaceAll(text, find, replacement, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive,
                      count);
}

static QString fileNamePart(const QString &path)
{
    // This is the last separator of either kind; with none it is -1, so cut + 1 is 0 and the whole
    // path is the name, and "C:\dir/a.txt" gives "a.txt".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

static QString unixSeparators(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).isFile())
        return true;
    // The slash form is tried only when the path holds backslashes, so a stored "dir\a.txt" is
    // still found where "\" is not a separator.
    return path.contains(QLatin1Char('\\')) && QFileInfo(unixSeparators(path)).isFile();
}

QString GetFileExtension(const QString &path)
{
    const QString name = fileNamePart(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // ".profile" is a name, not an extension.
    if (dot <= 0)
        return QString();
    // A trailing dot gives an empty extension ("name." gives ""), and only the last dot counts
    // ("a.tar.gz" gives "gz").
    return name.mid(dot + 1);
}

// Strips blanks, control characters and quotes from both ends.
static QString stripped(const QString &text)
{
    qsizetype b = 0, e = text.size();
    // Quotes count as junk only at the ends; quotes inside the text stay.
    auto junk = [](QChar c) { return c.isSpace() || c.unicode() < 32 || c == QLatin1Char('"'); };
    while (b < e && junk(text[b]))
        ++b;
    // The e > b bound makes a text of nothing but junk come back empty.
    while (e > b && junk(text[e - 1]))
        --e;
    return text.mid(b, e - b);
}

static QString cleanPath(const QString &path)
{
    const QString s = stripped(path);
    if (s.isEmpty())
        return QString();
    // Backslashes become "/" before QDir::cleanPath merges repeated separators and resolves "."
    // and "..", so stored Windows-style paths clean the same way on every platform: ` "C:\a\.\b\\"
    // ` becomes "C:/a/b".
    return QDir::cleanPath(unixSeparators(s));
}

QString NormalizeFolderPath(const QString &path) { return cleanPath(path); }

QString NormalizeFilePath(const QString &path) { return cleanPath(path); }

QString NormalizeChosenPath(const QString &path)
{
    const qsizetype nul = path.indexOf(QChar(0));
    if (nul < 0)
        return cleanPath(path);
    // A dialog's multi-selection is a folder followed by names, each ended by NUL; SkipEmptyParts
    // drops the empty pieces that trailing NULs leave.
    const QStringList parts = path.split(QChar(0), Qt::SkipEmptyParts);
    // A single piece (a path followed by NUL) is cleaned as an ordinary path, and a text of
    // nothing but NULs gives an empty result through value(0).
    if (parts.size() < 2)
        return cleanPath(parts.value(0));
    // Only the first name is taken: "C:\dir", NUL, "a.txt", NUL, "b.txt" gives cleanPath("C:/dir/"
    // + "a.txt"), which is "C:/dir/a.txt".
    return cleanPath(AddBackslash(cleanPath(parts[0])) + stripped(parts[1]));
}

QString NormalizeCommandLine(const QString &commandLine)
{
    // The pattern is quote, one or more whitespace characters, quote, and it is compiled once;
    // "\"a\"\t  \"b\"" becomes "\"a\" \"b\"".
    static const QRegularExpression between(QStringLiteral("\"\\s+\""));
    QString s = commandLine;
    s.replace(between, QStringLiteral("\" \""));
    qsizetype b = 0, e = s.size();
    // The trim also drops control characters below 32 that isSpace does not cover, such as NUL.
    while (b < e && (s[b].isSpace() || s[b].unicode() < 32))
        ++b;
    while (e > b && (s[e - 1].isSpace() || s[e - 1].unicode() < 32))
        --e;
    return s.mid(b, e - b);
}

QString AddBackslash(const QString &path)
{
    if (path.isEmpty())
        return path;
    qsizetype e = path.size();
    // Every trailing separator of either kind is removed before one "/" is added: "C:\dir\\" gives
    // "C:\dir/", and "/" alone gives "/".
    while (e > 0 && (path[e - 1] == QLatin1Char('/') || path[e - 1] == QLatin1Char('\\')))
        --e;
    return path.left(e) + QLatin1Char('/');
}

// Offsets just after each ", " that lies outside parentheses and quotes and
// is followed by more than blanks.
static QList<qsizetype> breakPoints(const QString &line)
{
    QList<qsizetype> points;
    int depth = 0;
    bool quoted = false;
    // lastText is the length without trailing blanks, so a ", " followed only by blanks yields no
    // break point.
    qsizetype lastText = line.size();
    while (lastText > 0 && line[lastText - 1] == QLatin1Char(' '))
        --lastText;
    // The scan stops one short of the end because each comma looks at the character after it.
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const QChar c = line[i];
        // Inside quotes every character, parentheses included, is skipped; outside, depth is held
        // at 0 or more so a stray ")" does not hide later commas.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            depth = std::max(0, depth - 1);
        else if (c == QLatin1Char(',') && depth == 0 && line[i + 1] == QLatin1Char(' ')
                 && i + 2 < lastText)
            points << i + 2;
    }
    // The offsets come out in increasing order, which the window scan in BreakLine relies on.
    return points;
}

QString BreakLine(const QString &line, int maxLength, int tolerance)
{
    if (maxLength <= 0 || line.size() <= maxLength)
        return line;
    if (line.contains(QLatin1String("//")) || line.contains(QLatin1Char('\r'))
        || line.contains(QLatin1Char('\n')))
        return line;
    const QString lead = line.trimmed();
    if (lead.startsWith(QLatin1Char('*')) || lead.startsWith(QLatin1Char('['))
        || lead.startsWith(QLatin1Char('<')) || lead.startsWith(QLatin1Char('{')))
        return line;
    // A negative tolerance becomes 0 and one above maxLength becomes maxLength, so the window's
    // lower bound never goes below 0.
    tolerance = std::clamp(tolerance, 0, maxLength);

    const QList<qsizetype> points = breakPoints(line);
    QString out;
    qsizetype start = 0;
    int prefix = 0;      // the tab of a continuation line
    for (;;) {
        // Length is measured as prefix + remaining characters, so a continuation line counts its
        // leading tab.
        if (prefix + (line.size() - start) <= maxLength)
            break;
        qsizetype cut = -1;
        // Example with maxLength 20, tolerance 5 (window 15 to 20) and points at 8, 17 and 24: 8
        // is too short, 17 fits and is kept, and 24 ends the scan, so the cut is at 17. With
        // points only at 8 and 24, the cut is at 24 even though that line exceeds 20.
        for (qsizetype p : points) {
            // Skipping points at or before start means every cut moves start forward, so the loop
            // ends.
            if (p <= start)
                continue;
            const qsizetype len = prefix + (p - start);
            if (len < maxLength - tolerance)
                continue;
            if (len <= maxLength)
                cut = p;                 // the last one within the window
            else if (cut < 0) {
                cut = p;                 // none within: the first one beyond
                break;
            } else
                break;
        }
        // With no usable point left, the remainder stays as one long line rather than being cut
        // mid-text.
        if (cut < 0)
            break;
        out += QStringView(line).mid(start, cut - start);
        out += QLatin1String("\r\n\t");
        // After the first cut every line starts with the tab, so prefix becomes 1.
        start = cut;
        prefix = 1;
    }
    out += QStringView(line).mid(start);
    return out;
}

QString BreakLine(const QString &line)
{
    // The setting is read as text with the fallback as its default, then trimmed and parsed: " 100
    // " gives 100 and "abc" gives the fallback, while "0" for the length turns breaking off.
    auto number = [](const QString &key, int fallback) {
        bool ok = false;
        const int n = platform::GetSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"), key,
                                           QString::number(fallback)).trimmed().toInt(&ok);
        return ok ? n : fallback;
    };
    return BreakLine(line, number(QStringLiteral("LineBreaker Maximum Length"), 80),
                     number(QStringLiteral("LineBreaker Tolerance"), 10));
}

bool SameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    // canonicalFilePath is empty for a path that does not exist, and the isEmpty check keeps two
    // missing files from matching as "" == "".
    const QString ca = QFileInfo(unixSeparators(a)).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(unixSeparators(b)).canonicalFilePath();
}

QString MergeDataTexts(const QStringList &texts)
{
    static const QString versionLine = QStringLiteral("Version=2");
    static const QString crlf = QStringLiteral("\r\n");
    QString out = versionLine + crlf;
    for (const QString &text : texts) {
        QStringView body(text);
        // Lines are found by CR LF only; a text without CR LF is treated as one first line.
        const qsizetype eol = body.indexOf(crlf);
        const QStringView first = eol < 0 ? body : body.left(eol);
        if (first.compare(versionLine, Qt::CaseInsensitive) == 0)
            body = eol < 0 ? QStringView() : body.mid(eol + 2);
        if (body.isEmpty())
            continue;
        out += body;
        // A line break is added only when missing, so the next text always starts on its own line.
        if (!body.endsWith(crlf))
            out += crlf;
    }
    return out;
}

bool MergeDataFiles(const QString &outputPath, const QStringList &inputPaths, MergeResult &result,
                    const MergeQuestion &question)
{
    // The reset keeps fields from an earlier call out of this result; an empty input list returns
    // with the default NoInput status.
    result = MergeResult();
    result.path = outputPath;
    if (inputPaths.isEmpty()) {
        result.reason = QStringLiteral("there are no files to merge");
        return false;
    }
    for (const QString &input : inputPaths) {
        // The output is checked against every input before any file is read.
        if (SameFile(input, outputPath)) {
            result.status = MergeResult::Status::OutputIsInput;
            result.reason = QStringLiteral("it is one of the files to merge");
            return false;
        }
    }
    // Everything is read before anything is written.
    QStringList texts;
    texts.reserve(inputPaths.size());
    for (const QString &input : inputPaths) {
        const platform::TextReadResult read = platform::ReadTextFile(unixSeparators(input));
        if (!read.ok) {
            result.status = MergeResult::Status::ReadFailed;
            // On a read failure, path names the failing input instead of the output.
            result.path = input;
            result.reason = read.error;
            return false;
        }
        texts << read.text;
    }
    QString unencodable;
    const QByteArray bytes =
        platform::EncodeTextFile(MergeDataTexts(texts), platform::TextFormat(), &unencodable);
    // The encoded bytes already exist at this point; a true answer from question writes them as
    // they are.
    if (!unencodable.isEmpty() && !(question && question(unencodable))) {
        result.status = MergeResult::Status::Cancelled;
        result.reason = QStringLiteral("it cannot hold these characters: ") + unencodable;
        return false;
    }
    QString error;
    // The write happens only after every input was read and the encoding was accepted.
    if (!platform::WriteFileAtomic(unixSeparators(outputPath), bytes, &error)) {
        result.status = MergeResult::Status::WriteFailed;
        result.reason = error;
        return false;
    }
    result.status = MergeResult::Status::Merged;
    return true;
}

} // namespace UtilityObject
