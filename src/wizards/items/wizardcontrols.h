#pragma once
// Small builders for the item wizards' dialogs: frames, labels and buttons
// placed in twips, What's-this topics, and the type-ahead of combo boxes
// whose typed text is kept as typed (no matching against the list when the
// focus leaves).
#include <QString>
#include <QStringList>
#include <Qt>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace wizardcontrols {

QGroupBox *Frame(QWidget *parent, const char *name, const QString &caption, long left, long top,
                 long width, long height);
QLabel *Label(QWidget *parent, const char *name, const QString &caption, long left, long top,
              long width, Qt::Alignment align = Qt::AlignLeft);
// A button that is not the default one ("Syntax Aid", "Wizard"), drawn without icon.
QPushButton *Button(QWidget *parent, const char *name, const QString &caption, long left,
                    long top, long width, long height);
// A check box or an option button, one line high (255 twips).
QCheckBox *CheckBox(QWidget *parent, const char *name, const QString &caption, long left, long top,
                    long width);
QRadioButton *Option(QWidget *parent, const char *name, const QString &caption, long left, long top,
                     long width);
// The topic the edit menu's Help item shows for the control.
void SetHelpId(QWidget *control, long helpId);

// An editable combo box with a fixed list; a typed text other than the
// entries is allowed.
QComboBox *ListCombo(QWidget *parent, const char *name, const QStringList &entries);
// Completes the typed text from the list on every key release
// (AutoCompleteCombo); with closeParenthesis a typed "(" also gets its ")".
// The text is never matched against the list.
void AttachTypeAhead(QComboBox *combo, bool closeParenthesis);

} // namespace wizardcontrols
