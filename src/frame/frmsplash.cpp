/*
 * Builds the start-up splash and shows or closes its one shared instance. The splash is a
 * frameless, stay-on-top box with the logo in the grid's left column beside the name, description,
 * platform and version labels; the licence and warning lines span both columns below them. Load
 * returns the instance already in SplashWindow, or creates one, sets the wait cursor and lets
 * events run so that it is painted at once. Unload clears SplashWindow and closes the window. A
 * double-click on the logo reaches Picture1_DblClick through the event filter.
 */
#include "frame/frmsplash.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QThread>
#include <QVBoxLayout>

#include "engine/styles.h"
#include "platform/globals.h"
#include "frame/startup.h"
#include "platform/registry.h"
#include "platform/respictures.h"
#include "platform/transparentblitter.h"
#include "platform/doevents.h"

namespace {
// Makes a label in Arial at the given point size, bold or not, owned by parent.
QLabel *arialLabel(const QString &text, int points, bool bold, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f(QStringLiteral("Arial"), points);
    f.setBold(bold);
    l->setFont(f);
    return l;
}
} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Closing the window also deletes it, so Unload's close frees the instance.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmSplash"));
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(frame);

    Picture1 = new QLabel(frame);
    // The logo: bitmap 101 with its background colour left out.
    Picture1->setPixmap(TransparentBlitter::TransparentPart(platform::LoadResPicture(101),
                                                            QRect(0, 0, 79, 101), QColor(136, 192, 184)));
    // A QLabel has no double-click signal, so this filter catches the logo's double-clicks.
    Picture1->installEventFilter(this);
    lblProductName = arialLabel(QStringLiteral("VYN Data File Editor"), 20, true, frame);
    lblDescription = arialLabel(QStringLiteral("Designed to aid in the creation of VYN Data Files"),
                                10, false, frame);
    lblPlatform = arialLabel(QStringLiteral("For 32-bit Windows"), 12, true, frame);
    lblVersion = arialLabel(VersionText(modVariables::VersionMajor, modVariables::VersionMinor,
                                        modVariables::VersionRevision),
                            12, true, frame);
    lblWarning = arialLabel(QStringLiteral("This program is free software for authors of VYN data files."),
                            8, false, frame);
    lblLicenseTo = arialLabel(QStringLiteral("Licensed to every VYN author"), 8, false, frame);
    lblCompanyProduct = arialLabel(QStringLiteral("TQX Editor"), 10, true, frame);
    lblWarning->setWordWrap(true);

    auto *grid = new QGridLayout(frame);
    // The logo spans rows 0 to 3 of column 0, so the version in row 4 falls below it.
    grid->addWidget(Picture1, 0, 0, 4, 1, Qt::AlignTop);
    grid->addWidget(lblCompanyProduct, 0, 1);
    grid->addWidget(lblProductName, 1, 1);
    grid->addWidget(lblDescription, 2, 1);
    grid->addWidget(lblPlatform, 3, 1, Qt::AlignRight);
    grid->addWidget(lblVersion, 4, 1, Qt::AlignRight);
    grid->addWidget(lblLicenseTo, 5, 0, 1, 2);
    grid->addWidget(lblWarning, 6, 0, 1, 2);
}

QString frmSplash::VersionText(int major, int minor, int revision)
{
    // For example, VersionText(1, 5, 42) gives "Beta 1.05, build 0042". rightJustified only pads,
    // so a revision of 12345 stays five digits.
    return QStringLiteral("Beta ") + QString::number(major) + QLatin1Char('.')
           + QString::number(minor).rightJustified(2, QLatin1Char('0')) + QStringLiteral(", build ")
           + QString::number(revision).rightJustified(4, QLatin1Char('0'));
}

frmSplash *frmSplash::Load()
{
    // The cast is null when SplashWindow is empty or holds another kind of widget, and a new
    // splash is then made.
    if (auto *s = qobject_cast<frmSplash *>(SplashWindow.data()))
        return s;
    auto *s = new frmSplash;
    SplashWindow = s;
    modVariables::SetSystemCursor(modVariables::IDC_WAIT);
    s->show();
    // repaint paints at once rather than waiting for the event loop.
    s->repaint();
    platform::DoEvents();
    return s;
}

void frmSplash::Unload()
{
    if (QWidget *s = SplashWindow.data()) {
        // SplashWindow is cleared before the close, so any Load from then on makes a new window
        // instead of returning this one.
        SplashWindow = nullptr;
        s->close();
    }
    platform::DoEvents();
}

void frmSplash::Picture1_DblClick()
{
    platform::SaveSetting(QStringLiteral("TQXEdit"), QStringLiteral("Special"),
                          QStringLiteral("frmAboutBox Easter Egg"), QStringLiteral("Enabled"));
    lblProductName->setText(QStringLiteral("Dragon Enabled..."));
    platform::DoEvents();
    // Held on purpose, without handling events, as the gesture's answer.
    QThread::msleep(FreezeMs);
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Picture1 && event->type() == QEvent::MouseButtonDblClick) {
        Picture1_DblClick();
        // Returning true keeps the double-click from reaching the label.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
