#pragma once
// vbODComboList: a list of entries drawn with a colour swatch or an icon,
// either as a drop-down combo or as an open list. Entries are numbered from
// 0; ListIndex is -1 when none is selected.
//
// Click is raised for every change of the selected entry, by the user or by
// code; DblClick for a double click on an entry of the open list.
#include <QColor>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QListView;
class QStandardItemModel;
class vbImageList;

class vbODComboList : public QWidget
{
    Q_OBJECT
public:
    enum ListStyle { DropDownList, OpenList };

    explicit vbODComboList(QWidget *parent = nullptr, ListStyle style = DropDownList);

    void setImageList(vbImageList *list) { m_imageList = list; }
    ListStyle Style() const { return m_style; }

    // Appends an entry; a valid colour gives it a swatch of that colour, an
    // icon index an icon of the image list. Returns its index.
    int AddItem(const QString &text, int icon = -1, int indent = 0, long itemData = -1,
                const QColor &color = QColor());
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

    ListStyle m_style;
    QStandardItemModel *m_model;
    QComboBox *m_combo = nullptr;
    QListView *m_list = nullptr;
    QPointer<vbImageList> m_imageList;
    int m_last = -1;
    bool m_adding = false;
};
