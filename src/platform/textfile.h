#pragma once
// Data files on disk: 8-bit Windows text.
//
// Contract
// - Read: UTF-8 with its mark when the file starts with a UTF-8 byte-order
//   mark and the rest is valid UTF-8; UTF-8 without a mark when the bytes are
//   valid UTF-8 and hold characters beyond ASCII (what most Linux tools
//   write); else Windows-1252 (every byte maps to one character and back, so
//   nothing is lost). A file is taken as UTF-8 only when decoding and encoding
//   it again gives the same bytes. CR LF, LF and lone CR all read as line
//   breaks; the text handed out has CR LF between lines.
// - The format read (encoding, line-break style) is kept and used again on
//   save; new files are Windows-1252 with CR LF.
// - A file with NUL bytes is not text and is refused; so is a file that
//   cannot be read. The result says why.
// - Write: WriteFileAtomic (below) leaves the old file whole when a save
//   fails or is interrupted, keeps the file's mode, owner, group and hard
//   links, and reports a failure with the system's reason.
// - Characters the encoding cannot hold are reported by Encode, never dropped
//   silently: the caller decides (they are written as "?" when it goes on).
#include <QByteArray>
#include <QString>

namespace platform {

enum class TextEncoding { Windows1252, Utf8Bom, Utf8 };
enum class LineBreakStyle { CrLf, Lf, Cr };

struct TextFormat
{
    TextEncoding encoding = TextEncoding::Windows1252;
    LineBreakStyle lineBreak = LineBreakStyle::CrLf;
    bool mixedBreaks = false;      // the file used more than one style
};

// What a file on disk was when it was read or written, so that a later save
// can tell whether it has changed on disk since (by another program, or
// another window of this one).
struct FileStamp
{
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;         // modification time, ns since the epoch
    quint64 device = 0;
    quint64 inode = 0;
    qint64 takenNs = 0;            // when the stamp was taken (same clock)
};

struct TextReadResult
{
    bool ok = false;
    QString text;                  // lines joined by CR LF
    TextFormat format;
    QByteArray bytes;              // the file as read
    QString error;                 // why it was refused, when !ok
    FileStamp stamp;               // the file as it was read
};

// Windows-1252 through our own table.
QString DecodeWindows1252(const QByteArray &bytes);
// Characters outside the table become "?" and, once each, go to *unencodable.
QByteArray EncodeWindows1252(const QString &text, QString *unencodable = nullptr);

// Decodes file bytes; refuses NUL bytes (result.ok false, error set).
TextReadResult DecodeTextFile(const QByteArray &bytes);
// Reads and decodes a file. Only a regular file is read (a symbolic link is
// followed): a folder, a FIFO or a device is refused unopened, its error
// saying what it is.
TextReadResult ReadTextFile(const QString &path);

// Turns CR LF-joined text into file bytes in the given format. Every line
// break (CR LF, LF or lone CR) is written in the format's style.
QByteArray EncodeTextFile(const QString &text, const TextFormat &format,
                          QString *unencodable = nullptr);

// Writes bytes as the new content of path; false with *error set to the
// system's reason on failure, the old file then being whole as it was.
// - A symbolic link is followed: the file it points to is written.
// - An existing file keeps its mode, owner, group, extended attributes (ACLs)
//   and hard links. When a new file written beside it and renamed over it can
//   keep all of them, that is how it is replaced; otherwise (hard links, an
//   owner or group the user may not give, a folder the user cannot write) the
//   file itself is rewritten, with a copy of its old content kept beside it,
//   or in the settings folder, until the new content is complete; should the
//   write fail, the old content is put back.
// - A file the user may not write is refused ("Permission denied"), as is a
//   folder or anything else that is not a regular file.
bool WriteFileAtomic(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// The file's stamp now (exists false when it cannot be found).
FileStamp StampFile(const QString &path);
// The stamp of the file open at descriptor fd: the very file that was read
// through it, even when the path names another one by now.
FileStamp StampOpenFile(int fd);
// True when the file at path is no longer the one that stamp and bytes
// describe: its size differs, or its time or identity differ and so does its
// content; when size, time and identity are equal the content is compared
// only when the time lay too close to the stamp to be trusted. A file that
// has gone is not "changed" (writing it loses nothing).
bool FileChangedOnDisk(const QString &path, const FileStamp &stamp, const QByteArray &bytes);

} // namespace platform
