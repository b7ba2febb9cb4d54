/*
 * Reads one package line back into the package wizard's field values. The line is normalised, its
 * leading blanks are dropped, and the keyword (everything up to and including the first "=") picks
 * the page. The rest is then cut at the first " .WITH. " and " .AT. " markers. PackageItemTypeOf
 * turns an item's two-letter prefix into a type-list position, and itemParts splits an ADD= or
 * CREATE= item into name, level, points and modifiers. A field the line does not give stays
 * nullopt, so the fill step leaves that control's text as it is.
 */
#include "wizards/composite/packagelineparse.h"

#include <QStringList>

#include "platform/utilityobject.h"

namespace {
const QString With = QStringLiteral(" .WITH. ");
const QString At = QStringLiteral(" .AT. ");
const QString CrLf = QStringLiteral("\r\n");

qsizetype find(const QString &text, const QString &marker)
{
    // Always searches from the start, so only the first occurrence of a marker counts.
    return text.indexOf(marker, 0, Qt::CaseInsensitive);
}

// The text after the marker's first occurrence; none when it is missing.
std::optional<QString> after(const QString &text, const QString &marker)
{
    const qsizetype at = find(text, marker);
    if (at < 0)
        return std::nullopt;
    return text.mid(at + marker.size());
}

// Modifiers, points, level and name of an item on the Add or Create page:
// "name .AT. level[pts] .WITH. modifiers", each part optional.
void itemParts(QString rest, std::optional<QString> &name, std::optional<QString> &level,
               std::optional<QString> &mods, std::optional<bool> &points)
{
    // The modifiers are cut off before " .AT. " is looked for, so an " .AT. " written inside the
    // modifiers never becomes the level.
    const qsizetype with = find(rest, With);
    if (with >= 0) {
        mods = rest.mid(with + With.size());
        rest.truncate(with);
    }
    // Set even when the line has no level, so the points check box is cleared for every item read.
    points = false;
    const qsizetype at = find(rest, At);
    // Without a level marker the whole remainder is the name, and the level stays unset.
    if (at < 0) {
        name = rest;
        return;
    }
    // Example: "Combat Reflexes .AT. 15pts" gives level "15" with points set, and name "Combat
    // Reflexes".
    QString l = rest.mid(at + At.size());
    // Only a level ends in "pts": a name such as "Good Concepts" keeps its letters.
    if (l.right(3).toUpper() == QLatin1String("PTS")) {
        points = true;
        l.chop(3);
    }
    level = l;
    name = rest.left(at);
}

// A step of the normalisation: a result is taken only when it is not empty.
void replaceIn(QString &text, const QString &find, const QString &replacement)
{
    const QString r = UtilityObject::ReplaceText(text, find, replacement);
    if (!r.isEmpty())
        text = r;
}
} // namespace

PackageItemType PackageItemTypeOf(const QString &itemText, bool createList)
{
    // The list order is the type-list order: "AD" gives 0 and "PA" gives 6. On the Create list, 6
    // is also Stat.
    static const QStringList codes{"AD", "DI", "PO", "QU", "SK", "SP", "PA"};
    static const QStringList attributes{"ST", "DX", "IQ", "HT"};
    PackageItemType t;
    // A text shorter than two characters gives a short prefix that matches neither list.
    const QString prefix = itemText.left(2).toUpper();
    t.position = int(codes.indexOf(prefix));
    if (t.position >= 0)
        return t;
    // On the Create list any unknown prefix means Stat, and no attribute code is set.
    if (createList) {
        t.position = PackageItemTypes::Stat;
        return t;
    }
    if (attributes.contains(prefix))
        t.attribute = prefix;
    // Example: "STAdj" gives attribute "ST" and Attribute Adjust (7). "ST .A" ends in " .A", so it
    // gives Attribute Increase (8).
    t.position = itemText.right(3).toUpper() == QLatin1String("ADJ")
                     ? PackageItemTypes::AttributeAdjust
                     : PackageItemTypes::AttributeIncrease;
    return t;
}

