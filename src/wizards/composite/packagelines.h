#pragma once
// The lines of a package entry, as pure functions of the package wizard's
// field texts: the heading, the ADD=, CREATE=, MESSAGE=, EMESSAGE= and race
// lines, and the separator the append step puts before a line. Texts are
// taken as they stand (nothing is trimmed); the wizard does the checks.
#include <QString>
#include <QStringList>

namespace PackageLines {

// The Add page's item types, in list order.
enum class AddType {
    None = -1, Advantage, Disadvantage, Power, Quirk, Skill, Spell, AnotherPackage,
    AttributeAdjust, AttributeIncrease,
};
// The Create page's item types, in list order.
enum class CreateType { None = -1, Advantage, Disadvantage, Power, Quirk, Skill, Spell, Stat };

// The list entries ("Advantage" ... "Attribute Increase"; ... "Stat").
const QStringList &AddTypeNames();
const QStringList &CreateTypeNames();

// "AD:" ... "PA:"; empty for the attribute types (they write a code instead).
QString AddPrefix(AddType type);
// "AD:" ... "ST:".
QString CreatePrefix(CreateType type);
// The section an item of the type is checked in ("[ADS]" ... "[STATS]"); empty for None.
QString CreateSection(CreateType type);

// The Add page's values. attribute is the chosen code ("ST", "DX", "IQ",
// "HT"), empty when none is chosen.
struct AddFields
{
    AddType type = AddType::None;
    QString itemName;
    QString level;
    bool points = false;
    QString attribute;
    QString mods;
};
// "ADD=" item, then " .AT. " level ("pts" added when points) when a level is
// given, then " .WITH. " mods when modifiers are given. The item is the
// prefix and the name, the attribute code and "Adj" (adjust) or the code
// alone (increase).
QString ComposeAddLine(const AddFields &f);

// The Create page's values; item is the whole item line of the Created Item box.
struct CreateFields
{
    CreateType type = CreateType::None;
    QString item;
    QString level;
    bool points = false;
    QString mods;
};
// "CREATE=" prefix item, then level and modifiers as on the Add page.
QString ComposeCreateLine(const CreateFields &f);

// "MESSAGE=" message.
QString ComposeMessageLine(const QString &message);
// "EMESSAGE=" caption " .WITH. " first paragraph, then " ~P " and each
// further paragraph (an empty one included).
QString ComposeEMessageLine(const QString &caption, const QStringList &paragraphs);
// "ADD=Race .AT. " race.
QString ComposeRaceLine(const QString &race);
// "{" name "=" description "}", or "{" name "}" when the description is empty.
QString ComposeHeading(const QString &name, const QString &description);

// What goes before a line appended to the body: nothing when the body is
// empty or ends with CR LF, else CR LF.
QString AppendSeparator(const QString &body);

// The bare line each page's box holds before a line is composed.
inline const QString AddLineStart = QStringLiteral("ADD=");
inline const QString CreateLineStart = QStringLiteral("CREATE=");
inline const QString MessageLineStart = QStringLiteral("MESSAGE=");
inline const QString EMessageLineStart = QStringLiteral("EMESSAGE=");
inline const QString RaceLineStart = QStringLiteral("ADD=Race .AT. ");

} // namespace PackageLines
