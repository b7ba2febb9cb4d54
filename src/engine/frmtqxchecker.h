#pragma once
// frmTQXChecker: the small modeless window shown while a whole document is
// coloured. It shows the section and subsection reached and the progress by
// line, and its button switches the frozen document's redraw on ("Unlock",
// to watch the colouring) and off again ("Lock").
#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class RichTextBox;

class frmTQXChecker : public QDialog
{
    Q_OBJECT
public:
    explicit frmTQXChecker(QWidget *owner = nullptr);
    ~frmTQXChecker() override;

    // The window shown by the running pass, or null.
    static frmTQXChecker *DefaultInstance();

    // lblCurrSection shows section, lblCurrSubSection shows subSection.
    void SetLblCaptions(const QString &section, const QString &subSection);
    // The bar runs from 1 to max; then pending events run once.
    void SetProgressInfo(long max);
    // The bar's value becomes value, the percentage label follows (rounded,
    // halves to even); then pending events run once.
    void StepIt(long value);
    // Moves the bar to the last step. The bar takes its value only when events
    // run (it cannot be seen moving before): setting it costs more than a line.
    void SyncProgress();

    // The control whose redraw the button switches; unset, the engine's
    // current control (hRichEdit) at the time of the click.
    void SetTarget(RichTextBox *box);
    // How pending events run; the pass routes it through its own yield, which
    // also lets an unlocked document show the colours made so far and calls
    // SyncProgress before events run.
    void SetYield(std::function<void()> yield);
    // True while the button offers "Lock": the user wants to watch.
    bool Unlocked() const;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblCurrSection = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lblCurrSubSection = nullptr;
    QLabel *Label7 = nullptr;
    QProgressBar *vbProgressBar1 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QPushButton *cmdToggleLock = nullptr;
    QLabel *Picture1 = nullptr;

public slots:
    void cmdToggleLock_Click();

private:
    void letEventsRun();

    QPointer<RichTextBox> m_target;
    long m_pendingValue = -1;   // last step not yet shown by the bar; -1: none
    qint64 m_shownPercent = -1; // percentage the label shows
    std::function<void()> m_yield;
};
