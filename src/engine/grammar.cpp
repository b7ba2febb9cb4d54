#include "engine/grammar.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/linescan.h"

namespace modTQXSyntaxHighlighter::grammar {

using scan::FoldAscii;
using scan::SameText;

WordList::WordList(const char *text)
{
    m_entries = QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const qsizetype len = m_entries.at(i).size();
        if (m_byLength.size() <= len)
            m_byLength.resize(len + 1);
        m_byLength[len].append(i);
        // The lookups fold letter case in ASCII: the entries must be ASCII.
        Q_ASSERT(std::all_of(m_entries.at(i).cbegin(), m_entries.at(i).cend(),
                             [](QChar c) { return c.unicode() < 128; }));
        const unsigned key = filterKey(len, m_entries.at(i).front().unicode());
        m_filter[key >> 6] |= quint64(1) << (key & 63);
    }
}

WordList::Match WordList::search(QStringView word, QString *canonical) const
{
    const qsizetype len = word.size();
    if (len == 0 || len >= m_byLength.size())
        return None;
    // One pass over the entries of the word's length: the first of exact case
    // wins, else the first whose every character has the word's character's
    // lower case. The entries are ASCII, so an ASCII word needs no Unicode
    // table, and an entry is passed over at once when its first letter differs.
    const char16_t w0 = word.at(0).unicode();
    const bool filterFirst = w0 < 128;
    const char16_t first = FoldAscii(w0);
    qsizetype found = -1;
    Match match = None;
    for (qsizetype i : m_byLength.at(len)) {
        const QString &entry = m_entries.at(i);
        if (filterFirst && FoldAscii(entry.at(0).unicode()) != first)
            continue;
        bool exact = true, same = true;
        for (qsizetype k = 0; k < len; ++k) {
            const QChar x = word.at(k), y = entry.at(k);
            if (x == y)
                continue;
            exact = false;
            same = x.unicode() < 128 ? FoldAscii(x.unicode()) == FoldAscii(y.unicode())
                                     : !x.isSurrogate() && x.toLower() == y.toLower();
            if (!same)
                break;
        }
        if (exact) {
            found = i;
            match = Exact;
            break;
        }
        if (same && found < 0) {
            found = i;
            match = IgnoreCase;
        }
    }
    if (found >= 0 && canonical)
        *canonical = m_entries.at(found);
    return match;
}

