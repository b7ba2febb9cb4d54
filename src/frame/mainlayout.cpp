/*
 * Reads the three bars' stored places from the "Toolbar" settings, turns them into an adding
 * order, and updates settings written by older versions. Bands are indexed 0 menu bar, 1 Default
 * and 2 Wizards, in the same order as kBandNames. MigrateSettings runs its version-gated steps in
 * order, reading the stored version afresh for each, and uses the local helpers to fix one author
 * profile and to copy recent-file entries.
 */
#include "frame/mainlayout.h"

#include <algorithm>

#include "platform/contacts.h"
#include "platform/registry.h"
#include "platform/resstrings.h"

namespace mainlayout {

namespace {
const QString kApp = QStringLiteral("TQXEdit");
const QString kToolbar = QStringLiteral("Toolbar");
const char *const kBandNames[3] = {"Menubar", "Default", "Wizards"};

// The fallback is passed as the text default, and the value is trimmed before parsing, so " 12 "
// gives 12, while "abc" or an empty stored value gives the fallback.
long readNumber(const QString &section, const QString &key, long fallback)
{
    bool ok = false;
    const long v = platform::GetSetting(kApp, section, key, QString::number(fallback))
                       .trimmed()
                       .toLong(&ok);
    return ok ? v : fallback;
}

QString storedVersion()
{
    return platform::GetSetting(kApp, QStringLiteral("TQXEditor"), QStringLiteral("Version"));
}

void storeVersion(const QString &v)
{
    platform::SaveSetting(kApp, QStringLiteral("TQXEditor"), QStringLiteral("Version"), v);
}

// The first stored author profile named like the built-in one gets the newer
// second address; nothing is written when none matches.
void fixAuthorProfile(int which)
{
    const QString author = ProfileFixAuthor();
    if (author.isEmpty())
        return;
    bool ok = false;
    // A count that is missing or not a number means 8, and sections "0" to count-1 are scanned, so
    // a count of 0 or less scans none.
    long count = platform::GetSetting(QStringLiteral("Authors"), QStringLiteral("Number"),
                                      QStringLiteral("Value"), QStringLiteral("8"))
                     .trimmed()
                     .toLong(&ok);
    if (!ok)
        count = 8;
    for (long i = 0; i < count; ++i) {
        const QString section = QString::number(i);
        if (platform::GetSetting(QStringLiteral("Authors"), section, QStringLiteral("Name")) == author) {
            platform::SaveSetting(QStringLiteral("Authors"), section, QStringLiteral("E-Mail 2"),
                                  ProfileFixAddress(which));
            return;
        }
    }
}

// Recent files written by older versions under the application name
// "TQXEDit": their entries are taken into the list's own key with the count
// and capacity the list reads; entries already in the list's key win.
void convertOldRecentFiles()
{
    const QString oldKey = QStringLiteral("Software\\VB and VBA Program Settings\\TQXEDit\\MRU");
    const QString key = QStringLiteral("Software\\VB and VBA Program Settings\\TQXEdit\\MRU");
    int count = 0;
    // Copying stops at the first missing or empty entry, so a gap after RecentFile3 leaves count 3
    // even when later entries exist.
    for (int i = 1; i <= 9; ++i) {
        const QString name = QStringLiteral("RecentFile") + QString::number(i);
        const platform::RegValue old = platform::RegQueryValue(oldKey, name);
        if (!old.exists() || old.text.isEmpty())
            break;
        if (!platform::RegQueryValue(key, name).exists())
            platform::RegSetValue(key, name, old);
        count = i;
    }
    if (count == 0)
        return;
    platform::RegValue v;
    v.type = platform::RegType::DWord;
    v.dword = quint32(count);
    platform::RegSetValue(key, QStringLiteral("Count"), v);
    // MaxCount is raised only when it is missing or below count, to count but never below 4: six
    // entries with MaxCount 4 give 6. A text value that is not a number reads as 0 and is
    // rewritten.
    const platform::RegValue max = platform::RegQueryValue(key, QStringLiteral("MaxCount"));
    bool ok = false;
    const int stored = max.type == platform::RegType::DWord ? int(max.dword) : max.text.toInt(&ok);
    if (!max.exists() || stored < count) {
        v.dword = quint32(std::max(count, 4));
        platform::RegSetValue(key, QStringLiteral("MaxCount"), v);
    }
}
} // namespace

// An empty text here makes fixAuthorProfile write nothing.
QString ProfileFixAuthor() { return platform::LoadResString(7000); }

QString ProfileFixAddress(int which)
{
    // Any value of which other than 1 gives the second address.
    return QString::fromLatin1(which == 1 ? contacts::MakerMail : contacts::MakerMailAtVyn);
}

QList<int> BandOrder(const BandPlace (&bands)[3])
{
    const bool allDiffer = bands[0].top != bands[1].top && bands[1].top != bands[2].top
                           && bands[0].top != bands[2].top;
    const bool allEqual = bands[0].top == bands[1].top && bands[1].top == bands[2].top;
    QList<int> order{0, 1, 2};
    if (allDiffer || allEqual) {
        long key[3];
        for (int i = 0; i < 3; ++i)
            key[i] = allDiffer ? bands[i].top : bands[i].left;
        // In each pass, a j whose key exceeds key[i] is swapped with it, keys and band numbers
        // together, so Tops 2, 0, 1 end as order 1, 2, 0.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (key[j] > key[i]) {
                    std::swap(key[i], key[j]);
                    order.swapItemsAt(i, j);
                }
        return order;
    }
    // When exactly two Tops are equal, the bands are sorted by Top, then by Left, so Tops 1, 0, 1
    // with Lefts 50, 0, 10 give bands 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [&bands](int a, int b) {
        if (bands[a].top != bands[b].top)
            return bands[a].top < bands[b].top;
        return bands[a].left < bands[b].left;
    });
    return order;
}

