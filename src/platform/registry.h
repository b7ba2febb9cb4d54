#pragma once
// The per-user settings store: one INI file per root key in the program's
// config folder (registry.ini for the current user's key), written through
// QSettings. Key paths keep their backslashes ("Software\VB and VBA Program
// Settings\TQXEdit\Options"); each becomes a group. Values keep their type.
//
// The folder is $TQXEDIT_CONFIG_DIR when that is set (tests point it at a
// temporary folder), else QStandardPaths::AppConfigLocation. A missing or
// unwritable folder never crashes: reads fall back, writes report false.
// Writes are gathered and reach the file once per turn of the event loop.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

// The platform's names for the current user's root key and the value types.
constexpr quint32 HKEY_CURRENT_USER = 0x80000001;

enum RegistryValueType : qint32 {
    REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4, REG_DWORD_BIG_ENDIAN = 5,
    REG_MULTI_SZ = 7,
};

namespace platform {

enum class RegType { None = 0, String = 1, ExpandString = 2, Binary = 3, DWord = 4 };

struct RegValue
{
    RegType type = RegType::None;
    QString text;         // String, ExpandString
    quint32 dword = 0;    // DWord
    QByteArray bytes;     // Binary
    bool exists() const { return type != RegType::None; }
};

// The folder that holds the store, and the store's file (registry.ini).
// A write that fails is logged (category "tqx.settings") with the file.
QString ConfigDir();
// Points the toolkit's own per-user settings (the file dialog's history and
// the like, "QtProject.conf") into the settings folder, so that nothing the
// program writes lands elsewhere.
void KeepToolkitSettingsInConfigDir();
QString SettingsFilePath();
// Writes whatever the store holds unwritten and drops cached state, so that
// the folder is read anew (after a test changed TQXEDIT_CONFIG_DIR).
void ResetRegistryStore();
// Changes reach the file once per turn of the event loop and when the
// application ends; this writes them now. False (and logged) when the file
// cannot be written; the unwritten changes are then dropped from memory.
bool FlushSettings();

// Raw access under HKEY_CURRENT_USER. A key path uses "\" between levels;
// the value name "" is the key's default value.
bool RegKeyExists(const QString &keyPath);
bool RegCreateKey(const QString &keyPath);
RegValue RegQueryValue(const QString &keyPath, const QString &valueName);
bool RegSetValue(const QString &keyPath, const QString &valueName, const RegValue &value);
bool RegDeleteValue(const QString &keyPath, const QString &valueName);
bool RegDeleteKey(const QString &keyPath);          // the key and everything below it
QStringList RegEnumKeys(const QString &keyPath);
QStringList RegEnumValues(const QString &keyPath);

// The language's per-user settings calls: the store below
// "Software\VB and VBA Program Settings\<app>\<section>", values as text.
QString GetSetting(const QString &app, const QString &section, const QString &key,
                   const QString &defaultValue = QString());
bool SaveSetting(const QString &app, const QString &section, const QString &key,
                 const QString &setting);
// With an empty key the whole section goes; with an empty section the whole app.
bool DeleteSetting(const QString &app, const QString &section = QString(),
                   const QString &key = QString());

// Booleans are stored as the words True and False; reading accepts those
// words in any case or a number (0 false, any other true).
QString BoolText(bool b);
bool TextToBool(const QString &text, bool fallback, bool *ok = nullptr);

} // namespace platform
