/*
 * Gives one attached control a flat one-pixel border and puts its old look back on Detach, which
 * Attach and the destructor both run first. Frames have their shape, shadow and line width saved
 * and replaced. Line edits and combo boxes have their style sheet saved and replaced with a border
 * rule.
 */
#include "platform/flatcontrolhelper.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

FlatControlHelper::FlatControlHelper(QObject *parent) : QObject(parent) {}

FlatControlHelper::~FlatControlHelper() { Detach(); }

void FlatControlHelper::Attach(QWidget *control)
{
    // Detaching first restores any earlier control, so one helper never holds two saved looks.
    Detach();
    if (!control)
        return;
    m_control = control;
    if (auto *frame = qobject_cast<QFrame *>(control)) {
        // Text boxes over QPlainTextEdit, list boxes: a plain box frame.
        m_oldShape = frame->frameShape();
        m_oldShadow = frame->frameShadow();
        m_oldLineWidth = frame->lineWidth();
        frame->setFrameShape(QFrame::Box);
        frame->setFrameShadow(QFrame::Plain);
        frame->setLineWidth(1);
        return;
    }
    // The selector names the control's own class; a widget of any other kind keeps its look.
    const char *type = qobject_cast<QLineEdit *>(control)   ? "QLineEdit"
                       : qobject_cast<QComboBox *>(control) ? "QComboBox"
                                                            : nullptr;
    if (!type)
        return;
    m_oldStyleSheet = control->styleSheet();
    control->setStyleSheet(QStringLiteral("%1 { border: 1px solid palette(mid); padding: 1px 2px; }")
                               .arg(QLatin1String(type)));
}

void FlatControlHelper::Detach()
{
    // A destroyed control reads as null through the QPointer, so nothing is restored then.
    if (!m_control)
        return;
    if (auto *frame = qobject_cast<QFrame *>(m_control.data())) {
        // m_oldShape stays -1 unless Attach saved a frame's look, so the frame is changed only
        // when its values were recorded.
        if (m_oldShape >= 0) {
            frame->setFrameShape(QFrame::Shape(m_oldShape));
            frame->setFrameShadow(QFrame::Shadow(m_oldShadow));
            frame->setLineWidth(m_oldLineWidth);
        }
    } else {
        m_control->setStyleSheet(m_oldStyleSheet);
    }
    // Clearing everything lets a later Detach, such as the destructor's after an explicit one,
    // return at once.
    m_control.clear();
    m_oldStyleSheet.clear();
    m_oldShape = m_oldShadow = m_oldLineWidth = -1;
}
