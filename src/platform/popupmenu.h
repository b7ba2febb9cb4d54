#pragma once
// PopupMenu: a menu held as a model of items and shown through QMenu.
//
// Contract
// - Items are numbered from 1 in the order they were added to the current set;
//   every item counts (separators, titled separators, parents, sub-items).
//   Clear empties the set and numbering starts at 1 again.
// - Caption "-" is a separator, "-Text" a titled separator; neither can be
//   chosen. A tab in a caption separates the shortcut text, which is only
//   shown: acting on shortcut keys is the caller's business.
// - Parent 0 makes a top-level item; any other parent index makes a sub-item
//   of that item (the parent then opens a sub-menu).
// - ClearSubItems removes every item below the given one (sub-items of
//   sub-items too) and keeps the item itself; the remaining items are numbered
//   again without gaps, in their old order.
// - Store keeps a deep copy of the current set under a name and leaves the set
//   as it is; Restore makes a copy of a stored set current, with its numbering.
// - Queries with an index outside the set answer "nothing" (empty, 0, false)
//   and setters then do nothing. IndexForKey answers 0 when no item has the
//   key (the first item with the key when several have it).
// - The help text of an item is its action's status tip.
// - FitToScreen shortens, in the middle, the labels that would make a built
//   menu wider than three quarters of its screen; short labels stay as they
//   are.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVector>
#include <functional>

class QMenu;
class QScreen;
#include <QWidget>
#include "platform/vbimagelist.h"

class PopupMenu : public QObject
{
    Q_OBJECT
public:
    struct Item
    {
        QString caption;
        QString helpText;
        long itemData = 0;
        int parent = 0;
        int icon = -1;
        bool checked = false;
        bool enabled = true;
        QString key;
    };

    explicit PopupMenu(QObject *parent = nullptr);
    ~PopupMenu() override;

    void Clear();
    void setImageList(vbImageList *list) { m_imageList = list; }

    // Appends an item; returns its index (from 1).
    int AddItem(const QString &caption, const QString &helpText = QString(), long itemData = 0,
                int parentIndex = 0, int iconIndex = -1, bool checked = false, bool enabled = true,
                const QString &key = QString());
    int Count() const { return int(m_items.size()); }

    void Store(const QString &name);
    // Makes the stored set current; false (and an empty set) when no set has the name.
    bool Restore(const QString &name);
    bool IsStored(const QString &name) const { return m_stored.contains(name); }

    // The window the menu belongs to; popup positions are in its client area.
    QWidget *hWndOwner() const { return m_owner; }
    void setHWndOwner(QWidget *owner) { m_owner = owner; }

    // Shows the top-level items (with their sub-menus) at x, y in twips in the
    // owner's client area (screen when there is no owner). Returns the index
    // chosen, 0 for none, and raises Click with it. The trailing arguments of
    // the call are accepted and have no effect here.
    int ShowPopupMenu(long xTwips, long yTwips, long = 0, long = 0, long = 0, long = 0,
                      long = -1);

    // Builds a QMenu of the sub-items of parentIndex (0: top level). Each
    // chosen action carries its item index as data.
    QMenu *CreateMenu(int parentIndex, QWidget *parent = nullptr) const;

    // A text shown in a caption as it stands: each "&" doubled, so that it
    // marks no access key.
    static QString Literal(const QString &text);

    // Keeps menu (as built, before it shows) within three quarters of the
    // available width of screen (the primary screen when null), or within
    // maxWidth pixels: each label too wide loses the middle of its text to an
    // ellipsis. The part up to and including the access key (and a blank
    // after it, as in "&1 ") stays whole, a literal "&" ("&&") is never
    // split, and the shortcut text after the tab is kept. Widths are those of
    // the menu's own font and style.
    static void FitToScreen(QMenu *menu, const QScreen *screen);
    static void FitToWidth(QMenu *menu, int maxWidth);

    int IndexForKey(const QString &key) const;
    QString ItemKey(int index) const;
    void setItemKey(int index, const QString &key);
    long ItemData(int index) const;
    bool Checked(int index) const;
    void setChecked(int index, bool checked);
    bool Enabled(int index) const;
    void setEnabled(int index, bool enabled);
    QString Caption(int index) const;
    void setCaption(int index, const QString &caption);
    int ItemParent(int index) const;
    int ItemIcon(int index) const;
    bool IsSeparator(int index) const;
    bool HasSubItems(int index) const;

    void ClearSubItems(int index);
    void ClearSubItems(const QString &key);

    // Tests choose from a shown menu through this: it receives the menu about
    // to be shown and returns the index to choose (0 for none). While set, no
    // menu is shown.
    using Chooser = std::function<int(const PopupMenu &, int parentIndex)>;
    static void SetChooser(Chooser chooser);

signals:
    void Click(int itemNumber);

private:
    bool valid(int index) const { return index >= 1 && index <= m_items.size(); }
    int runMenu(int parentIndex, const QPoint &globalPos);

    QVector<Item> m_items;
    QHash<QString, QVector<Item>> m_stored;
    QPointer<vbImageList> m_imageList;
    QPointer<QWidget> m_owner;
};
