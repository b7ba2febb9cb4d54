/*
 * Keeps the tag tables of the five item wizards in one static hash keyed by form name, built on
 * the first call and kept for the life of the program. Each entry gives the tag's string id, the
 * object name of the control that holds its contents, and how those contents reach the control.
 * TagsFor returns a reference into that hash, or into one shared empty list, so callers may keep
 * the reference. Tag words are loaded from the string table by id on every call; they are not
 * stored in the tables.
 */
#include "wizards/items/itemlinetags.h"

#include <QHash>

#include "platform/resstrings.h"

namespace ItemLineTags {

using K = FieldKind;

QString TagField::TagWord() const { return ItemLineTags::TagWord(stringId); }

// An id the string table lacks gives an empty word, as the header notes.
QString TagWord(int stringId) { return platform::LoadResString(stringId); }

// The lookup is exact and case-sensitive. "frmSkillWizard" yields its nine entries, 3100 to 3108,
// while "frmskillwizard" yields the empty list.
const QList<TagField> &TagsFor(const QString &formName)
{
    // Only the two rounding entries fill the option fields. The stat entry 3309 names Up, No and
    // Down. The mod entry 3402 leaves No as "", so its choice is only Up or Down.
    static const QHash<QString, QList<TagField>> tables = {
        {QStringLiteral("frmAdWizard"),
         {{3000, "rtbItemGives", K::Text}, {3001, "rtbItemMods", K::Text},
          {3002, "rtbItemNeeds", K::Text}, {3003, "rtbItemNotes", K::Text},
          {3004, "rtbItemPage", K::Text}, {3005, "rtbItemUpto", K::Text},
          {3006, "rtbItemCat", K::Text}}},
        {QStringLiteral("frmSkillWizard"),
         {{3100, "rtbItemDefault", K::Text}, {3101, "rtbItemGives", K::Text},
          {3102, "rtbItemMods", K::Text}, {3103, "rtbItemNeeds", K::Text},
          {3104, "rtbItemNotes", K::Text}, {3105, "rtbItemPage", K::Text},
          {3106, "cmbItemStat", K::Text}, {3107, "rtbItemUpto", K::Text},
          {3108, "rtbItemCat", K::Text}}},
        {QStringLiteral("frmSpellWizard"),
         {{3200, "CastingCost", K::Text}, {3201, "SpellDuration", K::Text},
          {3202, "SpellPrereq", K::Text}, {3203, "SpellNotes", K::Text},
          {3204, "SpellPage", K::Text}, {3205, "SpellTime", K::Text},
          {3206, "SpellType", K::Text}, {3207, "ItemCat", K::Text},
          {3208, "ItemUpto", K::Text}}},
        {QStringLiteral("frmStatWizard"),
         {{3300, "StatBaseValue", K::Text}, {3301, "DisplayStat", K::Check},
          {3302, "DoubleInPlay", K::Check}, {3303, "StatDownCost", K::Text},
          {3304, "StatMaxScore", K::Text}, {3305, "StatMinScore", K::Text},
          {3306, "StatStep", K::Text}, {3307, "StatSymbol", K::Text},
          {3308, "StatUpCost", K::Text},
          {3309, "StatRoundUp", K::RoundUpNoOrDown, "StatRoundUp", "StatRoundNo", "StatRoundDown"}}},
        {QStringLiteral("frmModWizard"),
         {{3400, "ItemGives", K::Text}, {3401, "ItemUpto", K::Text},
          {3402, "RoundUp", K::RoundUpOrDown, "RoundUp", "", "RoundDown"}}},
    };
    // This is static so the reference returned for an unknown form stays valid after the call.
    static const QList<TagField> none;
    const auto it = tables.constFind(formName);
    return it == tables.constEnd() ? none : *it;
}

} // namespace ItemLineTags
