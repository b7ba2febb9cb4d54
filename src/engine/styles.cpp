/*
 * Holds the table of the 13 styles with their settings sections and default palette indices, loads
 * their looks from FormatSettings into g_styles, and provides the primitives that colour,
 * overwrite and reformat text. The plain primitives act on hRichEdit, the control a CurrentControl
 * hold makes current; the On variants take a control and do nothing when it is null. Each format
 * reset reloads the looks from the settings before applying them. An optional observer sees every
 * colouring that reaches a control.
 */
#include "engine/styles.h"

#include <QGuiApplication>
#include <cmath>

#include "platform/cregsettings.h"
#include "platform/registry.h"

namespace modTQXSyntaxHighlighter {

HeldControl hRichEdit;

namespace {
// Indexed by Style's value, so the entries must stay in the enum's order; for example, Comments
// defaults to palette index 2, RGB(0, 128, 0), and only Version Information defaults to bold.
const StyleInfo kStyles[StyleCount] = {
    {"Version Information", 17, true, false},
    {"Comments", 2, false, false},
    {"Sections", 17, false, false},
    {"SubSections", 13, false, false},
    {"Package Headers", 16, false, false},
    {"@Functions", 1, false, false},
    {"Prefix Tags", 3, false, false},
    {"Math Characters", 15, false, false},
    {"Package Items and Item Tags", 4, false, false},
    {"Special Keywords", 8, false, false},
    {"Syntax Error", 12, false, false},
    {"Keywords", 5, false, false},
    {"Normal Text", 0, false, false},
};

// Zero-initialised, so black and plain, until LoadSyntaxColors or a Set*Style setter fills it.
SyntaxStyle g_styles[StyleCount];

void setStyle(Style s, ColorRef color, bool bold, bool italic)
{
    g_styles[int(s)] = SyntaxStyle{color, bold, italic};
}

// The language's conversion of a text to a 16-bit integer: numbers round half
// to even; anything else, or out of range, fails.
bool toInt16(const QString &text, int &out)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    // NaN fails every comparison, so the range check below would not reject it.
    if (!ok || std::isnan(d))
        return false;
    // In the default rounding mode this rounds half to even: 2.5 gives 2 and 3.5 gives 4; -32768.4
    // rounds to -32768 and is accepted.
    const double r = std::nearbyint(d);
    if (r < -32768 || r > 32767)
        return false;
    out = int(r);
    return true;
}

// Loads the looks even when no control is current; otherwise it gives the whole text the face,
// size and look of style s.
void formatAll(const QString &face, int twips, Style s)
{
    LoadSyntaxColors();
    if (!hRichEdit)
        return;
    const SyntaxStyle &st = g_styles[int(s)];
    hRichEdit->SetAllFormat(face, twips, ToQColor(st.Color), st.Bold, st.Italic);
}
} // namespace

const StyleInfo &StyleTable(Style s) { return kStyles[int(s)]; }
const SyntaxStyle &GetStyle(Style s) { return g_styles[int(s)]; }
const SyntaxStyle *StyleLooks() { return g_styles; }

// Index 0 to 18 picks a fixed colour; any other index gives black.
ColorRef PaletteColor(int index)
{
    static const ColorRef palette[19] = {
        RGB(0, 0, 0),     RGB(0, 0, 128),     RGB(0, 128, 0),   RGB(0, 128, 128), RGB(128, 0, 0),
        RGB(128, 0, 128), RGB(128, 128, 0),   RGB(192, 192, 192), RGB(128, 128, 128),
        RGB(0, 0, 255),   RGB(0, 255, 0),     RGB(0, 255, 255), RGB(255, 0, 0),   RGB(255, 0, 255),
        RGB(255, 255, 0), RGB(128, 128, 255), RGB(255, 128, 0), RGB(0, 128, 255), RGB(128, 0, 255),
    };
    return index >= 0 && index < 19 ? palette[index] : RGB(0, 0, 0);
}

void LoadSyntaxColors()
{
    // Loaded in this order; a value that does not convert keeps what the
    // previous style converted to.
    static const Style order[StyleCount] = {
        Style::Comments, Style::Functions, Style::Keywords, Style::MathCharacters,
        Style::NormalText, Style::PackageHeaders, Style::ItemTags, Style::PrefixTags,
        Style::Sections, Style::SpecialKeywords, Style::SubSections, Style::SyntaxError,
        Style::VersionInformation,
    };
    // Carried across iterations, which is how a failed conversion inherits the previous style's
    // value; for the first style, Comments, the fallbacks are palette index 0 (black), not bold,
    // not italic.
    int index = 0;
    bool bold = false, italic = false;
    for (Style s : order) {
        const StyleInfo &info = kStyles[int(s)];
        const QString section = QString::fromLatin1(info.section);
        int n;
        // A missing setting yields the table default, passed as text and converted like a stored
        // value.
        if (toInt16(FormatSettings.GetSetting(section, QStringLiteral("Color"),
                                              QString::number(info.defaultIndex)), n))
            index = n;
        bool ok;
        bool b = platform::TextToBool(FormatSettings.GetSetting(section, QStringLiteral("Bold"),
                                          platform::BoolText(info.defaultBold)), bold, &ok);
        if (ok)
            bold = b;
        b = platform::TextToBool(FormatSettings.GetSetting(section, QStringLiteral("Italic"),
                                     platform::BoolText(info.defaultItalic)), italic, &ok);
        if (ok)
            italic = b;
        // The palette lookup comes after conversion, so a valid 16-bit number outside 0 to 18,
        // such as 25, gives black instead of keeping the previous colour.
        setStyle(s, PaletteColor(index), bold, italic);
    }
}

