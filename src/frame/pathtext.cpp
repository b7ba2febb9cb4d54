/*
 * Thin wrappers over Qt string and file calls that guard the empty cases: an empty delimiter or
 * search text leaves the text whole, and an empty path is never a file.
 */
#include "frame/pathtext.h"

#include <QDir>
#include <QFileInfo>

namespace frame {

QStringList SplitText(const QString &text, const QString &delimiter)
{
    if (delimiter.isEmpty())
        return {text};
    return text.split(delimiter);
}

QString ReplaceText(const QString &text, const QString &find, const QString &replacement)
{
    if (find.isEmpty())
        return text;
    return QString(text).replace(find, replacement);
}

bool FileExists(const QString &path)
{
    const QFileInfo fi(path);
    return !path.isEmpty() && fi.exists() && !fi.isDir();
}

QString GetFileTitle(const QString &path)
{
    // With no separator, cut stays -1 and the whole path is the title; "C:\a/b.txt" gives "b.txt".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')),
                                   path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString GetFileExtension(const QString &path)
{
    const QString title = GetFileTitle(path);
    // Only the title is searched, so a dot in a folder name is ignored, and "x.tar.gz" gives "gz".
    const qsizetype dot = title.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : title.mid(dot + 1);
}

QString NormalizeCommandLine(const QString &text) { return text.trimmed(); }

QString NormalizeFolderPath(const QString &text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('"')))
        t.remove(0, 1);
    if (t.endsWith(QLatin1Char('"')))
        t.chop(1);
    return t.trimmed();
}

QString NormalizeChosenPath(const QString &path)
{
    const QString t = path.trimmed();
    return t.isEmpty() ? t : QDir::cleanPath(QFileInfo(t).absoluteFilePath());
}

} // namespace frame
