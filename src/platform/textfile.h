#pragma once
// Data files on disk: 8-bit Windows text.
//
// Contract
// - Read: UTF-8 when the file starts with a UTF-8 byte-order mark and the rest
//   is valid UTF-8, else Windows-1252 (every byte maps to one character and
//   back, so nothing is lost). CR LF, LF and lone CR all read as line breaks;
//   the text handed out has CR LF between lines.
// - The format read (encoding, line-break style) is kept and used again on
//   save; new files are Windows-1252 with CR LF.
// - A file with NUL bytes is not text and is refused; so is a file that
//   cannot be read. The result says why.
// - Write: through QSaveFile, so a failed or interrupted save leaves the old
//   file whole; a failure is reported, never shown as success.
// - Characters the encoding cannot hold are reported by Encode, never dropped
//   silently: the caller decides (they are written as "?" when it goes on).
#include <QByteArray>
#include <QString>

namespace platform {

enum class TextEncoding { Windows1252, Utf8Bom };
enum class LineBreakStyle { CrLf, Lf, Cr };

struct TextFormat
{
    TextEncoding encoding = TextEncoding::Windows1252;
    LineBreakStyle lineBreak = LineBreakStyle::CrLf;
    bool mixedBreaks = false;      // the file used more than one style
};

struct TextReadResult
{
    bool ok = false;
    QString text;                  // lines joined by CR LF
    TextFormat format;
    QByteArray bytes;              // the file as read
    QString error;                 // why it was refused, when !ok
};

// Windows-1252 through our own table.
QString DecodeWindows1252(const QByteArray &bytes);
// Characters outside the table become "?" and, once each, go to *unencodable.
QByteArray EncodeWindows1252(const QString &text, QString *unencodable = nullptr);

// Decodes file bytes; refuses NUL bytes (result.ok false, error set).
TextReadResult DecodeTextFile(const QByteArray &bytes);
// Reads and decodes a file.
TextReadResult ReadTextFile(const QString &path);

// Turns CR LF-joined text into file bytes in the given format. Every line
// break (CR LF, LF or lone CR) is written in the format's style.
QByteArray EncodeTextFile(const QString &text, const TextFormat &format,
                          QString *unencodable = nullptr);

// Writes bytes through QSaveFile; false with *error set on failure.
bool WriteFileAtomic(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// The characters of text, each once, in order of first appearance, that the
// format's encoding cannot hold.
QString UnencodableCharacters(const QString &text, const TextFormat &format);

} // namespace platform
