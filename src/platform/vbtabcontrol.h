#pragma once
// vbTabControl: a strip of tabs, numbered from 1 in the order added; the form
// shows its own page for the selected tab.
//
// Contract
// - The first tab added is selected (without events).
// - Whenever the selection changes (mouse, keyboard or code), BeforeTabClick
//   is raised first, while the old tab is still the selected one, then the
//   selection changes and TabClick(tab) is raised.
// - Selecting from code raises TabClick also when the tab was selected
//   already (without BeforeTabClick, since nothing changes).
#include <QPointer>
#include <QTabBar>

#include "platform/vbimagelist.h"

class vbTabControl : public QTabBar
{
    Q_OBJECT
public:
    explicit vbTabControl(QWidget *parent = nullptr);

    void setImageList(vbImageList *list) { m_imageList = list; }

    // Appends a tab; returns its number.
    int AddTab(const QString &caption, int icon = -1);
    int TabCount() const { return count(); }
    // 0 when there are no tabs.
    int SelectedTab() const { return currentIndex() + 1; }
    void setSelectedTab(int tab);
    QString TabCaption(int tab) const { return tabText(tab - 1); }

signals:
    void BeforeTabClick();
    void TabClick(int tab);

private:
    void changed(int index);

    QPointer<vbImageList> m_imageList;
    int m_selected = -1;      // the index last reported
    bool m_adding = false;
    bool m_reverting = false;
};
