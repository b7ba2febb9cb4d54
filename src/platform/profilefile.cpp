/*
 * Reads and edits INI-style profile text held as Windows-1252 bytes. parse splits the bytes into
 * Line records that keep each line's byte offsets beside its decoded section or key name, so
 * readers find names through findSection and writers splice new bytes in at those offsets without
 * touching the rest. readFile turns a missing file into empty bytes. EditProfileBytes checks every
 * entry first, then re-parses its working copy before each entry, since every insert or replace
 * shifts the offsets after it. WritePrivateProfileStrings chains read, read-only check, edit and
 * WriteFileAtomic, and adds the file's name to each failure.
 */
#include "platform/profilefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/textfile.h"

namespace platform {

namespace {

// One physical line of the buffer: its byte offsets and, for a section header or key line, its
// decoded name and value. Other covers comments, blank lines and any text without '='.
struct Line
{
    qsizetype start = 0;
    qsizetype contentEnd = 0;   // before the line break
    qsizetype end = 0;          // after the line break
    enum Kind { Other, Section, Key } kind = Other;
    QString name;               // section or key, trimmed
    QString value;              // of a key, trimmed and unquoted
};

// Splits on LF, CR or CR LF, each taken as one break. For "a\r\nb" the first Line has start 0,
// contentEnd 1 and end 3. The last line of a buffer without a final break has end equal to
// contentEnd, which EditProfileBytes checks before inserting after it.
QList<Line> parse(const QByteArray &bytes)
{
    QList<Line> lines;
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    while (i < n) {
        Line l;
        l.start = i;
        qsizetype j = i;
        while (j < n && bytes[j] != '\n' && bytes[j] != '\r')
            ++j;
        l.contentEnd = j;
        if (j < n && bytes[j] == '\r')
            ++j;
        if (j < n && bytes[j] == '\n' && (j == l.contentEnd || bytes[j - 1] == '\r'))
            ++j;
        l.end = j;
        const QString text = DecodeWindows1252(bytes.mid(l.start, l.contentEnd - l.start)).trimmed();
        // A header's name runs up to the first ']' or, without one, to the line's end, so "[ Main
        // ] x" gives Main. A line starting with '[' is a header even when it holds '='.
        if (text.startsWith(QLatin1Char('['))) {
            l.kind = Line::Section;
            const qsizetype close = text.indexOf(QLatin1Char(']'));
            l.name = (close < 0 ? text.mid(1) : text.mid(1, close - 1)).trimmed();
        } else if (!text.startsWith(QLatin1Char(';')) && text.contains(QLatin1Char('='))) {
            // The first '=' splits name from value, so "a=b=c" gives key a with value b=c.
            const qsizetype eq = text.indexOf(QLatin1Char('='));
            l.kind = Line::Key;
            l.name = text.left(eq).trimmed();
            l.value = text.mid(eq + 1).trimmed();
            // Only matching outer quotes go: 'x' reads as x, while a value with a single or
            // mismatched quote keeps its marks.
            if (l.value.size() >= 2
                && ((l.value.front() == QLatin1Char('"') && l.value.back() == QLatin1Char('"'))
                    || (l.value.front() == QLatin1Char('\'') && l.value.back() == QLatin1Char('\''))))
                l.value = l.value.mid(1, l.value.size() - 2);
        }
        lines << l;
        i = j;
    }
    return lines;
}

// The case-insensitive match behind every section and key lookup.
bool same(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The first header line of the section and the line after its last line.
bool findSection(const QList<Line> &lines, const QString &section, qsizetype &header, qsizetype &after)
{
    // Returns at the first header with the name, so a later section of the same name is never
    // reached; after stops at the next header of any name or at the list's end.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != Line::Section || !same(lines[i].name, section))
            continue;
        header = i;
        after = i + 1;
        while (after < lines.size() && lines[after].kind != Line::Section)
            ++after;
        return true;
    }
    return false;
}

void fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The file's bytes; a missing file is empty. False when it exists and
// cannot be read.
bool readFile(const QString &file, QByteArray &bytes, QString *error)
{
    // Cleared first, so a missing file yields empty bytes together with true.
    bytes.clear();
    const QFileInfo info(file);
    if (!info.exists())
        return true;
    QFile f(file);
    // A folder is refused before open, with "it is a folder" as the reason.
    if (info.isDir() || !f.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("%1 cannot be read: %2")
                        .arg(QDir::toNativeSeparators(file),
                             info.isDir() ? QStringLiteral("it is a folder") : f.errorString()));
        return false;
    }
    bytes = f.readAll();
    // A read error after a successful open is caught here, so partly read bytes are not passed on
    // as the file.
    if (f.error() != QFileDevice::NoError) {
        fail(error, QStringLiteral("%1 cannot be read: %2").arg(QDir::toNativeSeparators(file), f.errorString()));
        return false;
    }
    return true;
}

// Any character that EncodeWindows1252 reports in bad makes the whole text fail, with the text and
// those characters named in the error.
bool encode(const QString &text, QByteArray &out, QString *error)
{
    QString bad;
    out = EncodeWindows1252(text, &bad);
    if (!bad.isEmpty()) {
        fail(error, QStringLiteral("\"%1\" holds characters that the file cannot store (%2)").arg(text, bad));
        return false;
    }
    return true;
}

// Picks the break for new lines: none in the file gives CR LF, no CR gives LF, a first CR followed
// by LF gives CR LF, otherwise LF when an LF comes before that CR, else CR. For "a\rb" the result
// is CR.
QByteArray lineBreakOf(const QByteArray &bytes)
{
    const qsizetype lf = bytes.indexOf('\n');
    const qsizetype cr = bytes.indexOf('\r');
    if (lf < 0 && cr < 0)
        return "\r\n";
    if (cr < 0)
        return "\n";
    if (cr + 1 < bytes.size() && bytes[cr + 1] == '\n')
        return "\r\n";
    return lf >= 0 && lf < cr ? "\n" : "\r";
}

} // namespace

