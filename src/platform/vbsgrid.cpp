/*
 * Wraps QTableWidget so callers use 1-based rows and columns: each method checks its numbers
 * against rowCount and columnCount, subtracts one, and works on the table's items, which are
 * created only when a cell is first written. Editing is left to the owner, and every path that
 * opens or closes an edit goes through the one m_editing flag.
 */
#include "platform/vbsgrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/twips.h"
#include "platform/vbimagelist.h"

namespace {
// Holds a cell's image-list index, since a QIcon set on the item cannot be turned back into its
// number for CellIcon.
constexpr int IconRole = Qt::UserRole + 1;
}

vbSGrid::vbSGrid(QWidget *parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->hide();
    // Tracking lets mouseMoveEvent report moves with no button held, not only drags.
    setMouseTracking(true);
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int oldRow, int oldCol) {
                if (row == oldRow && col == oldCol)
                    return;
                // An open editor belongs to the old cell, so it is hidden before the new cell is
                // reported; no current cell (-1) is reported as 0.
                if (m_editing)
                    EndEdit();
                emit SelectionChange(row + 1, col + 1);
            });
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int col) { requestEdit(row + 1, col + 1); });
}

int vbSGrid::AddColumn(const QString &key, const QString &header, int align, int icon, int width,
                       bool visible, bool)
{
    const int col = columnCount();
    insertColumn(col);
    auto *item = new QTableWidgetItem(header);
    // align 1 centres, 2 right-aligns, any other value left-aligns; cell() copies this header
    // alignment into each new cell of the column.
    item->setTextAlignment((align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft)
                           | Qt::AlignVCenter);
    if (m_imageList && icon >= 0)
        item->setIcon(m_imageList->Icon(icon));
    setHorizontalHeaderItem(col, item);
    if (width > 0)
        setColumnWidth(col, width);
    setColumnHidden(col, !visible);
    // col is always the last position, so the key lands at the same index as its column.
    m_keys.insert(col, key);
    return col + 1;
}

void vbSGrid::setRows(int rows) { setRowCount(std::max(0, rows)); }

QString vbSGrid::ColumnKey(int col) const { return m_keys.value(col - 1); }

// indexOf gives -1 for an unknown key, which becomes 0.
int vbSGrid::ColumnIndex(const QString &key) const { return int(m_keys.indexOf(key)) + 1; }

int vbSGrid::AddRow(int before)
{
    // With 3 rows, before 2 inserts at index 1 and returns 2; before 0 or 5 appends at index 3 and
    // returns 4.
    const int at = before >= 1 && before <= rowCount() ? before - 1 : rowCount();
    insertRow(at);
    return at + 1;
}

void vbSGrid::RemoveRow(int row)
{
    if (row >= 1 && row <= rowCount())
        removeRow(row - 1);
}

void vbSGrid::Clear()
{
    if (m_editing)
        EndEdit();
    setRowCount(0);
}

QTableWidgetItem *vbSGrid::cell(int row, int col, bool create)
{
    if (row < 1 || row > rowCount() || col < 1 || col > columnCount())
        return nullptr;
    QTableWidgetItem *it = item(row - 1, col - 1);
    // The new item takes its column header's alignment, or left when the column has no header
    // item.
    if (!it && create) {
        it = new QTableWidgetItem;
        const QTableWidgetItem *header = horizontalHeaderItem(col - 1);
        it->setTextAlignment(header ? Qt::Alignment(header->textAlignment())
                                    : Qt::AlignLeft | Qt::AlignVCenter);
        setItem(row - 1, col - 1, it);
    }
    return it;
}

const QTableWidgetItem *vbSGrid::cell(int row, int col) const
{
    if (row < 1 || row > rowCount() || col < 1 || col > columnCount())
        return nullptr;
    return item(row - 1, col - 1);
}

QString vbSGrid::CellText(int row, int col) const
{
    const QTableWidgetItem *it = cell(row, col);
    return it ? it->text() : QString();
}

void vbSGrid::setCellText(int row, int col, const QString &text)
{
    if (QTableWidgetItem *it = cell(row, col, true))
        it->setText(text);
}

QColor vbSGrid::CellBackColor(int row, int col) const
{
    const QTableWidgetItem *it = cell(row, col);
    const QBrush b = it ? it->background() : QBrush();
    // NoBrush is what setCellBackColor stores for an invalid colour, so the pair round-trips to an
    // invalid QColor.
    return b.style() == Qt::NoBrush ? QColor() : b.color();
}

void vbSGrid::setCellBackColor(int row, int col, const QColor &color)
{
    if (QTableWidgetItem *it = cell(row, col, true))
        it->setBackground(color.isValid() ? QBrush(color) : QBrush());
}

int vbSGrid::CellIcon(int row, int col) const
{
    const QTableWidgetItem *it = cell(row, col);
    // -1 when no index was ever set on the cell.
    return it && it->data(IconRole).isValid() ? it->data(IconRole).toInt() : -1;
}