namespace {

// ---- the tables ----------------------------------------------------------------

const char *const kItemTags =
    " gives( mods( needs( notes( page( upto( cat( default( stat( type( duration( castingcost( "
    "time( basevalue( step( maxscore( minscore( up( down( symbol( doubleinplay( display( round( ";
const char *const kReferencePrefixes =
    " AD: ADS: DI: DISADS: QU: QUIRKS: PO: POWERS: SK: SK_RL: SP: CL: CO: COLLEGE: GR: ";
const char *const kPackagePrefixes = " ST: STAT: PA: ";
const char *const kPackageKeywords = " ADD= CREATE= MESSAGE= EMESSAGE= .WITH. .AND. .AT. ";
const char *const kAddPrefixes = " AD: ADS: DI: DISADS: PO: POWERS: QU: QUIRKS: SK: SP: PA: ";
const char *const kPackageOnly = " PA: ST: STAT: ";
const char *const kAttributes = " ST DX IQ HT ";

struct SectionRow
{
    const char *section;
    const char *tags;
    SecondField second;
};
const char *const kAdvantageTags = " gives( mods( needs( notes( page( upto( cat( ";
const SectionRow kSections[] = {
    {"[ADS]", kAdvantageTags, SecondField::NumberList},
    {"[DISADS]", kAdvantageTags, SecondField::NumberList},
    {"[QUIRKS]", kAdvantageTags, SecondField::NumberList},
    {"[POWERS]", kAdvantageTags, SecondField::NumberList},
    {"[SKILLS]", " gives( mods( needs( notes( page( upto( cat( default( stat( type( ",
     SecondField::SkillType},
    {"[SPELLS]", " needs( notes( page( upto( cat( type( duration( castingcost( time( ",
     SecondField::Forbidden},
    {"[MODS]", " gives( upto( round( page( ", SecondField::ModValue},
    {"[STATS]", " basevalue( step( maxscore( minscore( up( down( symbol( doubleinplay( display( round( ",
     SecondField::Forbidden},
    {"[PACKAGES]", kItemTags, SecondField::Unchecked},
};

struct CheckerRow
{
    const char *tags;
    Checker checker;
};
// Item-line tags; the wizard fields add cost( and value(.
const CheckerRow kItemCheckers[] = {
    {" basevalue( upto( ", Checker::Formula},
    {" default( ", Checker::Default},
    {" gives( ", Checker::Gives},
    {" needs( ", Checker::Needs},
    {" display( doubleinplay( ", Checker::YesNo},
    {" step( ", Checker::Numeric},
    {" round( ", Checker::Round},
    {" type( ", Checker::SkillType},
    {" up( down( ", Checker::NumberList},
    {" minscore( maxscore( ", Checker::ScoreLimit},
    {" castingcost( duration( mods( notes( page( stat( time( cat( symbol( ", Checker::FreeText},
};
const CheckerRow kWizardOnlyCheckers[] = {
    {" cost( ", Checker::NumberList},
    {" value( ", Checker::ModValue},
};

struct ReferenceRow
{
    const char *prefixes;
    const char *section;
};
const ReferenceRow kReferences[] = {
    {" AD: ADS: ", "[ADS]"},
    {" DI: DISADS: ", "[DISADS]"},
    {" PO: POWERS: ", "[POWERS]"},
    {" QU: QUIRKS: ", "[QUIRKS]"},
    {" SK: ", "[SKILLS]"},
    {" SP: ", "[SPELLS]"},
};
const char *const kReferenceDefault = "[STATS]";

const char *const kSkillCodes = " P/E P/A P/H M/E M/A M/H M/VH M/NL MA/A MA/H MA/VH S/H S/VH ";
const char *const kYesNo = " Yes No ";
const char *const kRoundWords = " Up Down ";

// Arity: two arguments, or a condition with THEN; every other @Function takes one.
const char *const kFunctionsTwo = " @LOG( @MAX( @MIN( @POWER( ";
const char *const kFunctionsIf = " @IF( ";
const char *const kFunctionNames = " @FAC( @FIX( @IF( @INT( @LOG( @MAX( @MIN( @NLOG( @POWER( @SQR( ";

const char *const kGivesWords =
    " %level %count MentalSkillPoints MSkillPoints PhysicalSkillPoints PSkillPoints SkillPoints "
    "MentalSpellPoints MSpellPoints PhysicalSpellPoints PSpellPoints STSkillPoints DXSkillPoints "
    "IQSkillPoints HTSkillPoints Skills Spells prereq ";
const char *const kNeedsWords = " Colleges Other Spells ";
const char *const kUptoWords = " Prereq LowPrereq Default InPlay ";
const char *const kIfWords = " THEN ELSE ";
const char *const kGivesKeywords = " To Upto ";

QString latin(const char *s) { return QString::fromLatin1(s); }

} // namespace

const WordList &ItemTags() { static const WordList l(kItemTags); return l; }
const WordList &ReferencePrefixes() { static const WordList l(kReferencePrefixes); return l; }
const WordList &PackagePrefixes() { static const WordList l(kPackagePrefixes); return l; }
const WordList &PackageKeywords() { static const WordList l(kPackageKeywords); return l; }
const WordList &AddPrefixes() { static const WordList l(kAddPrefixes); return l; }
const WordList &PackageOnlyPrefixes() { static const WordList l(kPackageOnly); return l; }
const WordList &AddAttributes() { static const WordList l(kAttributes); return l; }
const WordList &SkillCodes() { static const WordList l(kSkillCodes); return l; }
const WordList &YesNoWords() { static const WordList l(kYesNo); return l; }
const WordList &FunctionNames() { static const WordList l(kFunctionNames); return l; }
const WordList &ExpressionPrefixes() { return ReferencePrefixes(); }

const QStringList &RoundWords()
{
    static const QStringList l = QString::fromLatin1(kRoundWords).split(QLatin1Char(' '),
                                                                       Qt::SkipEmptyParts);
    return l;
}

