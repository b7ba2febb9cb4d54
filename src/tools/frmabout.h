#pragma once
// frmAbout: the about box ("About"): product name, version, description, the
// contact addresses (mail links), the thanks box, and a small hidden
// animation.
//
// Contract
// - lblVersion reads "TQX Editor Beta <major>.<minor as 00>, build <revision
//   as 0000>", lblInfo_7 "Beta <major>.<minor as 00>".
// - The animation shows only when "Special" / "frmAboutBox Easter Egg" is
//   exactly "Enabled" (the splash screen writes it for one run): picEasterEgg
//   appears and Timer1 (50 ms) runs the ten frames 0..9 round; a click on the
//   box pauses and resumes it. A frame that cannot be loaded leaves the box
//   blank.
// - A mail label turns red while the mouse is pressed on it and blue again
//   when released; a click opens "MailTo:" and its address.
// - F1 opens help topic 100.
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include "editing/dialogbase.h"

class frmAbout : public DialogBase
{
    Q_OBJECT
public:
    static constexpr long HelpTopic = 100;
    static constexpr int FrameCount = 10;

    explicit frmAbout(QWidget *parent = nullptr);

    QWidget *picLogo;
    QList<QLabel *> lblInfo;       // lblInfo_0 to lblInfo_7
    QList<QLabel *> lblDotLine;
    QList<QLabel *> lblMail;
    QLabel *lblVersion;
    QLabel *lblDescription;
    QPushButton *cmdOK;
    QPushButton *cmdThanks;
    QLabel *picEasterEgg;
    QList<QPixmap> imgEasterEggImages;  // the frames; a missing one is a null pixmap
    QTimer *Timer1;

    // The frame counter: 0 when the box opens, then 1 to 10 (frame counter - 1 shown).
    int FrameCounter() const { return m_frame; }

    static QString VersionLabel(int major, int minor, int revision);
    static QString InfoVersion(int major, int minor);
    // True only for the exact stored word "Enabled".
    static bool EasterEggEnabled(const QString &stored);
    // The counter after counter: one more, or from 10 back to 1.
    static int NextFrame(int counter);

public slots:
    void cmdOK_Click();
    void cmdThanks_Click();
    void Timer1_Timer();
    void picEasterEgg_Click();
    void lblMail_MouseDown(int index);
    void lblMail_MouseUp(int index);
    void lblMail_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void OnUnload() override;

private:
    void Form_Load();
    QLabel *addLabel(QWidget *parent, const QString &name, const QString &text, long left, long top,
                     long width, long height);

    int m_frame = 0;
};
