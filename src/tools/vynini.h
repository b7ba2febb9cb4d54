#pragma once
// The editor's entries in VYN's INI file: the Add-Ons menu entry ([Addons])
// and the toolbar entry ([Toolbits]), written through modINIStuff into
// VYN.INI in the folder of the setting "Options" / "VYNINIPath".
//
// An entry of the editor is found by the name of its executable (any letter
// case, anywhere in the value) and rewritten under its own key; otherwise it
// is added under "VYN Data File Editor". A file that cannot be read or
// written is reported and left whole; success is reported only after the
// write succeeded.
#include <QString>

namespace vynini {

// The program written into VYN.INI: the running executable, or the path set
// here (tests); an empty path returns to the running executable.
QString ProgramFilePath();
void SetProgramFilePath(const QString &path);

struct Identity
{
    QString exeTest;     // the executable's file name, found in entries
    QString command;     // the executable's path and " %filelistquoted%"
    QString bitmap;      // the bitmap beside the executable
};
Identity ProgramIdentity();

// VYN.INI in the given folder.
QString IniFilePath(const QString &folder);

enum class Outcome { NoPath, Updated, Added, Failed };
struct Result
{
    Outcome outcome = Outcome::Failed;
    QString message;
    int icon = 0;        // message-box icon flag
};

// Command7: the [Addons] entry.
Result AddToAddonsMenu();
// Command8: the [Toolbits] entry (a separator before a new one).
Result AddToToolbar();

} // namespace vynini
