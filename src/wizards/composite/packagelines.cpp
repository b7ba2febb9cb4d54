/*
 * Builds each line of a package entry from the wizard's field values, with the markers
 * ParsePackageLine reads back. The prefix tables map a type's enum value to its item code.
 * levelAndMods adds the " .AT. " and " .WITH. " tail that ADD= and CREATE= lines share, and each
 * Compose function joins the line start, the item and that tail.
 */
#include "wizards/composite/packagelines.h"

namespace PackageLines {

namespace {
// The level part and the modifiers part shared by ADD= and CREATE= lines.
QString levelAndMods(const QString &level, bool points, const QString &mods)
{
    QString s;
    // Without a level, neither " .AT. " nor "pts" is written, whatever points holds. The modifiers
    // are written independently of the level.
    if (!level.isEmpty()) {
        s += QStringLiteral(" .AT. ") + level;
        if (points)
            s += QStringLiteral("pts");
    }
    if (!mods.isEmpty())
        s += QStringLiteral(" .WITH. ") + mods;
    return s;
}

// Indexed by enum value 0-5, shared by AddType and CreateType because both start Advantage ..
// Spell in the same order.
const char *const ItemPrefixes[] = {"AD:", "DI:", "PO:", "QU:", "SK:", "SP:"};
} // namespace

const QStringList &AddTypeNames()
{
    static const QStringList names{
        QStringLiteral("Advantage"), QStringLiteral("Disadvantage"), QStringLiteral("Power"),
        QStringLiteral("Quirk"), QStringLiteral("Skill"), QStringLiteral("Spell"),
        QStringLiteral("Another Package"), QStringLiteral("Attribute Adjust"),
        QStringLiteral("Attribute Increase")};
    return names;
}

const QStringList &CreateTypeNames()
{
    static const QStringList names{
        QStringLiteral("Advantage"), QStringLiteral("Disadvantage"), QStringLiteral("Power"),
        QStringLiteral("Quirk"), QStringLiteral("Skill"), QStringLiteral("Spell"),
        QStringLiteral("Stat")};
    return names;
}

QString AddPrefix(AddType type)
{
    const int i = int(type);
    // Another Package (6) gets "PA:". The attribute types and None get an empty prefix.
    if (i >= 0 && i < 6)
        return QString::fromLatin1(ItemPrefixes[i]);
    return type == AddType::AnotherPackage ? QStringLiteral("PA:") : QString();
}

QString CreatePrefix(CreateType type)
{
    const int i = int(type);
    if (i >= 0 && i < 6)
        return QString::fromLatin1(ItemPrefixes[i]);
    return type == CreateType::Stat ? QStringLiteral("ST:") : QString();
}

QString CreateSection(CreateType type)
{
    static const char *const sections[] = {"[ADS]",   "[DISADS]", "[POWERS]", "[QUIRKS]",
                                           "[SKILLS]", "[SPELLS]", "[STATS]"};
    const int i = int(type);
    // Seven entries cover 0 (Advantage) through 6 (Stat); None (-1) gives an empty string.
    return i >= 0 && i < 7 ? QString::fromLatin1(sections[i]) : QString();
}

QString ComposeAddLine(const AddFields &f)
{
    QString item;
    switch (f.type) {
    // Example: attribute "ST" gives "ADD=STAdj" for adjust and "ADD=ST" for increase. There is no
    // colon, which is why the parser reads attribute lines without one.
    case AddType::AttributeAdjust: item = f.attribute + QStringLiteral("Adj"); break;
    case AddType::AttributeIncrease: item = f.attribute; break;
    default: item = AddPrefix(f.type) + f.itemName; break;
    }
    return AddLineStart + item + levelAndMods(f.level, f.points, f.mods);
}

QString ComposeCreateLine(const CreateFields &f)
{
    return CreateLineStart + CreatePrefix(f.type) + f.item + levelAndMods(f.level, f.points, f.mods);
}

QString ComposeMessageLine(const QString &message) { return MessageLineStart + message; }

QString ComposeEMessageLine(const QString &caption, const QStringList &paragraphs)
{
    QString line = EMessageLineStart + caption + QStringLiteral(" .WITH. ");
    // " ~P " goes only between paragraphs. Example: caption "Hi" with {"a", "b"} gives
    // "EMESSAGE=Hi .WITH. a ~P b"; an empty list leaves the line ending in " .WITH. ".
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            line += QStringLiteral(" ~P ");
        line += paragraphs.at(i);
    }
    return line;
}

QString ComposeRaceLine(const QString &race) { return RaceLineStart + race; }

QString ComposeHeading(const QString &name, const QString &description)
{
    if (description.isEmpty())
        return QLatin1Char('{') + name + QLatin1Char('}');
    return QLatin1Char('{') + name + QLatin1Char('=') + description + QLatin1Char('}');
}

QString AppendSeparator(const QString &body)
{
    if (body.isEmpty() || body.endsWith(QLatin1String("\r\n")))
        return QString();
    return QStringLiteral("\r\n");
}

} // namespace PackageLines
