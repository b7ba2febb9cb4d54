#pragma once
// The item-line grammar as data: every word list, section table and dispatch
// table the checkers read. Nothing else in the engine spells a keyword.
//
// Word lists are blank-separated texts. A word is in a list when it equals one
// entry, first with exact case, then ignoring case; a hit of the second kind
// gives the entry's own spelling, which the checkers write back over the word
// (the canonical case).
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

#include "engine/styles.h"

namespace modTQXSyntaxHighlighter::grammar {

class WordList
{
public:
    // `text`: ASCII words separated by blanks.
    enum Match { None, Exact, IgnoreCase };
    explicit WordList(const char *text);
    // Looks the word up; on a hit `canonical` (when given) receives the list's spelling.
    Match find(QStringView word, QString *canonical = nullptr) const
    {
        Match match = None;
        const qsizetype i = indexOf(word, &match);
        if (i >= 0 && canonical)
            *canonical = m_entries.at(i);
        return match;
    }
    // The index in entries() of the entry the word matches, or -1; `match`
    // receives how it matched. (No copy of the entry's spelling is made.)
    qsizetype indexOf(QStringView word, Match *match) const
    {
        // Most words asked for are in no list: those whose length and first
        // letter no entry has are answered inline.
        *match = None;
        if (word.isEmpty())
            return -1;
        const char16_t first = word.front().unicode();
        if (first < 128 && !mayHold(word.size(), first))
            return -1;
        return search(word, match);
    }
    bool contains(QStringView word) const { return find(word) != None; }
    const QStringList &entries() const { return m_entries; }
private:
    qsizetype search(QStringView word, Match *match) const;
    qsizetype scanAll(QStringView word, Match *match) const;
    Match compare(QStringView word, qsizetype entry) const;
    // Open-addressing table of entry indexes keyed on the length and the
    // first, second and last characters folded to lower case: a word with
    // ASCII characters there is compared only with the entries of its run.
    static bool hasAsciiKey(QStringView word);
    static unsigned slotHash(QStringView word);
    // A 256-bit filter over (length, first letter folded to lower case) of
    // the entries: a clear bit means no entry has them.
    static unsigned filterKey(qsizetype length, char16_t asciiFirst)
    {
        const char16_t lower = asciiFirst >= u'A' && asciiFirst <= u'Z' ? char16_t(asciiFirst + 32) : asciiFirst;
        return unsigned(length * 31 + lower) & 255u;
    }
    bool mayHold(qsizetype length, char16_t asciiFirst) const
    {
        const unsigned key = filterKey(length, asciiFirst);
        return (m_filter[key >> 6] >> (key & 63)) & 1u;
    }
    QStringList m_entries;
    quint64 m_filter[4] = {};
    // Entry indexes by length, for the words the table cannot key (a
    // non-ASCII character among their first, second or last).
    QList<QList<qsizetype>> m_byLength;
    struct Slot
    {
        const char16_t *text = nullptr;   // the entry's characters (kept by m_entries)
        qsizetype size = 0;
        qsizetype index = -1;             // -1: empty
    };
    std::vector<Slot> m_slots;
    unsigned m_slotMask = 0;
};

// ---- item lines -------------------------------------------------------------

// Sections whose lines the checkers treat apart.
inline const QString kPackages = QStringLiteral("[PACKAGES]");
inline const QString kGroups = QStringLiteral("[GROUPS]");
inline const QString kBonus = QStringLiteral("[BONUS]");
inline const QString kMods = QStringLiteral("[MODS]");
inline const QString kSpells = QStringLiteral("[SPELLS]");
inline const QString kStats = QStringLiteral("[STATS]");

const WordList &ItemTags();
const WordList &ReferencePrefixes();
const WordList &PackagePrefixes();
const WordList &PackageKeywords();
// The tags allowed in a section (compared ignoring case); null when the
// section allows none. [PACKAGES] allows every item tag.
const WordList *SectionTags(const QString &section);

// The same as a set of ItemTags() entries: bit i stands for entries()[i].
quint64 SectionTagSet(const QString &section);

// What the second field of an item line holds, by section.
enum class SecondField { Unchecked, NumberList, SkillType, ModValue, Forbidden };
SecondField SecondFieldOf(const QString &section);

// The checker a tag's argument goes to.
enum class Checker {
    None, Formula, Default, Gives, Needs, YesNo, Numeric, Round, SkillType, NumberList,
    ScoreLimit, ModValue, FreeText,
};
// For tags of an item line (lower case with "(").
Checker ItemTagChecker(const QString &tag);
// The same for the ItemTags() entry of index i.
Checker ItemTagCheckerAt(qsizetype i);
// For the tag a wizard field stands for (exact case).
Checker WizardFieldChecker(const QString &tag);

// Section of an item referenced by a prefix on a "CREATE=" line.
QString ReferencedSection(const QString &prefix);
// Prefixes an "ADD=" line may name.
const WordList &AddPrefixes();
// Prefixes that are not plain item references outside [PACKAGES].
const WordList &PackageOnlyPrefixes();
// The attributes of "ADD=" attribute lines, and their suffix.
const WordList &AddAttributes();
// Package line keywords that start a line.
inline const QString kAdd = QStringLiteral("ADD=");
inline const QString kCreate = QStringLiteral("CREATE=");
inline const QString kMessage = QStringLiteral("MESSAGE=");
inline const QString kEMessage = QStringLiteral("EMESSAGE=");
inline const QString kAdjSuffix = QStringLiteral("Adj");
inline const QString kRace = QStringLiteral("Race");
inline const QString kPts = QStringLiteral("pts");
inline const QString kPackMarker = QStringLiteral("~P");
// Package keywords that join parts of a package line, with their blanks.
inline const QString kWith = QStringLiteral(" .WITH. ");
inline const QString kAnd = QStringLiteral(" .AND. ");
inline const QString kAt = QStringLiteral(" .AT. ");

// ---- simple arguments -------------------------------------------------------

const WordList &SkillCodes();
const WordList &YesNoWords();
// round(: the argument is a piece of one of these words; "No" only in [STATS].
const QStringList &RoundWords();
inline const QString kRoundNo = QStringLiteral("No");
// The tag a modifier's value field stands for.
inline const QString kValueTag = QStringLiteral("value(");

// Characters each simple checker lets pass.
inline const QString kNumberListChars = QStringLiteral("0123456789/.-+ ");
inline const QString kModValueChars = QStringLiteral("0123456789/.-%*+ ");
inline const QString kScoreMathChars = QStringLiteral("/-+*");

// ---- expressions --------------------------------------------------------------

enum class Arity { One, Two, If };
const WordList &FunctionNames();
Arity FunctionArity(const QString &upperName);
inline const QString kIfFunction = QStringLiteral("@IF(");
inline const QString kThen = QStringLiteral("THEN");
inline const int kLongestFunctionName = 7;   // "@POWER("

// Special words, by the tag (or open @Function) they belong to.
struct SpecialWords
{
    const WordList *words;
    QString owner;      // the tag ("gives(") or the @Function ("@IF(") they belong to
    bool ownerIsFunction;
    Style style;
    bool misplacedIsError;   // standing outside its owner is a fault
};
const QList<SpecialWords> &SpecialWordTable();
// Every word of every row of the table: a word not in it is no special word.
const WordList &AnySpecialWord();

const WordList &ExpressionPrefixes();   // prefix tags of needs(, gives( and formulas
inline const QString kGivesTag = QStringLiteral("gives(");
// A word that takes a following "_" in formulas, so that "SK_RL:" can be written.
inline const QString kUnderscoreStem = QStringLiteral("SK");
inline const QString kMathChars = QStringLiteral("=+-*/");
inline const QString kGivesKeywordTo = QStringLiteral("to");
inline const QString kGivesKeywordUpto = QStringLiteral("upto");

// A nesting guard for @Function calls: deeper calls are faults. No real line
// comes near it; it keeps a pathological line from exhausting the stack.
inline const int kMaxFunctionDepth = 256;

} // namespace modTQXSyntaxHighlighter::grammar
