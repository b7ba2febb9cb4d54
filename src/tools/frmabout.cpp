/*
 * Builds the About box by hand, placing each control at fixed coordinates with PlaceControl, then
 * fills in the version text and the animation in Form_Load, which the constructor calls last.
 * QLabel has no click signal, so mouse presses on the mail labels and the animation box are
 * handled in eventFilter, which turns them into the lblMail_* and picEasterEgg_Click slots. Timer1
 * steps m_frame through NextFrame and shows the matching frame; a click on the box pauses and
 * resumes it, and OnUnload stops it. VersionLabel, InfoVersion, EasterEggEnabled and NextFrame are
 * static and depend only on their arguments.
 */
#include "tools/frmabout.h"

#include <QCoreApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QPointer>

#include "editing/modfunctions.h"
#include "frame/frmsplash.h"
#include "frame/startup.h"
#include "platform/contacts.h"
#include "platform/registry.h"
#include "platform/vbimagelist.h"
#include "tools/frmthanks.h"

using namespace modFunctions;

namespace {
// Mail link colours, blue at rest and red while pressed, and the dark blue of the logo band.
const QColor kMailBlue(0, 0, 255);
const QColor kMailPressed(255, 0, 0);
const QColor kLogoBack(40, 70, 120);

void setTextColor(QLabel *label, const QColor &color)
{
    // QLabel draws its text with the WindowText role, so this changes the text colour alone.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}
} // namespace

frmAbout::frmAbout(QWidget *parent) : DialogBase(parent, QStringLiteral("frmAbout"), ControlHelpers)
{
    setWindowTitle(QStringLiteral("About"));
    SetHelpContextID(HelpTopic);
    SetClientSize(this, 6960, 4560);

    auto *logo = new QFrame(this);
    logo->setObjectName(QStringLiteral("picLogo"));
    logo->setAutoFillBackground(true);
    QPalette back = logo->palette();
    back.setColor(QPalette::Window, kLogoBack);
    // Labels placed on the band inherit this palette, so their text is white on the dark band
    // without setting each one.
    back.setColor(QPalette::WindowText, Qt::white);
    logo->setPalette(back);
    PlaceControl(logo, 0, 0, 6960, 1590);
    picLogo = logo;

    // Sized to eight first because the entries are filled out of order, 7 before 3.
    lblInfo.resize(8);
    lblInfo[0] = addLabel(picLogo, QStringLiteral("lblInfo_0"), QStringLiteral("TQX Editor"), 240, 90, 4800, 540);
    QFont big = lblInfo[0]->font();
    big.setBold(true);
    // The product name is bold at 2.2 times the default size.
    big.setPointSizeF(big.pointSizeF() * 2.2);
    lblInfo[0]->setFont(big);
    lblInfo[1] = addLabel(picLogo, QStringLiteral("lblInfo_1"), QStringLiteral("VYN Data File Editor"),
                          240, 660, 3000, 255);
    lblInfo[2] = addLabel(picLogo, QStringLiteral("lblInfo_2"),
                          QStringLiteral("for the KESTA role-playing system"), 240, 930, 3000, 255);
    lblInfo[7] = addLabel(picLogo, QStringLiteral("lblInfo_7"), QString(), 240, 1290, 2400, 255);
    QFont bold = lblInfo[7]->font();
    bold.setBold(true);
    lblInfo[7]->setFont(bold);

    // Rows of middle dots, right-aligned, serve as leader lines on the band; the counts set their
    // lengths.
    lblDotLine << addLabel(picLogo, QStringLiteral("lblDotLine_0"), QString(30, QChar(0x00B7)), 2700, 1290, 2520, 255)
               << addLabel(picLogo, QStringLiteral("lblDotLine_1"), QString(16, QChar(0x00B7)), 3300, 930, 1920, 255);
    for (QLabel *dots : std::as_const(lblDotLine))
        dots->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *line = new QFrame(picLogo);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    // The rule takes the band's palette so it is drawn in the band's colours.
    line->setPalette(back);
    PlaceControl(line, 240, 1215, 4980, 30);

    picEasterEgg = new QLabel(picLogo);
    picEasterEgg->setObjectName(QStringLiteral("picEasterEgg"));
    // Frames are scaled to the box whatever their pixel size.
    picEasterEgg->setScaledContents(true);
    // Hidden unless Form_Load finds the animation enabled.
    picEasterEgg->setVisible(false);
    PlaceControl(picEasterEgg, 5460, 105, 1380, 1380);
    // Its clicks arrive through eventFilter.
    picEasterEgg->installEventFilter(this);

    lblVersion = addLabel(this, QStringLiteral("lblVersion"), QString(), 240, 1710, 6480, 255);
    lblVersion->setFont(bold);
    lblDescription = addLabel(this, QStringLiteral("lblDescription"),
                              QStringLiteral("Designed to aid in the creation of VYN Data Files: it checks "
                                             "their syntax as they open and in the Syntax Checker, and "
                                             "composes their entries in wizards."),
                              240, 2010, 6480, 510);
    lblDescription->setWordWrap(true);

    lblInfo[3] = addLabel(this, QStringLiteral("lblInfo_3"),
                          QStringLiteral("Comments and ideas about TQX Editor:"), 240, 2640, 3000, 255);
    lblInfo[4] = addLabel(this, QStringLiteral("lblInfo_4"), QStringLiteral("Questions about VYN:"), 240,
                          2940, 3000, 255);
    lblMail << addLabel(this, QStringLiteral("lblMail_0"), QString::fromLatin1(contacts::MakerMail), 3300,
                        2640, 3540, 255)
            << addLabel(this, QStringLiteral("lblMail_1"), QString::fromLatin1(contacts::VynAuthorMail),
                        3300, 2940, 3540, 255);
    for (QLabel *mail : std::as_const(lblMail)) {
        setTextColor(mail, kMailBlue);
        QFont underlined = mail->font();
        underlined.setUnderline(true);
        mail->setFont(underlined);
        // Each label's presses and releases go through eventFilter.
        mail->installEventFilter(this);
    }

    lblInfo[5] = addLabel(this, QStringLiteral("lblInfo_5"),
                          QStringLiteral("Free software for the authors of VYN data files."), 240, 3360,
                          4800, 255);
    lblInfo[6] = addLabel(this, QStringLiteral("lblInfo_6"),
                          QStringLiteral("The Thanks Screen names the projects it is built with."), 240,
                          3660, 4800, 510);
    lblInfo[6]->setWordWrap(true);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    PlaceControl(cmdOK, 5280, 3360, 1560, 375);
    SetCancelButton(cmdOK);

    cmdThanks = new QPushButton(QStringLiteral("&Thanks Screen"), this);
    cmdThanks->setObjectName(QStringLiteral("cmdThanks"));
    cmdThanks->setAutoDefault(false);
    PlaceControl(cmdThanks, 5280, 3840, 1560, 375);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // At 50 ms a tick, the ten frames take half a second per round.
    Timer1->setInterval(50);

    SetButtonIcon(cmdOK, -2);
    SetButtonIcon(cmdThanks, -2);

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdThanks, &QPushButton::clicked, this, &frmAbout::cmdThanks_Click);
    connect(Timer1, &QTimer::timeout, this, &frmAbout::Timer1_Timer);
    // Runs after every control exists, since it sets their text, cursors and the timer.
    Form_Load();
}

