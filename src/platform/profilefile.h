#pragma once
// Profile (INI) files of other programs, VYN.INI above all: our stand-ins for
// the platform's GetPrivateProfileString and WritePrivateProfileString.
//
// Contract
// - Section and key names compare without regard to letter case; blanks
//   around names and values do not count; a value in matching quotes reads
//   without them. Lines starting with ";" are comments. When a section or a
//   key appears twice, the first one counts.
// - The file is Windows-1252 text. A write changes only the line of the key
//   it writes (the key keeps its spelling as found), adds a missing key after
//   the last entry of its section and a missing section at the end of the
//   file; every other byte stays as it was, line breaks included. New lines
//   take the file's line-break style (CR LF for a new file).
// - A missing file reads as empty; a file that exists but cannot be read is
//   an error. Writes go through WriteFileAtomic: a failure leaves the old file
//   whole. Errors say why, naming the file.
// - A text the file cannot hold (a line break, a character outside
//   Windows-1252, a "]" in a section name, a "=" in a key) is refused, never
//   written changed.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace platform {

using ProfileEntry = QPair<QString, QString>;   // key, value

// The keys of a section in file order, each with its value. False (with
// *error) when the file exists and cannot be read.
bool ReadProfileSection(const QString &file, const QString &section, QList<ProfileEntry> &entries,
                        QString *error = nullptr);

// The key's value, or defaultValue when the section or key is missing.
bool GetPrivateProfileString(const QString &section, const QString &key,
                             const QString &defaultValue, QString &value, const QString &file,
                             QString *error = nullptr);

// Writes key = value pairs into the section, creating file and section as
// needed; all of them are written, or none.
bool WritePrivateProfileStrings(const QString &section, const QList<ProfileEntry> &entries,
                                const QString &file, QString *error = nullptr);

// The same edits on the file's bytes (no disk access): the bytes after the
// write, or false with *error when a text cannot be written.
bool EditProfileBytes(QByteArray &bytes, const QString &section, const QList<ProfileEntry> &entries,
                      QString *error = nullptr);

} // namespace platform
