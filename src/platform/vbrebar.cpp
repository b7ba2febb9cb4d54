/*
 * Places bands as toolbars in the top area of the QMainWindow given to CreateRebar, which must be
 * called before AddBand can succeed. A band is addressed by its position in m_bands. A plain
 * widget is wrapped in a toolbar this object owns and deletes on removal; a toolbar passed in is
 * used as it is. The height of the visible top-area bands is recomputed through zero-delay timers,
 * started on adds and on show, hide, move or resize of any band, and HeightChanged is emitted only
 * when that height differs from the last one reported.
 */
#include "platform/vbrebar.h"

#include <QEvent>
#include <QMainWindow>
#include <QTimer>

vbReBar::vbReBar(QObject *parent) : QObject(parent) {}

vbReBar::~vbReBar() = default;

void vbReBar::CreateRebar(QMainWindow *window) { m_window = window; }

bool vbReBar::valid(int index) const
{
    // An index counts only when it lies inside m_bands and its entry holds a toolbar.
    return index >= 0 && index < m_bands.size() && m_bands[index].bar;
}

int vbReBar::AddBand(QWidget *child, const QString &caption, bool newRow, bool allowVertical,
                     const QString &key)
{
    if (!m_window || !child)
        return -1;
    BandInfo info;
    info.key = key;
    auto *bar = qobject_cast<QToolBar *>(child);
    if (!bar) {
        bar = new QToolBar(caption, m_window);
        bar->addWidget(child);
        info.ownsBar = true;
    }
    if (bar->objectName().isEmpty())
        bar->setObjectName(key.isEmpty() ? QStringLiteral("band%1").arg(m_bands.size()) : key);
    if (!caption.isEmpty())
        bar->setWindowTitle(caption);
    // The break starts a new row before this bar; it is skipped for the first band, which has no
    // row above it.
    if (newRow && !m_bands.isEmpty())
        m_window->addToolBarBreak(Qt::TopToolBarArea);
    m_window->addToolBar(Qt::TopToolBarArea, bar);
    bar->show();
    info.bar = bar;
    m_bands.append(info);
    // This runs after the append because the setter checks the new index with valid().
    setBandAllowVertical(int(m_bands.size()) - 1, allowVertical);
    bar->installEventFilter(this);
    // The check is deferred so that it sees the bar's position and size after the window has laid
    // it out.
    QTimer::singleShot(0, this, &vbReBar::checkHeight);
    return int(m_bands.size()) - 1;
}

int vbReBar::BandIndexForKey(const QString &key) const
{
    for (int i = 0; i < m_bands.size(); ++i)
        if (m_bands[i].key == key)
            return i;
    return -1;
}



bool vbReBar::BandVisible(int index) const
{
    // Whether the band is meant to be shown (also while its window is hidden).
    return valid(index) && !m_bands[index].bar->isHidden();
}

void vbReBar::setBandVisible(int index, bool visible)
{
    if (valid(index))
        m_bands[index].bar->setVisible(visible);
}

int vbReBar::BandMinWidth(int index) const { return valid(index) ? m_bands[index].minWidth : 0; }

void vbReBar::setBandMinWidth(int index, int width)
{
    if (!valid(index))
        return;
    m_bands[index].minWidth = std::max(0, width);
    m_bands[index].bar->setMinimumWidth(m_bands[index].minWidth);
}

int vbReBar::BandMinHeight(int index) const { return valid(index) ? m_bands[index].minHeight : 0; }

void vbReBar::setBandMinHeight(int index, int height)
{
    if (!valid(index))
        return;
    m_bands[index].minHeight = std::max(0, height);
    m_bands[index].bar->setMinimumHeight(m_bands[index].minHeight);
}

bool vbReBar::BandAllowVertical(int index) const
{
    // Vertical placement is read from whether the left area is allowed, matching the two area sets
    // the setter chooses between.
    return valid(index) && (m_bands[index].bar->allowedAreas() & Qt::LeftToolBarArea);
}

void vbReBar::setBandAllowVertical(int index, bool allow)
{
    if (valid(index))
        m_bands[index].bar->setAllowedAreas(allow ? Qt::AllToolBarAreas
                                                  : Qt::TopToolBarArea | Qt::BottomToolBarArea);
}

void vbReBar::SizeBandToMin(int index)
{
    if (!valid(index))
        return;
    QToolBar *bar = m_bands[index].bar;
    // The width is the larger of the stored minimum and the bar's own minimum size hint; the
    // height is unchanged.
    bar->resize(std::max(m_bands[index].minWidth, bar->minimumSizeHint().width()), bar->height());
}

bool vbReBar::BandPosition(int index, int &left, int &top) const
{
    if (!valid(index))
        return false;
    const QToolBar *bar = m_bands[index].bar;
    // The position is relative to the bar's parent widget.
    left = bar->x();
    top = bar->y();
    return true;
}

void vbReBar::RelayoutBands()
{
    if (m_window)
        m_window->updateGeometry();
    // Unlike the event-driven checks, this one runs at once.
    checkHeight();
}

void vbReBar::RemoveAllBands()
{
    // std::as_const keeps the list from detaching while it is iterated.
    for (const BandInfo &info : std::as_const(m_bands)) {
        if (!info.bar)
            continue;
        info.bar->removeEventFilter(this);
        if (m_window)
            m_window->removeToolBar(info.bar);
        // Only bars wrapped here are deleted; a toolbar passed to AddBand is only removed from the
        // window.
        if (info.ownsBar)
            info.bar->deleteLater();
    }
    m_bands.clear();
    // Removing every band drops the height to 0, and HeightChanged is emitted if it was not 0
    // before.
    checkHeight();
}

int vbReBar::RebarHeight() const
{
    // The height spans from the highest top to the lowest bottom of visible bars in the top area:
    // rows at y 0 (height 30) and y 30 (height 28) give 58, and with no such bar the result is 0.
    int top = INT_MAX, bottom = 0;
    for (const BandInfo &info : m_bands) {
        if (!info.bar || info.bar->isHidden() || !m_window
            || m_window->toolBarArea(info.bar) != Qt::TopToolBarArea)
            continue;
        top = std::min(top, info.bar->y());
        bottom = std::max(bottom, info.bar->y() + info.bar->height());
    }
    return top == INT_MAX ? 0 : bottom - top;
}

void vbReBar::checkHeight()
{
    const int h = RebarHeight();
    if (h != m_lastHeight) {
        m_lastHeight = h;
        emit HeightChanged(h);
    }
}

bool vbReBar::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        QTimer::singleShot(0, this, &vbReBar::checkHeight);
        break;
    default:
        break;
    }
    // Returning false lets every event still reach the toolbar.
    return false;
}
