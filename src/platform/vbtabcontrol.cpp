/*
 * Turns QTabBar's after-the-fact currentChanged into a before/after pair by briefly switching back
 * to the old tab, with two flags keeping its own switches and tab additions from being reported.
 */
#include "platform/vbtabcontrol.h"

#include "platform/vbimagelist.h"

vbTabControl::vbTabControl(QWidget *parent) : QTabBar(parent)
{
    setExpanding(false);
    connect(this, &QTabBar::currentChanged, this, &vbTabControl::changed);
}

int vbTabControl::AddTab(const QString &caption, int icon)
{
    // addTab selects the first tab and emits currentChanged; the flag keeps that silent.
    m_adding = true;
    const int index = addTab(caption);
    m_adding = false;
    if (m_imageList && icon >= 0)
        setTabIcon(index, m_imageList->Icon(icon));
    if (m_selected < 0)
        m_selected = currentIndex();
    return index + 1;
}

void vbTabControl::changed(int index)
{
    if (m_reverting || m_adding)
        return;
    if (index == m_selected)
        return;
    // Raise the before-event with the old tab still selected, whatever made
    // the change (QTabBar has already switched).
    m_reverting = true;
    const int now = index;
    // With tab 1 selected and tab 2 clicked: back to index 0, BeforeTabClick, forward to index 1,
    // TabClick(2).
    if (m_selected >= 0 && m_selected < count())
        setCurrentIndex(m_selected);
    m_reverting = false;
    emit BeforeTabClick();
    m_reverting = true;
    setCurrentIndex(now);
    m_reverting = false;
    m_selected = now;
    emit TabClick(now + 1);
}

void vbTabControl::setSelectedTab(int tab)
{
    if (tab < 1 || tab > count())
        return;
    if (tab - 1 == currentIndex()) {
        emit TabClick(tab);
        return;
    }
    setCurrentIndex(tab - 1);   // raises both events through changed()
}
