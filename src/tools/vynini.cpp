/*
 * Writes the editor's launch command into the Addons and Toolbits sections of VYN.INI, whose
 * folder comes from a stored setting. Each public command reads that folder and builds the program
 * identity from the executable path. It then registers a section with modINIStuff, reads it into a
 * key/value table, looks for an existing entry by executable name, and writes and flushes. A
 * module-level path override lets a caller point the identity at another executable. Every result
 * carries an outcome, a message and a message-box icon, and no write is attempted once a read
 * reports an error.
 */
#include "tools/vynini.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/modinistuff.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/utilityobject.h"

namespace vynini {

namespace {
// Override of the executable path; while empty, ProgramFilePath falls back to the running
// executable.
QString g_programPath;
// Key used when no existing entry is found, both for the Addons entry and for a new toolbar
// button.
const QString NewKey = QStringLiteral("VYN Data File Editor");

// A missing folder is reported with the information icon, not as a failure.
Result noPath()
{
    return {Outcome::NoPath,
            QStringLiteral("You'll have to specify the VYN.INI path in the Program Paths tab before you're "
                           "able to use this button."),
            platform::vbInformation};
}

// The reason is kept first, followed by a blank line and the note that the file is untouched,
// shown with the critical icon.
Result failed(const QString &why)
{
    return {Outcome::Failed, why + QStringLiteral("\r\n\r\nVYN.INI was not changed."), platform::vbCritical};
}

Result info(Outcome outcome, const QString &text) { return {outcome, text, platform::vbInformation}; }

// The folder of VYN.INI, empty when not set.
QString iniFolder()
{
    return platform::GetSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                                QStringLiteral("VYNINIPath"));
}

// The key of the first entry whose value contains one of the needles
// (letter case ignored); -1 when none.
int findEntry(const modINIStuff::IniTable &table, const QStringList &needles)
{
    // table[0] holds the keys and table[1] the values at matching positions. Because the entries
    // form the outer loop, the first matching entry wins whatever the needle order. Empty needles
    // are skipped, since an empty needle would match every value; for example, needles {"",
    // "x.exe"} only test "x.exe".
    for (int i = 0; i < table[0].size(); ++i)
        for (const QString &n : needles)
            if (!n.isEmpty() && table[1].at(i).contains(n, Qt::CaseInsensitive))
                return i;
    return -1;
}
} // namespace

QString ProgramFilePath()
{
    return g_programPath.isEmpty() ? QCoreApplication::applicationFilePath() : g_programPath;
}

void SetProgramFilePath(const QString &path) { g_programPath = path; }

Identity ProgramIdentity()
{
    // Example: an executable at /a/b/ed.exe gives exeTest "ed.exe", command "/a/b/ed.exe
    // %filelistquoted%" and bitmap "/a/b/ed.bmp", each after NormalizeFilePath. completeBaseName
    // drops only the last suffix, so "x.y.exe" gives "x.y.bmp".
    const QFileInfo exe(ProgramFilePath());
    const QString folder = UtilityObject::AddBackslash(exe.absolutePath());
    Identity id;
    id.exeTest = exe.fileName();
    id.command = UtilityObject::NormalizeFilePath(folder + exe.fileName()) + QStringLiteral(" %filelistquoted%");
    id.bitmap = UtilityObject::NormalizeFilePath(folder + exe.completeBaseName() + QStringLiteral(".bmp"));
    return id;
}

QString IniFilePath(const QString &folder)
{
    return UtilityObject::NormalizeFolderPath(UtilityObject::AddBackslash(folder) + QStringLiteral("VYN.INI"));
}

