/*
 * Shows one item model through either a QComboBox or a QListView, chosen once in the constructor,
 * so only one of m_combo and m_list is set. Colours and item data are stored under custom item
 * roles beside the text. Selection changes from either view pass through changed(), which drops
 * repeats and changes made while AddItem appends, and raises Click.
 */
#include "platform/vbodcombolist.h"

#include <QComboBox>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QVBoxLayout>


namespace {
// These roles lie above Qt::UserRole, so they do not clash with the roles Qt itself uses.
constexpr int ColorRole = Qt::UserRole + 1;
constexpr int DataRole = Qt::UserRole + 2;

QIcon swatch(const QColor &color)
{
    QPixmap p(24, 14);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(Qt::black);
    painter.setBrush(color);
    // The frame is drawn one pixel short in each direction so its right and bottom edges stay
    // inside the 24 by 14 pixmap, the icon size the combo is given.
    painter.drawRect(0, 0, 23, 13);
    return QIcon(p);
}
} // namespace

vbODComboList::vbODComboList(QWidget *parent, ListStyle style)
    : QWidget(parent), m_model(new QStandardItemModel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (style == DropDownList) {
        m_combo = new QComboBox(this);
        m_combo->setModel(m_model);
        m_combo->setIconSize(QSize(24, 14));
        layout->addWidget(m_combo);
        setFocusProxy(m_combo);
        connect(m_combo, &QComboBox::currentIndexChanged, this, &vbODComboList::changed);
    } else {
        m_list = new QListView(this);
        m_list->setModel(m_model);
        m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_list->setSelectionMode(QAbstractItemView::SingleSelection);
        layout->addWidget(m_list);
        setFocusProxy(m_list);
        connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex &i) { changed(i.isValid() ? i.row() : -1); });
        connect(m_list, &QListView::doubleClicked, this, [this] { emit DblClick(); });
    }
}

int vbODComboList::AddItem(const QString &text, long itemData, const QColor &color)
{
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    if (color.isValid()) {
        item->setData(color, ColorRole);
        item->setIcon(swatch(color));
    }
    item->setData(qlonglong(itemData), DataRole);
    const bool wasEmpty = m_model->rowCount() == 0;
    // A combo selects its first entry by itself; the list starts unselected.
    m_adding = true;
    m_model->appendRow(item);
    if (wasEmpty && m_combo)
        m_combo->setCurrentIndex(-1);
    m_adding = false;
    return m_model->rowCount() - 1;
}

int vbODComboList::ListIndex() const
{
    if (m_combo)
        return m_combo->currentIndex();
    const QModelIndex i = m_list->currentIndex();
    // In the list, an item can be current without being selected, and only a selected item counts.
    return i.isValid() && m_list->selectionModel()->isSelected(i) ? i.row() : -1;
}

void vbODComboList::setListIndex(int index)
{
    // Indexes outside -1 to count - 1 are ignored; -1 clears the selection.
    if (index < -1 || index >= m_model->rowCount())
        return;
    if (m_combo) {
        m_combo->setCurrentIndex(index);
    } else if (index < 0) {
        m_list->selectionModel()->clear();
        // changed() is also called directly; a second report of -1 is dropped by the m_last check.
        changed(-1);
    } else {
        // ClearAndSelect makes the row both current and selected, so ListIndex reports it.
        m_list->selectionModel()->setCurrentIndex(m_model->index(index, 0),
                                                  QItemSelectionModel::ClearAndSelect);
    }
}

QString vbODComboList::ItemText(int index) const
{
    // QStandardItemModel::item returns null for a row outside the model, so a bad index gives
    // empty text, an invalid colour or 0.
    const QStandardItem *item = m_model->item(index);
    return item ? item->text() : QString();
}

QColor vbODComboList::ItemColor(int index) const
{
    const QStandardItem *item = m_model->item(index);
    return item ? item->data(ColorRole).value<QColor>() : QColor();
}

long vbODComboList::ItemData(int index) const
{
    const QStandardItem *item = m_model->item(index);
    return item ? long(item->data(DataRole).toLongLong()) : 0;
}

void vbODComboList::changed(int index)
{
    // Reporting the same index twice raises Click only once.
    if (m_adding || index == m_last)
        return;
    m_last = index;
    emit Click();
}
