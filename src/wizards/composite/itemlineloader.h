#pragma once
// The item-line loader: cuts one logical item line back into the fields of
// the item wizard that composes such lines (the reading half of the lines the
// item wizards write), then shows that wizard modally.
//
// ParseItemLine is pure: the line and the wizard's tag table in, the field
// values out. FillItemWizard puts them into the wizard's controls, found by
// their object names. LoadItemIntoWizard does both and shows the wizard; it
// is what Edit Line and the package wizard's Edit Current call.
#include <QList>
#include <QString>

class QDialog;
class QWidget;

namespace modItemLineLoader {

struct LoadedField
{
    enum Kind { Text, Check, Option };
    QString control;     // object name of the control
    Kind kind = Text;
    QString text;        // Text: the tag's contents
    bool checked = false; // Check: the box's state (Option: always set on)
};

struct ParsedItemLine
{
    QString name;             // what the name control receives
    bool hasSecond = false;   // a comma split gave a second field
    QString second;
    QList<LoadedField> fields;
    bool complete = true;     // false: the cut stopped at a place it could not cut
};

// Tabs become blanks, then pairs of blanks single ones (one pass each); a
// step whose result would be empty is not taken.
QString NormalizeBlanks(const QString &line);

// Cuts the line by the tag table of the wizard form. Each tag, found by its
// first occurrence in any letter case, takes the text after its "(" up to the
// next tag in the line (or the line's end), without the blanks after it and
// its closing ")"; the line is cut before the tag, and trailing blanks and one
// trailing "," go with it. What is left is the head: with withSecond, the text
// after its last "," (trimmed) is the second field and the text before it the
// name; otherwise the whole head is the name. A tag at the line's start, a tag
// with nothing after its "(" or a form without a table stops the cut: the
// fields found so far stay and the name receives the rest of the line.
ParsedItemLine ParseItemLine(const QString &formName, const QString &line, bool withSecond);

// Sets the wizard's controls: tag fields by their object names, then the
// second control (when the line gave one) and the name control. Text goes
// into rich-edit fields, text boxes and the edit text of combo boxes; a
// list-only combo selects the matching entry, adding the text when no entry
// matches so that nothing is lost.
void FillItemWizard(QWidget *wizard, const ParsedItemLine &parsed, QWidget *nameControl,
                    QWidget *secondControl);

// Parses the line for the wizard (by its form name), fills the controls and
// shows the wizard modally; returns when it has closed. On return line holds
// the text the name control received.
void LoadItemIntoWizard(QDialog *wizard, QString &line, QWidget *nameControl, QWidget *secondControl);

// A control's text as the loader sets it (for combo boxes their current text).
void SetControlText(QWidget *control, const QString &text);

} // namespace modItemLineLoader
