/*
 * Stores text settings through the platform registry functions under Software, company,
 * application and section. Every write is a string value; reads turn string, DWORD and binary
 * values into text. Company and application names that are blank after trimming fall back to fixed
 * defaults.
 */
#include "platform/cregsettings.h"

#include "platform/msgbox.h"
#include "platform/registry.h"

namespace {
const QString kDefaultCompany = QStringLiteral("VB and VBA Program Settings");
// "*" names the key's unnamed default value, passed on as an empty name.
QString valueName(const QString &key) { return key == QLatin1String("*") ? QString() : key; }
} // namespace

// The company holds a backslash, so this instance's keys sit one level deeper: "Software\VB and
// VBA Program Settings\TQXEdit\Editor Format\section".
CRegSettings FormatSettings(QStringLiteral("VB and VBA Program Settings\\TQXEdit"),
                            QStringLiteral("Editor Format"));

CRegSettings::CRegSettings() : m_company(kDefaultCompany), m_appName(platform::AppTitle()) {}

// Delegates first, then uses the setters so that blank arguments fall back to the defaults.
CRegSettings::CRegSettings(const QString &company, const QString &appName) : CRegSettings()
{
    setCompany(company);
    setAppName(appName);
}

void CRegSettings::setCompany(const QString &company)
{
    m_company = company.trimmed();
    if (m_company.isEmpty())
        m_company = kDefaultCompany;
}

void CRegSettings::setAppName(const QString &appName)
{
    m_appName = appName.trimmed();
    if (m_appName.isEmpty())
        m_appName = platform::AppTitle();
}

QString CRegSettings::BuildKeyPath(const QString &section) const
{
    // Example: company "Acme", app "Tool" and section "Window" give "Software\Acme\Tool\Window";
    // an empty section stops at the application key.
    QString path = QStringLiteral("Software\\") + m_company + QLatin1Char('\\') + m_appName;
    if (!section.isEmpty())
        path += QLatin1Char('\\') + section;
    return path;
}

QString CRegSettings::GetSetting(const QString &section, const QString &key,
                                 const QString &defaultValue) const
{
    const QString path = BuildKeyPath(section);
    // A missing key returns the default without querying a value.
    if (!platform::RegKeyExists(path))
        return defaultValue;
    const platform::RegValue v = platform::RegQueryValue(path, valueName(key));
    switch (v.type) {
    case platform::RegType::String: return v.text;
    case platform::RegType::DWord: return QString::number(v.dword);
    case platform::RegType::Binary:
        // Binary data is read as Latin-1 text; empty binary data counts as unset.
        return v.bytes.isEmpty() ? defaultValue : QString::fromLatin1(v.bytes);
    default: return defaultValue;
    }
}

bool CRegSettings::SaveSetting(const QString &section, const QString &key,
                               const QString &setting) const
{
    platform::RegValue v;
    v.type = platform::RegType::String;
    v.text = setting;
    return platform::RegSetValue(BuildKeyPath(section), valueName(key), v);
}

bool CRegSettings::DeleteSetting(const QString &section, const QString &key) const
{
    if (!key.isEmpty())
        return platform::RegDeleteValue(BuildKeyPath(section), valueName(key));
    // An empty key deletes the whole section key, not just one value.
    return platform::RegDeleteKey(BuildKeyPath(QString()) + QLatin1Char('\\') + section);
}
