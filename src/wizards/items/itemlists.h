#pragma once
// The fixed lists of the item wizards: the type codes of skills and spells,
// and the stat names the skill and stat wizards offer (any other text may be
// typed as well).
#include <QStringList>

// "P/E" ... "S/VH", in list order (13 codes).
const QStringList &SkillTypeCodes();
// "ST" ... "X-Heavy Encumbrance Move Reduction", in list order (28 names).
const QStringList &StatNames();