namespace {
struct SectionTables
{
    std::vector<std::unique_ptr<WordList>> lists;
    QHash<QString, const WordList *> tags;
    QHash<QString, SecondField> second;
    SectionTables()
    {
        for (const SectionRow &r : kSections) {
            lists.push_back(std::make_unique<WordList>(r.tags));
            tags.insert(latin(r.section), lists.back().get());
            second.insert(latin(r.section), r.second);
        }
    }
};
const SectionTables &sections() { static const SectionTables t; return t; }

// Tag -> checker, looked up by exact spelling among the tags of the same
// length: cheaper than hashing every tag of every line.
using CheckerList = std::vector<std::pair<QString, Checker>>;
using CheckerTable = std::vector<CheckerList>;   // by tag length

CheckerTable checkerTable(bool wizard)
{
    CheckerList h;
    auto add = [&h](const CheckerRow &r) {
        const WordList tags(r.tags);
        for (const QString &t : tags.entries()) {
            const auto it = std::find_if(h.begin(), h.end(),
                                         [&t](const auto &e) { return e.first == t; });
            if (it == h.end())
                h.emplace_back(t, r.checker);
            else
                it->second = r.checker;   // a later row wins, as a map insert would
        }
    };
    for (const CheckerRow &r : kItemCheckers)
        add(r);
    if (wizard)
        for (const CheckerRow &r : kWizardOnlyCheckers)
            add(r);
    CheckerTable byLength;
    for (auto &entry : h) {
        const qsizetype len = entry.first.size();
        if (qsizetype(byLength.size()) <= len)
            byLength.resize(len + 1);
        byLength[len].push_back(std::move(entry));
    }
    return byLength;
}
} // namespace

namespace {
// The rules of the section asked for last: they are asked for on every line
// and for every tag, nearly always for the same section. (The empty section
// has neither tags nor a second field, as the first state says.)
struct SectionRules
{
    QString section;
    const WordList *tags = nullptr;
    SecondField second = SecondField::Unchecked;
};
const SectionRules &rulesOf(const QString &section)
{
    static SectionRules last;
    // The same text most of the time (CurrentSection, shared with `last`).
    const bool same = (section.constData() == last.section.constData() && section.size() == last.section.size())
                      || SameText(section, last.section);
    if (!same) {
        const QString upper = section.toUpper();
        last.tags = sections().tags.value(upper, nullptr);
        last.second = sections().second.value(upper, SecondField::Unchecked);
        last.section = section;
    }
    return last;
}
} // namespace

const WordList *SectionTags(const QString &section)
{
    return rulesOf(section).tags;
}

SecondField SecondFieldOf(const QString &section)
{
    return rulesOf(section).second;
}

namespace {
Checker lookUp(const CheckerTable &table, const QString &tag)
{
    if (tag.size() >= qsizetype(table.size()))
        return Checker::None;
    for (const auto &[name, checker] : table[tag.size()])
        if (SameText(name, tag))
            return checker;
    return Checker::None;
}
} // namespace

Checker ItemTagChecker(const QString &tag)
{
    static const CheckerTable h = checkerTable(false);
    return lookUp(h, tag);
}

Checker WizardFieldChecker(const QString &tag)
{
    static const CheckerTable h = checkerTable(true);
    return lookUp(h, tag);
}

QString ReferencedSection(const QString &prefix)
{
    static const std::vector<std::pair<WordList, QString>> table = [] {
        std::vector<std::pair<WordList, QString>> t;
        for (const ReferenceRow &r : kReferences)
            t.emplace_back(WordList(r.prefixes), latin(r.section));
        return t;
    }();
    for (const auto &[prefixes, section] : table)
        if (prefixes.contains(prefix))
            return section;
    return latin(kReferenceDefault);
}

Arity FunctionArity(const QString &upperName)
{
    static const WordList two(kFunctionsTwo), withThen(kFunctionsIf);
    if (two.find(upperName) == WordList::Exact)
        return Arity::Two;
    if (withThen.find(upperName) == WordList::Exact)
        return Arity::If;
    return Arity::One;
}

const QList<SpecialWords> &SpecialWordTable()
{
    // Looked up in this order: a word standing in two lists (Spells) belongs to
    // the first whose owner is open.
    static const WordList gives(kGivesWords), needs(kNeedsWords), upto(kUptoWords),
        ifWords(kIfWords), givesKeywords(kGivesKeywords);
    static const QList<SpecialWords> table = {
        {&gives, QStringLiteral("gives("), false, Style::SpecialKeywords, true},
        {&needs, QStringLiteral("needs("), false, Style::SpecialKeywords, true},
        {&upto, QStringLiteral("upto("), false, Style::SpecialKeywords, true},
        {&ifWords, kIfFunction, true, Style::Keywords, false},
        {&givesKeywords, QStringLiteral("gives("), false, Style::Keywords, false},
    };
    return table;
}

} // namespace modTQXSyntaxHighlighter::grammar
