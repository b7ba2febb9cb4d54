#pragma once
// vbReBar: the bands of the main window, each a QToolBar in the window's top
// toolbar area.
//
// Contract
// - AddBand(child, caption, newRow, allowVertical, key) puts the child into a
//   band and returns the band's index (from 0, in order of addition): a
//   QToolBar child is the band itself, any other widget is placed in a new
//   QToolBar. A band that starts a new row gets a toolbar break before it
//   (the first band always begins the first row).
// - BandPosition gives a band's left and top in pixels within the window's
//   top toolbar area; bands on one row have the same top.
// - HeightChanged(height) is raised when the height taken by the bands
//   changes (bands shown, hidden, moved to another row).
#include <QPointer>
#include <QVector>
#include <QObject>
#include <QToolBar>

#include <QMainWindow>

class vbReBar : public QObject
{
    Q_OBJECT
public:
    explicit vbReBar(QObject *parent = nullptr);
    ~vbReBar() override;

    // The window whose top toolbar area holds the bands.
    void CreateRebar(QMainWindow *window);

    int AddBand(QWidget *child, const QString &caption = QString(), bool newRow = false,
                bool allowVertical = false, const QString &key = QString());
    int BandCount() const { return int(m_bands.size()); }
    // -1 when no band has the key.
    int BandIndexForKey(const QString &key) const;

    bool BandVisible(int index) const;
    void setBandVisible(int index, bool visible);
    int BandMinWidth(int index) const;
    void setBandMinWidth(int index, int width);
    int BandMinHeight(int index) const;
    void setBandMinHeight(int index, int height);
    // Whether the band may be docked at the window's sides; false keeps it
    // in the top and bottom areas.
    bool BandAllowVertical(int index) const;
    void setBandAllowVertical(int index, bool allow);
    // Shrinks the band to its minimum width (as far as its content allows).
    void SizeBandToMin(int index);
    bool BandPosition(int index, int &left, int &top) const;

    void RelayoutBands();
    void RemoveAllBands();
    // The height the bands take now, in pixels.
    int RebarHeight() const;

signals:
    void HeightChanged(int height);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct BandInfo
    {
        QPointer<QToolBar> bar;
        QString key;
        bool ownsBar = false;
        int minWidth = 0;
        int minHeight = 0;
    };
    bool valid(int index) const;
    void checkHeight();

    QPointer<QMainWindow> m_window;
    QVector<BandInfo> m_bands;
    int m_lastHeight = -1;
};
