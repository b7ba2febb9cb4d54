/*
 * Shows one of 25 tip strings on a white panel and steps through them with Next and Previous. The
 * constructor builds the widgets and then calls Form_Load, which reads the stored tip number and
 * advances once, so each opening shows the tip after the one last stored. CurrentTip is the only
 * state the buttons share. OnUnload writes it back together with the check box, so the next
 * opening continues from there.
 */
#include "tools/frmtip.h"

#include <QPainter>
#include <QPainterPath>

#include "editing/modfunctions.h"
#include "platform/registry.h"
#include "platform/resstrings.h"

using namespace modFunctions;

namespace {
const QString kApp = QStringLiteral("TQXEdit");
const QString kOptions = QStringLiteral("Options");
const QString kCurrentTip = QStringLiteral("Current Tip");
const QString kShowTips = QStringLiteral("Show Tips at Startup");

// The light bulb in the corner of the tip's frame.
QPixmap bulb()
{
    // The pixmap starts transparent so that the white panel behind the label shows around the
    // bulb.
    QPixmap pm(32, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 90, 0), 1.5));
    p.setBrush(QColor(255, 224, 64));
    // The ellipse and the neck rectangle overlap; simplified() merges them into one outline, so
    // the pen draws no seam inside the glass.
    QPainterPath glass;
    glass.addEllipse(QRectF(4, 2, 24, 24));
    glass.addRect(QRectF(10, 20, 12, 8));
    p.drawPath(glass.simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 150, 150));
    // Three grey bands at y 28, 31.5 and 35 form the base, starting where the neck rectangle ends
    // at y 28.
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(10, 28 + i * 3.5, 12, 3), 1, 1);
    p.setBrush(QColor(255, 255, 220));
    p.drawEllipse(QRectF(10, 7, 6, 6));
    return pm;
}
} // namespace

frmTip::frmTip(QWidget *parent) : DialogBase(parent, QStringLiteral("frmTip"), Steps())
{
    setWindowTitle(QStringLiteral("Tip of the Day"));
    SetClientSize(this, 7035, 3300);

    // The bulb, the heading and the tip text are children of this label, so they sit on the white
    // background that autoFillBackground paints.
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    Picture1->setPalette(white);
    PlaceControl(Picture1, 120, 120, 5280, 2715);

    auto *image = new QLabel(Picture1);
    image->setPixmap(bulb());
    PlaceControl(image, 180, 150, 480, 600);

    Label1 = new QLabel(QStringLiteral("Did you know..."), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.5);
    Label1->setFont(heading);
    PlaceControl(Label1, 780, 240, 4320, 375);

    lblTipText = new QLabel(Picture1);
    lblTipText->setObjectName(QStringLiteral("lblTipText"));
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont tipFont = lblTipText->font();
    tipFont.setPointSizeF(tipFont.pointSizeF() * 1.15);
    lblTipText->setFont(tipFont);
    PlaceControl(lblTipText, 780, 780, 4320, 1800);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    PlaceControl(cmdOK, 5520, 120, 1395, 375);

    cmdNextTip = new QPushButton(QStringLiteral("&Next Tip"), this);
    cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
    // Only OK is the default button; with autoDefault off, focus on Next or Previous does not take
    // Enter away from OK.
    cmdNextTip->setAutoDefault(false);
    PlaceControl(cmdNextTip, 5520, 600, 1395, 375);

    cmdPreviousTip = new QPushButton(QStringLiteral("&Previous Tip"), this);
    cmdPreviousTip->setObjectName(QStringLiteral("cmdPreviousTip"));
    cmdPreviousTip->setAutoDefault(false);
    PlaceControl(cmdPreviousTip, 5520, 1080, 1395, 375);

    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
    chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    PlaceControl(chkLoadTipsAtStartup, 120, 2940, 3300, 315);

    SetButtonIcon(cmdOK, 39);
    SetButtonIcon(cmdNextTip, 44);
    SetButtonIcon(cmdPreviousTip, 3);
    SetButtonIcon(chkLoadTipsAtStartup, 47);

    connect(cmdOK, &QPushButton::clicked, this, &frmTip::cmdOK_Click);
    connect(cmdNextTip, &QPushButton::clicked, this, &frmTip::cmdNextTip_Click);
    connect(cmdPreviousTip, &QPushButton::clicked, this, &frmTip::cmdPreviousTip_Click);
    // Form_Load runs last because it sets lblTipText and the check box, which must exist by then.
    Form_Load();
}

void frmTip::Form_Load()
{
    Load();
    // The box is checked on every opening; the stored "Show Tips at Startup" value is not read
    // here.
    chkLoadTipsAtStartup->setChecked(true);
    CurrentTip = TipFromSetting(platform::GetSetting(kApp, kOptions, kCurrentTip, QStringLiteral("0")));
    // Advancing from the stored number shows the next tip: a stored "0" shows tip 1, and a stored
    // "24" wraps to tip 0.
    cmdNextTip_Click();
}

quint8 frmTip::TipFromSetting(const QString &stored)
{
    bool ok = false;
    const int n = stored.trimmed().toInt(&ok);
    // Text that is not a number, or is out of range, gives 0: "300" and "abc" both become 0, while
    // " 7 " is trimmed and gives 7.
    return ok && n >= 0 && n <= 255 ? quint8(n) : 0;
}

// tip + 1 is computed as int, so 255 gives 256, not 0, and every value from 24 up wraps to 0.
quint8 frmTip::NextTip(quint8 tip) { return tip + 1 >= TipCount ? 0 : quint8(tip + 1); }

// Tip 0 and any number past the last one (a stored 200, say) both go to 24.
quint8 frmTip::PreviousTip(quint8 tip) { return tip == 0 || tip >= TipCount ? TipCount - 1 : quint8(tip - 1); }

void frmTip::DisplayCurrentTip()
{
    // Tip n is resource string 2000 + n, so tip 3 loads string 2003.
    lblTipText->setText(platform::LoadResString(FirstTipString + CurrentTip));
}

void frmTip::cmdNextTip_Click()
{
    CurrentTip = NextTip(CurrentTip);
    DisplayCurrentTip();
}

void frmTip::cmdPreviousTip_Click()
{
    CurrentTip = PreviousTip(CurrentTip);
    DisplayCurrentTip();
}

void frmTip::cmdOK_Click() { Unload(); }

void frmTip::OnUnload()
{
    platform::SaveSetting(kApp, kOptions, kShowTips,
                          chkLoadTipsAtStartup->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // The tip shown at closing is stored, and the next opening advances past it.
    platform::SaveSetting(kApp, kOptions, kCurrentTip, QString::number(CurrentTip));
}
