#include "wizards/composite/authorblock.h"

namespace AuthorBlock {

namespace {
const QString CrLf = QStringLiteral("\r\n");
// A rule is 74 asterisks, used between sections and as the block's last line.
const QString Rule(74, QLatin1Char('*'));
const QString Indent = QStringLiteral("*    ");
const QString ContactIndent = QStringLiteral("*          ");   // an asterisk and ten blanks

// Line 3: the host program's full name.
const QString HostLine = QStringLiteral("* VYN Character Builder for the KESTA Roleplaying System");

// Lines 25 to 31: the publisher's trademark and copyright notice.
const QStringList TrademarkLines = {
    QStringLiteral("* KESTA is a registered trademark of its publisher. KESTA is used with"),
    QStringLiteral("* VYN by permission of its publisher. All rights reserved."),
};
const QStringList CopyrightLines = {
    QStringLiteral("* The KESTA game system is Copyright(C) by its publisher. This"),
    QStringLiteral("* product includes copyrighted material from the KESTA game, which is"),
    QStringLiteral("* used by permission of its publisher. All rights are reserved by its"),
    QStringLiteral("* publisher."),
};

// Label constants are read as Latin-1, so each byte becomes one character.
QString L(const char *text) { return QString::fromLatin1(text); }

// Returns three or four lines. Compose adds "* " only to the first, so every later line carries
// its own "* " here.
QStringList copyrightText(const Fields &f)
{
    using namespace Labels;
    const QString star = QStringLiteral("* ");
    switch (f.Page) {
    case CopyrightPage::Magazine:
        return {L(Label20) + f.VellumfoldNumber1, star + L(Label22),
                star + L(Label23) + f.VellumfoldNumber2 + L(Label27), star + f.VellumfoldURL};
    case CopyrightPage::Internet:
        return {L(Label31) + f.RulesName1,
                star + L(Label29) + f.RulesWriter + L(Label32) + L(Label28) + f.RulesName2 + L(Label26),
                star + L(Label25) + f.OriginalRules + L(Label24), star + f.RulesURL + L(Label30)};
    // Book leaves the switch and takes the text after it, which also covers any value outside the
    // enum.
    case CopyrightPage::Book:
        break;
    }
    return {L(Label7) + f.BookName1 + L(Label9),
            star + L(Label8) + f.BookName2 + L(Label11) + f.CopyrightYears + L(Label12),
            star + L(Label10) + L(Label13)};
}
} // namespace

const std::array<ContentLine, ContentKindCount> &ContentLines()
{
    // The suffixes are the stored texts, spelling included.
    static const std::array<ContentLine, ContentKindCount> lines = {{
        {"Ads", "Ads, Disads, Quirks", ", Including Bonuses and Penalties."},
        {"Skills", "Skills", ", Including Bonuses, Classes, Needs and Prereqs."},
        {"Spells", "Spells", ", Including Bonuses, Coleges, Needs and Prereqs."},
        {"Powers", "Powers", ", Including Bonuses and Categories."},
        {"RacePacks", "Racial Packages", ", Including Racial Ads, Disads & Etc."},
        {"OtherPacks", "Other Packages", ", Including Ads, Disads, Skills & Etc."},
    }};
    return lines;
}

QString VersionText(int vynVersion)
{
    // Only 1 selects the first text; 0 and every other value give the second.
    return vynVersion == 1 ? QStringLiteral("2.2\u00DF") : QStringLiteral("2.12");
}

QString Compose(const Fields &f)
{
    QStringList lines;
    lines << QStringLiteral("[Author]") << Rule << HostLine;
    lines << QStringLiteral("* Filename: ") + f.FileName + QStringLiteral(".tqx");
    lines << QStringLiteral("* Created: ") + f.Created;
    lines << QStringLiteral("* Modified: ") + f.Modified;
    lines << QStringLiteral("* Requires VYN v") + f.VYNVersion + QStringLiteral(" or later!");
    lines << QStringLiteral("*");
    const QStringList copyright = copyrightText(f);
    lines << QStringLiteral("* ") + copyright.constFirst();
    lines << copyright.mid(1);
    lines << QStringLiteral("* ") << QStringLiteral("* Information in this file includes:");
    for (int k = 0; k < ContentKindCount; ++k)
        if (f.Contents[size_t(k)])
            lines << Indent + L(ContentLines()[size_t(k)].caption) + L(ContentLines()[size_t(k)].suffix);
    if (f.Other)
        lines << Indent + f.OtherName + QStringLiteral(".");
    lines << Rule;
    lines << QStringLiteral("* Contact: ") + f.AuthorName;
    // The first address is always written, even when empty; the second and third only when filled.
    lines << ContactIndent + f.Email[0];
    for (size_t k = 1; k < 3; ++k)
        if (!f.Email[k].isEmpty())
            lines << ContactIndent + f.Email[k];
    lines << Rule << TrademarkLines << QStringLiteral("*") << CopyrightLines << Rule;
    return CrLf + CrLf + lines.join(CrLf);
}

QString FileNameProblem(const QString &name)
{
    static const QString separators = QStringLiteral("/\\");
    static const QString forbidden = QStringLiteral(":*?\"<>|");
    // The separator test runs first for each character, so "a/b:c" is reported as holding a
    // separator.
    for (const QChar c : name) {
        if (separators.contains(c))
            return QStringLiteral("a file name may not hold a folder separator (/ or \\)");
        if (forbidden.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("a file name may not hold any of : * ? \" < > | or a control character");
    }
    // An empty name starts as false and so is accepted here; "..." is refused, ".a" passes.
    bool onlyDots = !name.isEmpty();
    for (const QChar c : name)
        onlyDots = onlyDots && c == QLatin1Char('.');
    if (onlyDots)
        return QStringLiteral("a file name must hold more than dots");
    return QString();
}

QString TargetPath(const QString &currentPath, const QString &name)
{
    // Position of the last separator of either kind, or -1 when there is none. Then cut + 1 is 0:
    // the whole path is the title and no folder is kept.
    const qsizetype cut = qMax(currentPath.lastIndexOf(QLatin1Char('/')),
                               currentPath.lastIndexOf(QLatin1Char('\\')));
    const QString title = currentPath.mid(cut + 1);
    const QString ext = QStringLiteral(".tqx");
    // Example: "C:\d\Foo.TQX" with name "Foo" is returned unchanged, ".TQX" included. Name "foo"
    // builds "C:\d\foo.tqx", because the title comparison itself is case-sensitive.
    if (!currentPath.isEmpty() && title.endsWith(ext, Qt::CaseInsensitive)
        && title.chopped(ext.size()) == name)
        return currentPath;
    // An empty currentPath yields just name plus ".tqx".
    return currentPath.left(cut + 1) + name + ext;
}

} // namespace AuthorBlock
