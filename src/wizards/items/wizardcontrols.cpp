/*
 * Builders that create a Qt control, give it the object name other code looks it up by, and place
 * it with PlaceControl in twips. Labels, check boxes and option buttons get a fixed height of 255
 * twips; frames and buttons take the height they are given. ListCombo and AttachTypeAhead set up
 * editable combo boxes whose typed text is kept as typed rather than replaced by a list entry.
 */
#include "wizards/items/wizardcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "editing/doctext.h"
#include "editing/modfunctions.h"

namespace wizardcontrols {

QGroupBox *Frame(QWidget *parent, const char *name, const QString &caption, long left, long top,
                 long width, long height)
{
    auto *f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    modFunctions::PlaceControl(f, left, top, width, height);
    return f;
}

QLabel *Label(QWidget *parent, const char *name, const QString &caption, long left, long top,
              long width, Qt::Alignment align)
{
    auto *l = new QLabel(caption, parent);
    // Only labels may have a null name; such a label keeps no object name.
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    // Vertical centring is always added, whatever alignment the caller passes.
    l->setAlignment(align | Qt::AlignVCenter);
    modFunctions::PlaceControl(l, left, top, width, 255);
    return l;
}

QPushButton *Button(QWidget *parent, const char *name, const QString &caption, long left,
                    long top, long width, long height)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Auto-default is off so a focused button does not become the dialog's default, and Enter
    // keeps going to the default Done! button.
    b->setAutoDefault(false);
    modFunctions::PlaceControl(b, left, top, width, height);
    return b;
}

namespace {
// Shared by CheckBox and Option. B must be constructible from a caption and a parent, and the
// height is fixed at one line.
template<class B>
B *choice(QWidget *parent, const char *name, const QString &caption, long left, long top,
          long width)
{
    auto *b = new B(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    modFunctions::PlaceControl(b, left, top, width, 255);
    return b;
}
} // namespace

QCheckBox *CheckBox(QWidget *parent, const char *name, const QString &caption, long left, long top,
                    long width)
{
    return choice<QCheckBox>(parent, name, caption, left, top, width);
}

QRadioButton *Option(QWidget *parent, const char *name, const QString &caption, long left, long top,
                     long width)
{
    return choice<QRadioButton>(parent, name, caption, left, top, width);
}

void SetHelpId(QWidget *control, long helpId)
{
    // The topic is stored as a qlonglong dynamic property named "WhatsThisHelpID". A null control
    // is skipped.
    if (control)
        control->setProperty("WhatsThisHelpID", qlonglong(helpId));
}

QComboBox *ListCombo(QWidget *parent, const char *name, const QStringList &entries)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    // With NoInsert, pressing Enter does not add the typed text to the list. With no completer,
    // Qt's own completion does not compete with AttachTypeAhead.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->addItems(entries);
    // Both the index and the edit text are cleared, so the combo starts with nothing chosen and an
    // empty edit line.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    return combo;
}

void AttachTypeAhead(QComboBox *combo, bool closeParenthesis)
{
    // A combo that is not editable has no line edit, so it is left untouched.
    if (!combo || !combo->lineEdit())
        return;
    // On the combo box itself: a user's keys reach it, its line edit only
    // gets them passed on by direct calls, which no event filter sees.
    modFunctions::AttachComboCompletion(combo, false);
    if (closeParenthesis)
        modFunctions::AttachParenthesisMatching(combo);
}

} // namespace wizardcontrols