bool BandsShareRow(const BandPlace (&bands)[3])
{
    return bands[0].top == bands[1].top || bands[1].top == bands[2].top
           || bands[0].top == bands[2].top;
}

void ReadBandPlaces(BandPlace (&bands)[3])
{
    for (int i = 0; i < 3; ++i) {
        const QString name = QString::fromLatin1(kBandNames[i]);
        bands[i].left = readNumber(kToolbar, name + QStringLiteral("Left"), 0);
        // Top defaults to the band's index, so with nothing stored each bar has its own row.
        bands[i].top = readNumber(kToolbar, name + QStringLiteral("Top"), i);
        bands[i].width = readNumber(kToolbar, name + QStringLiteral("Width"), 0);
    }
}

void MigrateSettings(const QString &appVersion)
{
    // Versions compare as text, so an empty stored version is below 1.53.0002.
    if (storedVersion().size() > 9) {
        storeVersion(QStringLiteral("1.52.0000"));
        fixAuthorProfile(1);
    }
    if (storedVersion() < QLatin1String("1.53.0002")) {
        // With no Max MRU Files option stored, the capacity is set to 4.
        if (platform::GetSetting(kApp, QStringLiteral("Options"), QStringLiteral("Max MRU Files")).isEmpty())
            platform::SaveSetting(kApp, QStringLiteral("MRU"), QStringLiteral("MaxCount"),
                                  QStringLiteral("4"));
        if (!platform::GetSetting(QStringLiteral("TQXEDit"), QStringLiteral("MRU"),
                                  QStringLiteral("RecentFile1")).isEmpty())
            convertOldRecentFiles();
        bool ok = false;
        // Because the default is 1000, only a stored number equal to 0 is rewritten as false.
        const int autoComplete = platform::GetSetting(kApp, QStringLiteral("Options"),
                                                      QStringLiteral("AutoComplete"),
                                                      QStringLiteral("1000")).trimmed().toInt(&ok);
        if (ok && autoComplete == 0)
            platform::SaveSetting(kApp, QStringLiteral("Options"), QStringLiteral("AutoComplete"),
                                  platform::BoolText(false));
        storeVersion(appVersion);
    }
    if (storedVersion() < QLatin1String("1.60.0050")) {
        // The Default and Wizards Tops move down one row, so their defaults 1 and 2 become 2 and
        // 3; the menu bar's Top is left as it is.
        platform::SaveSetting(kApp, kToolbar, QStringLiteral("DefaultTop"),
                              QString::number(readNumber(kToolbar, QStringLiteral("DefaultTop"), 1) + 1));
        platform::SaveSetting(kApp, kToolbar, QStringLiteral("WizardsTop"),
                              QString::number(readNumber(kToolbar, QStringLiteral("WizardsTop"), 2) + 1));
        storeVersion(appVersion);
    }
    if (storedVersion() < QLatin1String("1.60.0053")) {
        fixAuthorProfile(2);
        storeVersion(appVersion);
    }
}

} // namespace mainlayout
