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
#include "engine/enginestate.h"
#include "engine/itemline.h"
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

inline QString Render(RichTextBox *box)
{
    QString out;
    QChar current;
    auto switchTo = [&](QChar code) {
        if (code == current)
            return;
        if (!current.isNull())
            out += QStringLiteral("»");
        if (!code.isNull())
            out += QStringLiteral("«") + code + QLatin1Char(':');
        current = code;
    };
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
    hRichEdit = box;
    RichTextBox::BatchGuard batch(box);
    ResetPreviewFormat();
}

// Colours `text` as one item line of `section`, the way the passes do; held:
// the box holds the text until the batch ends, as for a file being opened.
inline void ColorLine(RichTextBox *box, const QString &section, const QString &text,
                      bool held = false)
{
    if (held)
        box->HoldText(text);
    else
        box->setText(text);
    LoadSyntaxColors();
    hRichEdit = box;
    CurrentSection = section;
    RichTextBox::BatchGuard batch(box);
    ResetPreviewFormat();
    const QString t = box->Text();
    ColorItemLine(0, long(t.size()), t, 1);
}

} // namespace grammartest
