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
