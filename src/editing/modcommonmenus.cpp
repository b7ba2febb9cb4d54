/*
 * Builds and updates the main menu and the shared popup menus from static row tables. Each Row
 * becomes a PopupMenu item with its caption, tab-separated shortcut text, icon index and lookup
 * key, and TagRow tables nest items under an earlier item found by caption. CreateBaseMenu builds
 * the six top menus, BuildPopupMenus fills one PopupMenu object and saves each named menu in turn,
 * and BuildFileMenu and BuildWindowMenu rebuild the File and Window contents. The Update functions
 * enable items from a MenuStateInput snapshot of the active document. The parameterless functions
 * at the end reach the main window through ActiveMainFrame.
 */
#include "editing/modcommonmenus.h"

#include <QApplication>
#include <QClipboard>

#include "editing/mainframe.h"
#include "platform/richtextbox.h"
#include "editing/modfunctions.h"
#include "engine/passes.h"
#include "platform/utilityobject.h"
#include "platform/registry.h"
#include "platform/vbimagelist.h"

namespace modCommonMenus {

namespace {
// A selection that starts at or before this position touches the version line.
constexpr long kVersionEnd = modTQXSyntaxHighlighter::VersionTextLength;

// One item of a menu table. The shortcut is only appended to the caption text, by itemText. The
// key is the name IndexForKey later finds the item by, and items that are updated by key need one.
struct Row
{
    const char *caption;
    const char *shortcut;
    // Index into the image list given to setImageList; rows that show no image carry -1.
    int icon;
    const char *key;
};


// Keys E1 to E9 are the ones UpdateMainMenuStates enables and renames; separator rows carry no
// key.
const Row kEditRows[] = {
    {"&Undo", "Ctrl+Z", 3, "E1"},       {"-", "", -1, ""},
    {"&Cut", "Ctrl+X", 4, "E2"},        {"C&opy", "Ctrl+C", 5, "E3"},
    {"&Paste", "Ctrl+V", 6, "E4"},      {"&Delete", "Del", 7, "E5"},
    {"Edit &Line...", "Ctrl+L", 28, "E6"}, {"&Select All", "Ctrl+A", -1, "E7"},
    {"-", "", -1, ""},                  {"&Find...", "Ctrl+F", 8, "E8"},
    {"&Replace...", "Ctrl+R", 29, "E9"},
};

// UpdateMainMenuStates enables I1 to I11 by building the keys from numbers, so these keys must
// stay consecutive and eleven in all.
const Row kInsertRows[] = {
    {"&Ad/Disad/Power/Quirk...", "Ctrl+F1", 14, "I1"},
    {"&Skill...", "Ctrl+F2", 15, "I2"},
    {"Sp&ell...", "Ctrl+F3", 16, "I3"},
    {"S&tat...", "Ctrl+F5", 17, "I4"},
    {"&Bonus...", "Ctrl+F8", 18, "I5"},
    {"&Group...", "Ctrl+F9", 19, "I6"},
    {"&Mod...", "Ctrl+F11", 20, "I7"},
    {"-", "", -1, ""},
    {"A&uthor Section...", "", 21, "I8"},
    {"&Package...", "Ctrl+F7", 22, "I9"},
    {"-", "", -1, ""},
    {"Comment &Line", "", 24, "I10"},
    {"&Comment", "", 23, "I11"},
};

const Row kToolsRows[] = {
    {"Pre&ferences...", "", 9, "T1"},
    {"&Program Paths...", "", 10, "T2"},
    {"&Modify Author List...", "", 11, "T3"},
    {"&Editor Format...", "", 12, "T4"},
    {"-", "", -1, ""},
    {"TQX &Merger...", "Ctrl+M", 25, "T5"},
    {"TQX &Syntax Checker...", "Ctrl+K", 26, "T6"},
};

const Row kHelpRows[] = {
    {"&Contents", "F1", 13, "H1"},
    {"&Search for Help on...", "", 37, "H2"},
    {"-", "", -1, ""},
    {"&Tips...", "", 33, "H3"},
    {"-", "", -1, ""},
    {"&VYN Home Page...", "", 34, "H4"},
    {"VYN Data Files &Page...", "", 34, "H5"},
    {"VY&N Add-Ons Page...", "", 34, "H6"},
    {"VYN &Docs Page...", "", 34, "H7"},
    {"Publisher's &Home Page...", "", 34, "H8"},
    {"Publisher's Pro&grams Page...", "", 34, "H9"},
    {"-", "", -1, ""},
    {"A&bout...", "", -1, "H10"},
};

// kFileHead and kFileExit go on either side of the recent-file entries that BuildFileMenu puts
// between them.
const Row kFileHead[] = {
    {"&New", "Ctrl+N", 0, "F1"},  {"&Open...", "Ctrl+O", 1, "F2"},
    {"&Close", "Ctrl+F4", 35, "F3"}, {"-", "", -1, ""},
    {"&Save", "Ctrl+S", 2, "F4"}, {"Save &As...", "", -1, "F5"},
    {"-", "", -1, ""},
};
const Row kFileExit = {"E&xit", "Alt+F4", 27, "F6"};

// W1 to W6 follow the document. W7 is checked from the checker setting and is never enabled or
// disabled by UpdateMainMenuStates.
const Row kWindowRows[] = {
    {"Tile &Horizontally", "", 30, "W1"},
    {"Tile &Vertically", "", 31, "W2"},
    {"&Cascade", "", 32, "W3"},
    {"&Arrange Icons", "", -1, "W4"},
    {"-", "", -1, ""},
    {"&Previous Data File", "Ctrl+Shift+F6", 45, "W5"},
    {"&Next Data File", "Ctrl+F6", 46, "W6"},
    {"-", "", -1, ""},
    {"Syntax Checker Window", "", 26, "W7"},
};

// UpdateMainPopupStates addresses this menu by 1-based position (1 Undo, 3 Cut, 4 Copy, 5 Paste, 6
// Delete), so inserting rows above Delete shifts which items those states land on.
const Row kMainRTFPopup[] = {
    {"&Undo", "Ctrl+Z", 3, ""},        {"-", "", -1, ""},
    {"&Cut", "Ctrl+X", 4, ""},         {"C&opy", "Ctrl+C", 5, ""},
    {"&Paste", "Ctrl+V", 6, ""},       {"&Delete", "Del", 7, ""},
    {"Edit &Line", "Ctrl+L", 28, ""},  {"-Insert Menu", "", -1, ""},
    {"&Ad/Disad/Quirk/Power...", "Ctrl+F1", 14, ""},
    {"&Skill...", "Ctrl+F2", 15, ""},  {"Sp&ell...", "Ctrl+F3", 16, ""},
    {"S&tat...", "Ctrl+F5", 17, ""},   {"&Bonus...", "Ctrl+F8", 18, ""},
    {"&Group...", "Ctrl+F9", 19, ""},  {"&Mod...", "Ctrl+F11", 20, ""},
    {"-", "", -1, ""},
    {"A&uthor Section Wizard...", "", 21, ""},
    {"&Package...", "Ctrl+F7", 22, ""},
    {"-", "", -1, ""},
    {"Comment &Line", "", 24, ""},     {"&Comment", "", 23, ""},
};

// Tag-menu rows: caption, icon, key, and the caption of the parent ("" = top).
struct TagRow
{
    const char *caption;
    int icon;
    const char *key;
    // Caption of an earlier row of the same table, matched exactly with its ampersand; an empty
    // string puts the row at the top level.
    const char *parent;
};

// The Stat row comes before its five children, so addTagRows can find it when they are added.
const TagRow kDefaultMenu[] = {
    {"S&tat", 17, "", ""},         {"&ST", -1, "ST-", "S&tat"},
    {"&DX", -1, "DX-", "S&tat"},   {"&IQ", -1, "IQ-", "S&tat"},
    {"&HT", -1, "HT-", "S&tat"},   {"&Other...", -1, "", "S&tat"},
    {"&Skill", 15, "SK:", ""},     {"S&pell", 16, "SP:", ""},
    {"-@Functions", -1, "", ""},   {"&@Functions...", -1, "", ""},
};

const TagRow kGivesMenu[] = {
    {"-Individual Items", -1, "", ""},
    {"Give to an &Ad", 14, "AD:", ""},
    {"Give to a &Disad", 14, "DI:", ""},
    {"Give to a &Power", 14, "PO:", ""},
    {"Give to a &Skill", 15, "SK:", ""},
    {"Give to a Sp&ell", 16, "SP:", ""},
    {"Give to a S&tat", 17, "", ""},
    {"-Groups", -1, "", ""},
    {"Give to a &Class", -1, "CL:", ""},
    {"Give to a C&ollege", -1, "CO:", ""},
    {"Give to a &Group", -1, "GR:", ""},
    {"-Keywords", -1, "", ""},
    {"Po&int modifiers", -1, "", ""},
    {"Give to all &Skill Points", -1, "SkillPoints", "Po&int modifiers"},
    {"Give to all &Physical Skill Points", -1, "PhysicalSkillPoints", "Po&int modifiers"},
    {"Give to all &Mental Skill Points", -1, "MentalSkillPoints", "Po&int modifiers"},
    {"Give to all Ph&ysical Spell Points", -1, "PhysicalSpellPoints", "Po&int modifiers"},
    {"Give to all M&ental Spell Points", -1, "MentalSpellPoints", "Po&int modifiers"},
    {"Give to all S&T-Based Skill Points", -1, "STSkillPoints", "Po&int modifiers"},
    {"Give to all &DX-Based Skill Points", -1, "DXSkillPoints", "Po&int modifiers"},
    {"Give to all &IQ-Based Skill Points", -1, "IQSkillPoints", "Po&int modifiers"},
    {"Give to all &HT-Based Skill Points", -1, "HTSkillPoints", "Po&int modifiers"},
    {"Give to all S&kills", 15, "Skills", ""},
    {"Give to all Spe&lls", 16, "Spells", ""},
    {"Give to Prerequisite", 16, "prereq", ""},
    {"-@Functions", -1, "", ""},
    {"&@Functions...", -1, "", ""},
};

const TagRow kGives2Menu[] = {
    {"Give an &Ad's level", 14, "AD:", ""},
    {"Give a &Disad's level", 14, "DI:", ""},
    {"Give a &Power's level", 14, "PO:", ""},
    {"Give a &Skill's level", 15, "SK:", ""},
    {"Give a Sp&ell's level", 16, "SP:", ""},
    {"Give a S&tat's level", 17, "", ""},
    {"-Keyword", -1, "", ""},
    {"Give current item's level", -1, "%level", ""},
    {"-@Functions", -1, "", ""},
    {"&@Functions...", -1, "", ""},
};

const TagRow kGives3Menu[] = {
    {"Upto to an &Ad", 14, "AD:", ""},
    {"Upto to a &Disad", 14, "DI:", ""},
    {"Upto to a &Power", 14, "PO:", ""},
    {"Upto to a &Skill", 15, "SK:", ""},
    {"Upto to a Sp&ell", 16, "SP:", ""},
    {"Upto to a S&tat", 17, "", ""},
    {"-Keywords", -1, "", ""},
    {"Upto current item's level", -1, "%level", ""},
    {"Upto to Prerequisite", 16, "prereq", ""},
    {"-@Functions", -1, "", ""},
    {"&@Functions...", -1, "", ""},
};

// Parents come before their children, as addTagRows needs: "Log&ical Operators" before AND and OR,
// and "Evaluation Operators" before the comparisons.
const TagRow kNeedsMenu[] = {
    {"Needs an &Ad", 14, "AD:", ""},
    {"Needs a &Class", -1, "CL:", ""},
    {"Needs a C&ollege", -1, "CO:", ""},
    {"Needs a &Disad", 14, "DI:", ""},
    {"Needs a &Group", 19, "GR:", ""},
    {"Needs a &Power", 14, "PO:", ""},
    {"Needs a &Quirk", 14, "QU:", ""},
    {"Needs a &Skill", 15, "SK:", ""},
    {"Needs a Spe&ll", 16, "SP:", ""},
    {"Needs a S&tat", 17, "", ""},
    {"-Operators", -1, "", ""},
    {"Log&ical Operators", -1, "", ""},
    {"Needs this A&ND that", -1, ", ", "Log&ical Operators"},
    {"Needs this O&R that", -1, " | ", "Log&ical Operators"},
    {"Evaluation Operators", -1, "", ""},
    {"Greater than", -1, ">", "Evaluation Operators"},
    {"Greater than, or equal to", -1, ">=", "Evaluation Operators"},
    {"Smaller than", -1, "<", "Evaluation Operators"},
    {"Smaller than, or equal to", -1, "<=", "Evaluation Operators"},
    {"Exactly equal to", -1, "==", "Evaluation Operators"},
    {"-Keywords", -1, "", ""},
    {"Needs X Colleges", -1, "Colleges", ""},
    {"Needs X Other Colleges", -1, "Other Colleges", ""},
    {"Needs X Spells", -1, "Spells", ""},
    {"-@Functions: Right hand side only", -1, "", ""},
    {"&@Functions...", -1, "", ""},
};

const TagRow kUptoMenu[] = {
    {"Upto an &Ad", 14, "AD:", ""},
    {"Upto a &Disad", 14, "DI:", ""},
    {"Upto a &Power", 14, "PO:", ""},
    {"Upto a &Skill", 15, "SK:", ""},
    {"Upto a Spe&ll", 16, "SP:", ""},
    {"Upto a S&tat", 17, "", ""},
    {"-Keywords", -1, "", ""},
    {"&Default", -1, "default", ""},
    {"Prere&quisite", -1, "prereq", ""},
    {"Lo&west prere&quisite", -1, "lowprereq", ""},
    {"-@Functions", -1, "", ""},
    {"&@Functions...", -1, "", ""},
};

const TagRow kFunctionsMenu[] = {
    {"&Advantage", 14, "AD:", ""},  {"&Disadvantage", 14, "DI:", ""},
    {"&Power", 14, "PO:", ""},      {"&Quirk", 14, "QU:", ""},
    {"&Skill", 15, "SK:", ""},      {"Spe&ll", 16, "SP:", ""},
    {"Sta&t", 17, "", ""},          {"-@Functions", -1, "", ""},
    {"&@Functions", -1, "", ""},
};

// For example, {"&Undo","Ctrl+Z"} gives "&Undo\tCtrl+Z". An empty shortcut leaves the caption
// alone, so a separator row stays exactly "-".
QString itemText(const Row &r)
{
    QString text = QString::fromLatin1(r.caption);
    if (*r.shortcut)
        text += QLatin1Char('\t') + QString::fromLatin1(r.shortcut);
    return text;
}

template<size_t N>
void addRows(PopupMenu &m, int parent, const Row (&rows)[N])
{
    // Adds each row as a child of parent (0 for the top level), unchecked and enabled through the
    // two bool arguments.
    for (const Row &r : rows)
        m.AddItem(itemText(r), QString(), 0, parent, r.icon, false, true, QString::fromLatin1(r.key));
}

template<size_t N>
void addTagRows(PopupMenu &m, const TagRow (&rows)[N])
{
    for (const TagRow &r : rows) {
        // The scan covers every item so far without stopping, so the last caption match wins. A
        // parent that has not been added yet leaves 0, which puts the row at the top level. In
        // kGivesMenu, "Po&int modifiers" is item 13, so its nine children get parent 13. Because
        // store() clears the menu between tables, only the current table's rows are searched.
        int parent = 0;
        if (*r.parent)
            for (int i = 1; i <= m.Count(); ++i)
                if (m.Caption(i) == QLatin1String(r.parent))
                    parent = i;
        m.AddItem(QString::fromLatin1(r.caption), QString(), 0, parent, r.icon, false, true,
                  QString::fromLatin1(r.key));
    }
}

// The items CreateBaseMenu puts under top menu number i (placeholders
// under File and Window).
void fillTopMenu(PopupMenu &m, int i, int parent)
{
    switch (i) {
    // Placeholder that BuildFileMenu clears and replaces with the real File items.
    case 0: m.AddItem(QStringLiteral("&New"), QString(), 0, parent); break;
    case 1: addRows(m, parent, kEditRows); break;
    case 2: addRows(m, parent, kInsertRows); break;
    case 3: {
        // The Toolbars submenu comes ahead of the Tools rows. Its two items are added checked and
        // use the same keys as the separately stored mnuTToolbars popup.
        const int bars = m.AddItem(QStringLiteral("&Toolbars"), QString(), 0, parent, -1, false,
                                   true, QStringLiteral("mnuTToolbars"));
        m.AddItem(QStringLiteral("&Default"), QString(), 0, bars, -1, true, true,
                  QStringLiteral("mnuTTDefault"));
        m.AddItem(QStringLiteral("&Wizards"), QString(), 0, bars, -1, true, true,
                  QStringLiteral("mnuTTWizards"));
        addRows(m, parent, kToolsRows);
        break;
    }
    case 4: m.AddItem(QStringLiteral("&Arrange"), QString(), 0, parent); break;
    case 5: addRows(m, parent, kHelpRows); break;
    }
}

void buildBase(PopupMenu &m)
{
    static const char *const titles[] = {"&File", "&Edit", "&Insert", "&Tools", "&Window", "&Help"};
    // Top menu i gets the key TopMenuKeys()[i], so the order of the titles, of the keys and of
    // fillTopMenu's cases must all match, from File at 0 to Help at 5.
    for (int i = 0; i < 6; ++i) {
        const int top = m.AddItem(QString::fromLatin1(titles[i]), QString(), 0, 0, -1, false, true,
                                  TopMenuKeys().at(i));
        fillTopMenu(m, i, top);
    }
}

MainFrame *mainForm() { return ActiveMainFrame(); }

void setEnabled(PopupMenu &m, const char *key, bool enabled)
{
    m.setEnabled(m.IndexForKey(QString::fromLatin1(key)), enabled);
}

// The new text replaces the item's text; its shortcut text (after the tab)
// stays, so that the menu keeps showing the key that runs the item.
void setCaption(PopupMenu &m, int index, const QString &caption)
{
    const QString old = m.Caption(index);
    const qsizetype tab = old.indexOf(QLatin1Char('\t'));
    // For example, old "&Undo\tCtrl+Z" with caption "Can't Undo" gives "Can't Undo\tCtrl+Z"; an
    // item without a tab simply takes the new text.
    m.setCaption(index, tab < 0 ? caption : caption + old.mid(tab));
}

void setCaption(PopupMenu &m, const char *key, const QString &caption)
{
    setCaption(m, m.IndexForKey(QString::fromLatin1(key)), caption);
}

} // namespace

const QStringList &TopMenuKeys()
{
    // Indices 0 to 5 pair with the titles in buildBase and the cases of fillTopMenu, and
    // RestoreMainMenus relies on that pairing to refill each top menu.
    static const QStringList keys{QStringLiteral("mnuFileTOP"),  QStringLiteral("mnuEditTOP"),
                                  QStringLiteral("mnuInsertTOP"), QStringLiteral("mnuToolsTOP"),
                                  QStringLiteral("mnuWindowTOP"), QStringLiteral("mnuHelpTOP")};
    return keys;
}

void CreateBaseMenu(PopupMenu &menu, vbImageList *images)
{
    // Cleared first, so a second call rebuilds the menu instead of appending to it; the finished
    // menu is saved under the name BaseMenu.
    menu.Clear();
    menu.setImageList(images);
    buildBase(menu);
    menu.Store(QStringLiteral("BaseMenu"));
}

void BuildPopupMenus(PopupMenu &m, vbImageList *images)
{
    m.setImageList(images);
    // One PopupMenu object builds every popup in turn. Each store() saves the current items by
    // name and then clears them, so every table starts on an empty menu.
    auto store = [&m](const char *name) {
        m.Store(QString::fromLatin1(name));
        m.Clear();
    };
    // The caller's menu may already hold items, so it is emptied before the first table.
    m.Clear();
    addRows(m, 0, kMainRTFPopup);
    store("MainRTFPopup");

    // The three edit menus of the dialogs' boxes share one numbering.
    for (int kind = 0; kind < 3; ++kind) {
        const Row head[] = {
            {"&Undo", "Ctrl+Z", 3, ""},  {"-", "", -1, ""},
            {"&Cut", "Ctrl+X", 4, ""},   {"C&opy", "Ctrl+C", 5, ""},
            {"&Paste", "Ctrl+V", 6, ""}, {"&Delete", "Del", 7, ""},
        };
        addRows(m, 0, head);
        if (kind == 2)
            m.AddItem(QStringLiteral("Edit &Line\tCtrl+L"), QString(), 0, 0, 28);
        else
            m.AddItem(QStringLiteral("-"));
        m.AddItem(QStringLiteral("&Select All\tCtrl+A"));
        m.AddItem(QStringLiteral("-"));
        m.AddItem(QStringLiteral("&Help\tF1"), QString(), 0, 0, 13, false, true, QStringLiteral("Help"));
        if (kind == 1)
            m.AddItem(QStringLiteral("&Mail to"), QString(), 0, 0, 34, false, true, QStringLiteral("Help"));
        store(kind == 0 ? "SingleItemRTFPopup" : kind == 1 ? "MailToRTFPopup" : "MultiItemRTFPopup");
    }

    addTagRows(m, kDefaultMenu);
    store("Default");
    addTagRows(m, kGivesMenu);
    store("Gives");
    addTagRows(m, kGives2Menu);
    store("Gives2");
    addTagRows(m, kGives3Menu);
    store("Gives3");
    addTagRows(m, kNeedsMenu);
    store("Needs");
    addTagRows(m, kUptoMenu);
    store("Upto");
    addTagRows(m, kFunctionsMenu);
    store("Functions");
    m.AddItem(QStringLiteral("&More than one mod"));
    m.AddItem(QStringLiteral("Mod &Wizard..."), QString(), 0, 0, 20);
    store("PackMods");
    m.AddItem(QStringLiteral("&Default"), QString(), 0, 0, -1, true, true, QStringLiteral("mnuTTDefault"));
    m.AddItem(QStringLiteral("&Wizards"), QString(), 0, 0, -1, true, true, QStringLiteral("mnuTTWizards"));
    store("mnuTToolbars");
}

void BuildFileMenu(PopupMenu &m, const QList<MainFrame::RecentFile> &recent)
{
    const int f = m.IndexForKey(QStringLiteral("mnuFileTOP"));
    // Does nothing until CreateBaseMenu has made mnuFileTOP; an index below 1 is taken to mean the
    // key was not found.
    if (f < 1)
        return;
    m.ClearSubItems(f);
    addRows(m, f, kFileHead);
    const int n = int(recent.size());
    // Each recent file becomes a RecentMenuN item whose second argument is its path. For example,
    // two files give New to Save As, a separator, RecentMenu1, RecentMenu2, a separator, and Exit.
    for (int i = 1; i <= n; ++i)
        m.AddItem(recent.at(i - 1).caption, recent.at(i - 1).path, 0, f, -1, false, true,
                  QStringLiteral("RecentMenu") + QString::number(i));
    // The separator before Exit appears only when there is at least one recent file.
    if (n >= 1)
        m.AddItem(QStringLiteral("-"), QString(), 0, f);
    m.AddItem(itemText(kFileExit), QString(), 0, f, kFileExit.icon, false, true,
              QString::fromLatin1(kFileExit.key));
}

void BuildWindowMenu(PopupMenu &m, const QList<WindowEntry> &documents, bool checkerShown)
{
    const int w = m.IndexForKey(QStringLiteral("mnuWindowTOP"));
    if (w < 1)
        return;
    m.ClearSubItems(w);
    for (const Row &r : kWindowRows)
        m.AddItem(itemText(r), QString(), 0, w, r.icon,
                  QLatin1String(r.key) == QLatin1String("W7") && checkerShown, true,
                  QString::fromLatin1(r.key));
    // Eight document entries at most; a ninth document brings the window list.
    int c = 0;
    // With ten documents you get a separator, D1 to D8 for the first eight, then D9 "More Data
    // Files..." when the ninth is reached, and the loop stops there. With no documents, no
    // separator is added.
    for (const WindowEntry &doc : documents) {
        if (c == 8) {
            m.AddItem(QStringLiteral("&More Data Files..."), QString(), 0, w, 49, false, true,
                      QStringLiteral("D9"));
            break;
        }
        if (c == 0)
            m.AddItem(QStringLiteral("-"), QString(), 0, w);
        ++c;
        // Literal keeps a '&' in the caption from acting as an access key. The plain caption and
        // the handle are passed as the item's data, the active document's entry is checked, and
        // the third document gets key D3.
        m.AddItem(QStringLiteral("&") + QString::number(c) + QLatin1Char(' ') + PopupMenu::Literal(doc.caption),
                  doc.caption, doc.handle, w, 38, doc.active, true, QStringLiteral("D") + QString::number(c));
    }
}

void ClearMainMenus(PopupMenu &m)
{
    // Only the sub-items are removed; the six top items and their keys remain, which
    // RestoreMainMenus needs in order to find them again.
    for (const QString &key : TopMenuKeys())
        m.ClearSubItems(key);
}

void RestoreMainMenus(PopupMenu &m)
{
    // Emptied first, so that a second restore (overlapping dialogs) never
    // duplicates items.
    ClearMainMenus(m);
    for (int i = 0; i < 6; ++i) {
        const int top = m.IndexForKey(TopMenuKeys().at(i));
        // fillTopMenu puts back only the placeholder File and Window items; the parameterless
        // RestoreMainMenus then replaces them.
        if (top >= 1)
            fillTopMenu(m, i, top);
    }
}

QString SaveCaption(bool document, const QString &caption)
{
    if (!document)
        return QStringLiteral("Save");
    // The file's name as it stands: an "&" in it marks no access key.
    if (caption.left(3) == QLatin1String("TQX"))
        return QStringLiteral("Save ") + PopupMenu::Literal(caption);
    return QStringLiteral("Save ") + PopupMenu::Literal(modFunctions::GetFileTitle(caption));
}

// Undo's state follows the active document's modified flag alone.
bool UndoEnabled(bool document, bool modified) { return document && modified; }

void UpdateMainMenuStates(PopupMenu &m, const MenuStateInput &in)
{
    const bool D = in.document;
    const bool A = in.selStart <= kVersionEnd || in.selLength == 0;
    const bool L = in.caretLine <= 0;
    for (const char *key : {"E2", "E3"})
        setEnabled(m, key, D && !A && !L);
    // When A is true, Delete is enabled only if selStart is past kVersionEnd, which means an empty
    // selection outside the version line. A selection starting at kVersionEnd disables it whatever
    // its length.
    setEnabled(m, "E5", D && (A ? in.selStart > kVersionEnd : true));
    const bool undo = UndoEnabled(D, in.modified);
    setEnabled(m, "E1", undo);
    setCaption(m, "E1", undo ? QStringLiteral("Undo") : QStringLiteral("Can't Undo"));
    setEnabled(m, "E4", D && !in.clipboard.isEmpty() && !L);
    for (const char *key : {"E6", "E7", "E8", "E9"})
        setEnabled(m, key, D);
    const QString save = SaveCaption(D, in.caption);
    // Close (F3) and Save As (F5) also follow the document, but only Save (F4) gets the file-name
    // caption.
    for (const char *key : {"F4", "F5", "F3"})
        setEnabled(m, key, D);
    setCaption(m, "F4", save);
    // The keys I1 to I11 and W1 to W6 are built by number. W7 and Tools items T1 to T5 are left as
    // they are.
    for (int i = 1; i <= 11; ++i)
        m.setEnabled(m.IndexForKey(QStringLiteral("I") + QString::number(i)), D);
    for (int i = 1; i <= 6; ++i)
        m.setEnabled(m.IndexForKey(QStringLiteral("W") + QString::number(i)), D);
    setEnabled(m, "T6", D);
}

void UpdateMainPopupStates(PopupMenu &m, const MenuStateInput &in)
{
    // Delete at position 6 depends on A alone, so an empty selection past the version line
    // disables it here, while the Edit menu enables it. Cut and Copy also test L, and Paste
    // ignores A.
    const bool A = in.selStart <= kVersionEnd || in.selLength == 0;
    const bool L = in.caretLine <= 0;
    m.setEnabled(3, !A && !L);
    m.setEnabled(4, !A && !L);
    m.setEnabled(6, !A);
    const bool undo = UndoEnabled(true, in.modified);     // shown from a document only
    m.setEnabled(1, undo);
    setCaption(m, 1, undo ? QStringLiteral("Undo") : QStringLiteral("Can't Undo"));
    m.setEnabled(5, !in.clipboard.isEmpty() && !L);
}

MenuStateInput ActiveDocumentState()
{
    MenuStateInput in;
    MainFrame *main = mainForm();
    if (!main)
        return in;
    // Fills the snapshot from the document that is marked active and has a box; if several were
    // marked, the last one wins. The caret line is the line of selStart. The clipboard is read
    // only for an active document, so without one it stays empty and Paste goes off.
    for (const MainFrame::Document &doc : main->DocumentList()) {
        if (!doc.active || !doc.box)
            continue;
        in.document = true;
        in.selStart = doc.box->SelStart();
        in.selLength = doc.box->SelLength();
        in.caretLine = doc.box->GetLineFromChar(in.selStart);
        in.modified = doc.modified;
        in.clipboard = QApplication::clipboard()->text();
        in.caption = doc.caption;
    }
    // Without an active document: no document, whatever other windows are loaded.
    return in;
}

// --- The procedures on the main window's menus --------------------------------

void CreateBaseMenu()
{
    // The parameterless forms below fetch the main window first and do nothing without it.
    if (MainFrame *main = mainForm())
        CreateBaseMenu(*main->MainMenu(), main->MenuImages());
}

void BuildPopupMenus()
{
    MainFrame *main = mainForm();
    // Unlike the others, this still builds when there is no main window, but then with no image
    // list.
    if (PopupMenus)
        BuildPopupMenus(*PopupMenus, main ? main->MenuImages() : nullptr);
}

void BuildFileMenu()
{
    if (MainFrame *main = mainForm())
        BuildFileMenu(*main->MainMenu(), main->RecentFiles());
}

void BuildWindowMenu()
{
    MainFrame *main = mainForm();
    if (!main)
        return;
    QList<WindowEntry> docs;
    for (const MainFrame::Document &doc : main->DocumentList())
        docs.append({doc.caption, doc.handle, doc.active});
    // The Options setting "Show TQX Checker Window", read with "1" as its default, decides whether
    // W7 is checked.
    const bool checker = platform::TextToBool(
        platform::GetSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                             QStringLiteral("Show TQX Checker Window"), QStringLiteral("1")),
        true);
    BuildWindowMenu(*main->MainMenu(), docs, checker);
}

void ClearMainMenus()
{
    if (MainFrame *main = mainForm())
        ClearMainMenus(*main->MainMenu());
}

void RestoreMainMenus()
{
    MainFrame *main = mainForm();
    if (!main)
        return;
    RestoreMainMenus(*main->MainMenu());
    // Restoring puts back the File and Window placeholders, so both menus are rebuilt at once from
    // the recent files and the document list.
    BuildFileMenu();
    BuildWindowMenu();
}

void UpdateMainMenuStates()
{
    MainFrame *main = mainForm();
    if (!main)
        return;
    const MenuStateInput in = ActiveDocumentState();
    // The modified panel is set only when there is an active document; without one it keeps its
    // last state.
    if (in.document)
        main->SetModifiedPanel(in.modified);
    UpdateMainMenuStates(*main->MainMenu(), in);
}

void UpdateMainPopupStates()
{
    if (PopupMenus)
        UpdateMainPopupStates(*PopupMenus, ActiveDocumentState());
}

} // namespace modCommonMenus
