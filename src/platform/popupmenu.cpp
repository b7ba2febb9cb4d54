#include "platform/popupmenu.h"

#include <algorithm>

#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWidget>

#include "platform/deletehold.h"
#include "platform/vbimagelist.h"
#include "platform/twips.h"

namespace {

PopupMenu::Chooser &chooser()
{
    static PopupMenu::Chooser c;
    return c;
}

// A label as QMenu measures it: one line, "&" marks shown as underlines.
int labelWidth(const QFontMetrics &fm, const QString &label)
{
    return fm.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, label).width();
}

// An item text's label: the text before the tab that starts its shortcut.
QString labelOf(const QString &text)
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? text : text.left(tab);
}

// An item text cut into what shortening keeps whole (the head up to the
// access key and a blank after it; the shortcut text from the tab on) and
// the rest as it is shown, "&" marks resolved.
struct LabelParts
{
    QString head;
    QString rest;
    QString shortcut;
};

LabelParts splitLabel(const QString &text)
{
    LabelParts parts;
    const QString label = labelOf(text);
    parts.shortcut = text.mid(label.size());
    qsizetype headEnd = 0;
    for (qsizetype i = 0; i + 1 < label.size(); ++i) {
        if (label.at(i) != QLatin1Char('&'))
            continue;
        if (label.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        headEnd = i + 2;
        if (headEnd < label.size() && label.at(headEnd) == QLatin1Char(' '))
            ++headEnd;
        break;
    }
    parts.head = label.left(headEnd);
    for (qsizetype i = headEnd; i < label.size(); ++i) {
        if (label.at(i) == QLatin1Char('&') && i + 1 < label.size())
            ++i;
        parts.rest += label.at(i);
    }
    return parts;
}

// text with its label shortened in the middle to at most width pixels.
QString elideLabel(const QString &text, const QFontMetrics &fm, int width)
{
    const LabelParts parts = splitLabel(text);
    // The rest is elided as shown and escaped afterwards, so that the cut
    // never falls between the two characters of a "&&".
    QString rest = fm.elidedText(parts.rest, Qt::ElideMiddle, std::max(0, width - labelWidth(fm, parts.head)));
    if (rest.isEmpty() && !parts.rest.isEmpty())
        rest = QString(QChar(0x2026));
    return parts.head + PopupMenu::Literal(rest) + parts.shortcut;
}

} // namespace

PopupMenu::PopupMenu(QObject *parent) : QObject(parent) {}

PopupMenu::~PopupMenu() = default;

void PopupMenu::SetChooser(Chooser c) { chooser() = std::move(c); }

void PopupMenu::Clear() { m_items.clear(); }

int PopupMenu::AddItem(const QString &caption, const QString &helpText, long itemData,
                       int parentIndex, int iconIndex, bool checked, bool enabled,
                       const QString &key)
{
    Item item;
    item.caption = caption;
    item.helpText = helpText;
    item.itemData = itemData;
    // A parent that does not exist (yet) would hide the item for good; it
    // goes to the top level instead.
    item.parent = valid(parentIndex) ? parentIndex : 0;
    item.icon = iconIndex;
    item.checked = checked;
    item.enabled = enabled;
    item.key = key;
    m_items.append(item);
    return int(m_items.size());
}

void PopupMenu::Store(const QString &name) { m_stored.insert(name, m_items); }

bool PopupMenu::Restore(const QString &name)
{
    auto it = m_stored.constFind(name);
    if (it == m_stored.constEnd()) {
        m_items.clear();
        return false;
    }
    m_items = it.value();
    return true;
}

int PopupMenu::IndexForKey(const QString &key) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].key == key)
            return i + 1;
    return 0;
}

QString PopupMenu::ItemKey(int index) const { return valid(index) ? m_items[index - 1].key : QString(); }
void PopupMenu::setItemKey(int index, const QString &key) { if (valid(index)) m_items[index - 1].key = key; }
long PopupMenu::ItemData(int index) const { return valid(index) ? m_items[index - 1].itemData : 0; }
bool PopupMenu::Checked(int index) const { return valid(index) && m_items[index - 1].checked; }
void PopupMenu::setChecked(int index, bool checked) { if (valid(index)) m_items[index - 1].checked = checked; }
bool PopupMenu::Enabled(int index) const { return valid(index) && m_items[index - 1].enabled; }
void PopupMenu::setEnabled(int index, bool enabled) { if (valid(index)) m_items[index - 1].enabled = enabled; }
QString PopupMenu::Caption(int index) const { return valid(index) ? m_items[index - 1].caption : QString(); }
void PopupMenu::setCaption(int index, const QString &caption) { if (valid(index)) m_items[index - 1].caption = caption; }
int PopupMenu::ItemParent(int index) const { return valid(index) ? m_items[index - 1].parent : 0; }
int PopupMenu::ItemIcon(int index) const { return valid(index) ? m_items[index - 1].icon : -1; }

bool PopupMenu::IsSeparator(int index) const
{
    return valid(index) && m_items[index - 1].caption.startsWith(QLatin1Char('-'));
}

bool PopupMenu::HasSubItems(int index) const
{
    for (const Item &item : m_items)
        if (item.parent == index)
            return index != 0;
    return false;
}

