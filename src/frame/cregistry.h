#pragma once
// cRegistry: one registry value or key at a time. The caller sets ClassKey,
// SectionKey, ValueKey and ValueType, then reads or writes Value, tests,
// creates or deletes the key, deletes the value, or lists values and subkeys.
//
// Failures of CreateKey, DeleteKey, DeleteValue and the Value write are thrown
// as cRegistryError (number 26001, the texts callers show); Value read never
// throws and answers Default. Only HKEY_CURRENT_USER has a store here; any
// other root key has no keys and cannot be written.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/registry.h"

struct cRegistryError
{
    int Number = 26001;
    QString Source;           // the executable's name & ".cRegistry"
    QString Description;
};

class cRegistry
{
public:
    bool KeyExists() const;
    bool CreateKey();
    bool DeleteKey();
    bool DeleteValue();
    QVariant Value();
    void setValue(const QVariant &value);
    // Names in the order the store returns them; count = names.size().
    bool EnumerateValues(QStringList &names, int &count) const;
    bool EnumerateSections(QStringList &names, int &count) const;

    qint32 ValueType() const { return m_valueType; }
    void setValueType(qint32 type) { m_valueType = type; }
    quint32 ClassKey() const { return m_classKey; }
    void setClassKey(quint32 key) { m_classKey = key; }
    QString SectionKey() const { return m_sectionKey; }
    void setSectionKey(const QString &key) { m_sectionKey = key; }
    QString ValueKey() const { return m_valueKey; }
    void setValueKey(const QString &key) { m_valueKey = key; }
    QVariant Default() const { return m_default; }
    void setDefault(const QVariant &value) { m_default = value; }
    // Whether a REG_EXPAND_SZ read expands %NAME% from the environment. The
    // recent-files list turns it off: its paths are stored as given.
    bool ExpandEnvironment() const { return m_expand; }
    void setExpandEnvironment(bool on) { m_expand = on; }

    // %NAME% replaced by the environment variable's value; unknown names stay.
    static QString ExpandEnvStr(const QString &text);

private:
    bool isUserRoot() const { return m_classKey == HKEY_CURRENT_USER; }
    [[noreturn]] void raise(const QString &description) const;
    QString classText() const { return QString::number(qint32(m_classKey)); }

    quint32 m_classKey = 0;
    QString m_sectionKey;
    QString m_valueKey;
    qint32 m_valueType = 0;
    QVariant m_default;
    QVariant m_lastWritten;
    bool m_expand = true;
};
