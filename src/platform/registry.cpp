#include "platform/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

#include "platform/logging.h"

namespace platform {

namespace {
// Markers that keep a value's type in the INI text. A string that starts with
// one of them is written with the "sz:" marker so that it reads back as text.
const QString kDWord = QStringLiteral("dword:");
const QString kBinary = QStringLiteral("hex:");
const QString kString = QStringLiteral("sz:");
const QString kExpand = QStringLiteral("expand_sz:");
// The INI key that stands for a key's default (unnamed) value, and the marker
// that makes an empty key exist.
const QString kDefaultName = QStringLiteral("@");
const QString kKeyMarker = QStringLiteral("@key");

std::unique_ptr<QSettings> g_store;
bool g_flushQueued = false;       // a write of the file waits for the event loop
bool g_flushAtExit = false;       // the last writes are made when the application ends

QSettings &store()
{
    if (!g_store) {
        const QString dir = ConfigDir();
        QDir().mkpath(dir);
        g_store = std::make_unique<QSettings>(SettingsFilePath(), QSettings::IniFormat);
    }
    return *g_store;
}

void reportWriteFailure(const QSettings &s)
{
    qCWarning(lcSettings).noquote() << "Cannot write the settings file" << s.fileName()
                                    << (s.status() == QSettings::FormatError ? "(format error)"
                                                                             : "(access error)");
}

// Whether the settings file can be written at all: its folder is there and
// writable (the file is replaced through a new file beside it) and the file,
// where it exists, is writable. Asked before a change is taken, so that a
// write that cannot reach the file is refused at once, not later.
bool storeWritable()
{
    const QFileInfo dir(ConfigDir());
    if (!dir.isDir() || !dir.isWritable())
        return false;
    const QFileInfo file(SettingsFilePath());
    return !file.exists() || file.isWritable();
}

// "Software\A\B" → "Software/A/B"; empty levels dropped.
QString groupOf(const QString &keyPath)
{
    QStringList parts = QString(keyPath).replace(QLatin1Char('/'), QLatin1Char('\\'))
                            .split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('/'));
}

// Value names may hold characters that QSettings treats as separators.
QString iniName(const QString &valueName)
{
    if (valueName.isEmpty())
        return kDefaultName;
    QString n = valueName;
    n.replace(QLatin1Char('%'), QStringLiteral("%25"));
    n.replace(QLatin1Char('/'), QStringLiteral("%2F"));
    n.replace(QLatin1Char('\\'), QStringLiteral("%5C"));
    if (n.startsWith(QLatin1Char('@')))
        n.replace(0, 1, QStringLiteral("%40"));
    return n;
}

QString valueNameOf(const QString &ini)
{
    if (ini == kDefaultName)
        return QString();
    QString n = ini;
    n.replace(QStringLiteral("%40"), QStringLiteral("@"));
    n.replace(QStringLiteral("%5C"), QStringLiteral("\\"));
    n.replace(QStringLiteral("%2F"), QStringLiteral("/"));
    n.replace(QStringLiteral("%25"), QStringLiteral("%"));
    return n;
}

// Changes are written to the file once per turn of the event loop, however
// many were made in it (a start writes some twenty values; each write replaces
// the whole file and syncs it to disk), and whatever is still unwritten when
// the application ends is written then. A crash loses at most the changes of
// that last turn.
void queueFlush()
{
    if (g_flushQueued)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        FlushSettings();
        return;
    }
    g_flushQueued = true;
    QMetaObject::invokeMethod(app, [] { FlushSettings(); }, Qt::QueuedConnection);
    if (!g_flushAtExit) {
        g_flushAtExit = true;
        qAddPostRoutine([] {
            g_flushAtExit = false;
            FlushSettings();
        });
    }
}

// Takes the change just made to the store: written soon, or refused (and
// dropped from memory, so that reads never show a value the store does not
// hold) when the file cannot be written.
bool changeTaken(QSettings &s)
{
    if (!storeWritable()) {
        reportWriteFailure(s);
        g_store.reset();
        return false;
    }
    queueFlush();
    return true;
}
} // namespace

bool FlushSettings()
{
    g_flushQueued = false;
    if (!g_store)
        return true;
    g_store->sync();
    if (g_store->status() == QSettings::NoError)
        return true;
    reportWriteFailure(*g_store);
    g_store.reset();
    return false;
}

QString ConfigDir()
{
    const QString env = qEnvironmentVariable("TQXEDIT_CONFIG_DIR");
    if (!env.isEmpty())
        return env;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.config/TQXEdit");
    return dir;
}

void KeepToolkitSettingsInConfigDir()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ConfigDir());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ConfigDir());
}
QString SettingsFilePath() { return ConfigDir() + QStringLiteral("/registry.ini"); }

void ResetRegistryStore()
{
    FlushSettings();
    g_store.reset();
}

bool RegKeyExists(const QString &keyPath)
{
    QSettings &s = store();
    const QString g = groupOf(keyPath);
    if (g.isEmpty())
        return true;
    const int cut = g.lastIndexOf(QLatin1Char('/'));
    s.beginGroup(cut < 0 ? QString() : g.left(cut));
    const bool found = s.childGroups().contains(cut < 0 ? g : g.mid(cut + 1));
    s.endGroup();
    return found;
}

