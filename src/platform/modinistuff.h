#pragma once
// modINIStuff: reads and writes one registered section of one profile file
// (VYN.INI) through the profile-file calls. Register first; every other
// operation before the first registration shows the logic-error message and
// does nothing.
//
// Failures of the file (an existing file that cannot be read, a write that
// fails) are handed back through *error, naming the file; the file is then
// left as it was.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>

namespace modINIStuff {

// Row 0 holds the key names, row 1 their values, in file order.
using IniTable = std::array<QStringList, 2>;

QString IniSection();
QString IniFileName();
bool IniRegistered();

void RegisterIniSection(const QString &section, const QString &fileName);
// The number of keys of the registered section; 0 (and *error set) when the
// file cannot be read.
int ReadIniSection(IniTable &table, QString *error = nullptr);
// The key's value, or the default when it is missing.
QString ReadIniString(const QString &key, const QString &defaultValue, QString *error = nullptr);
// 1 when written, 0 when not.
int WriteIniString(const QString &key, const QString &value, QString *error = nullptr);
// Several keys in one write: all or none.
int WriteIniStrings(const QList<QPair<QString, QString>> &entries, QString *error = nullptr);
// Every write reaches the disk at once; kept for the callers' order of steps.
void FlushIniFile();
// "[Section] and FileName Not Registered in Private.Ini!" (critical icon).
void ShowIniNotRegisteredError();

} // namespace modINIStuff
