#include "editing/doctext.h"

#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "engine/styles.h"
#include "platform/appfilter.h"
#include "platform/msgbox.h"
#include "platform/cregsettings.h"
#include "editing/mainframe.h"
#include "editing/modfunctions.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "platform/doevents.h"

namespace modFunctions {

namespace {
RichTextBox *target(RichTextBox *box) { return box ? box : ActiveRichEditHwnd.data(); }

// Sets the look that the next inserted text takes: the stored style, with the
// same defaults as the colouring passes use for it, so that an inserted line
// looks as the next check of the document would colour it.
void setInsertStyle(RichTextBox *box, modTQXSyntaxHighlighter::Style style)
{
    const modTQXSyntaxHighlighter::StyleInfo &info = modTQXSyntaxHighlighter::StyleTable(style);
    const QString section = QString::fromLatin1(info.section);
    bool ok = false;
    int index = FormatSettings.GetSetting(section, QStringLiteral("Color"),
                                          QString::number(info.defaultIndex)).trimmed().toInt(&ok);
    if (!ok)
        index = info.defaultIndex;
    auto flag = [&section](const char *name, bool fallback) {
        return platform::TextToBool(
            FormatSettings.GetSetting(section, QString::fromLatin1(name),
                                      fallback ? QStringLiteral("True") : QStringLiteral("False")),
            fallback);
    };
    box->setSelColor(modTQXSyntaxHighlighter::ToQColor(modTQXSyntaxHighlighter::PaletteColor(index)));
    box->setSelBold(flag("Bold", info.defaultBold));
    box->setSelItalic(flag("Italic", info.defaultItalic));
}

void setCaret(RichTextBox *box, long pos) { box->SetSel(pos, pos); }

// The next "[" at a line start after from, or -1.
long nextHeader(const QString &text, long from)
{
    for (qsizetype i = text.indexOf(QLatin1Char('['), from); i >= 0;
         i = text.indexOf(QLatin1Char('['), i + 1)) {
        if (i == 0 || AtLineStart(text, i))
            return long(i);
    }
    return -1;
}
} // namespace

bool AtLineStart(const QString &text, qsizetype i)
{
    if (i >= 2 && text.at(i - 2) == QLatin1Char('\r') && text.at(i - 1) == QLatin1Char('\n'))
        return true;
    return i >= 3 && text.at(i - 3) == QLatin1Char('\r') && text.at(i - 2) == QLatin1Char('\n')
           && text.at(i - 1) == QLatin1Char(' ');
}

long EnsureDocumentSection(const QString &header, RichTextBox *box)
{
    box = target(box);
    if (!box)
        return -1;
    const long found = box->Find(header, 0);
    if (found >= 0)
        return found;
    const long end = box->TextLength();
    setCaret(box, end);
    setInsertStyle(box, modTQXSyntaxHighlighter::Style::Sections);
    box->setSelText(QStringLiteral("\r\n\r\n") + header);
    const long after = box->TextLength();
    box->SetSel(after - header.size(), after);
    return -1;
}

bool DocumentTakesEntry(RichTextBox *document, QWidget *owner)
{
    if (!document || document->UserWritable())
        return true;
    platform::MsgBox(QStringLiteral("The document is being checked and cannot take the entry now. "
                                    "Press Done! again when the check is done."),
                     platform::vbExclamation, QString(), owner);
    return false;
}

void InsertItemIntoDocument(const QString &header, const QString &category,
                            QWidget *categoryControl, int index, RichTextBox *box)
{
    box = target(box);
    if (!box)
        return;
    const long headerFound = EnsureDocumentSection(header, box);
    platform::DoEvents();
    const long sectionStart = box->SelStart();
    const QString text = box->Text();
    // The section ends at the next header, a "[" at the start of a line.
    const long next = nextHeader(text, sectionStart + 1);
    const long sectionEnd = next < 0 ? long(text.size()) : next;

    if (box->Find(category, sectionStart, sectionEnd) >= 0) {
        // Existing category: a new line right under it, newest entry first.
        MoveCaretToLineEnd(box);
        setInsertStyle(box, modTQXSyntaxHighlighter::Style::NormalText);
        box->setSelText(QStringLiteral("\r\n"));
    } else if (auto *combo = qobject_cast<QComboBox *>(categoryControl)) {
        // A new category goes in front of the one that follows it in the
        // list, or at the end of the section.
        long caret = sectionEnd;
        if (index >= 0 && index < combo->count() - 1) {
            const QString successor = QLatin1Char('<') + combo->itemText(index + 1)
                                      + QLatin1Char('>');
            const long at = box->Find(successor, sectionStart, sectionEnd);
            if (at >= 0)
                caret = at;
        }
        // Step back over the line break in front of that place, when there is one.
        if (headerFound != -1 && caret >= 2 && text.mid(caret - 2, 2) == QLatin1String("\r\n"))
            caret -= 2;
        setCaret(box, caret);
        setInsertStyle(box, modTQXSyntaxHighlighter::Style::SubSections);
        box->setSelText(QStringLiteral("\r\n") + category + QStringLiteral("\r\n\r\n"));
        const long after = box->SelStart();
        setCaret(box, after - 2);
    } else {
        setCaret(box, sectionStart);
        MoveCaretToLineEnd(box);
        box->setSelText(QStringLiteral("\r\n") + category + QStringLiteral("\r\n"));
    }
    const long caret = box->SelStart();
    setCaret(box, caret);
    setInsertStyle(box, modTQXSyntaxHighlighter::Style::NormalText);
}

bool FillSubSectionList(const QString &header, QComboBox *list, RichTextBox *box)
{
    box = target(box);
    if (!box || !list)
        return false;
    const QString text = box->Text();
    const qsizetype p = text.indexOf(header, 0, Qt::CaseInsensitive);
    if (p < 0)
        return false;
    const long next = nextHeader(text, long(p) + 1);
    const qsizetype sectionEnd = next < 0 ? text.size() : next;

    auto nextCategory = [&](qsizetype from) -> qsizetype {
        for (qsizetype i = text.indexOf(QLatin1Char('<'), from); i >= 0;
             i = text.indexOf(QLatin1Char('<'), i + 1))
            if (AtLineStart(text, i))
                return i;
        return -1;
    };
    qsizetype c = nextCategory(p + 1);
    if (c < 0 || c >= sectionEnd)
        return true;
    while (c >= 0 && c < sectionEnd) {
        const long line = box->LineFromChar(long(c));
        const QString entry = box->GetLine(line).trimmed();
        if (entry.size() >= 2)
            list->addItem(entry.mid(1, entry.size() - 2));
        if (text.indexOf(QLatin1Char('<'), c + 1) < 0)
            return false;   // no "<" after the last category
        c = nextCategory(c + 1);
    }
    return true;
}

long GetLineStart(RichTextBox *box, long line) { return box ? box->LineIndex(line) : -1; }
long GetCaretLine(RichTextBox *box) { return box ? box->LineFromChar(-1) : 0; }
long GetLineLength(RichTextBox *box, long position) { return box ? box->LineLength(position) : 0; }

QString GetLineText(RichTextBox *box, long line)
{
    if (!box)
        return {};
    if (line < 0)
        line = box->LineFromChar(-1);
    return line < box->GetLineCount() ? box->GetLine(line) : QString();
}

QString GetLogicalLine(RichTextBox *box, long &line, long &adjust)
{
    if (!box)
        return {};
    const bool top = line == -1;
    if (top)
        line = GetCaretLine(box);
    const long first = line;
    QString result;
    // Joined iteratively: a line continues while it ends in "|", "," or "_",
    // is not a comment and holds no "//"; the last line of the text ends it.
    for (long l = first; l < box->GetLineCount(); ++l) {
        const QString text = box->GetLine(l);
        result += text;
        if (!LineContinues(text) || l + 1 >= box->GetLineCount())
            break;
        if (!text.trimmed().endsWith(QLatin1Char('_'))) {
            result += QStringLiteral(" _");
            adjust -= 2;   // the " _" is not in the document
        }
        result += QStringLiteral("\r\n");
        line = l + 1;
    }
    if (top) {
        const long start = GetLineStart(box, first);
        box->SetSel(start, start + result.size() + 2 + adjust);
    }
    return result;
}

bool LineContinues(const QString &lineText)
{
    const QString trimmed = lineText.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('*'))
        || lineText.contains(QLatin1String("//")))
        return false;
    const QChar last = trimmed.back();
    return last == QLatin1Char('|') || last == QLatin1Char(',') || last == QLatin1Char('_');
}

