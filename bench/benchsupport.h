#pragma once
// What the colouring benchmarks share: a generator of realistic data files and
// the regex QSyntaxHighlighter that a user might pick instead of the editor.
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <random>
#include <sys/resource.h>

namespace benchsupport {

// A data file of `lines` lines (CR LF): the version line, every section with
// lines of its own kind, categories, "*" comments, "//" remarks, continuation
// lines, package headers (some continued), package and bonus lines, and
// lower-case keywords and prefixes that the pass rewrites in their canonical
// case.
inline QString GenerateDataFile(int lines, unsigned seed = 20261212u)
{
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    auto n = [&](int k) { return QString::number(pick(k)); };
    static const char *const sections[] = {"[AUTHOR]", "[ADS]",   "[DISADS]", "[QUIRKS]",
                                           "[POWERS]", "[SKILLS]", "[SPELLS]", "[MODS]",
                                           "[STATS]",  "[GROUPS]", "[BONUS]",  "[PACKAGES]"};
    // Lines after the first section header, weighted towards the big sections.
    static const int weight[] = {1, 12, 10, 4, 6, 16, 10, 6, 2, 5, 8, 20};
    const int totalWeight = 100;
    QStringList out{QStringLiteral("Version=2"),
                    QStringLiteral("* The version information above MUST be the first line of "
                                   "the data file")};
    auto itemLine = [&](const QString &section) -> QStringList {
        if (section == QLatin1String("[AUTHOR]"))
            return {QStringLiteral("Name=Author %1").arg(n(100))};
        if (section == QLatin1String("[SKILLS]")) {
            QString l = QStringLiteral("Broadsword %1, %2, default(DX-5, SK:Sword-2), page(B%3)")
                            .arg(n(5000), pick(2) ? QStringLiteral("p/a") : QStringLiteral("M/H"),
                                 n(400));
            if (pick(3) == 0)
                return {l + QLatin1Char(','), QStringLiteral("    needs(sk:Shield %1), cat(Combat)").arg(n(50))};
            return {l};
        }
        if (section == QLatin1String("[SPELLS]"))
            return {QStringLiteral("Fireball %1, type(m/h), duration(1 min), castingcost(%2), "
                                   "time(1 sec), needs(SP:Light %3)")
                        .arg(n(5000), n(9), n(200))};
        if (section == QLatin1String("[MODS]"))
            return {QStringLiteral("Mod %1, +%2 per level, page(%3)").arg(n(900), n(20), n(400))};
        if (section == QLatin1String("[STATS]"))
            return {QStringLiteral("ST, basevalue(10), up(10/20), round(down), step(0.5)")};
        if (section == QLatin1String("[GROUPS]"))
            return {QStringLiteral("sk:Weapon %1").arg(n(900))};
        if (section == QLatin1String("[BONUS]"))
            return {pick(2) ? QStringLiteral("+%1 SK:Weapon %2").arg(n(4), n(900))
                            : QStringLiteral("-1/2 gr:Swords %1").arg(n(90))};
        if (section == QLatin1String("[PACKAGES]")) {
            switch (pick(6)) {
            case 0: return {QStringLiteral("{Package %1}").arg(n(500))};
            case 1: return {QStringLiteral("{Package %1 _").arg(n(500)), QStringLiteral("  Second Part}")};
            case 2: return {QStringLiteral("add=sk:Skill %1 .with. Fine .and. Cheap .at. %2").arg(n(300), n(12))};
            case 3: return {QStringLiteral("CREATE=AD:Gift %1, 5, needs(sk:bar) .AT. 3").arg(n(300))};
            case 4: return {QStringLiteral("MESSAGE=You got package %1").arg(n(500))};
            default: return {QStringLiteral("ADD=SK:Skill %1 .WITH. +%2").arg(n(300), n(4))};
            }
        }
        // Advantages, disadvantages, quirks and powers.
        QString l = QStringLiteral("Entry Name %1, %2/%3").arg(n(5000), n(40), n(40));
        static const char *const tags[] = {"needs(ST >= 12)", "gives(+1 to SK:Climbing)",
                                           "page(B123)", "cat(Combat)", "upto(5)", "mods(Armor)",
                                           "notes(Only at night)", "gives(@max(ST, 10) to DX)",
                                           "needs(AD:Toughness | sk:Running)"};
        const int k = 2 + pick(4);
        for (int t = 0; t < k; ++t)
            l += QStringLiteral(", ") + QString::fromLatin1(tags[pick(9)]);
        switch (pick(10)) {
        case 0: return {l + QLatin1Char(','), QStringLiteral("    ") + QString::fromLatin1(tags[pick(9)])};
        case 1: return {l + QStringLiteral(" // a remark on this entry")};
        default: return {l};
        }
    };
    for (int s = 0; s < 12 && out.size() < lines; ++s) {
        const QString section = QString::fromLatin1(sections[s]);
        // Some headers are written in lower case and rewritten by the pass.
        out << QString() << (s % 3 == 1 ? section.toLower() : section);
        const int share = std::max(1, (lines - 2) * weight[s] / totalWeight);
        const int sectionEnd = s == 11 ? lines : std::min(lines, int(out.size()) + share);
        int category = 0;
        while (out.size() < sectionEnd) {
            const int r = pick(100);
            if (r < 5)
                out << QStringLiteral("<Category %1>").arg(++category);
            else if (r < 10)
                out << QStringLiteral("* Notes on the entries below, number %1").arg(pick(1000));
            else if (r < 13)
                out << QString();
            else
                out << itemLine(section);
        }
    }
    while (out.size() > lines)
        out.removeLast();
    return out.join(QStringLiteral("\r\n"));
}

// A highlighter of the kind a user would write for these files: a handful of
// regular expressions, one format each, applied line by line.
class RegexHighlighter : public QSyntaxHighlighter
{
public:
    explicit RegexHighlighter(QTextDocument *doc) : QSyntaxHighlighter(doc)
    {
        auto rule = [&](const char *pattern, QColor color, bool bold = false) {
            QTextCharFormat f;
            f.setForeground(color);
            if (bold)
                f.setFontWeight(QFont::Bold);
            m_rules.append({QRegularExpression(QString::fromLatin1(pattern),
                                               QRegularExpression::CaseInsensitiveOption),
                            f});
        };
        rule("^\\s*\\[[A-Z]+\\]\\s*$", QColor(0, 128, 255));
        rule("^\\s*<.*>\\s*$", QColor(255, 0, 255));
        rule("^\\s*\\{.*$", QColor(255, 128, 0));
        rule("\\b[a-z]+\\(", QColor(128, 0, 0));
        rule("\\b(AD|ADS|DI|DISADS|QU|PO|SK|SP|GR|PA|ST):", QColor(0, 128, 128));
        rule("@[a-z]+\\(", QColor(0, 0, 128));
        rule("\\b(to|upto|then|else|pts)\\b|\\.(with|and|at)\\.|^(add|create|e?message)=",
             QColor(128, 0, 128));
        rule("[-+*/=<>|]", QColor(128, 128, 255));
        rule("^Version=2$", QColor(0, 128, 255), true);
        rule("^\\s*\\*.*$|//.*$", QColor(0, 128, 0));
    }

protected:
    void highlightBlock(const QString &text) override
    {
        for (const Rule &r : std::as_const(m_rules)) {
            for (auto it = r.re.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                setFormat(int(m.capturedStart()), int(m.capturedLength()), r.format);
            }
        }
    }

private:
    struct Rule
    {
        QRegularExpression re;
        QTextCharFormat format;
    };
    QList<Rule> m_rules;
};

// The largest resident size this process has had, in MB.
inline double PeakMemoryMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

inline bool WriteFile(const QString &path, const QString &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(text.toLatin1()) == text.size();
}

} // namespace benchsupport
