#include "platform/vbstatusbar.h"

#include <QHBoxLayout>
#include <QFrame>
#include <QLabel>

#include "platform/vbimagelist.h"

#include <algorithm>

vbStatusBar::vbStatusBar(QWidget *parent) : QStatusBar(parent) { setSizeGripEnabled(true); }

int vbStatusBar::AddPanel(int, const QString &text, const QString &toolTip, int image, int width)
{
    Panel p;
    p.box = new QFrame(this);
    static_cast<QFrame *>(p.box)->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto *layout = new QHBoxLayout(p.box);
    layout->setContentsMargins(3, 0, 3, 0);
    layout->setSpacing(4);
    p.icon = new QLabel(p.box);
    p.icon->setFixedSize(16, 16);
    p.text = new QLabel(text, p.box);
    // Opaque (it fills itself with the window's colour, which is what lies
    // beneath it): a new text repaints the text alone, not the bar, the
    // panel and the window under it.
    p.text->setAutoFillBackground(true);
    layout->addWidget(p.icon);
    layout->addWidget(p.text, 1);
    if (!toolTip.isEmpty())
        p.box->setToolTip(toolTip);
    p.width = width;
    addPermanentWidget(p.box);
    m_panels.append(p);
    const int n = int(m_panels.size());
    setPanelIcon(n, image);
    return n;
}

QString vbStatusBar::PanelText(int panel) const
{
    return valid(panel) ? m_panels[panel - 1].text->text() : QString();
}

void vbStatusBar::setPanelText(int panel, const QString &text)
{
    if (!valid(panel))
        return;
    // The caret's place is shown at every key: an unchanged text shows nothing
    // anew.
    Panel &p = m_panels[panel - 1];
    if (p.text->text() == text)
        return;
    p.text->setText(text);
    fitPanel(p);
}

// A panel has its given width, or the width its icon and text need when
// that is more (the font may be wider than the one the widths were chosen
// for): a text is never cut off.
void vbStatusBar::fitPanel(Panel &p)
{
    if (p.width <= 0)
        return;
    p.box->layout()->invalidate();
    const QSize hint = p.box->sizeHint();
    const int width = std::max(p.width, hint.width());
    if (p.box->minimumWidth() != width || p.box->maximumWidth() != width)
        p.box->setFixedWidth(width);
    // Fixed in both directions, a panel whose text changes is laid out and
    // redrawn alone: the bar is not laid out and redrawn after it.
    if (p.box->minimumHeight() != hint.height() || p.box->maximumHeight() != hint.height())
        p.box->setFixedHeight(hint.height());
}

int vbStatusBar::PanelIcon(int panel) const { return valid(panel) ? m_panels[panel - 1].image : -1; }

void vbStatusBar::setPanelIcon(int panel, int image)
{
    if (!valid(panel))
        return;
    Panel &p = m_panels[panel - 1];
    p.image = image;
    const QPixmap pixmap = m_imageList && image >= 0 ? m_imageList->Pixmap(image) : QPixmap();
    p.icon->setPixmap(pixmap);
    p.icon->setVisible(!pixmap.isNull());
    fitPanel(p);
}

int vbStatusBar::PanelWidth(int panel) const { return valid(panel) ? m_panels[panel - 1].box->width() : 0; }