void vbSGrid::setCellIcon(int row, int col, int icon)
{
    QTableWidgetItem *it = cell(row, col, true);
    if (!it)
        return;
    // The index is kept even when no icon can be shown, so CellIcon still returns it.
    it->setData(IconRole, icon);
    it->setIcon(m_imageList && icon >= 0 ? m_imageList->Icon(icon) : QIcon());
}

bool vbSGrid::CellSelected(int row, int col) const
{
    if (row < 1 || row > rowCount() || col < 1 || col > columnCount())
        return false;
    return selectionModel()->isSelected(model()->index(row - 1, col - 1));
}

void vbSGrid::setCellSelected(int row, int col, bool selected)
{
    if (row < 1 || row > rowCount() || col < 1 || col > columnCount())
        return;
    const QModelIndex index = model()->index(row - 1, col - 1);
    if (!selected) {
        selectionModel()->select(index, QItemSelectionModel::Deselect);
        return;
    }
    // Single selection clears the old cell; in row mode the Rows flag takes the whole row.
    // setCurrentIndex also moves the current cell, which raises SelectionChange.
    QItemSelectionModel::SelectionFlags flags =
        selectionMode() == QAbstractItemView::SingleSelection ? QItemSelectionModel::ClearAndSelect
                                                              : QItemSelectionModel::Select;
    if (selectionBehavior() == QAbstractItemView::SelectRows)
        flags |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(index, flags);
}

int vbSGrid::SelectedRow() const
{
    const QModelIndex i = currentIndex();
    // The current index can remain after its cell is deselected; then 0 is returned.
    return i.isValid() && selectionModel()->isSelected(i) ? i.row() + 1 : 0;
}

int vbSGrid::SelectedCol() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() && selectionModel()->isSelected(i) ? i.column() + 1 : 0;
}

int vbSGrid::RowHeight(int row) const { return row >= 1 && row <= rowCount() ? rowHeight(row - 1) : 0; }

void vbSGrid::setRowHeight(int row, int height)
{
    if (row >= 1 && row <= rowCount() && height > 0)
        QTableWidget::setRowHeight(row - 1, height);
}

void vbSGrid::setMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void vbSGrid::setRowMode(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void vbSGrid::requestEdit(int row, int col)
{
    if (row < 1 || col < 1)
        return;
    // Set before the signal so a handler already sees Editing() as true; indexes below 1 (an
    // invalid current cell) start nothing.
    m_editing = true;
    emit RequestEdit(row, col);
}

void vbSGrid::StartEdit(int row, int col)
{
    if (row < 1 || row > rowCount() || col < 1 || col > columnCount())
        return;
    // Selecting first lets a move away from a cell with an open edit raise HideEditor before the
    // new RequestEdit.
    setCellSelected(row, col, true);
    requestEdit(row, col);
}

void vbSGrid::EndEdit()
{
    if (!m_editing)
        return;
    m_editing = false;
    emit HideEditor();
}

bool vbSGrid::CellBoundary(int row, int col, int &left, int &top, int &width, int &height) const
{
    if (row < 1 || row > rowCount() || col < 1 || col > columnCount())
        return false;
    // Viewport positions are mapped into grid-widget pixels, which adds the viewport's offset past
    // the header and frame.
    const QPoint at = viewport()->mapTo(this, QPoint(columnViewportPosition(col - 1),
                                                    rowViewportPosition(row - 1)));
    left = at.x();
    top = at.y();
    width = columnWidth(col - 1);
    height = QTableWidget::rowHeight(row - 1);
    return true;
}

bool vbSGrid::CellFromPoint(int x, int y, int &row, int &col) const
{
    const QModelIndex i = indexAt(viewport()->mapFrom(this, QPoint(x, y)));
    if (!i.isValid())
        return false;
    row = i.row() + 1;
    col = i.column() + 1;
    return true;
}

void vbSGrid::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_F2 || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && currentIndex().isValid()) {
        requestEdit(currentRow() + 1, currentColumn() + 1);
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void vbSGrid::mouseMoveEvent(QMouseEvent *event)
{
    QTableWidget::mouseMoveEvent(event);
    const double tpx = platform::TwipsPerPixelX(this), tpy = platform::TwipsPerPixelY(this);
    const QPoint p = viewport()->mapTo(this, event->position().toPoint());
    // button and shift are bit sets, since several may be held during a move: left and right held
    // give 3.
    int button = 0;
    if (event->buttons() & Qt::LeftButton)
        button |= 1;
    if (event->buttons() & Qt::RightButton)
        button |= 2;
    if (event->buttons() & Qt::MiddleButton)
        button |= 4;
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (event->modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (event->modifiers() & Qt::AltModifier)
        shift |= 4;
    // Pixels become twips by the widget's factor; at 15 twips per pixel, x 10 becomes 150.
    emit MouseMove(button, shift, int(p.x() * tpx), int(p.y() * tpy));
}
