#include "wizards/items/itemline.h"

#include "platform/resstrings.h"

QString TagWord(const ItemTag &tag) { return platform::LoadResString(tag.stringId); }

QString ComposeItemLine(const QStringList &head, const ItemTagTable &tags,
                        const QHash<QString, QString> &values)
{
    QString line = head.join(QStringLiteral(", "));
    for (const ItemTag &tag : tags) {
        const QString text = values.value(QString::fromLatin1(tag.control));
        if (!text.isEmpty())
            line += QStringLiteral(", ") + TagWord(tag) + text + QLatin1Char(')');
    }
    return line;
}

const ItemTagTable &AdWizardTags()
{
    static const ItemTagTable tags = {
        {3000, "rtbItemGives"}, {3001, "rtbItemMods"}, {3002, "rtbItemNeeds"},
        {3003, "rtbItemNotes"}, {3004, "rtbItemPage"}, {3005, "rtbItemUpto"},
        {3006, "rtbItemCat"},
    };
    return tags;
}
