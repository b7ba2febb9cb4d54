#pragma once
// vbODComboList: a list of entries, each drawn with a colour swatch or as
// plain text, either as a drop-down combo or as an open list. Entries are numbered from
// 0; ListIndex is -1 when none is selected.
//
// Click is raised for every change of the selected entry, by the user or by
// code; DblClick for a double click on an entry of the open list.
#include <QColor>
#include <QWidget>

class QComboBox;
class QListView;
class QStandardItemModel;

class vbODComboList : public QWidget
{
    Q_OBJECT
public:
    enum ListStyle { DropDownList, OpenList };

    explicit vbODComboList(QWidget *parent = nullptr, ListStyle style = DropDownList);

    // Appends an entry; a valid colour gives it a swatch of that colour.
    // Returns its index.
    int AddItem(const QString &text, long itemData = -1, const QColor &color = QColor());
    int ListIndex() const;
    void setListIndex(int index);
    QString ItemText(int index) const;
    QColor ItemColor(int index) const;      // invalid when the entry has none
    long ItemData(int index) const;

signals:
    void Click();
    void DblClick();

private:
    void changed(int index);

    QStandardItemModel *m_model;
    QComboBox *m_combo = nullptr;
    QListView *m_list = nullptr;
    int m_last = -1;
    bool m_adding = false;
};
