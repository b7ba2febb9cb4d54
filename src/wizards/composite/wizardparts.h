#pragma once
// Pieces the body wizards (bonus, group) and the package wizard share: their
// type lists, the category list they start with, Enter inside a multi-line
// box, and the insert of a finished entry.
#include <QString>
#include <QStringList>

#include "editing/editline.h"

class QComboBox;
class QEvent;
class QPushButton;
class QWidget;

// A non-editable list of the entries, nothing chosen.
QComboBox *NewTypeList(QWidget *parent, const char *name, const QStringList &entries);

// Fills the category combo from section of the active document (FillCategoryList)
// and scrolls the document to the section.
void FillSectionCategories(const QString &section, QComboBox *category, QWidget *form);

// While a multi-line box has the focus, Enter makes a new line in it instead
// of pressing done: event is the box's, passed on from an event filter.
void KeepEnterInBox(QPushButton *done, const QEvent *event);

// Insert mode's write: text goes under the category chosen in category of
// section of the active document, then takes its looks; section, category
// line, text and looks are one undo step. False without an active document.
bool InsertEntry(const QString &section, QComboBox *category, const QString &text,
                 const modFunctions::KeptRange::Looks &looks);
