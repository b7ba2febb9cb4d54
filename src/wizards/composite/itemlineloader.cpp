/*
 * Cuts one item line back into the tag fields of an item wizard, fills that wizard's controls by
 * object name and runs it modally. ParseItemLine normalises the blanks, finds each tag of the
 * form's table by its first case-insensitive occurrence, sorts the hits by position and peels them
 * off from the last, so each tag's contents end where the next tag starts. The head that is left
 * becomes the name, and optionally a second field. FillItemWizard writes the fields;
 * LoadItemIntoWizard chains parse, fill and exec.
 */
#include "wizards/composite/itemlineloader.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

#include "editing/modfunctions.h"
#include "platform/richtextbox.h"
#include "platform/utilityobject.h"
#include "wizards/items/itemline.h"

namespace modItemLineLoader {

namespace {

// An empty result from ReplaceText counts as "keep the input", so a replacement can never empty
// the line.
QString replaceKeepingText(const QString &text, const QString &find, const QString &replacement)
{
    const QString out = UtilityObject::ReplaceText(text, find, replacement);
    return out.isEmpty() ? text : out;
}

// Only spaces are removed; tabs are gone after NormalizeBlanks.
void chopTrailingBlanks(QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    s.truncate(n);
}

LoadedField fieldFor(const ItemTag &tag, const QString &contents)
{
    LoadedField f;
    switch (tag.kind) {
    case TagKind::Text:
        f.control = QString::fromLatin1(tag.field);
        f.text = contents;
        break;
    case TagKind::Flag:
        f.control = QString::fromLatin1(tag.field);
        f.kind = LoadedField::Check;
        // Any contents other than "No" in any case check the box, empty contents included.
        f.checked = contents.compare(QLatin1String("No"), Qt::CaseInsensitive) != 0;
        break;
    case TagKind::Choice:
        // The option whose word the contents are, else the one without a word.
        f.kind = LoadedField::Option;
        f.checked = true;
        for (const TagOption &o : tag.options) {
            const QString word = QString::fromLatin1(o.word);
            // An option with an empty word is kept as the fallback but the scan goes on; a
            // matching word stops it. When nothing matches and no fallback exists, control stays
            // empty and FillItemWizard skips the field.
            if (word.isEmpty() || contents.compare(word, Qt::CaseInsensitive) == 0) {
                f.control = QString::fromLatin1(o.option);
                if (!word.isEmpty())
                    break;
            }
        }
        break;
    }
    return f;
}

} // namespace

QString NormalizeBlanks(const QString &line)
{
    const QString tabs = replaceKeepingText(line, QStringLiteral("\t"), QStringLiteral(" "));
    return replaceKeepingText(tabs, QStringLiteral("  "), QStringLiteral(" "));
}

ParsedItemLine ParseItemLine(const QString &formName, const QString &line, bool withSecond)
{
    ParsedItemLine result;
    QString rest = NormalizeBlanks(line);
    const ItemTagTable &tags = ItemLineTagsFor(formName);
    // Without a table, the whole normalised line becomes the name and the result is marked
    // incomplete.
    if (tags.isEmpty()) {
        result.name = rest;
        result.complete = false;
        return result;
    }

    struct Found { qsizetype pos; int tag; };
    QList<Found> found;
    for (int i = 0; i < tags.size(); ++i) {
        const QString word = tags.at(i).Word();
        // A tag with an empty word is never searched for. The first occurrence anywhere in the
        // line counts.
        const qsizetype pos = word.isEmpty() ? -1 : rest.indexOf(word, 0, Qt::CaseInsensitive);
        if (pos >= 0)
            found.append({pos, i});
    }
    // A stable sort keeps table order for tags found at the same position.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found &a, const Found &b) { return a.pos < b.pos; });

    // From the last tag to the first: each tag's contents run to the end of
    // what is left of the line.
    for (qsizetype i = found.size() - 1; i >= 0; --i) {
        const qsizetype pos = found.at(i).pos;
        // Example with tags Dmg and Wt, "Sword, Dmg(3), Wt(2)": Wt at 15 gives "2" and leaves
        // "Sword, Dmg(3)"; Dmg at 7 gives "3" and leaves "Sword". Fields are thus appended in
        // reverse line order.
        chopTrailingBlanks(rest);
        const qsizetype open = rest.indexOf(QLatin1Char('('), pos);
        // No separator can stand before a tag in the first two characters,
        // and a tag needs something after its "(".
        if (pos < 2 || open < 0 || open + 1 >= rest.size()) {
            result.complete = false;
            result.name = rest;
            return result;
        }
        QString contents = rest.mid(open + 1);
        if (contents.endsWith(QLatin1Char(')')))
            contents.chop(1);
        rest.truncate(pos);
        chopTrailingBlanks(rest);
        if (rest.endsWith(QLatin1Char(',')))
            rest.chop(1);
        result.fields.append(fieldFor(tags.at(found.at(i).tag), contents));
    }

    // For example, the head "Sword, Heavy" gives the name "Sword" and the second field "Heavy";
    // with no comma there is no second field.
    if (withSecond) {
        const qsizetype comma = rest.lastIndexOf(QLatin1Char(','));
        if (comma >= 0) {
            result.hasSecond = true;
            result.second = rest.mid(comma + 1).trimmed();
            rest.truncate(comma);
        }
    }
    result.name = rest;
    return result;
}

void SetControlText(QWidget *control, const QString &text)
{
    // The first matching cast wins; controls of any other type are left unchanged.
    if (auto *box = qobject_cast<RichTextBox *>(control)) {
        box->setText(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
            return;
        }
        // An exact match is tried first, then a case-insensitive one; otherwise the text is
        // appended so that it is not lost.
        int index = combo->findText(text, Qt::MatchExactly);
        if (index < 0)
            index = combo->findText(text, Qt::MatchFixedString);
        if (index < 0) {
            combo->addItem(text);
            index = combo->count() - 1;
        }
        combo->setCurrentIndex(index);
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(text);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(control)) {
        plain->setPlainText(text);
    } else if (auto *rich = qobject_cast<QTextEdit *>(control)) {
        rich->setPlainText(text);
    }
}

void FillItemWizard(QWidget *wizard, const ParsedItemLine &parsed, QWidget *nameControl,
                    QWidget *secondControl)
{
    if (wizard) {
        for (const LoadedField &f : parsed.fields) {
            if (f.control.isEmpty())
                continue;
            // A field whose object name is not a child of the wizard is skipped silently.
            QWidget *control = wizard->findChild<QWidget *>(f.control);
            if (!control)
                continue;
            if (f.kind == LoadedField::Text) {
                SetControlText(control, f.text);
            } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
                button->setChecked(f.checked);
            }
        }
    }
    // The second and name values are set after the tag fields, so they win if a tag names the same
    // control.
    if (parsed.hasSecond && secondControl)
        SetControlText(secondControl, parsed.second);
    if (nameControl)
        SetControlText(nameControl, parsed.name);
}

void LoadItemIntoWizard(QDialog *wizard, QString &line, QWidget *nameControl, QWidget *secondControl)
{
    if (!wizard)
        return;
    const ParsedItemLine parsed =
        ParseItemLine(modFunctions::FormName(wizard), line, secondControl != nullptr);
    FillItemWizard(wizard, parsed, nameControl, secondControl);
    // line takes the parsed name before the dialog runs, whatever way the wizard is then closed.
    line = parsed.name;
    wizard->exec();
}

} // namespace modItemLineLoader