QString NormalisePackageLine(const QString &line)
{
    QString text = line;
    // The continuation mark and the next line's tab go first, so the joined parts meet directly.
    // The double-blank step comes last, so a blank added before "~P" next to an existing one is
    // folded as well.
    replaceIn(text, QStringLiteral("_\r\n\t"), QString());
    replaceIn(text, QStringLiteral("~P "), QStringLiteral(" ~P "));
    replaceIn(text, QStringLiteral("\t"), QStringLiteral(" "));
    replaceIn(text, QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

PackageLineFields ParsePackageLine(const QString &raw)
{
    PackageLineFields f;
    QString line = NormalisePackageLine(raw);
    qsizetype lead = 0;
    // Only blanks are skipped here; tabs have already become blanks.
    while (lead < line.size() && line.at(lead) == QLatin1Char(' '))
        ++lead;
    line.remove(0, lead);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // A line with no "=" gets an empty keyword, so no branch runs and tab stays 0.
    const QString keyword = eq < 0 ? QString() : line.left(eq + 1).toUpper();

    if (keyword == QLatin1String("ADD=")) {
        // left(eq + 5) is "ADD=" plus four characters, so "ADD=Race" matches in any case. The race
        // name is the text after " .AT. " and stays unset without it.
        if (line.left(eq + 5).toUpper() == QLatin1String("ADD=RACE")) {
            f.raceName = after(line, At);
            f.tab = 5;
            return f;
        }
        // The text whose prefix names the type: up to a little past the ":"
        // of an item, the five characters after "=" for an attribute
        // ("STAdj", "ST .A").
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // Example: in "ADD=AD:Combat Reflexes", eq is 3 and colon is 6, so length is 7 - 4 + 9 =
        // 12 and the type text is "AD:Combat Re". In "ADD=STAdj" there is no colon, so length is 0
        // - 4 + 9 = 5, giving "STAdj".
        const qsizetype length = (colon < 0 ? 0 : colon + 1) - (eq + 1) + 9;
        const PackageItemType type = PackageItemTypeOf(line.mid(eq + 1, std::max<qsizetype>(length, 0)), false);
        f.addItemType = type;
        // Attribute lines have no colon, so their whole line is searched for the level.
        const QString rest = colon < 0 ? line : line.mid(colon + 1);
        // Types 0-5 are split into their parts, Another Package keeps its remainder whole as the
        // name, and the attribute types take only a level.
        if (type.position < PackageItemTypes::AnotherPackage)
            itemParts(rest, f.itemName, f.addLevel, f.addMods0, f.check1);
        else if (type.position == PackageItemTypes::AnotherPackage)
            f.itemName = rest;
        else
            f.addLevel = after(rest, At);
        f.tab = 1;
    } else if (keyword == QLatin1String("CREATE=")) {
        QString rest = line.mid(eq + 1);
        // Only the two characters after "=" are looked at. Because this is the Create list, an
        // unknown prefix gives Stat.
        const PackageItemType type = PackageItemTypeOf(rest.left(2), true);
        f.createItemType = type;
        const qsizetype colon = rest.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            rest = rest.mid(colon + 1);
        // A Stat has no modifiers or points. Only name and level are split, and addMods1 and
        // check2 keep their values.
        if (type.position < PackageItemTypes::Stat) {
            itemParts(rest, f.createdItem, f.createLevel, f.addMods1, f.check2);
        } else {
            const qsizetype at = find(rest, At);
            f.createdItem = at < 0 ? rest : rest.left(at);
            if (at >= 0)
                f.createLevel = rest.mid(at + At.size());
        }
        f.tab = 2;
    } else if (keyword == QLatin1String("MESSAGE=")) {
        f.message = line.mid(eq + 1);
        f.tab = 3;
    } else if (keyword == QLatin1String("EMESSAGE=")) {
        const QString rest = line.mid(eq + 1);
        const qsizetype with = find(rest, With);
        // The caption is the text before the first " .WITH. ". Without that marker the whole rest
        // is the message and the caption stays unset.
        QString text = with < 0 ? rest : rest.mid(with + With.size());
        if (with >= 0)
            f.dialogCaption = rest.left(with);
        // " ~P " is replaced before bare "~P", so the blanks around the marker do not end up in
        // the text.
        text.replace(QStringLiteral(" ~P "), CrLf);
        text.replace(QStringLiteral("~P"), CrLf);
        // Looped because one pass turns "  \r\n" only into " \r\n". Example: "one  ~P two" ends as
        // "one\r\ntwo".
        while (text.contains(QStringLiteral(" \r\n")))
            text.replace(QStringLiteral(" \r\n"), CrLf);
        f.eMessage = text;
        f.tab = 4;
    }
    return f;
}