void MoveCaretToLineEnd(RichTextBox *box)
{
    box = target(box);
    if (!box)
        return;
    long s, e;
    box->GetSel(s, e);
    const long line = box->LineFromChar(e);
    const long lineEnd = box->LineIndex(line) + box->LineLength(box->LineIndex(line));
    setCaret(box, std::max(e, lineEnd));
}

void EnableToolbarButtons(bool enable)
{
    MainFrame *main = ActiveMainFrame();
    if (!main)
        return;
    for (int b = 2; b <= 11; ++b)
        main->SetButtonEnabled(0, b, enable);
    for (int b = 0; b <= 12; ++b)
        main->SetButtonEnabled(1, b, enable);
    main->SetButtonEnabled(1, 15, enable);
    // Undo only for a changed document, as Edit > Undo: a document opened
    // before this (its activation set the button) has nothing to undo.
    if (enable)
        main->ShowUndoState();
}

namespace {
// The closing parentheses AutoCloseParenthesis added to a control, innermost
// last, each as its distance from the end of the text (typing before it
// keeps that distance).
const char *const kAutoClosed = "tqxAutoClosedParentheses";

// The caret and text length of a rich-edit box or line edit (a combo box's
// own line edit); false for any other control.
bool caretAndLength(QWidget *control, long &caret, long &length, QChar *next = nullptr)
{
    if (auto *combo = qobject_cast<QComboBox *>(control))
        control = combo->lineEdit();
    if (auto *box = qobject_cast<RichTextBox *>(control)) {
        caret = box->SelStart();
        length = box->TextLength();
        if (next)
            *next = box->SelLength() == 0 && caret < length ? box->GetTextRange(caret, caret + 1).front() : QChar();
        return true;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        caret = edit->cursorPosition();
        length = long(edit->text().size());
        if (next)
            *next = edit->hasSelectedText() || caret >= length ? QChar() : edit->text().at(caret);
        return true;
    }
    return false;
}

class ParenthesisKeys : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto *control = static_cast<QWidget *>(watched);
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (text == QLatin1String("("))
            AutoCloseParenthesis(control);     // the "(" itself lands before it
        else if (text == QLatin1String(")") && StepOverClosingParenthesis(control))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// Lets a ")" typed right before one that AutoCloseParenthesis added step
// over it, whoever handles the "(" (a form's own KeyPress handler or event
// filter calls only AutoCloseParenthesis). One filter for the application:
// installed on the control from inside that control's own filter, it would
// be run again for the very "(" being handled.
class ClosingParenthesisKeys : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()
            || static_cast<QKeyEvent *>(event)->text() != QLatin1String(")"))
            return QObject::eventFilter(watched, event);
        auto *owner = static_cast<QWidget *>(watched);
        // The keys typed into a combo box's line edit reach the combo box.
        if (auto *combo = qobject_cast<QComboBox *>(owner);
            combo && !combo->property(kAutoClosed).isValid() && combo->lineEdit())
            owner = combo->lineEdit();
        if (owner->property(kAutoClosed).isValid() && StepOverClosingParenthesis(owner))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

