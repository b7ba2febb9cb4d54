#pragma once
// The item lines of the five item wizards: one tag table per wizard, which
// the wizard composes its line with and the item-line loader cuts lines back
// with.
//
// A line is its untagged head fields joined by ", ", then, for every tag of
// the wizard's table in table order (the order the line is written in) whose
// value is not empty, ", ", the tag word (which ends in "("), the value and
// ")". Tag words are read from the string table by number.
//
// A tag's value is the text of its field (Text), "No" when its check box is
// cleared and nothing when it is set (Flag), or the word of the chosen option
// button, nothing for the option whose word is empty (Choice). Reading back,
// a flag is cleared exactly by "No", and a choice takes the option whose word
// equals the contents (letter case aside), else the option without a word.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

enum class TagKind { Text, Flag, Choice };

// One option button of a Choice tag and the word it writes ("" writes no tag).
struct TagOption
{
    const char *option;
    const char *word;
};

// One tag of a wizard's line.
struct ItemTag
{
    int stringId;          // the tag word in the string table
    const char *field;     // Text, Flag: the control's object name; Choice: a name for its options
    TagKind kind = TagKind::Text;
    QList<TagOption> options = {};   // Choice: the option buttons, the default (word "") last

    QString Word() const;
};
using ItemTagTable = QList<ItemTag>;

// The tables, in the order each wizard writes its tags.
// Ad (3000-3006): gives, mods, needs, notes, page, upto, cat.
const ItemTagTable &AdLineTags();
// Skill (3100-3108): default, gives, mods, needs, notes, page, stat, upto, cat.
const ItemTagTable &SkillLineTags();
// Spell: type, duration, castingcost, needs, notes, page, time, upto, cat
// (3200-3207, and upto 3208, which spell lines carry as well).
const ItemTagTable &SpellLineTags();
// Stat (3300-3309): basevalue, step, maxscore, minscore, up, down, symbol,
// doubleinplay, display, round.
const ItemTagTable &StatLineTags();
// Mod (3400-3402): upto, round, gives.
const ItemTagTable &ModLineTags();
// The table of an item wizard form ("frmAdWizard" ... "frmModWizard",
// compared exactly); empty for any other form.
const ItemTagTable &ItemLineTagsFor(const QString &formName);

// The composed line. values maps a tag's field to its value; a field missing
// from values counts as empty.
QString ComposeItemLine(const QStringList &head, const ItemTagTable &tags,
                        const QHash<QString, QString> &values);

// The tags' values as the form's controls (found by object name) hold them:
// a rich-edit field's or combo box's text, a check box's flag, the chosen
// option's word.
QHash<QString, QString> TagValues(const QWidget *form, const ItemTagTable &tags);