QLabel *frmAbout::addLabel(QWidget *parent, const QString &name, const QString &text, long left, long top,
                           long width, long height)
{
    // Geometry is relative to parent, which is either the band or the dialog.
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    PlaceControl(label, left, top, width, height);
    return label;
}

void frmAbout::Form_Load()
{
    Load();
    lblVersion->setText(VersionLabel(modVariables::VersionMajor, modVariables::VersionMinor,
                                     modVariables::VersionRevision));
    lblInfo[7]->setText(InfoVersion(modVariables::VersionMajor, modVariables::VersionMinor));
    for (QWidget *w : {static_cast<QWidget *>(cmdOK), static_cast<QWidget *>(cmdThanks)})
        w->setCursor(Qt::PointingHandCursor);
    for (QLabel *mail : std::as_const(lblMail))
        mail->setCursor(Qt::PointingHandCursor);

    for (int i = 0; i < FrameCount; ++i)
        imgEasterEggImages << QPixmap(QStringLiteral(":/easteregg/frame%1.png").arg(i));
    const QString egg = platform::GetSetting(QStringLiteral("TQXEdit"), QStringLiteral("Special"),
                                             QStringLiteral("frmAboutBox Easter Egg"));
    // Only the exact value "Enabled" shows the box and starts the timer; otherwise both stay idle.
    if (EasterEggEnabled(egg)) {
        picEasterEgg->setVisible(true);
        // The program's icon until the first frame is due.
        picEasterEgg->setPixmap(MainImageList()->Icon(38).pixmap(32, 32));
        Timer1->start();
    }
}

