/*
 * Keeps the recent-files list as two lists, both newest first and cut to the capacity: m_files,
 * which the menu shows, and m_added, the paths AddFile took in this process. Load replaces m_files
 * with the stored entries and leaves m_added alone. MergeStored rebuilds m_files as m_added
 * followed by the stored entries not yet listed, so calling it before Save keeps entries another
 * writer stored meanwhile. Registry failures reach callers as false, never as exceptions, and path
 * comparisons ignore letter case.
 */
#include "frame/cmrufilelist.h"

#include <algorithm>

#include "frame/cregistry.h"
#include "platform/popupmenu.h"

cMRUFileList MRUList;

void cMRUFileList::setMaxFileCount(int count)
{
    // The capacity is clamped to 0..9 (12 gives 9, -1 gives 0), and both lists are cut so that
    // neither exceeds it.
    m_max = std::clamp(count, 0, MaxAllowed);
    while (m_files.size() > m_max)
        m_files.removeLast();
    while (m_added.size() > m_max)
        m_added.removeLast();
}

QString cMRUFileList::file(int index) const
{
    // Index 0 or any index past FileCount gives an empty string, which FileExists reads as false.
    return index >= 1 && index <= m_files.size() ? m_files.at(index - 1) : QString();
}

QString cMRUFileList::MenuCaption(int index) const
{
    return QStringLiteral("&") + QString::number(index) + QLatin1Char(' ') + PopupMenu::Literal(file(index));
}

namespace {

// Moves path to the top of the list (an entry equal to it without regard to
// letter case is taken out first) and cuts the list to max entries.
void putOnTop(QStringList &list, const QString &path, int max)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Only the first case-insensitive match is removed, and the new spelling replaces the old
        // one at the top.
        if (list.at(i).compare(path, Qt::CaseInsensitive) == 0) {
            list.removeAt(i);
            break;
        }
    }
    list.prepend(path);
    // With max 0 the path just prepended is removed again, leaving the list empty.
    while (list.size() > max)
        list.removeLast();
}

bool listed(const QStringList &list, const QString &path)
{
    return std::any_of(list.cbegin(), list.cend(), [&](const QString &entry) {
        return entry.compare(path, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

void cMRUFileList::AddFile(const QString &path)
{
    putOnTop(m_files, path, m_max);
    putOnTop(m_added, path, m_max);
}

bool cMRUFileList::MergeStored(cRegistry &registry)
{
    QStringList stored;
    try {
        if (registry.KeyExists()) {
            registry.setValueKey(QStringLiteral("Count"));
            registry.setValueType(REG_DWORD);
            registry.setDefault(0);
            // Count is clamped to MaxAllowed, not m_max, so no more than nine RecentFile values
            // are read; the merge loop below cuts to m_max.
            stored = storedFiles(registry, std::clamp(registry.Value().toInt(), 0, MaxAllowed));
        }
    } catch (const cRegistryError &) {
        // m_files is assigned only after the read succeeds, so a failure leaves it as it was.
        return false;
    }
    // Example with m_max 3: m_added {B} and stored {A, b, C} give {B, A, C}, since "b" matches B
    // regardless of case.
    QStringList merged = m_added;
    for (const QString &path : std::as_const(stored))
        if (merged.size() < m_max && !path.isEmpty() && !listed(merged, path))
            merged.append(path);
    m_files = merged;
    return true;
}

QStringList cMRUFileList::storedFiles(cRegistry &registry, int count)
{
    // Expansion is off while reading, so a stored "%TEMP%\x.tqx" comes back literally; the
    // caller's setting is restored afterwards.
    const bool expand = registry.ExpandEnvironment();
    registry.setExpandEnvironment(false);
    QStringList files;
    for (int i = 1; i <= count; ++i) {
        registry.setValueKey(QStringLiteral("RecentFile") + QString::number(i));
        registry.setValueType(REG_SZ);
        registry.setDefault(QString());
        // A missing RecentFileN reads as the empty default and still takes its place, so entry N
        // stays at index N-1.
        files << registry.Value().toString();
    }
    registry.setExpandEnvironment(expand);
    return files;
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
        // A value that does not convert to an int gives the fallback.
        auto number = [&](const QString &name, int fallback) {
            registry.setValueKey(name);
            registry.setValueType(REG_DWORD);
            registry.setDefault(fallback);
            bool ok = false;
            const int n = registry.Value().toInt(&ok);
            return ok ? n : fallback;
        };
        // MaxCount is applied before Count is read, so Count is clamped to the new capacity:
        // MaxCount 3 with Count 7 reads three entries.
        setMaxFileCount(number(QStringLiteral("MaxCount"), m_max));
        const int count = std::clamp(number(QStringLiteral("Count"), 0), 0, m_max);
        m_files = storedFiles(registry, count);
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
