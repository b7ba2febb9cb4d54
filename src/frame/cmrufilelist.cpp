#include "frame/cmrufilelist.h"

#include <algorithm>

#include "frame/cregistry.h"
#include "platform/popupmenu.h"

cMRUFileList MRUList;

void cMRUFileList::setMaxFileCount(int count)
{
    m_max = std::clamp(count, 0, MaxAllowed);
    while (m_files.size() > m_max)
        m_files.removeLast();
}

QString cMRUFileList::file(int index) const
{
    return index >= 1 && index <= m_files.size() ? m_files.at(index - 1) : QString();
}

QString cMRUFileList::MenuCaption(int index) const
{
    return QStringLiteral("&") + QString::number(index) + QLatin1Char(' ') + PopupMenu::Literal(file(index));
}

void cMRUFileList::AddFile(const QString &path)
{
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        if (m_files.at(i).compare(path, Qt::CaseInsensitive) == 0) {
            m_files.removeAt(i);
            break;
        }
    }
    m_files.prepend(path);
    while (m_files.size() > m_max)
        m_files.removeLast();
}

bool cMRUFileList::Save(cRegistry &registry) const
{
    try {
        registry.setValueKey(QStringLiteral("MaxCount"));
        registry.setValueType(REG_DWORD);
        registry.setValue(m_max);
        registry.setValueKey(QStringLiteral("Count"));
        registry.setValueType(REG_DWORD);
        registry.setValue(FileCount());
        for (int i = 1; i <= FileCount(); ++i) {
            registry.setValueKey(QStringLiteral("RecentFile") + QString::number(i));
            registry.setValueType(REG_SZ);
            registry.setValue(file(i));
        }
    } catch (const cRegistryError &) {
        return false;
    }
    return true;
}

bool cMRUFileList::Load(cRegistry &registry)
{
    try {
        if (!registry.KeyExists())
            return true;
        const bool expand = registry.ExpandEnvironment();
        registry.setExpandEnvironment(false);
        auto number = [&](const QString &name, int fallback) {
            registry.setValueKey(name);
            registry.setValueType(REG_DWORD);
            registry.setDefault(fallback);
            bool ok = false;
            const int n = registry.Value().toInt(&ok);
            return ok ? n : fallback;
        };
        setMaxFileCount(number(QStringLiteral("MaxCount"), m_max));
        const int count = std::clamp(number(QStringLiteral("Count"), 0), 0, m_max);
        QStringList files;
        for (int i = 1; i <= count; ++i) {
            registry.setValueKey(QStringLiteral("RecentFile") + QString::number(i));
            registry.setValueType(REG_SZ);
            registry.setDefault(QString());
            files << registry.Value().toString();
        }
        m_files = files;
        registry.setExpandEnvironment(expand);
    } catch (const cRegistryError &) {
        return false;
    }
    return true;
}

QStringList cMRUFileList::MenuCaptions() const
{
    QStringList captions;
    for (int i = 1; i <= FileCount(); ++i)
        captions.append(MenuCaption(i));
    return captions;
}
