#pragma once
// The program's string table: resources/strings.txt, compiled in, read by
// number. Each line is a number, one tab and the text; "\t", "\n" and "\\" in
// the text stand for a tab, a line break and a backslash. Lines starting with
// "#" and empty lines are skipped.
#include <QHash>
#include <QString>

namespace platform {

// A string table read from a file: number → text. A file that cannot be read
// gives an empty table and a warning (category "tqx.resources") naming it.
QHash<int, QString> ReadStringTable(const QString &fileName);
// The string with that number; "" when the table has none.
QString LoadResString(int id);
// Whether the table holds that number.
bool HasResString(int id);

} // namespace platform
