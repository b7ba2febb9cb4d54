#pragma once
// vbSGrid: a grid over QTableWidget, rows and columns numbered from 1.
//
// Contract
// - Columns have keys (AddColumn returns the column's number); rows are
//   added, inserted, removed and cleared while the columns stay.
// - Cells hold text, a back colour and an icon of the image list.
// - SelectionChange(row, col) is raised for every change of the selected
//   cell, by the user or by code; SelectedRow/SelectedCol are 0 when nothing
//   is selected. With MultiSelect several rows can be selected at a time;
//   with RowMode a row is selected as a whole.
// - The grid never edits a cell itself: a double click, F2 or Enter on a cell
//   raises RequestEdit(row, col) for the form to place its own editor (the
//   rectangle comes from CellBoundary), as StartEdit does from code; EndEdit,
//   or a change of the selected cell while an edit is open, raises HideEditor.
// - MouseMove(button, shift, x, y) reports the pointer in twips of the grid
//   (15 per pixel at 96 dpi), as forms measure it; CellFromPoint takes pixels.
// - setRedraw(false) stops painting until setRedraw(true).
#include <QColor>
#include <QPointer>
#include <QTableWidget>

class vbImageList;

class vbSGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit vbSGrid(QWidget *parent = nullptr);

    void setImageList(vbImageList *list) { m_imageList = list; }

    // align 0 left, 1 centre, 2 right; icon -1 none; width in pixels.
    int AddColumn(const QString &key, const QString &header = QString(), int align = 0,
                  int icon = -1, int width = -1, bool visible = true, bool = true);
    int Columns() const { return columnCount(); }
    int Rows() const { return rowCount(); }
    void setRows(int rows);
    QString ColumnKey(int col) const;
    int ColumnIndex(const QString &key) const;      // 0 when no column has it

    // Inserts a row before the given one, or appends (0 or beyond the end);
    // returns the new row's number.
    int AddRow(int before = 0);
    void RemoveRow(int row);
    void Clear();                                    // every row; columns stay

    QString CellText(int row, int col) const;
    void setCellText(int row, int col, const QString &text);
    QColor CellBackColor(int row, int col) const;    // invalid when none set
    void setCellBackColor(int row, int col, const QColor &color);
    int CellIcon(int row, int col) const;
    void setCellIcon(int row, int col, int icon);
    bool CellSelected(int row, int col) const;
    void setCellSelected(int row, int col, bool selected);
    int SelectedRow() const;
    int SelectedCol() const;
    int RowHeight(int row) const;
    void setRowHeight(int row, int height);

    void setMultiSelect(bool on);
    void setRowMode(bool on);
    void setRedraw(bool on) { setUpdatesEnabled(on); }

    // Selects the cell (which scrolls it into view) and raises RequestEdit for it.
    void StartEdit(int row, int col);
    void EndEdit();
    bool Editing() const { return m_editing; }
    // The cell's rectangle in pixels of the grid widget; false for no cell.
    bool CellBoundary(int row, int col, int &left, int &top, int &width, int &height) const;
    // The cell at x, y (pixels of the grid widget); false when none.
    bool CellFromPoint(int x, int y, int &row, int &col) const;

signals:
    void SelectionChange(int row, int col);
    void RequestEdit(int row, int col);
    void HideEditor();
    void MouseMove(int button, int shift, int x, int y);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QTableWidgetItem *cell(int row, int col, bool create);
    const QTableWidgetItem *cell(int row, int col) const;
    void requestEdit(int row, int col);

    QPointer<vbImageList> m_imageList;
    QStringList m_keys;
    bool m_editing = false;
};
