/*
 * Holds each wizard's tag table, which lists the resource string for the tag word, the control the
 * value comes from and how to read it, all in line order. TagValues reads each control by object
 * name into a map keyed by field. ComposeItemLine then walks the same table and appends only the
 * tags with non-empty values. ItemLineTagsFor picks a table by form name.
 */
#include "wizards/items/itemline.h"

#include <QAbstractButton>
#include <QComboBox>

#include "platform/resstrings.h"
#include "platform/richtextbox.h"

// Loads the word from the string resources on every call, with no caching.
QString ItemTag::Word() const { return platform::LoadResString(stringId); }

const ItemTagTable &AdLineTags()
{
    static const ItemTagTable tags = {
        {3000, "rtbItemGives"}, {3001, "rtbItemMods"}, {3002, "rtbItemNeeds"},
        {3003, "rtbItemNotes"}, {3004, "rtbItemPage"}, {3005, "rtbItemUpto"},
        {3006, "rtbItemCat"},
    };
    return tags;
}

const ItemTagTable &SkillLineTags()
{
    static const ItemTagTable tags = {
        {3100, "rtbItemDefault"}, {3101, "rtbItemGives"}, {3102, "rtbItemMods"},
        {3103, "rtbItemNeeds"},   {3104, "rtbItemNotes"}, {3105, "rtbItemPage"},
        {3106, "cmbItemStat"},    {3107, "rtbItemUpto"},  {3108, "rtbItemCat"},
    };
    return tags;
}

const ItemTagTable &SpellLineTags()
{
    // Table order sets line order, so the ids here are intentionally out of sequence.
    static const ItemTagTable tags = {
        {3206, "SpellType"},  {3201, "SpellDuration"}, {3200, "CastingCost"},
        {3202, "SpellPrereq"}, {3203, "SpellNotes"},   {3204, "SpellPage"},
        {3205, "SpellTime"},  {3208, "ItemUpto"},      {3207, "ItemCat"},
    };
    return tags;
}

const ItemTagTable &StatLineTags()
{
    static const ItemTagTable tags = {
        {3300, "StatBaseValue"}, {3306, "StatStep"},   {3304, "StatMaxScore"},
        {3305, "StatMinScore"},  {3308, "StatUpCost"}, {3303, "StatDownCost"},
        {3307, "StatSymbol"},
        {3302, "DoubleInPlay", TagKind::Flag},
        {3301, "DisplayStat", TagKind::Flag},
        {3309, "round", TagKind::Choice,
         {{"StatRoundUp", "Up"}, {"StatRoundNo", "No"}, {"StatRoundDown", ""}}},
    };
    return tags;
}

const ItemTagTable &ModLineTags()
{
    static const ItemTagTable tags = {
        {3401, "ItemUpto"},
        {3402, "round", TagKind::Choice, {{"RoundUp", "Up"}, {"RoundDown", ""}}},
        {3400, "ItemGives"},
    };
    return tags;
}

// An unknown form name gets an empty table, so no tags are composed.
const ItemTagTable &ItemLineTagsFor(const QString &formName)
{
    static const QHash<QString, const ItemTagTable *> tables = {
        {QStringLiteral("frmAdWizard"), &AdLineTags()},
        {QStringLiteral("frmSkillWizard"), &SkillLineTags()},
        {QStringLiteral("frmSpellWizard"), &SpellLineTags()},
        {QStringLiteral("frmStatWizard"), &StatLineTags()},
        {QStringLiteral("frmModWizard"), &ModLineTags()},
    };
    static const ItemTagTable none;
    return *tables.value(formName, &none);
}

// For example, head {"Climbing", "MA/A"} with only a page value "12" gives "Climbing, MA/A, " +
// the page word + "12)". Empty values are dropped entirely.
QString ComposeItemLine(const QStringList &head, const ItemTagTable &tags,
                        const QHash<QString, QString> &values)
{
    QString line = head.join(QStringLiteral(", "));
    for (const ItemTag &tag : tags) {
        const QString value = values.value(QString::fromLatin1(tag.field));
        if (!value.isEmpty())
            line += QStringLiteral(", ") + tag.Word() + value + QLatin1Char(')');
    }
    return line;
}

namespace {
// Text reads a RichTextBox's Text or a combo's currentText. Flag gives "No" only when the button
// exists and is unchecked. Choice returns the word of the first checked option, so "StatRoundUp"
// gives "Up" and "StatRoundDown" gives "", which is omitted. A missing control always yields "".
QString tagValue(const QWidget *form, const ItemTag &tag)
{
    const auto control = [form](const char *name) {
        return form->findChild<QWidget *>(QString::fromLatin1(name));
    };
    switch (tag.kind) {
    case TagKind::Text: {
        QWidget *w = control(tag.field);
        if (auto *box = qobject_cast<RichTextBox *>(w))
            return box->Text();
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return combo->currentText();
        return QString();
    }
    case TagKind::Flag: {
        auto *box = qobject_cast<QAbstractButton *>(control(tag.field));
        return box && !box->isChecked() ? QStringLiteral("No") : QString();
    }
    case TagKind::Choice:
        for (const TagOption &o : tag.options)
            if (auto *option = qobject_cast<QAbstractButton *>(control(o.option));
                option && option->isChecked())
                return QString::fromLatin1(o.word);
        return QString();
    }
    return QString();
}
} // namespace

// A null form gives an empty map, so every tag reads empty and the line is just the head.
QHash<QString, QString> TagValues(const QWidget *form, const ItemTagTable &tags)
{
    QHash<QString, QString> values;
    if (!form)
        return values;
    for (const ItemTag &tag : tags)
        values.insert(QString::fromLatin1(tag.field), tagValue(form, tag));
    return values;
}
