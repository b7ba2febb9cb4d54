/*
 * Two fixed lists, each built once as a function-local static and returned by reference. Every
 * caller shares one copy, in the order written here.
 */
#include "wizards/items/itemlists.h"

const QStringList &SkillTypeCodes()
{
    // The order here is the order callers get, and the header counts these as 13 codes.
    static const QStringList codes = {"P/E",  "P/A",  "P/H",   "M/E",  "M/A", "M/H", "M/VH",
                                      "M/NL", "MA/A", "MA/H", "MA/VH", "S/H", "S/VH"};
    return codes;
}

const QStringList &StatNames()
{
    // There are 28 names, in the order shown. The header's count and its first and last names must
    // change along with this list.
    static const QStringList names = {
        "ST",
        "DX",
        "IQ",
        "HT",
        "Will",
        "Fatigue",
        "Hit Points",
        "Speed",
        "Move",
        "Dodge",
        "Vision",
        "Hearing",
        "Taste/Smell",
        "Swim",
        "No Encumbrance",
        "Light Encumbrance",
        "Medium Encumbrance",
        "Heavy Encumbrance",
        "X-Heavy Encumbrance",
        "PD",
        "DR",
        "Parry",
        "Block",
        "No Encumbrance Move Reduction",
        "Light Encumbrance Move Reduction",
        "Medium Encumbrance Move Reduction",
        "Heavy Encumbrance Move Reduction",
        "X-Heavy Encumbrance Move Reduction",
    };
    return names;
}