// Each setter overwrites one style's look directly; the next LoadSyntaxColors replaces it with
// what the settings hold.
void SetVersionInfoStyle(ColorRef c, bool b, bool i) { setStyle(Style::VersionInformation, c, b, i); }
void SetCommentStyle(ColorRef c, bool b, bool i) { setStyle(Style::Comments, c, b, i); }
void SetSectionStyle(ColorRef c, bool b, bool i) { setStyle(Style::Sections, c, b, i); }
void SetSubSectionStyle(ColorRef c, bool b, bool i) { setStyle(Style::SubSections, c, b, i); }
void SetPackageHeaderStyle(ColorRef c, bool b, bool i) { setStyle(Style::PackageHeaders, c, b, i); }
void SetFunctionStyle(ColorRef c, bool b, bool i) { setStyle(Style::Functions, c, b, i); }
void SetPrefixTagStyle(ColorRef c, bool b, bool i) { setStyle(Style::PrefixTags, c, b, i); }
void SetMathCharStyle(ColorRef c, bool b, bool i) { setStyle(Style::MathCharacters, c, b, i); }
void SetItemTagStyle(ColorRef c, bool b, bool i) { setStyle(Style::ItemTags, c, b, i); }
void SetSpecialKeywordStyle(ColorRef c, bool b, bool i) { setStyle(Style::SpecialKeywords, c, b, i); }
void SetSyntaxErrorStyle(ColorRef c, bool b, bool i) { setStyle(Style::SyntaxError, c, b, i); }
void SetKeywordStyle(ColorRef c, bool b, bool i) { setStyle(Style::Keywords, c, b, i); }
void SetNormalTextStyle(ColorRef c, bool b, bool i) { setStyle(Style::NormalText, c, b, i); }

namespace {
ColorRangeObserver g_observer = nullptr;
}

void SetColorRangeObserver(ColorRangeObserver observer) { g_observer = observer; }

void ColorRange(long start, long end, bool bold, ColorRef color, bool italic, bool isProtected)
{
    ColorLookOn(hRichEdit.data(), start, end, SyntaxStyle{color, bold, italic}, isProtected);
}

// An empty or reversed range, or a null control, does nothing and the observer is not called;
// otherwise the observer sees the range before the control is changed.
void ColorLookOn(RichTextBox *box, long start, long end, const SyntaxStyle &look, bool isProtected)
{
    if (start >= end || !box)
        return;
    if (g_observer)
        g_observer(start, end, look.Bold, look.Color, look.Italic);
    box->SetRangeLook(start, end, ToQRgb(look.Color), look.Bold, look.Italic, isProtected);
    // Leaves the control's selection on the range just coloured.
    box->SetSel(start, end);
}

void ColorStyle(long start, long end, Style s)
{
    ColorLookOn(hRichEdit.data(), start, end, g_styles[int(s)], false);
}

// end is corrected to cover exactly text's length; for example start 10, end 14 and a
// six-character text make end 16, and characters 10 to 16 are replaced, not 10 to 14.
void OverwriteRange(long start, long &end, const QString &text)
{
    if (end - start != text.size())
        end = start + text.size();
    OverwriteRangeOn(hRichEdit.data(), start, text);
}

void OverwriteRangeOn(RichTextBox *box, long start, const QString &text)
{
    if (!box)
        return;
    box->SetSel(start, start + long(text.size()));
    box->ReplaceSel(text, false);
}

// Reloads the looks, then makes the Normal Text look, in the document face and size, the control's
// default format.
void SetDefaultCharFormat()
{
    LoadSyntaxColors();
    if (!hRichEdit)
        return;
    const SyntaxStyle &st = g_styles[int(Style::NormalText)];
    hRichEdit->SetDefaultFormat(DocumentFace, DocumentTwips, ToQColor(st.Color), st.Bold, st.Italic);
}

void ResetPreviewFormat() { formatAll(DocumentFace, DocumentTwips, Style::NormalText); }
// Wizard fields use a fixed face at 180 twips; the error mark colours the whole field in the
// Syntax Error look.
void ResetWizardFieldFormat() { formatAll(QStringLiteral("MS Sans Serif"), 180, Style::NormalText); }
void MarkWizardFieldError() { formatAll(QStringLiteral("MS Sans Serif"), 180, Style::SyntaxError); }

long SetRichEventMask(RichTextBox *box, long mask)
{
    // With no control, returns 0 and changes nothing.
    return box ? box->SetEventMask(mask) : 0;
}

void BeginRichUpdate(RichTextBox *box)
{
    if (RichTextBox *target = box ? box : hRichEdit.data()) {
        target->SetRedraw(false);
        target->HideSelection(true);
    }
}

void EndRichUpdate(RichTextBox *box)
{
    // The reverse of BeginRichUpdate's order: the selection is shown again before redraw is turned
    // back on.
    if (RichTextBox *target = box ? box : hRichEdit.data()) {
        target->HideSelection(false);
        target->SetRedraw(true);
    }
}

void EmptyUndoBuffer()
{
    if (hRichEdit)
        hRichEdit->EmptyUndoBuffer();
}

} // namespace modTQXSyntaxHighlighter
