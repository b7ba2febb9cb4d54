#pragma once
// The lines of the bonus and group wizards, as pure functions of their field
// texts, and the reading of one body line back into those fields.
//
// Bonus entry: the category line "<" header ">" with header = header prefix,
// trait name, evaluation and score, without blanks between them; then one
// item line per item: sign, amount, one blank, item prefix, item name.
// Group entry: the category line "<" name ">"; then one member line per
// item: type prefix directly followed by the item's name.
// A body is the item (member) lines joined by CR LF; a line is appended with
// a CR LF in front unless the body is empty or already ends with one.
#include <QString>
#include <QStringList>
#include <optional>

namespace BodyLines {

// The text that appends line to body (the separator, then the line).
QString AppendText(const QString &body, const QString &line);

} // namespace BodyLines

namespace BonusLines {

enum class Sign { None, Bonus, Penalty };

// The list entries of the header type, the item type and the evaluation.
const QStringList &HeaderTypes();
const QStringList &ItemTypes();
const QStringList &Evaluations();

// The prefix of a header type ("Skill" -> "SK:") and of an item type
// ("Quirk" -> "QU:"); "Stat" and any text outside the table have none.
QString HeaderPrefix(const QString &type);
QString ItemPrefix(const QString &type);

QString ComposeHeader(const QString &type, const QString &name, const QString &evaluation,
                      const QString &score);
QString ComposeItem(Sign sign, const QString &amount, const QString &type, const QString &name);

// The item-type list position named by the first three characters of an
// item part ("SK:Quickhand" -> 4), any letter case; anything else is Stat (9).
int ItemTypePosition(const QString &itemPart);

// One item line read back. Only the line itself is read: the sign is its
// first "+" or "-" (none: the amount starts at the line's start), the amount
// runs from there to the first blank, and the item part (type and name)
// follows that blank. A line without a blank there has no item part: type
// and name stay unset.
struct Item
{
    Sign sign = Sign::None;
    QString amount;
    int type = -1;                    // list position; -1: not given
    std::optional<QString> name;
};
Item ParseItem(const QString &line);

} // namespace BonusLines

namespace GroupLines {

const QStringList &ItemTypes();
// "Advantage" -> "AD:", ... "Spell" -> "SP:"; none for another text.
QString Prefix(const QString &type);
QString ComposeMember(const QString &type, const QString &name);

// One member line read back: the type from its first two characters ("SK"
// -> 4, any letter case; -1 when they name no type), the name after its
// first ":" (the whole line when it has none). Only the line itself is read.
struct Member
{
    int type = -1;
    QString name;
};
Member ParseMember(const QString &line);

} // namespace GroupLines
