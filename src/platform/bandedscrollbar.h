#pragma once
// A scroll bar that paints itself in bands of rows.
//
// The raster paint engine hands a fill of many rows (a tall scroll bar's
// groove and handle gradients) to a pool of threads, a few dozen rows each,
// and waits for them. For a bar a few pixels wide the waking and waiting
// cost several times the fill itself: a press of Find Next spent more on
// its scroll bar than on the text it showed. Clipped to bands of fewer rows
// than that, the same drawing stays on this thread; the pixels are the same.
// While the pointer is on the bar or a button is down, the bar paints as
// usual (its hovered or pressed part is known only to itself).
#include <QScrollBar>

namespace platform {

class BandedScrollBar : public QScrollBar
{
public:
    explicit BandedScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Rows in a band: below the rows at which the engine starts threads.
    static constexpr int kBandRows = 64;

    // For tests: the paints drawn in bands, and whether that way is taken.
    int bandedPaints() const { return m_bandedPaints; }
    void setBanding(bool on) { m_banding = on; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int m_bandedPaints = 0;
    bool m_banding = true;
};

} // namespace platform