void watchClosingKeys() { platform::InstallApplicationFilterOnce<ClosingParenthesisKeys>(); }
} // namespace

void AutoCloseParenthesis(QWidget *control)
{
    const bool on = platform::TextToBool(
        platform::GetSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                             QStringLiteral("MatchParenthesis"), QStringLiteral("True")), true);
    if (!on || !control)
        return;
    QWidget *target = control;
    if (auto *combo = qobject_cast<QComboBox *>(control))
        target = combo->lineEdit();
    if (auto *box = qobject_cast<RichTextBox *>(target)) {
        // The ")" goes where the "(" goes: not where protected text refuses it.
        if (!box->UserReplaceSel(QStringLiteral(")")))
            return;
        const long s = box->SelStart();
        box->SetSel(s - 1, s - 1);
    } else if (auto *edit = qobject_cast<QLineEdit *>(target)) {
        edit->insert(QStringLiteral(")"));
        edit->setCursorPosition(edit->cursorPosition() - 1);
    } else {
        return;
    }
    long caret = 0, length = 0;
    caretAndLength(target, caret, length);
    QVariantList added = control->property(kAutoClosed).toList();
    added.append(qlonglong(length - caret));
    control->setProperty(kAutoClosed, added);
    watchClosingKeys();
}

bool StepOverClosingParenthesis(QWidget *control)
{
    if (!control)
        return false;
    QVariantList added = control->property(kAutoClosed).toList();
    long caret = 0, length = 0;
    QChar next;
    if (added.isEmpty() || !caretAndLength(control, caret, length, &next))
        return false;
    // Added ones the caret has left behind (the user moved on, or deleted
    // them) are forgotten; only the innermost one still ahead can be met.
    while (!added.isEmpty() && added.last().toLongLong() > length - caret)
        added.removeLast();
    const bool step = !added.isEmpty() && added.last().toLongLong() == length - caret
                      && next == QLatin1Char(')');
    if (step) {
        added.removeLast();
        QWidget *target = control;
        if (auto *combo = qobject_cast<QComboBox *>(control))
            target = combo->lineEdit();
        if (auto *box = qobject_cast<RichTextBox *>(target))
            box->SetSel(caret + 1, caret + 1);
        else if (auto *edit = qobject_cast<QLineEdit *>(target))
            edit->setCursorPosition(int(caret + 1));
    }
    control->setProperty(kAutoClosed, added);
    return step;
}

