#include "platform/vbstatusbar.h"

#include <QHBoxLayout>
#include <QFrame>
#include <QLabel>

#include "platform/vbimagelist.h"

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
    layout->addWidget(p.icon);
    layout->addWidget(p.text, 1);
    if (!toolTip.isEmpty())
        p.box->setToolTip(toolTip);
    if (width > 0)
        p.box->setFixedWidth(width);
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
    if (valid(panel))
        m_panels[panel - 1].text->setText(text);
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
}

int vbStatusBar::PanelWidth(int panel) const { return valid(panel) ? m_panels[panel - 1].box->width() : 0; }

void vbStatusBar::setPanelWidth(int panel, int width)
{
    if (valid(panel) && width > 0)
        m_panels[panel - 1].box->setFixedWidth(width);
}
