/*
 * Holds one registered section and file name in module-wide state, and passes reads and writes of
 * that section to the profile-file calls. RegisterIniSection must come first: the reading and
 * writing calls check registered(), which shows the logic-error message and returns false until
 * then.
 */
#include "platform/modinistuff.h"

#include "platform/msgbox.h"
#include "platform/profilefile.h"

namespace modINIStuff {

namespace {
QString g_section;
QString g_fileName;
bool g_registered = false;

bool registered()
{
    if (!g_registered)
        ShowIniNotRegisteredError();
    return g_registered;
}
} // namespace

QString IniSection() { return g_section; }
QString IniFileName() { return g_fileName; }
bool IniRegistered() { return g_registered; }

void RegisterIniSection(const QString &section, const QString &fileName)
{
    // Both are trimmed, so " Main " and "Main" register the same section.
    g_section = section.trimmed();
    g_fileName = fileName.trimmed();
    g_registered = true;
}

int ReadIniSection(IniTable &table, QString *error)
{
    // Cleared before the check, so every failing path leaves an empty table.
    table = {};
    if (!registered())
        return 0;
    QList<platform::ProfileEntry> entries;
    if (!platform::ReadProfileSection(g_fileName, g_section, entries, error))
        return 0;
    for (const platform::ProfileEntry &e : std::as_const(entries)) {
        // Each entry adds to both rows, so the rows stay equal in length and in file order.
        table[0] << e.first;
        table[1] << e.second;
    }
    return int(entries.size());
}

QString ReadIniString(const QString &key, const QString &defaultValue, QString *error)
{
    if (!registered())
        return QString();
    QString value;
    platform::GetPrivateProfileString(g_section, key, defaultValue, value, g_fileName, error);
    return value;
}

int WriteIniString(const QString &key, const QString &value, QString *error)
{
    return WriteIniStrings({{key, value}}, error);
}

int WriteIniStrings(const QList<QPair<QString, QString>> &entries, QString *error)
{
    if (!registered())
        return 0;
    return platform::WritePrivateProfileStrings(g_section, entries, g_fileName, error) ? 1 : 0;
}

void FlushIniFile()
{
    // Only the registration check; an unregistered call still shows the message.
    registered();
}

void ShowIniNotRegisteredError()
{
    platform::MsgBox(QStringLiteral("[Section] and FileName Not Registered in Private.Ini!"),
                     platform::vbCritical, QStringLiteral("IniFile Logic Error"));
}

} // namespace modINIStuff
