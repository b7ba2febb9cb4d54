#pragma once
// cMRUFileList: the recent-files list of the File menu, newest first, with the
// captions of its menu entries; saved to and loaded from the key a cRegistry
// points at ("MaxCount", "Count", "RecentFile1".."RecentFileN").
//
// The capacity is 0 to 9 (0 keeps no recent files at all) and the count
// never exceeds it, however the stored values read. Paths are stored and
// read back exactly as given (never expanded as environment strings).
#include <QString>
#include <QStringList>

class cRegistry;

class cMRUFileList
{
public:
    static constexpr int MaxAllowed = 9;

    int MaxFileCount() const { return m_max; }
    void setMaxFileCount(int count);
    int FileCount() const { return int(m_files.size()); }
    // Entries count from 1; out of range reads as empty.
    QString file(int index) const;
    bool FileExists(int index) const { return !file(index).isEmpty(); }
    // "&" & index & " " & the path, each "&" of the path doubled so that the
    // menu shows it as it stands.
    QString MenuCaption(int index) const;
    // Every entry's menu caption, entry 1 first.
    QStringList MenuCaptions() const;
    void AddFile(const QString &path);
    bool Save(cRegistry &registry) const;
    bool Load(cRegistry &registry);
    // Takes the list as the registry holds it now (another editor of the same
    // user may have written it since this one read it) with the files added
    // to this list on top, newest first, and the stored ones after them, cut
    // to the capacity. False when the stored list cannot be read; the list
    // then stays as it was.
    bool MergeStored(cRegistry &registry);

private:
    // Entries 1..count of the stored list, paths as stored.
    static QStringList storedFiles(cRegistry &registry, int count);

    int m_max = 4;
    QStringList m_files;       // index 0 is entry 1
    QStringList m_added;       // the files AddFile took, newest first
};

extern cMRUFileList MRUList;
