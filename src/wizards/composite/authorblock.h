#pragma once
// The author block of a data file, composed from the author wizard's fields
// with no widget in sight, and the check of the file name the wizard gives
// the document.
//
// The block starts with two line breaks and ends with its last rule (no line
// break after it), so that appended after a document's last character it ends
// that line and leaves one empty line before "[Author]". Every fixed word of
// the block is in this module; the wizard's labels and check boxes show the
// same texts, so that what the form says and what the block writes agree.
#include <QString>
#include <QStringList>
#include <array>

namespace AuthorBlock {

// The copyright pages, in the order of their tabs.
enum class CopyrightPage { Book = 0, Magazine = 1, Internet = 2 };

// The kinds of entries a file may hold, in the order of their lines.
enum ContentKind { Ads = 0, Skills, Spells, Powers, RacePacks, OtherPacks, ContentKindCount };
struct ContentLine
{
    const char *control;   // the check box's name
    const char *caption;   // its caption, the middle of the line
    const char *suffix;    // what the line adds after it
};
const std::array<ContentLine, ContentKindCount> &ContentLines();
inline constexpr const char *OtherCaption = "Other:";

// The words the copyright texts are assembled from, by label name.
namespace Labels {
inline constexpr const char *Label7 = "This data file contains information taken from the KESTA ";
inline constexpr const char *Label9 = " sourcebook. ";
inline constexpr const char *Label8 = "KESTA ";
inline constexpr const char *Label11 = " is Copyright(C)";
inline constexpr const char *Label12 = " by its ";
inline constexpr const char *Label10 = "publisher. ";
inline constexpr const char *Label13 = "All rights reserved.";
inline constexpr const char *Label20 = "This data file contains information taken from Vellumfold Magazine # ";
inline constexpr const char *Label22 = "Vellumfold Magazine is Copyright(C)1986-1993 by its publisher.";
inline constexpr const char *Label23 = "Vellumfold #";
inline constexpr const char *Label27 = " can be obtained from the following Web Site:";
inline constexpr const char *Label31 = "This data file contains information taken from the KESTA ";
inline constexpr const char *Label29 = "by ";
inline constexpr const char *Label32 = ". ";
inline constexpr const char *Label28 = "KESTA ";
inline constexpr const char *Label26 = " is based on the game ";
inline constexpr const char *Label25 = "by ";
inline constexpr const char *Label24 = ". All rights reserved. See";
inline constexpr const char *Label30 = " for a copy of these rules.";
} // namespace Labels

// The version texts of the "VYN Version" setting: 0 and 1.
QString VersionText(int vynVersion);

struct Fields
{
    QString FileName;      // without folder and ".tqx"
    QString Created;
    QString Modified;
    QString VYNVersion;
    std::array<bool, ContentKindCount> Contents{};
    bool Other = false;
    QString OtherName;
    QString AuthorName;
    std::array<QString, 3> Email;
    CopyrightPage Page = CopyrightPage::Book;
    QString BookName1, BookName2, CopyrightYears;
    QString VellumfoldNumber1, VellumfoldNumber2, VellumfoldURL;
    QString RulesName1, RulesName2, RulesWriter, OriginalRules, RulesURL;
};

// The block, lines joined by CR LF, texts taken as typed.
QString Compose(const Fields &fields);

// Why a typed file name cannot name a file: "" when it can. A name holding a
// folder separator, a character no file name may hold on the systems data
// files travel between (: * ? " < > | and control characters), or nothing
// but dots is refused.
QString FileNameProblem(const QString &name);

// The document's file name for a name typed in the wizard: the folder of
// currentPath (none for a new document) with name and ".tqx". A name that
// is the current file's own title without its ".tqx" in any letter case
// keeps currentPath.
QString TargetPath(const QString &currentPath, const QString &name);

} // namespace AuthorBlock