bool ReadProfileSection(const QString &file, const QString &section, QList<ProfileEntry> &entries,
                        QString *error)
{
    // Cleared first, so a missing file or section leaves the caller an empty list with true.
    entries.clear();
    QByteArray bytes;
    if (!readFile(file, bytes, error))
        return false;
    const QList<Line> lines = parse(bytes);
    qsizetype header, after;
    if (!findSection(lines, section.trimmed(), header, after))
        return true;
    for (qsizetype i = header + 1; i < after; ++i) {
        const Line &l = lines[i];
        if (l.kind != Line::Key)
            continue;
        // A key is kept only at its first occurrence, compared without case, so a repeated key
        // keeps its earlier value and place.
        bool seen = false;
        for (const ProfileEntry &e : std::as_const(entries))
            seen = seen || same(e.first, l.name);
        if (!seen)
            entries << ProfileEntry(l.name, l.value);
    }
    return true;
}

bool GetPrivateProfileString(const QString &section, const QString &key, const QString &defaultValue,
                             QString &value, const QString &file, QString *error)
{
    // Set before the read, so the default is also what the caller holds when the read fails.
    value = defaultValue;
    QList<ProfileEntry> entries;
    if (!ReadProfileSection(file, section, entries, error))
        return false;
    for (const ProfileEntry &e : std::as_const(entries)) {
        if (same(e.first, key.trimmed())) {
            value = e.second;
            break;
        }
    }
    return true;
}

