#pragma once
// Support for the grammar tests: colours one line or one field and renders the
// control's text with its styles as tagged text, «X:...» around each styled
// run (X: F @Functions, P Prefix Tags, M Math Characters, T Package Items and
// Item Tags, S Special Keywords, E Syntax Error, K Keywords); Normal Text is
// bare. A line break reads "\n", a tab "\t".
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>

#include "engine/checkers.h"
#include "engine/controlsink.h"
#include "engine/enginestate.h"
#include "engine/itemline.h"
#include "engine/sink.h"
#include "engine/styles.h"
#include "platform/richtextbox.h"

namespace grammartest {

using namespace modTQXSyntaxHighlighter;

inline QChar StyleCode(const QTextCharFormat &f)
{
    static const struct { Style style; char code; } codes[] = {
        {Style::NormalText, 0}, {Style::Functions, 'F'}, {Style::PrefixTags, 'P'},
        {Style::MathCharacters, 'M'}, {Style::ItemTags, 'T'}, {Style::SpecialKeywords, 'S'},
        {Style::SyntaxError, 'E'}, {Style::Keywords, 'K'},
    };
    const QColor color = f.foreground().color();
    const bool bold = f.fontWeight() >= QFont::Bold;
    for (const auto &c : codes) {
        const SyntaxStyle &s = GetStyle(c.style);
        if (ToQColor(s.Color) == color && s.Bold == bold && s.Italic == f.fontItalic())
            return QChar(c.code);
    }
    return QLatin1Char('?');
}

inline QString Escape(QChar c)
{
    if (c == QLatin1Char('\t'))
        return QStringLiteral("\\t");
    return QString(c);
}

// Closes the marked span of `current` and opens one of `code` in out, when
// they differ (a null code: no span).
inline void SwitchStyleMark(QString &out, QChar &current, QChar code)
{
    if (code == current)
        return;
    if (!current.isNull())
        out += QStringLiteral("»");
    if (!code.isNull())
        out += QStringLiteral("«") + code + QLatin1Char(':');
    current = code;
}

inline QString Render(RichTextBox *box)
{
    QString out;
    QChar current;
    auto switchTo = [&](QChar code) { SwitchStyleMark(out, current, code); };
    const QTextDocument *doc = box->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b != doc->begin())
            out += QStringLiteral("\\n");
        // Looks are read through the control: they are its display layer.
        const long lineStart = long(b.position()) + b.blockNumber();
        const QString text = b.text();
        for (qsizetype i = 0; i < text.size(); ++i) {
            switchTo(StyleCode(box->CharFormatAt(lineStart + long(i))));
            out += Escape(text.at(i));
        }
    }
    switchTo(QChar());
    return out;
}

// The look of each character of text (a line break's two characters
// included) after the runs of sink, over Normal Text; a later run wins.
struct CharLook
{
    Style style = Style::NormalText;
    bool isProtected = false;
};
inline QList<CharLook> Looks(const QString &text, const RecordingSink &sink)
{
    QList<CharLook> looks(text.size());
    for (const StyleSpan &r : sink.runs)
        for (long k = std::max(0L, r.offset); k < std::min(r.offset + r.length, long(text.size())); ++k)
            looks[k] = CharLook{r.style, r.isProtected};
    return looks;
}

// Render() for a check reported to sink over text, with no control.
inline QString RenderRuns(const QString &text, const RecordingSink &sink)
{
    static const struct { Style style; char code; } codes[] = {
        {Style::NormalText, 0}, {Style::Functions, 'F'}, {Style::PrefixTags, 'P'},
        {Style::MathCharacters, 'M'}, {Style::ItemTags, 'T'}, {Style::SpecialKeywords, 'S'},
        {Style::SyntaxError, 'E'}, {Style::Keywords, 'K'},
    };
    const QString shown = sink.Rewritten(text);
    const QList<CharLook> looks = Looks(shown, sink);
    QString out;
    QChar current;
    auto switchTo = [&](QChar code) { SwitchStyleMark(out, current, code); };
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown.at(i) == QLatin1Char('\r') && i + 1 < shown.size() && shown.at(i + 1) == QLatin1Char('\n')) {
            out += QStringLiteral("\\n");
            ++i;
            continue;
        }
        QChar code = QLatin1Char('?');
        for (const auto &c : codes)
            if (c.style == looks.at(i).style)
                code = QChar(c.code);
        switchTo(code);
        out += Escape(shown.at(i));
    }
    switchTo(QChar());
    return out;
}

// Checks text as one item line of section (or, with fieldTag, as a wizard
// field of that tag) with no control, rendered as Render() shows a control.
inline QString CheckWithoutControl(const QString &section, const QString &fieldTag,
                                   const QString &text)
{
    CheckState state;
    state.section = section;
    RecordingSink sink;
    if (fieldTag.isEmpty())
        ColorItemLine(LineCheck{0, text, state, sink}, 1);
    else
        CheckFieldText(fieldTag, text, state, sink);
    return RenderRuns(text, sink);
}

// "\n" in a case file is a line break (CR LF), "\t" a tab.
inline QString Unescape(QString s)
{
    s.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    s.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    return s;
}

// Puts `text` in the box in Normal Text, with the box as the current control.
inline void Reset(RichTextBox *box, const QString &text)
{
    box->setText(text);
    LoadSyntaxColors();
    const CurrentControl current(box);
    RichTextBox::BatchGuard batch(box);
    ResetPreviewFormat();
}

// Colours `text` as one item line of `section`, the way the passes do; held:
// the box holds the text until the batch ends, as for a file being opened.
// Returns the check's state after the line.
inline CheckState ColorLine(RichTextBox *box, const QString &section, const QString &text,
                      bool held = false)
{
    if (held)
        box->HoldText(text);
    else
        box->setText(text);
    LoadSyntaxColors();
    const CurrentControl current(box);
    CurrentSection = section;
    RichTextBox::BatchGuard batch(box);
    ResetPreviewFormat();
    const QString t = box->Text();
    ControlSink sink(box);
    CheckState state;
    state.section = section;
    ColorItemLine(LineCheck{0, t, state, sink}, 1);
    return state;
}

} // namespace grammartest
