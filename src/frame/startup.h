#pragma once
// Start-up: Main, the command-line parser shared by start-up and every later
// hand-over, the version text, and the 16-bit word helpers.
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

// The command line as this program receives it from the platform: each
// argument quoted, separated by one blank; relative paths made absolute
// against cwd. A leading "/d:<folder>/" argument is written unquoted and
// followed by a blank, as the "/d:" form expects.
QString BuildCommandLine(const QStringList &args, const QString &cwd);

// The file names a command line names, in order: names separated by quote,
// blank, quote; an optional "/d:<folder>/ " (any letter case, anywhere) gives
// the folder that replaces every "/d:/" inside the names. An empty or blank
// command line names one empty name (a new document). A "/d:" without a
// closing "/ " names nothing.
QStringList ParseCommandLine(const QString &commandLine);

// Opens every file the command line names (OpenDataFile), letting pending
// events run after each. Returns the number of document windows opened.
int ProcessCommandLine(const QString &commandLine);

// The start-up sequence. Returns the program's exit code: 0 at once when the
// command line was handed to a running instance, else the event loop's.
int Main(QApplication &app);
// The start-up sequence without the event loop: false when the command line
// was handed to a running instance (this start ends), true when this start
// runs as the program.
bool StartUp(const QString &commandLine);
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