QString frmAbout::VersionLabel(int major, int minor, int revision)
{
    return QStringLiteral("TQX Editor ") + frmSplash::VersionText(major, minor, revision);
}

QString frmAbout::InfoVersion(int major, int minor)
{
    // The minor number is padded to two digits but not cut: 1 and 5 give "Beta 1.05", 1 and 123
    // give "Beta 1.123".
    return QStringLiteral("Beta ") + QString::number(major) + QLatin1Char('.')
           + QString::number(minor).rightJustified(2, QLatin1Char('0'));
}

// Case matters: "enabled" gives false.
bool frmAbout::EasterEggEnabled(const QString &stored) { return stored == QLatin1String("Enabled"); }

// Counts 1 to FrameCount and wraps: 0 gives 1, 9 gives 10, 10 gives 1, and a negative value gives
// 1.
int frmAbout::NextFrame(int counter) { return counter >= FrameCount || counter < 0 ? 1 : counter + 1; }

void frmAbout::Timer1_Timer()
{
    m_frame = NextFrame(m_frame);
    // The counter is 1-based; value() returns a null pixmap for a missing index, which clears the
    // box.
    const QPixmap frame = imgEasterEggImages.value(m_frame - 1);
    if (frame.isNull())
        picEasterEgg->clear();
    else
        picEasterEgg->setPixmap(frame);
}

void frmAbout::picEasterEgg_Click()
{
    if (Timer1->isActive())
        Timer1->stop();
    else
        Timer1->start();
}

void frmAbout::lblMail_MouseDown(int index)
{
    // value() gives nullptr for an index outside the list, so a bad index does nothing.
    if (QLabel *mail = lblMail.value(index))
        setTextColor(mail, kMailPressed);
}

void frmAbout::lblMail_MouseUp(int index)
{
    if (QLabel *mail = lblMail.value(index))
        setTextColor(mail, kMailBlue);
}

void frmAbout::lblMail_Click(int index)
{
    if (QLabel *mail = lblMail.value(index))
        OpenWithShell(QStringLiteral("MailTo:") + mail->text());
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    // Only left-button presses and releases are handled here; everything else goes to the base
    // filter.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return DialogBase::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return DialogBase::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    // A click is a release over the control the button went down on.
    const bool inside = widget->rect().contains(mouse->position().toPoint());
    // The animation box swallows both press and release; only a release inside it toggles the
    // timer.
    if (watched == picEasterEgg) {
        if (type == QEvent::MouseButtonRelease && inside)
            picEasterEgg_Click();
        return true;
    }
    // A watched object that is not a mail label gives -1 and is passed on.
    const int index = lblMail.indexOf(static_cast<QLabel *>(watched));
    if (index < 0)
        return DialogBase::eventFilter(watched, event);
    if (type == QEvent::MouseButtonPress) {
        lblMail_MouseDown(index);
    } else {
        // The colour is restored on every release, but the link opens only for a release inside
        // the label, so dragging off cancels the click.
        lblMail_MouseUp(index);
        if (inside)
            lblMail_Click(index);
    }
    // Returning true consumes the event.
    return true;
}

void frmAbout::cmdThanks_Click()
{
    // QPointer becomes null if the thanks box is destroyed during exec, so deleteLater is called
    // only on an object that still exists.
    QPointer<frmThanks> thanks = new frmThanks(this);
    thanks->exec();
    if (thanks)
        thanks->deleteLater();
}

void frmAbout::cmdOK_Click() { Unload(); }

// Stopping the timer ends frame updates once the box is unloaded.
void frmAbout::OnUnload() { Timer1->stop(); }