Result AddToAddonsMenu()
{
    const QString folder = iniFolder();
    if (folder.isEmpty())
        return noPath();
    const Identity id = ProgramIdentity();
    // RegisterIniSection selects the file and section that the following ReadIniSection and
    // WriteIniString calls act on, so it must come first.
    modINIStuff::RegisterIniSection(QStringLiteral("Addons"), IniFilePath(folder));
    modINIStuff::IniTable table;
    QString error;
    modINIStuff::ReadIniSection(table, &error);
    if (!error.isEmpty())
        return failed(error);
    const int found = findEntry(table, {id.exeTest});
    // Reusing the key of the found entry rewrites it in place instead of adding a second entry for
    // the same program.
    const QString key = found >= 0 ? table[0].at(found) : NewKey;
    if (!modINIStuff::WriteIniString(key, id.command, &error))
        return failed(error);
    modINIStuff::FlushIniFile();
    if (found >= 0)
        return info(Outcome::Updated,
                    QStringLiteral("The VYN.INI file already contained an entry for TQX Editor in the Add-Ons "
                                   "menu, and this entry has been updated to contain the correct information."));
    return info(Outcome::Added,
                QStringLiteral("The VYN.INI file did not contain an entry for TQX Editor in the Add-Ons menu, "
                               "so this entry has been added and modified to contain the correct information."));
}

Result AddToToolbar()
{
    const QString folder = iniFolder();
    if (folder.isEmpty())
        return noPath();
    const Identity id = ProgramIdentity();
    const QString file = IniFilePath(folder);
    modINIStuff::RegisterIniSection(QStringLiteral("Addons"), file);
    modINIStuff::IniTable table;
    QString error;
    modINIStuff::ReadIniSection(table, &error);
    if (!error.isEmpty())
        return failed(error);
    // The Addons entry is looked up first so that a toolbar button can start the program through
    // RunAddon(key) instead of the raw command.
    const int addon = findEntry(table, {id.exeTest});
    const QString addonKey = addon >= 0 ? table[0].at(addon) : QString();
    const QString runAddon = QStringLiteral("RunAddon(") + addonKey + QLatin1Char(')');

    // Flushed before the same table and error are reused for the Toolbits section.
    modINIStuff::FlushIniFile();
    modINIStuff::RegisterIniSection(QStringLiteral("Toolbits"), file);
    const int count = modINIStuff::ReadIniSection(table, &error);
    if (!error.isEmpty())
        return failed(error);
    // Without an Addons key the first needle is empty and ignored, so only the executable name is
    // searched. Otherwise a value holding either RunAddon(key) or the file name matches.
    const int found = findEntry(table, {addonKey.isEmpty() ? QString() : runAddon, id.exeTest});
    if (found >= 0) {
        // The value is "command|bitmap", where the command is RunAddon(key) whenever an Addons
        // entry exists.
        const QString value = (addonKey.isEmpty() ? id.command : runAddon) + QLatin1Char('|') + id.bitmap;
        if (!modINIStuff::WriteIniString(table[0].at(found), value, &error))
            return failed(error);
        modINIStuff::FlushIniFile();
        return info(Outcome::Updated,
                    QStringLiteral("The VYN.INI file already contained an entry for TQX Editor in the toolbar, "
                                   "and this entry has been modified to contain the correct information."));
    }
    // The separator takes the next free "spaceN": an existing key of that
    // name belongs to another button's separator.
    int n = count + 1;
    // Keys are compared without regard to letter case, so "Space4" blocks "space4".
    auto taken = [&table](const QString &key) {
        return std::any_of(table[0].cbegin(), table[0].cend(),
                           [&key](const QString &k) { return k.compare(key, Qt::CaseInsensitive) == 0; });
    };
    // Example: if ReadIniSection returned 3 and space4 and space5 exist, n goes 4, 5, 6 and the
    // separator is written as space6.
    while (taken(QStringLiteral("space") + QString::number(n)))
        ++n;
    // The separator (value "|") and the new button are written in one call, separator first. The
    // new button's value uses the raw command, not RunAddon.
    if (!modINIStuff::WriteIniStrings({{QStringLiteral("space") + QString::number(n), QStringLiteral("|")},
                                       {NewKey, id.command + QLatin1Char('|') + id.bitmap}},
                                      &error))
        return failed(error);
    modINIStuff::FlushIniFile();
    return info(Outcome::Added,
                QStringLiteral("The VYN.INI file did not contain an entry for TQX Editor in the toolbar, so "
                               "this entry has been added and modified to contain the correct information."));
}

} // namespace vynini
