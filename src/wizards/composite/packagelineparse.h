#pragma once
// One package line read back into the package wizard's fields, as a pure
// function: the line (a logical line of the body, continuation lines joined)
// in, the field values and the page out. The fill step (lineloaders.h) puts
// them into the wizard's controls by name.
//
// Keywords, markers and item prefixes are compared without regard to case:
// "ADD=", "CREATE=", "MESSAGE=", "EMESSAGE=", the race line "ADD=RACE",
// " .WITH. " (modifiers), " .AT. " (level), "pts" at the end of a level
// (points instead of levels); "~P" (as written) parts message lines. Blanks
// before the keyword are skipped. A field whose marker is missing is not given (the
// wizard keeps its text); no field is trimmed.
#include <QString>
#include <optional>

// Positions in the package wizard's type lists.
namespace PackageItemTypes {
// AddItemType: Advantage .. Spell 0-5, Another Package 6, Attribute Adjust 7,
// Attribute Increase 8. CreateItemType: Advantage .. Spell 0-5, Stat 6.
constexpr int AnotherPackage = 6, Stat = 6, AttributeAdjust = 7, AttributeIncrease = 8;
}

// The list position an item text gives (its first two characters: "AD",
// "DI", "PO", "QU", "SK", "SP", "PA" give 0-6); otherwise Stat for the Create
// list, and for the Add list an attribute: its code ("ST", "DX", "IQ", "HT",
// else none) and Attribute Adjust when the text ends in "ADJ", else Attribute
// Increase.
struct PackageItemType
{
    int position = -1;
    QString attribute;     // "ST", "DX", "IQ", "HT" or "" (Add list only)
};
PackageItemType PackageItemTypeOf(const QString &itemText, bool createList);

struct PackageLineFields
{
    // The page the line belongs to: 1 Add, 2 Create, 3 Message, 4 EMessage,
    // 5 Set Race; 0 for a line of no known kind.
    int tab = 0;
    std::optional<PackageItemType> addItemType, createItemType;
    std::optional<QString> itemName, addLevel, addMods0;      // Add page
    std::optional<bool> check1;
    std::optional<QString> createdItem, createLevel, addMods1; // Create page
    std::optional<bool> check2;
    std::optional<QString> message;                            // Message page
    std::optional<QString> dialogCaption, eMessage;            // EMessage page
    std::optional<QString> raceName;                           // Set Race page
};

// The line as it leaves the body: continuation marks and the next line's
// indentation ("_" CR LF tab) removed, "~P " set apart, tabs and double blanks
// made single blanks.
QString NormalisePackageLine(const QString &line);
PackageLineFields ParsePackageLine(const QString &line);
