#pragma once
// Start-up: Main, the names the command line gives (opened at start-up or
// handed to a running instance), the version text, and the 16-bit word
// helpers.
#include <QString>
#include <QStringList>

#include "version.h"

class QApplication;

namespace modVariables {

// The program's version numbers, from the build.
constexpr int VersionMajor = tqxversion::Major;
constexpr int VersionMinor = tqxversion::Minor;
constexpr int VersionRevision = tqxversion::Revision;

// major "." minor as "00" "." revision as "0000", cut or padded to nine characters.
QString MakeAppVersion(int major, int minor, int revision);

// The tip of the day at the end of start-up: shown modally, with no owner,
// when "Options" / "Show Tips at Startup" (default 1) reads as the number 1.
// True when it was shown.
bool ShowStartupTip();

// The files a start's arguments name, in order, each whole as the system
// gave it: a relative name is made absolute against cwd, nothing else about
// it changes (blanks, quotes and backslashes are part of a name). An argument
// "/d:<folder>/" (any letter case, ending in a separator) names no file: it
// gives the folder that replaces every "/d:/" inside the other names. A blank
// argument stays as it is (a new document).
QStringList CommandLineNames(const QStringList &args, const QString &cwd);

// Opens every named file (OpenDataFile), letting pending events run after
// each. Returns the number of document windows opened.
int ProcessCommandLine(const QStringList &names);

// The start-up sequence. Returns the program's exit code: 0 at once when the
// command line was handed to a running instance or no window is open when
// the start-up is over, else the event loop's. The program ends whenever the
// start-up is over and no window is open.
int Main(QApplication &app);
// With the start-up over, no window open and no handed-over file waiting:
// stops the hand-over, so that no later start hands its files here, and
// ends the event loop; true then.
bool EndWhenNoWindowIsOpen();
// The start-up sequence without the event loop, for the files the command
// line named (CommandLineNames): false when they were handed to a running
// instance (this start ends), true when this start runs as the program.
bool StartUp(const QStringList &names);
// The last start-up step: with no "VYN Version" stored, the preferences
// dialog opens modeless on its General page behind "You MUST set your VYN
// version.", and its version list gets the focus.
void DemandVynVersion();

} // namespace modVariables

namespace modSubClassModule {
qint16 LoWord(qint32 value);
qint16 HiWord(qint32 value);
qint32 MakeDWord(qint16 high, qint16 low);
} // namespace modSubClassModule