void PopupMenu::ClearSubItems(int index)
{
    if (!valid(index))
        return;
    // Mark the whole subtree: an item goes when its parent goes. Parents
    // always precede their children, so one forward pass finds them all.
    QVector<bool> gone(m_items.size() + 1, false);
    for (int i = 1; i <= m_items.size(); ++i) {
        const int p = m_items[i - 1].parent;
        if (p == index || (p > 0 && gone[p]))
            gone[i] = true;
    }
    QVector<int> newIndex(m_items.size() + 1, 0);
    QVector<Item> kept;
    for (int i = 1; i <= m_items.size(); ++i) {
        if (gone[i])
            continue;
        kept.append(m_items[i - 1]);
        newIndex[i] = int(kept.size());
    }
    for (Item &item : kept)
        item.parent = item.parent > 0 ? newIndex[item.parent] : 0;
    m_items = kept;
}

void PopupMenu::ClearSubItems(const QString &key) { ClearSubItems(IndexForKey(key)); }

namespace {
void fitSectionTitles(QMenu *menu, const QList<QAction *> &sections)
{
    // QMenu sizes a titled separator as a line and draws its title in what
    // the other items leave: "@Functions: Right hand side only" lost its
    // last letters. The menu is made wide enough for each title whole, with
    // room at both ends.
    const QFontMetrics fm = menu->fontMetrics();
    int least = 0;
    for (QAction *section : sections) {
        const int beside = menu->sizeHint().width() - menu->actionGeometry(section).width();
        least = std::max(least, fm.horizontalAdvance(section->text()) + fm.height() + beside);
    }
    if (least > menu->sizeHint().width())
        menu->setMinimumWidth(least);
}
} // namespace

QMenu *PopupMenu::CreateMenu(int parentIndex, QWidget *parent) const
{
    auto *menu = new QMenu(parent);
    QList<QAction *> sections;
    for (int i = 1; i <= m_items.size(); ++i) {
        const Item &item = m_items[i - 1];
        if (item.parent != parentIndex)
            continue;
        if (item.caption == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        if (item.caption.startsWith(QLatin1Char('-'))) {
            sections << menu->addSection(item.caption.mid(1));
            continue;
        }
        QAction *action;
        if (HasSubItems(i)) {
            QMenu *sub = CreateMenu(i, menu);
            sub->setTitle(item.caption);
            action = sub->menuAction();
            menu->addAction(action);
        } else {
            // QMenu shows the text after a tab as the shortcut column.
            action = menu->addAction(item.caption);
            action->setData(i);
        }
        if (m_imageList && item.icon >= 0)
            action->setIcon(m_imageList->Icon(item.icon));
        action->setIconVisibleInMenu(true);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        action->setEnabled(item.enabled);
        if (!item.helpText.isEmpty())
            action->setStatusTip(item.helpText);
    }
    fitSectionTitles(menu, sections);
    return menu;
}

int PopupMenu::runMenu(int parentIndex, const QPoint &globalPos)
{
    int chosen = 0;
    const bool empty = std::none_of(m_items.cbegin(), m_items.cend(),
                                    [parentIndex](const Item &i) { return i.parent == parentIndex; });
    if (empty)
        return 0;   // nothing to show
    if (chooser()) {
        chosen = chooser()(*this, parentIndex);
        // Only what a user could pick counts: an enabled item that is not a
        // separator and opens no sub-menu.
        if (!valid(chosen) || !Enabled(chosen) || IsSeparator(chosen) || HasSubItems(chosen))
            chosen = 0;
    } else {
        QMenu *menu = CreateMenu(parentIndex, m_owner);
        // Its owner closed while the menu runs goes once the menu is deleted.
        const platform::DeferredDeleteHold hold(menu);
        if (QAction *a = menu->exec(globalPos))
            chosen = a->data().toInt();
        delete menu;
    }
    if (chosen > 0)
        emit Click(chosen);
    return chosen;
}

int PopupMenu::ShowPopupMenu(long xTwips, long yTwips, long, long, long, long, long)
{
    QPoint pos(int(xTwips / platform::TwipsPerPixelX(m_owner)),
               int(yTwips / platform::TwipsPerPixelY(m_owner)));
    if (m_owner)
        pos = m_owner->mapToGlobal(pos);
    return runMenu(0, pos);
}

QString PopupMenu::Literal(const QString &text)
{
    QString literal = text;
    return literal.replace(QLatin1Char('&'), QLatin1String("&&"));
}

void PopupMenu::FitToScreen(QMenu *menu, const QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        FitToWidth(menu, screen->availableGeometry().width() * 3 / 4);
}

void PopupMenu::FitToWidth(QMenu *menu, int maxWidth)
{
    if (!menu)
        return;
    const QFontMetrics fm = menu->fontMetrics();
    const QList<QAction *> actions = menu->actions();
    QStringList texts;
    int widest = 0;
    for (const QAction *a : actions) {
        texts << a->text();
        if (!a->isSeparator())
            widest = std::max(widest, labelWidth(fm, labelOf(a->text())));
    }
    // The widest label sets the menu's width: every label is cut from its
    // whole text to what the menu leaves it, and shorter again should the
    // style's measure of the menu differ by a little.
    int budget = widest;
    for (int pass = 0; pass < 4; ++pass) {
        const int excess = menu->sizeHint().width() - maxWidth;
        if (excess <= 0)
            return;
        budget -= excess;
        for (qsizetype i = 0; i < actions.size(); ++i)
            if (!actions.at(i)->isSeparator() && labelWidth(fm, labelOf(texts.at(i))) > budget)
                actions.at(i)->setText(elideLabel(texts.at(i), fm, budget));
    }
}
