#pragma once
// CRegSettings: text settings in the per-user store below
// "Software\<Company>\<AppName>\<section>", with the value name "*" standing
// for a key's default value. No operation raises or shows anything: reads fall
// back to their default, writes and deletes report false.
#include <QString>

class CRegSettings
{
public:
    CRegSettings();
    CRegSettings(const QString &company, const QString &appName);

    QString Company() const { return m_company; }
    void setCompany(const QString &company);
    QString AppName() const { return m_appName; }
    void setAppName(const QString &appName);

    bool DeleteSetting(const QString &section, const QString &key) const;
    QString GetSetting(const QString &section, const QString &key,
                       const QString &defaultValue = QString()) const;
    bool SaveSetting(const QString &section, const QString &key, const QString &setting) const;

private:
    QString BuildKeyPath(const QString &section) const;

    QString m_company;
    QString m_appName;
};

// The one instance that holds the colour styles: company
// "VB and VBA Program Settings\TQXEdit", application "Editor Format".
extern CRegSettings FormatSettings;
