#pragma once
// vbStatusBar: a status bar of panels (numbered from 1), each an icon of the
// image list and a text, with a width in pixels that only a longer text
// exceeds.
#include <QPointer>
#include <QStatusBar>

class QLabel;
class vbImageList;

class vbStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit vbStatusBar(QWidget *parent = nullptr);

    void setImageList(vbImageList *list) { m_imageList = list; }

    // Returns the new panel's number. Style and tooltip are accepted; the
    // tooltip is shown when not empty.
    int AddPanel(int style = 0, const QString &text = QString(), const QString &toolTip = QString(),
                 int image = -1, int width = 0);
    QString PanelText(int panel) const;
    void setPanelText(int panel, const QString &text);
    int PanelIcon(int panel) const;
    void setPanelIcon(int panel, int image);
    int PanelWidth(int panel) const;

private:
    struct Panel
    {
        QWidget *box = nullptr;
        QLabel *icon = nullptr;
        QLabel *text = nullptr;
        int image = -1;
        int width = 0;     // as given; 0 = as wide as the contents
    };
    void fitPanel(Panel &p);
    bool valid(int panel) const { return panel >= 1 && panel <= m_panels.size(); }

    QPointer<vbImageList> m_imageList;
    QList<Panel> m_panels;
};
