/*
 * Builds the static word tables the syntax checker consults: the tags each section allows,
 * reference and package prefixes, skill codes, @Function names and arities, and special words. It
 * also implements WordList, an ordered list of ASCII words parsed from a space-separated string,
 * with lookups that report an exact or a case-ignoring match. A WordList keeps its entries by
 * length, a bit filter, and an open-addressed hash table keyed on the length and on the first,
 * second and last characters folded to lowercase. Each table is a function-local static built on
 * its first call. Section rules are cached for the last section asked for, and tag-to-checker
 * tables are bucketed by tag length.
 */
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
    // The table strings begin and end with a space; SkipEmptyParts drops those empty pieces.
    // Duplicate words are kept, and lookups return the first one.
    m_entries = QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const qsizetype len = m_entries.at(i).size();
        // m_byLength[len] holds, in list order, the indexes of the entries of that length; scanAll
        // walks it.
        if (m_byLength.size() <= len)
            m_byLength.resize(len + 1);
        m_byLength[len].append(i);
        // The lookups fold letter case in ASCII: the entries must be ASCII.
        Q_ASSERT(std::all_of(m_entries.at(i).cbegin(), m_entries.at(i).cend(),
                             [](QChar c) { return c.unicode() < 128; }));
        // Entries are never empty after SkipEmptyParts, so front() is valid. One bit is set per
        // entry, at filterKey of its length and first character.
        const unsigned key = filterKey(len, m_entries.at(i).front().unicode());
        m_filter[key >> 6] |= quint64(1) << (key & 63);
    }
    // A table at most a quarter full keeps the runs short.
    qsizetype size = 8;
    // The slot count doubles from 8 until it reaches four times the entry count. For example, 10
    // entries give 8, 16, 32, then 64 slots. The size stays a power of two so that the mask (63
    // here) replaces a modulo.
    while (size < 4 * m_entries.size())
        size *= 2;
    m_slots.assign(size_t(size), Slot());
    m_slotMask = unsigned(size - 1);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const QString &entry = m_entries.at(i);
        unsigned s = slotHash(entry) & m_slotMask;
        // Linear probing: a slot with a negative index is empty. The table is at most a quarter
        // full, so an empty slot is always reached.
        while (m_slots[s].index >= 0)
            s = (s + 1) & m_slotMask;
        m_slots[s] = Slot{QStringView(entry).utf16(), entry.size(), i};
    }
}

// These are exactly the characters slotHash reads, and the word must not be empty. If any of them
// is non-ASCII, a Unicode lowercase could still equal an ASCII entry while the hash differs, so
// search falls back to scanAll.
bool WordList::hasAsciiKey(QStringView word)
{
    return word.front().unicode() < 128 && word.at(word.size() > 1 ? 1 : 0).unicode() < 128
           && word.back().unicode() < 128;
}

// Only the length and three ASCII-folded characters feed the hash, so words differing only in case
// land in the same run. For example, "Yes" and "YES" both hash length 3 with 'y', 'e' and 's'.
unsigned WordList::slotHash(QStringView word)
{
    const qsizetype len = word.size();
    unsigned h = unsigned(len);
    h = h * 131u + FoldAscii(word.front().unicode());
    h = h * 131u + FoldAscii(word.at(len > 1 ? 1 : 0).unicode());
    h = h * 131u + FoldAscii(word.back().unicode());
    return h ^ (h >> 9);
}

// Returns None on a length mismatch. ASCII characters compare through FoldAscii and others through
// toLower, and a surrogate never matches a different character. Exact needs every character
// identical.
WordList::Match WordList::compare(QStringView word, qsizetype index) const
{
    const QString &entry = m_entries.at(index);
    const qsizetype len = word.size();
    if (entry.size() != len)
        return None;
    bool exact = true;
    for (qsizetype k = 0; k < len; ++k) {
        const QChar x = word.at(k), y = entry.at(k);
        if (x == y)
            continue;
        exact = false;
        const bool same = x.unicode() < 128 ? FoldAscii(x.unicode()) == FoldAscii(y.unicode())
                                            : !x.isSurrogate() && x.toLower() == y.toLower();
        if (!same)
            return None;
    }
    return exact ? Exact : IgnoreCase;
}