bool EditProfileBytes(QByteArray &bytes, const QString &sectionName, const QList<ProfileEntry> &entries,
                      QString *error)
{
    // Every name and text is checked before any byte changes, so one bad entry refuses the whole
    // batch; the checks keep a written key from reading back as a header, a comment or a different
    // split.
    const QString section = sectionName.trimmed();
    if (section.isEmpty() || section.contains(QLatin1Char(']'))) {
        fail(error, QStringLiteral("\"%1\" is not a section name").arg(section));
        return false;
    }
    QByteArray sectionBytes;
    if (!encode(section, sectionBytes, error))
        return false;
    for (const ProfileEntry &e : entries) {
        const QString key = e.first.trimmed();
        if (key.isEmpty() || key.contains(QLatin1Char('=')) || key.startsWith(QLatin1Char('['))
            || key.startsWith(QLatin1Char(';'))) {
            fail(error, QStringLiteral("\"%1\" is not a key name").arg(e.first));
            return false;
        }
        for (const QString &t : {key, e.second}) {
            if (t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n'))) {
                fail(error, QStringLiteral("\"%1\" holds a line break").arg(t));
                return false;
            }
        }
    }

    // Taken once from the original bytes, so every line added in this call uses the same break.
    const QByteArray br = lineBreakOf(bytes);
    // Edits go to a copy that reaches bytes only at the end, so a value failing to encode midway
    // leaves the caller's bytes as they were.
    QByteArray out = bytes;
    for (const ProfileEntry &e : entries) {
        const QString key = e.first.trimmed();
        QByteArray valueBytes;
        if (!encode(e.second, valueBytes, error))
            return false;
        // Re-parsed for each entry, because an earlier entry may have added the section or shifted
        // offsets; the first entry of a missing section creates it and later ones find it.
        const QList<Line> lines = parse(out);
        qsizetype header, after;
        if (!findSection(lines, section, header, after)) {
            QByteArray keyBytes;
            if (!encode(key, keyBytes, error))
                return false;
            // A last line without a break gets one first, so the new header starts its own line.
            if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r'))
                out += br;
            out += '[' + sectionBytes + ']' + br + keyBytes + '=' + valueBytes + br;
            continue;
        }
        // found is the first matching key line; lastEntry is the section's last non-blank line
        // (header, key, comment or other text), so new keys go before trailing blank lines.
        qsizetype found = -1;
        qsizetype lastEntry = header;
        for (qsizetype i = header + 1; i < after; ++i) {
            const Line &l = lines[i];
            if (l.kind == Line::Key && found < 0 && same(l.name, key))
                found = i;
            if (l.kind != Line::Other
                || !DecodeWindows1252(out.mid(l.start, l.contentEnd - l.start)).trimmed().isEmpty())
                lastEntry = i;
        }
        if (found >= 0) {
            // The key keeps its spelling and its place; only the value changes.
            const Line &l = lines[found];
            QByteArray keyBytes;
            encode(l.name, keyBytes, nullptr);
            // Only the content part is replaced, so the line's break stays while blanks and quotes
            // around the old text go: "  Name = 'x'" given value y becomes "Name=y".
            out.replace(l.start, l.contentEnd - l.start, keyBytes + '=' + valueBytes);
            continue;
        }
        QByteArray keyBytes;
        if (!encode(key, keyBytes, error))
            return false;
        const Line &l = lines[lastEntry];
        QByteArray insert = keyBytes + '=' + valueBytes + br;
        qsizetype at = l.end;
        // When the anchor line is the buffer's last and unbroken, the new line needs a break in
        // front: "[S]\r\na=1" with b=2 becomes "[S]\r\na=1\r\nb=2\r\n".
        if (l.end == l.contentEnd) {      // the file's last line has no break
            insert.prepend(br);
        }
        out.insert(at, insert);
    }
    bytes = out;
    return true;
}

bool WritePrivateProfileStrings(const QString &section, const QList<ProfileEntry> &entries,
                                const QString &file, QString *error)
{
    QByteArray bytes;
    // The file is read first, so an unreadable file fails before the read-only check.
    if (!readFile(file, bytes, error))
        return false;
    QString why;
    // A file marked read-only stays as it is, even where the folder would let
    // an atomic replace through.
    const QFileInfo info(file);
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner)) {
        fail(error, QStringLiteral("%1 cannot be written: it is read-only").arg(QDir::toNativeSeparators(file)));
        return false;
    }
    // Edit and write errors arrive in why and are wrapped here with the file's native path.
    if (!EditProfileBytes(bytes, section, entries, &why)) {
        fail(error, QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(file), why));
        return false;
    }
    if (!WriteFileAtomic(file, bytes, &why)) {
        fail(error, QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(file), why));
        return false;
    }
    return true;
}

} // namespace platform
