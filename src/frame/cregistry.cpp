/*
 * Implements cRegistry over the platform registry calls, with only HKEY_CURRENT_USER holding keys.
 * Each call works on the currently set section key, value key, value type and default. Key and
 * write failures go through raise, which throws cRegistryError with number 26001. Reading a value
 * records its stored type in m_valueType, so a later setValue without setValueType writes the same
 * kind.
 */
#include "frame/cregistry.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/registry.h"

using platform::RegType;
using platform::RegValue;

namespace {
QString executableName()
{
    const QString path = QCoreApplication::applicationFilePath();
    // An empty application path falls back to a fixed name.
    return path.isEmpty() ? QStringLiteral("tqxedit") : QFileInfo(path).completeBaseName();
}

// A "%" with another "%" at least two characters later holds a variable.
bool holdsVariable(const QString &t)
{
    const qsizetype first = t.indexOf(QLatin1Char('%'));
    // Searching from first + 2 needs at least one character between the two signs: "%a%" holds
    // one, "%%" does not.
    return first >= 0 && t.indexOf(QLatin1Char('%'), first + 2) >= 0;
}
} // namespace

void cRegistry::raise(const QString &description) const
{
    throw cRegistryError{26001, executableName() + QStringLiteral(".cRegistry"), description};
}

QString cRegistry::ExpandEnvStr(const QString &text)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('%'), i);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('%'), open + 1);
        if (close < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, open - i);
        const QString name = text.mid(open + 1, close - open - 1);
        // The name must be non-empty and set in the environment: "%HOME%/x" with HOME=/h gives
        // "/h/x".
        if (!name.isEmpty() && qEnvironmentVariableIsSet(name.toLocal8Bit().constData())) {
            out += qEnvironmentVariable(name.toLocal8Bit().constData());
            i = close + 1;
        } else {
            // Not a variable: keep the "%" and look again from the second one.
            out += text.mid(open, close - open);
            // Restarting at the second "%" lets it open the next pair: "50%%PATH%" keeps "50%",
            // then expands PATH.
            i = close;
        }
    }
    return out;
}

bool cRegistry::KeyExists() const
{
    // Any root other than the current user reports no key.
    return isUserRoot() && platform::RegKeyExists(m_sectionKey);
}

bool cRegistry::CreateKey()
{
    // raise never returns, so true is returned only on success.
    if (!isUserRoot() || !platform::RegCreateKey(m_sectionKey))
        raise(QStringLiteral("Failed to create registry Key: '") + m_sectionKey);
    return true;
}

bool cRegistry::DeleteKey()
{
    if (!isUserRoot() || !platform::RegDeleteKey(m_sectionKey))
        raise(QStringLiteral("Failed to delete registry Key: '") + classText()
              + QStringLiteral("',Section: '") + m_sectionKey);
    return true;
}

bool cRegistry::DeleteValue()
{
    if (!KeyExists())
        raise(QStringLiteral("Failed to open key '") + classText() + QStringLiteral("',Section: '")
              + m_sectionKey + QStringLiteral("' for delete access"));
    if (!platform::RegDeleteValue(m_sectionKey, m_valueKey))
        raise(QStringLiteral("Failed to delete registry Key: '") + classText()
              + QStringLiteral("',Section: '") + m_sectionKey + QStringLiteral("',Key: '")
              + m_valueKey);
    return true;
}

QVariant cRegistry::Value()
{
    // With another root the default comes back and m_valueType is left unchanged.
    if (!isUserRoot())
        return m_default;
    const RegValue v = platform::RegQueryValue(m_sectionKey, m_valueKey);
    switch (v.type) {
    case RegType::None:
        return m_default;
    case RegType::String:
        // Each typed branch records the kind read, which a following setValue then uses.
        m_valueType = REG_SZ;
        return v.text;
    case RegType::ExpandString:
        m_valueType = REG_EXPAND_SZ;
        return m_expand ? ExpandEnvStr(v.text) : v.text;
    case RegType::DWord:
        m_valueType = REG_DWORD;
        // The DWORD is taken as signed, so 0xFFFFFFFF reads as -1.
        return qint32(v.dword);
    case RegType::Binary:
        m_valueType = REG_BINARY;
        return v.bytes;
    }
    return m_default;
}

void cRegistry::setValue(const QVariant &value)
{
    auto failed = [&] {
        raise(QStringLiteral("Failed to set registry value Key: '") + classText()
              + QStringLiteral("',Section: '") + m_sectionKey + QStringLiteral("',Key: '")
              + m_valueKey + QStringLiteral("' to value: '") + value.toString()
              + QStringLiteral("'"));
    };
    // The section key is created on each write, so writing to a missing key makes it.
    if (!isUserRoot() || !platform::RegCreateKey(m_sectionKey))
        failed();
    RegValue v;
    bool ok = true;
    switch (m_valueType) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        v.text = value.toString();
        // The stored kind follows the text, not m_valueType: a REG_SZ write of "%a%" is stored as
        // an expandable string, and "%%" stays plain.
        v.type = holdsVariable(v.text) ? RegType::ExpandString : RegType::String;
        ok = platform::RegSetValue(m_sectionKey, m_valueKey, v);
        break;
    case REG_BINARY:
        if (value.typeId() != QMetaType::QByteArray)
            raise(QString());
        v.type = RegType::Binary;
        v.bytes = value.toByteArray();
        ok = platform::RegSetValue(m_sectionKey, m_valueKey, v);
        break;
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN:
        switch (value.typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
            v.type = RegType::DWord;
            v.dword = value.toUInt();
            // Signed values go through toInt so that -1 is written as 0xFFFFFFFF; the big-endian
            // type is written as an ordinary DWord.
            if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Short)
                v.dword = quint32(value.toInt());
            ok = platform::RegSetValue(m_sectionKey, m_valueKey, v);
            break;
        default:
            break;      // not a 16- or 32-bit number: nothing written
        }
        break;
    default:
        // Any other value type, such as the initial 0, raises the write failure.
        ok = false;
        break;
    }
    if (!ok)
        failed();
    // Reached only after a successful write, since failed() throws.
    m_lastWritten = value;
}

bool cRegistry::EnumerateValues(QStringList &names, int &count) const
{
    // The call always answers true; a missing key gives an empty list and count 0.
    names = KeyExists() ? platform::RegEnumValues(m_sectionKey) : QStringList();
    count = int(names.size());
    return true;
}

bool cRegistry::EnumerateSections(QStringList &names, int &count) const
{
    names.clear();
    count = 0;
    if (!KeyExists())
        return true;
    names = platform::RegEnumKeys(m_sectionKey);
    count = int(names.size());
    return true;
}