bool RegCreateKey(const QString &keyPath)
{
    if (RegKeyExists(keyPath))
        return true;
    QSettings &s = store();
    s.setValue(groupOf(keyPath) + QLatin1Char('/') + kKeyMarker, QString());
    return changeTaken(s);
}

RegValue RegQueryValue(const QString &keyPath, const QString &valueName)
{
    QSettings &s = store();
    const QString k = groupOf(keyPath) + QLatin1Char('/') + iniName(valueName);
    RegValue v;
    if (!s.contains(k))
        return v;
    const QString raw = s.value(k).toString();
    bool ok = false;
    if (raw.startsWith(kDWord)) {
        v.dword = raw.mid(kDWord.size()).toUInt(&ok, 16);
        if (ok) {
            v.type = RegType::DWord;
            return v;
        }
    } else if (raw.startsWith(kExpand)) {
        v.type = RegType::ExpandString;
        v.text = raw.mid(kExpand.size());
        return v;
    } else if (raw.startsWith(kBinary)) {
        v.type = RegType::Binary;
        v.bytes = QByteArray::fromHex(raw.mid(kBinary.size()).toLatin1());
        return v;
    }
    v.type = RegType::String;
    v.text = raw.startsWith(kString) ? raw.mid(kString.size()) : raw;
    return v;
}

bool RegSetValue(const QString &keyPath, const QString &valueName, const RegValue &value)
{
    QString raw;
    switch (value.type) {
    case RegType::DWord:
        raw = kDWord + QString::number(value.dword, 16).rightJustified(8, QLatin1Char('0'));
        break;
    case RegType::Binary:
        raw = kBinary + QString::fromLatin1(value.bytes.toHex());
        break;
    case RegType::String:
        raw = value.text;
        if (raw.startsWith(kDWord) || raw.startsWith(kBinary) || raw.startsWith(kString)
            || raw.startsWith(kExpand))
            raw.prepend(kString);
        break;
    case RegType::ExpandString:
        raw = kExpand + value.text;
        break;
    case RegType::None:
        return false;
    }
    QSettings &s = store();
    const QString k = groupOf(keyPath) + QLatin1Char('/') + iniName(valueName);
    // A value stored already as it stands needs no write.
    if (s.contains(k) && s.value(k).toString() == raw)
        return true;
    s.setValue(k, raw);
    return changeTaken(s);
}

bool RegDeleteValue(const QString &keyPath, const QString &valueName)
{
    QSettings &s = store();
    const QString k = groupOf(keyPath) + QLatin1Char('/') + iniName(valueName);
    if (!s.contains(k))
        return false;
    // Keep the key itself when its last value goes.
    s.setValue(groupOf(keyPath) + QLatin1Char('/') + kKeyMarker, QString());
    s.remove(k);
    return changeTaken(s);
}

bool RegDeleteKey(const QString &keyPath)
{
    const QString g = groupOf(keyPath);
    if (g.isEmpty() || !RegKeyExists(keyPath))
        return false;
    QSettings &s = store();
    s.remove(g);
    return changeTaken(s);
}

QStringList RegEnumKeys(const QString &keyPath)
{
    QSettings &s = store();
    s.beginGroup(groupOf(keyPath));
    const QStringList keys = s.childGroups();
    s.endGroup();
    return keys;
}

QStringList RegEnumValues(const QString &keyPath)
{
    QSettings &s = store();
    s.beginGroup(groupOf(keyPath));
    QStringList names;
    for (const QString &k : s.childKeys())
        if (k != kKeyMarker)
            names << valueNameOf(k);
    s.endGroup();
    return names;
}

namespace {
QString settingsKey(const QString &app, const QString &section)
{
    QString k = QStringLiteral("Software\\VB and VBA Program Settings\\") + app;
    if (!section.isEmpty())
        k += QLatin1Char('\\') + section;
    return k;
}
} // namespace

QString GetSetting(const QString &app, const QString &section, const QString &key,
                   const QString &defaultValue)
{
    const RegValue v = RegQueryValue(settingsKey(app, section), key);
    switch (v.type) {
    case RegType::String: case RegType::ExpandString: return v.text;
    case RegType::DWord: return QString::number(v.dword);
    default: return defaultValue;
    }
}

bool SaveSetting(const QString &app, const QString &section, const QString &key,
                 const QString &setting)
{
    RegValue v;
    v.type = RegType::String;
    v.text = setting;
    return RegSetValue(settingsKey(app, section), key, v);
}

bool DeleteSetting(const QString &app, const QString &section, const QString &key)
{
    if (key.isEmpty())
        return RegDeleteKey(settingsKey(app, section));
    return RegDeleteValue(settingsKey(app, section), key);
}

QString BoolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

bool TextToBool(const QString &text, bool fallback, bool *ok)
{
    const QString t = text.trimmed();
    bool good = true;
    bool result = fallback;
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        result = true;
    } else if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        result = false;
    } else {
        const double d = t.toDouble(&good);
        if (good)
            result = d != 0;
    }
    if (ok)
        *ok = good;
    return good ? result : fallback;
}

} // namespace platform
