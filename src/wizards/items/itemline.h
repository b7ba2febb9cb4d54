#pragma once
// The item line a wizard composes, as a pure function of its field texts.
//
// A line is its untagged head fields joined by ", ", then, for every tag of
// the wizard's table in table order whose field text is not empty, ", ", the
// tag word (which ends in "("), the text as typed and ")". Tag words are read
// from the string table by number, so the line loader cuts lines with the
// same words the wizards write.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// One tag of a wizard's line: its tag word's string number and the object
// name of the control that holds its contents.
struct ItemTag
{
    int stringId;
    const char *control;
};
using ItemTagTable = QList<ItemTag>;

// The tag word of a table row ("gives(").
QString TagWord(const ItemTag &tag);

// The composed line. values maps a control's object name to its text; a
// control missing from values counts as empty.
QString ComposeItemLine(const QStringList &head, const ItemTagTable &tags,
                        const QHash<QString, QString> &values);

// The advantage wizard's tags (strings 3000-3006): gives, mods, needs,
// notes, page, upto, cat.
const ItemTagTable &AdWizardTags();
