#pragma once
// The tag tables of the item lines, one per item wizard: each tag's word (a
// string-table entry, ending in "(") and the control of the wizard that holds
// the tag's contents. The line loader reads lines back with these tables; a
// wizard composing its line finds its tag words here too.
#include <QList>
#include <QString>

namespace ItemLineTags {

// How a tag's contents reach its control.
enum class FieldKind {
    Text,            // the control's text
    Check,           // a check box: unchecked for "No", checked otherwise
    RoundUpOrDown,   // option buttons: Up, else Down
    RoundUpNoOrDown, // option buttons: Up, No, else Down
};

struct TagField
{
    int stringId;            // the tag word in the string table
    const char *control;     // the control's object name (the first option for rounding)
    FieldKind kind;
    // The rounding options, in the order Up, No, Down ("" where not used).
    const char *roundUp = "";
    const char *roundNo = "";
    const char *roundDown = "";

    QString TagWord() const;
};

// The tags of the wizard form (frmAdWizard, frmSkillWizard, frmSpellWizard,
// frmStatWizard, frmModWizard; compared exactly), in string-table order. The
// spell table also holds "upto(", which spell lines carry although the
// spell wizard's table of 3200-3207 does not list it. Empty for other forms.
const QList<TagField> &TagsFor(const QString &formName);

// The tag word of a string id ("" when the table has none).
QString TagWord(int stringId);

} // namespace ItemLineTags
