#pragma once
// The 13 colour styles of the syntax engine and the primitives through which
// every colouring pass and format reset acts on the current control.
#include <QColor>
#include <QPointer>
#include <QString>

#include "engine/styleid.h"
#include "platform/heldflag.h"
#include "platform/richtextbox.h"
#include "platform/syscursor.h"

namespace modTQXSyntaxHighlighter {

// A colour as the settings and the preferences carry it: red in the low byte.
using ColorRef = quint32;
inline ColorRef RGB(int r, int g, int b) { return quint32(r) | quint32(g) << 8 | quint32(b) << 16; }
inline QColor ToQColor(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline QRgb ToQRgb(ColorRef c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }


struct SyntaxStyle
{
    ColorRef Color = 0;
    bool Bold = false;
    bool Italic = false;
};

struct StyleInfo
{
    const char *section;       // settings section, as stored
    int defaultIndex;          // palette index
    bool defaultBold;
    bool defaultItalic;
};
const StyleInfo &StyleTable(Style s);

ColorRef PaletteColor(int index);
void LoadSyntaxColors();
const SyntaxStyle &GetStyle(Style s);
// The looks of all styles, indexed by Style; LoadSyntaxColors refills them in
// place, so the pointer stays good.
const SyntaxStyle *StyleLooks();

void SetVersionInfoStyle(ColorRef color, bool bold, bool italic);
void SetCommentStyle(ColorRef color, bool bold, bool italic);
void SetSectionStyle(ColorRef color, bool bold, bool italic);
void SetSubSectionStyle(ColorRef color, bool bold, bool italic);
void SetPackageHeaderStyle(ColorRef color, bool bold, bool italic);
void SetFunctionStyle(ColorRef color, bool bold, bool italic);
void SetPrefixTagStyle(ColorRef color, bool bold, bool italic);
void SetMathCharStyle(ColorRef color, bool bold, bool italic);
void SetItemTagStyle(ColorRef color, bool bold, bool italic);
void SetSpecialKeywordStyle(ColorRef color, bool bold, bool italic);
void SetSyntaxErrorStyle(ColorRef color, bool bold, bool italic);
void SetKeywordStyle(ColorRef color, bool bold, bool italic);
void SetNormalTextStyle(ColorRef color, bool bold, bool italic);

// The control the primitives act on (null or destroyed: they do nothing).
// Only a CurrentControl hold sets it, and the hold gives back the control it
// found when it ends: a check that runs while a pass lets events run leaves
// the pass its control.
class HeldControl : private HeldValue<QPointer<RichTextBox>>
{
public:
    HeldControl() : HeldValue(nullptr) {}
    RichTextBox *data() const { return value().data(); }
    RichTextBox *operator->() const { return value().data(); }
    operator RichTextBox *() const { return value().data(); }
    bool isNull() const { return value().isNull(); }

private:
    friend struct CurrentControl;
};
extern HeldControl hRichEdit;

// Makes box the control the primitives act on while it lives.
struct CurrentControl : HeldValue<QPointer<RichTextBox>>::Hold
{
    explicit CurrentControl(RichTextBox *box) : Hold(hRichEdit, box) {}
};

void ColorRange(long start, long end, bool bold, ColorRef color, bool italic, bool isProtected);
// The same on a given control in a style's look (null control: nothing).
void ColorLookOn(RichTextBox *box, long start, long end, const SyntaxStyle &look, bool isProtected);
// Sees every ColorRange call that reaches a control (benchmarks replay them).
using ColorRangeObserver = void (*)(long start, long end, bool bold, ColorRef color, bool italic);
void SetColorRangeObserver(ColorRangeObserver observer);
// Colours [start, end) in one style (not protected).
void ColorStyle(long start, long end, Style s);
void OverwriteRange(long start, long &end, const QString &text);
// Replaces [start, start + text length) of box by text (null box: nothing).
void OverwriteRangeOn(RichTextBox *box, long start, const QString &text);

// The face and size (in twips) of documents' and previews' text.
inline const QString DocumentFace = QStringLiteral("Courier New");
constexpr int DocumentTwips = 200;
inline QFont DocumentFont() { return RichTextBox::MakeFont(DocumentFace, DocumentTwips); }

void SetDefaultCharFormat();
void ResetPreviewFormat();
void ResetWizardFieldFormat();
void MarkWizardFieldError();

long SetRichEventMask(RichTextBox *box, long mask);
// Redraw off and the selection hidden (Begin), or shown and redraw on (End),
// on box, or on the current control when box is null.
void BeginRichUpdate(RichTextBox *box);
void EndRichUpdate(RichTextBox *box);
void EmptyUndoBuffer();

} // namespace modTQXSyntaxHighlighter