qsizetype WordList::search(QStringView word, Match *match) const
{
    // The first entry of exact case wins, else the first that matches
    // ignoring case. Entries that match a word ignoring case share its key,
    // so they stand in one run of the table in the order of the list.
    if (!hasAsciiKey(word))
        return scanAll(word, match);
    qsizetype found = -1;
    const qsizetype len = word.size();
    // There are no deletions, so every entry sharing this hash lies before the first empty slot
    // after its home slot. Stopping there misses none.
    for (unsigned s = slotHash(word) & m_slotMask; m_slots[s].index >= 0; s = (s + 1) & m_slotMask) {
        const Slot &slot = m_slots[s];
        // The length test is cheap and skips the text comparison for other words in the run.
        if (slot.size != len)
            continue;
        if (SameText(QStringView(slot.text, len), word)) {
            *match = Exact;
            return slot.index;
        }
        // Only the first case-ignoring match is kept; probing goes on in case an exact one
        // follows.
        if (found < 0 && compare(word, slot.index) == IgnoreCase)
            found = slot.index;
    }
    *match = found < 0 ? None : IgnoreCase;
    return found;
}

qsizetype WordList::scanAll(QStringView word, Match *match) const
{
    // A word with a non-ASCII character where the table keys it: Unicode case
    // folding may still match it with an entry, so every entry of its length
    // is compared.
    const qsizetype len = word.size();
    *match = None;
    // A word longer than every entry has no bucket: it returns -1 with None.
    if (len >= m_byLength.size())
        return -1;
    qsizetype found = -1;
    for (qsizetype i : m_byLength.at(len)) {
        const Match m = compare(word, i);
        if (m == Exact) {
            *match = Exact;
            return i;
        }
        if (m == IgnoreCase && found < 0) {
            found = i;
            *match = IgnoreCase;
        }
    }
    return found;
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

// One row per section header: the item tags the section allows and the rule for its second field.
struct SectionRow
{
    const char *section;
    const char *tags;
    SecondField second;
};
const char *const kAdvantageTags = " gives( mods( needs( notes( page( upto( cat( ";
// [PACKAGES] allows every item tag and leaves its second field unchecked.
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
// Added only to the wizard table. In checkerTable a later row replaces the checker of a tag
// already listed.
const CheckerRow kWizardOnlyCheckers[] = {
    {" cost( ", Checker::NumberList},
    {" value( ", Checker::ModValue},
};

struct ReferenceRow
{
    const char *prefixes;
    const char *section;
};
// The first row whose prefixes contain the prefix names the referenced section.
const ReferenceRow kReferences[] = {
    {" AD: ADS: ", "[ADS]"},
    {" DI: DISADS: ", "[DISADS]"},
    {" PO: POWERS: ", "[POWERS]"},
    {" QU: QUIRKS: ", "[QUIRKS]"},
    {" SK: ", "[SKILLS]"},
    {" SP: ", "[SPELLS]"},
};
// Any prefix no row lists, such as CL: or GR:, maps to [STATS].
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

// Each list is built on its first call and lives for the rest of the program.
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
// Expression prefixes are the same object as the reference prefixes.
const WordList &ExpressionPrefixes() { return ReferencePrefixes(); }

// A plain string list, not a WordList, split the same way.
const QStringList &RoundWords()
{
    static const QStringList l = QString::fromLatin1(kRoundWords).split(QLatin1Char(' '),
                                                                       Qt::SkipEmptyParts);
    return l;
}

namespace {
// The ItemTags() entries a section's list holds, as a set of their indexes.
quint64 itemTagSet(const WordList *tags)
{
    // Bit i is set when entry i of ItemTags is in the section's list; kItemTags has 23 entries,
    // within the 64-bit limit. For example, [MODS] lists gives(, page(, upto( and round(, which
    // gives bits 0, 4, 5 and 22. A null list gives 0.
    const QStringList &all = ItemTags().entries();
    Q_ASSERT(all.size() <= 64);
    quint64 set = 0;
    for (qsizetype i = 0; tags && i < all.size(); ++i)
        if (tags->contains(all.at(i)))
            set |= quint64(1) << i;
    return set;
}

// What the rules of one section are, looked up once per section change.
struct SectionEntry
{
    const WordList *tags = nullptr;
    quint64 tagSet = 0;
    SecondField second = SecondField::Unchecked;
};

struct SectionTables
{
    // Each list is held by unique_ptr, so the pointers stored in rules stay valid when the vector
    // reallocates.
    std::vector<std::unique_ptr<WordList>> lists;
    QHash<QString, SectionEntry> rules;
    SectionTables()
    {
        for (const SectionRow &r : kSections) {
            lists.push_back(std::make_unique<WordList>(r.tags));
            const WordList *tags = lists.back().get();
            // Rules are keyed by the header as written in kSections, which is upper case; rulesOf
            // upper-cases the section before the lookup.
            rules.insert(latin(r.section), SectionEntry{tags, itemTagSet(tags), r.second});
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
    // h is a linear list, so a later row overrides an earlier tag in place; the cost of this is
    // paid once per table.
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
    // Tags are bucketed by length: "gives(", for example, goes to byLength[6].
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
struct SectionRules : SectionEntry
{
    QString section;
};
const SectionRules &rulesOf(const QString &section)
{
    // The returned reference always points to this one static object; a call for a different
    // section overwrites what an earlier caller holds.
    static SectionRules last;
    // The same text most of the time (CurrentSection, shared with `last`).
    const bool same = (section.constData() == last.section.constData() && section.size() == last.section.size())
                      || SameText(section, last.section);
    if (!same) {
        // A section missing from the table gets a default entry: a null tag list, an empty tag set
        // and Unchecked.
        static_cast<SectionEntry &>(last) = sections().rules.value(section.toUpper());
        last.section = section;
    }
    return last;
}
} // namespace

const WordList *SectionTags(const QString &section)
{
    return rulesOf(section).tags;
}

quint64 SectionTagSet(const QString &section)
{
    return rulesOf(section).tagSet;
}

SecondField SecondFieldOf(const QString &section)
{
    return rulesOf(section).second;
}

namespace {
Checker lookUp(const CheckerTable &table, const QString &tag)
{
    // A tag longer than every listed tag has no bucket and returns None.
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

Checker ItemTagCheckerAt(qsizetype i)
{
    // Indexed in ItemTags order. at() throws on an index outside that list.
    static const std::vector<Checker> byIndex = [] {
        std::vector<Checker> v;
        for (const QString &tag : ItemTags().entries())
            v.push_back(ItemTagChecker(tag));
        return v;
    }();
    return byIndex.at(size_t(i));
}

Checker WizardFieldChecker(const QString &tag)
{
    // This table also holds cost( and value(.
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

// The name must already be upper case. Only an exact match counts, so "@MAX(" gives Two while
// "@max(" gives One.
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
    // The row fields are the words, the owner tag or function, whether the owner is a function,
    // the style, and whether the words are errors where their owner is not open.
    static const QList<SpecialWords> table = {
        {&gives, QStringLiteral("gives("), false, Style::SpecialKeywords, true},
        {&needs, QStringLiteral("needs("), false, Style::SpecialKeywords, true},
        {&upto, QStringLiteral("upto("), false, Style::SpecialKeywords, true},
        {&ifWords, kIfFunction, true, Style::Keywords, false},
        {&givesKeywords, QStringLiteral("gives("), false, Style::Keywords, false},
    };
    return table;
}

const WordList &AnySpecialWord()
{
    // All rows are joined into one list, with repeats kept, so SpecialWord can reject most words
    // with a single lookup. The entries are ASCII, so toLatin1 keeps them intact.
    static const WordList all = [] {
        QByteArray words;
        for (const SpecialWords &row : SpecialWordTable())
            words += ' ' + row.words->entries().join(QLatin1Char(' ')).toLatin1();
        return WordList(words.constData());
    }();
    return all;
}

} // namespace modTQXSyntaxHighlighter::grammar