void AttachParenthesisMatching(QWidget *control)
{
    if (qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control))
        control->installEventFilter(new ParenthesisKeys(control));
}

int GetAverageCharWidth(QWidget *form)
{
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics fm(form ? form->font() : QApplication::font());
    return fm.horizontalAdvance(letters) / 52;
}

void FillCategoryList(const QString &header, QComboBox *list, RichTextBox *document,
                      QWidget *form)
{
    if (document)
        FillSubSectionList(header, list, document);
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QString &a, const QString &b) { return a.toUpper() < b.toUpper(); });
    list->clear();
    list->addItems(entries);
    list->setCurrentIndex(-1);
    list->setEditText(QString());
    SetComboDropWidth(list, form);
}

void InsertUnderCategory(const QString &header, QComboBox *category, RichTextBox *box)
{
    InsertItemIntoDocument(header, QLatin1Char('<') + category->currentText() + QLatin1Char('>'),
                           category, ChosenEntryIndex(category), box);
}

void SetComboDropWidth(QComboBox *combo, QWidget *form)
{
    if (!combo)
        return;
    int longest = 0;
    for (int i = 0; i < combo->count(); ++i)
        longest = std::max(longest, int(combo->itemText(i).size()));
    const int avg = GetAverageCharWidth(form);
    const int width = (combo->count() >= 9 ? longest + 2 : longest - 2) * avg;
    combo->view()->setMinimumWidth(std::max(width, 0));
}

void ScrollToFoundText(RichTextBox *box, const QString &text, const QString &search)
{
    if (!box || search.isEmpty())
        return;
    const qsizetype pos = text.indexOf(search, 0, Qt::CaseInsensitive);
    if (pos < 0)
        return;
    box->LineScroll(box->LineFromChar(long(pos)) - box->GetFirstVisibleLine());
}

void ScrollToLine(RichTextBox *box, long line)
{
    if (box)
        box->LineScroll(line - box->GetFirstVisibleLine());
}

} // namespace modFunctions
