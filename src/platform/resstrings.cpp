/*
 * Parses a number-to-text table from a tab-separated file, turning escapes back into characters,
 * and answers lookups from one table read from the compiled-in resource at the first lookup.
 */
#include "platform/resstrings.h"

#include <QFile>
#include <QHash>

#include "platform/logging.h"

namespace {

QString unescape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash as the last character is kept as it is; an unknown escape keeps both
        // characters, so "\x" stays "\x".
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar n = text[++i];
            if (n == QLatin1Char('t'))
                out += QLatin1Char('\t');
            else if (n == QLatin1Char('n'))
                out += QLatin1Char('\n');
            else if (n == QLatin1Char('\\'))
                out += QLatin1Char('\\');
            else
                out += c, out += n;
        } else {
            out += c;
        }
    }
    return out;
}

const QHash<int, QString> &table()
{
    // A function-local static: read once, at the first lookup, and kept for the life of the
    // program.
    static const QHash<int, QString> strings = platform::ReadStringTable(QStringLiteral(":/strings.txt"));
    return strings;
}

} // namespace

namespace platform {

QHash<int, QString> ReadStringTable(const QString &fileName)
{
    QHash<int, QString> t;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcResources).noquote() << "Cannot read the string table" << fileName << "-"
                                         << file.errorString();
        return t;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const int tab = int(line.indexOf(QLatin1Char('\t')));
        bool ok = false;
        const int id = line.left(tab).trimmed().toInt(&ok);
        // A line with no tab, or whose part before the tab is not a number, is skipped; "12\tOK"
        // gives 12 → "OK".
        if (tab < 0 || !ok)
            continue;
        // A number seen again replaces its earlier text.
        t.insert(id, unescape(line.mid(tab + 1)));
    }
    return t;
}

QString LoadResString(int id) { return table().value(id); }

bool HasResString(int id) { return table().contains(id); }

} // namespace platform
