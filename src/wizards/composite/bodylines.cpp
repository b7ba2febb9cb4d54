/*
 * Turns the bonus and group wizards' field texts into body lines and reads item or member lines
 * back into fields. Type names map to prefixes through parallel lists: a type's position in its
 * list picks the prefix at the same position, so each pair of lists must stay in step. BonusLines
 * composes header and item lines and parses item lines. GroupLines does the same for member lines.
 * BodyLines appends a line using PackageLines' separator rule.
 */
#include "wizards/composite/bodylines.h"

#include "wizards/composite/packagelines.h"

namespace {
// The prefix at the index of type in types, from prefixes; "" when absent.
QString prefixOf(const QString &type, const QStringList &types, const QStringList &prefixes)
{
    // The bound check lets a shorter prefix list leave trailing types without a prefix. Stat sits
    // at position 5 of six header types with five prefixes, and at 9 of ten item types with nine.
    const qsizetype i = types.indexOf(type);
    return i < 0 || i >= prefixes.size() ? QString() : prefixes.at(i);
}
} // namespace

namespace BodyLines {

QString AppendText(const QString &body, const QString &line)
{
    return PackageLines::AppendSeparator(body) + line;
}

} // namespace BodyLines

namespace BonusLines {

const QStringList &HeaderTypes()
{
    static const QStringList list{"Advantage", "Disadvantage", "Power", "Skill", "Spell", "Stat"};
    return list;
}

const QStringList &ItemTypes()
{
    static const QStringList list{"Advantage", "Disadvantage", "Power", "Quirk", "Skill",
                                  "Spell",     "Group",        "Class", "College", "Stat"};
    return list;
}

const QStringList &Evaluations()
{
    static const QStringList list{">=", ">", "=", "<", "<="};
    return list;
}

namespace {
const QStringList &itemPrefixes()
{
    // In the order of ItemTypes; Stat has none.
    static const QStringList list{"AD:", "DI:", "PO:", "QU:", "SK:", "SP:", "GR:", "CL:", "CO:"};
    return list;
}
} // namespace

QString HeaderPrefix(const QString &type)
{
    static const QStringList prefixes{"AD:", "DI:", "PO:", "SK:", "SP:"};
    return prefixOf(type, HeaderTypes(), prefixes);
}

QString ItemPrefix(const QString &type) { return prefixOf(type, ItemTypes(), itemPrefixes()); }

QString ComposeHeader(const QString &type, const QString &name, const QString &evaluation,
                      const QString &score)
{
    return HeaderPrefix(type) + name + evaluation + score;
}

QString ComposeItem(Sign sign, const QString &amount, const QString &type, const QString &name)
{
    // Sign::None writes no sign character, so the amount starts the line.
    const QString s = sign == Sign::Bonus ? QStringLiteral("+")
                      : sign == Sign::Penalty ? QStringLiteral("-")
                                              : QString();
    return s + amount + QLatin1Char(' ') + ItemPrefix(type) + name;
}

int ItemTypePosition(const QString &itemPart)
{
    // Example: "sk:Quickhand" upper-cases to "SK:", position 4. "Strength" matches no prefix and
    // falls to 9, the position of Stat in ItemTypes.
    const qsizetype i = itemPrefixes().indexOf(itemPart.left(3).toUpper());
    return i < 0 ? 9 : int(i);
}

Item ParseItem(const QString &line)
{
    Item item;
    qsizetype from = 0;
    // Example: "+2 SK:Quickhand" finds '+' at 0, giving Bonus with the amount starting at 1.
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == QLatin1Char('+') || line.at(i) == QLatin1Char('-')) {
            item.sign = line.at(i) == QLatin1Char('+') ? Sign::Bonus : Sign::Penalty;
            from = i + 1;
            break;
        }
    }
    const qsizetype blank = line.indexOf(QLatin1Char(' '), from);
    // Continuing the example: blank at 2 gives amount "2" and part "SK:Quickhand", so type 4 and
    // name "Quickhand". A Stat part keeps its whole text as the name, since it has no
    // three-character prefix.
    item.amount = line.mid(from, blank < 0 ? -1 : blank - from);
    // With no blank, type stays -1 and name stays unset.
    if (blank < 0)
        return item;
    const QString part = line.mid(blank + 1);
    item.type = ItemTypePosition(part);
    item.name = item.type == 9 ? part : part.mid(3);
    return item;
}

} // namespace BonusLines

namespace GroupLines {

const QStringList &ItemTypes()
{
    static const QStringList list{"Advantage", "Disadvantage", "Power", "Quirk", "Skill", "Spell"};
    return list;
}

namespace {
const QStringList &codes()
{
    static const QStringList list{"AD", "DI", "PO", "QU", "SK", "SP"};
    return list;
}
} // namespace

QString Prefix(const QString &type)
{
    const qsizetype i = ItemTypes().indexOf(type);
    // The position in ItemTypes picks the code at the same position in codes, so both lists must
    // keep one order.
    return i < 0 ? QString() : codes().at(i) + QLatin1Char(':');
}

QString ComposeMember(const QString &type, const QString &name) { return Prefix(type) + name; }

Member ParseMember(const QString &line)
{
    Member m;
    // indexOf gives -1 for two characters that are no code.
    m.type = int(codes().indexOf(line.left(2).toUpper()));
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    // The type and the colon are found independently: "XY:foo" gives type -1 and name "foo".
    m.name = colon < 0 ? line : line.mid(colon + 1);
    return m;
}

} // namespace GroupLines
