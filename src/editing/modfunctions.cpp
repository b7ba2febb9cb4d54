/*
 * Helpers shared by the editor's dialogs. They convert between twips and pixels, with a scale
 * taken from the application font; they place forms and remember their positions; they complete
 * entries in editable combo boxes; they store author profiles; and they open the functions wizard
 * at a nesting level. Settings go through platform::GetSetting/SaveSetting, under App for options
 * and form state and under Authors for the profiles. AttachComboCompletion installs a
 * ComboCompletion filter. Its key releases call AutoCompleteCombo, and its focus loss calls
 * MatchComboEntry; both search with FindComboEntry. OpenFunctionsWizard stores each caller in
 * FunctionCallers at the wizard's level, and ReleaseFunctionCaller clears that slot and drops the
 * slots above it.
 */
#include "editing/modfunctions.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QUrl>

#include "editing/editcontrol.h"
#include "platform/globals.h"
#include "platform/flatcontrolhelper.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/twips.h"
#include "platform/vbkeys.h"
#include "platform/resstrings.h"
#include "platform/vbimagelist.h"
#include "platform/richtextbox.h"

namespace modFunctions {

namespace {
// Settings key for options, the author wizard and saved form positions; profile data itself lives
// under Authors instead.
const QString App = QStringLiteral("TQXEdit");

// Key release and focus loss of an editable combo box. A user's keys and
// focus changes reach the combo box itself (its line edit only gets them
// passed on by direct calls, which no event filter sees).
class ComboCompletion : public QObject
{
public:
    // The filter's parent is the combo box, so the filter is deleted together with it.
    ComboCompletion(QComboBox *combo, bool matchOnFocusOut)
        : QObject(combo), m_combo(combo), m_matchOnFocusOut(matchOnFocusOut)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A combo box being destroyed is no longer one (its destructor clears
        // the focus and sends a last FocusOut): leave it alone.
        if (watched != m_combo || !qobject_cast<QComboBox *>(watched))
            return QObject::eventFilter(watched, event);
        // Auto-repeated releases are skipped, so holding a key down completes once, when the key
        // really comes up.
        if (event->type() == QEvent::KeyRelease) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (!k->isAutoRepeat())
                AutoCompleteCombo(m_combo, platform::VbKeyCode(k->key()));
        } else if (m_matchOnFocusOut && event->type() == QEvent::FocusOut
                   && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            // (Opening the drop-down list is no leaving of the field.)
            if (m_combo->findText(m_combo->currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
                MatchComboEntry(m_combo);
        }
        // The event is never consumed: the combo box still handles every key and focus change
        // after the completion work.
        return QObject::eventFilter(watched, event);
    }
private:
    QComboBox *m_combo;
    bool m_matchOnFocusOut;
};

// Walks the ancestors of w up to, but not including, stop. The inner line edit of an editable
// combo or spin box returns true, so it gets no helper of its own beside its owner's.
bool insideCombo(const QWidget *w, const QWidget *stop)
{
    for (const QWidget *p = w->parentWidget(); p && p != stop; p = p->parentWidget())
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p))
            return true;
    return false;
}

const QString Authors = QStringLiteral("Authors");
const QString AuthorWizard = QStringLiteral("frmAuthorWizard");

} // namespace

// Built on the first call only (static initialisation). It is parented to qApp, so the list lives
// as long as the application and every caller shares one instance.
vbImageList *MainImageList()
{
    static vbImageList *list = [] {
        auto *l = new vbImageList(qApp);
        l->AddImagesFromBitmap(vbImageList::MainIcons);
        return l;
    }();
    return list;
}

double TwipsPerPixelX() { return platform::TwipsPerPixelX(); }
double TwipsPerPixelY() { return platform::TwipsPerPixelY(); }
// Twips divided by twips-per-pixel, rounded. At 15 twips per pixel, 1440 twips gives 96 pixels,
// and 100 twips gives 6.67, which rounds to 7.
int TwipsToPixelsX(long twips) { return qRound(twips / TwipsPerPixelX()); }
int TwipsToPixelsY(long twips) { return qRound(twips / TwipsPerPixelY()); }
long PixelsToTwipsX(int pixels) { return qRound(pixels * TwipsPerPixelX()); }
long PixelsToTwipsY(int pixels) { return qRound(pixels * TwipsPerPixelY()); }

double LayoutScale()
{
    // The designed font's letters average 5.5 pixels at 96 dpi.
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The width of the 52 letters divided by 52 gives the font's average letter advance in pixels.
    const double average = QFontMetricsF(QApplication::font()).horizontalAdvance(letters) / 52.0;
    // The reference is 5.5 pixels scaled by 15 / twips-per-pixel. At 15 twips per pixel, a font
    // averaging 6.6 pixels yields 1.2. A smaller font yields exactly 1, so layouts only grow.
    return qMax(1.0, average / (5.5 * 15.0 / TwipsPerPixelX()));
}

// Design twips are enlarged by LayoutScale before conversion. With scale 1.2 and 15 twips per
// pixel, 1500 twips becomes 120 pixels.
int LayoutPixelsX(long twips) { return qRound(twips * LayoutScale() / TwipsPerPixelX()); }
int LayoutPixelsY(long twips) { return qRound(twips * LayoutScale() / TwipsPerPixelY()); }

// All four values are design twips, scaled as by LayoutPixelsX/Y. A null control is ignored.
void PlaceControl(QWidget *control, long left, long top, long width, long height)
{
    if (control)
        control->setGeometry(LayoutPixelsX(left), LayoutPixelsY(top), LayoutPixelsX(width),
                             LayoutPixelsY(height));
}

// setFixedSize also stops the user from resizing the dialog.
void SetClientSize(QWidget *dialog, long width, long height)
{
    if (dialog)
        dialog->setFixedSize(LayoutPixelsX(width), LayoutPixelsY(height));
}

// The object name when set, else the class name. A null form gives an empty string, which FindForm
// never matches to a real window.
QString FormName(const QWidget *form)
{
    if (!form)
        return QString();
    return form->objectName().isEmpty() ? QString::fromLatin1(form->metaObject()->className())
                                        : form->objectName();
}

QWidget *FindForm(const QString &formName)
{
    // Returns the first top-level widget of that name, in topLevelWidgets order, that does not
    // carry a true "unloaded" property.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (FormName(w) == formName && !w->property("unloaded").toBool())
            return w;
    return nullptr;
}

// Attaches a FlatControlHelper to each rich text box not named "txtEdit" and to each combo box,
// list view, line edit and plain text edit. Controls nested in a combo or spin box are left out.
// The helpers are parented to the dialog and appended to helpers, which is not cleared, so a
// second call attaches a second set.
void AttachControlHelpers(QList<FlatControlHelper *> &helpers, QWidget *dialog)
{
    if (!dialog)
        return;
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        if (insideCombo(w, dialog))
            continue;
        const bool rich = qobject_cast<RichTextBox *>(w) && w->objectName() != QLatin1String("txtEdit");
        const bool other = !qobject_cast<RichTextBox *>(w)
                           && (qobject_cast<QComboBox *>(w) || qobject_cast<QListView *>(w)
                               || qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w));
        if (!rich && !other)
            continue;
        auto *helper = new FlatControlHelper(dialog);
        helper->Attach(w);
        helpers << helper;
    }
}

void OpenWithShell(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return;
    QUrl url;
    if (t.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) || t.contains(QLatin1String("://")))
        url = QUrl(t);
    else if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        url = QUrl(QStringLiteral("http://") + t);
    else
        url = QUrl::fromLocalFile(t);
    QDesktopServices::openUrl(url);
}

// Passes the id straight to HelpTopicHandler; ShowHelpPopup does the same with HelpPopupHandler.
void ShowHelpTopic(long contextId)
{
    HelpTopicHandler(contextId);
}

void ShowHelpPopup(long helpId)
{
    HelpPopupHandler(helpId);
}

// Returns the first item, in list order, that starts with prefix, ignoring case. An empty prefix
// matches item 0 whenever the list has items.
int FindComboEntry(const QComboBox *combo, const QString &prefix)
{
    if (!combo)
        return -1;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    return -1;
}

void AutoCompleteCombo(QComboBox *combo, int keyCode)
{
    // Nothing happens while WizardBusy is set, or for a combo box without a line edit (not
    // editable).
    if (WizardBusy || !combo || !combo->lineEdit())
        return;
    QLineEdit *edit = combo->lineEdit();
    const QString text = edit->text();
    // Only right after typing at the end: a selection, a caret inside the text
    // or a deleting key would otherwise have the typed remainder cut or restored.
    if (edit->hasSelectedText() || edit->cursorPosition() == 0
        || edit->cursorPosition() != text.size())
        return;
    if (keyCode == platform::vbKeyTab || keyCode == platform::vbKeyLeft || keyCode == platform::vbKeyBack
        || keyCode == platform::vbKeyDelete)
        return;
    // A missing setting counts as "True"; any stored value other than exactly "True" turns
    // completion off.
    if (platform::GetSetting(App, QStringLiteral("Options"), QStringLiteral("AutoComplete"),
                             QStringLiteral("True")) != QLatin1String("True"))
        return;
    const int pos = edit->cursorPosition();
    // The caret is at the end here, so the prefix is the whole typed text.
    const QString prefix = text.left(pos);
    const int i = FindComboEntry(combo, prefix);
    // With items "Alpha" and "Beta", typing "al" finds "Alpha". The edit then shows "Alpha", and
    // the selection below covers "pha" (from 2, length 3), so the next key typed replaces the
    // suggested remainder.
    if (i >= 0) {
        combo->setCurrentIndex(i);
        combo->setEditText(combo->itemText(i));
    } else {
        // No match: the typed text stays, and the selection below is empty.
        combo->setEditText(prefix);
    }
    // Length is re-read after setEditText, because the text may now be the longer item.
    const int n = int(edit->text().size());
    edit->setSelection(pos, n - pos);
}

void MatchComboEntry(QComboBox *combo)
{
    if (!combo)
        return;
    const QString text = combo->currentText();
    if (text.isEmpty())
        return;   // nothing typed: nothing to match or add
    // A prefix match selects the whole item. "ap" becomes "Apple" when that item exists.
    const int found = FindComboEntry(combo, text);
    if (found >= 0) {
        combo->setCurrentIndex(found);
        combo->setEditText(combo->itemText(found));
        return;
    }
    const QString key = text.toUpper();
    // The text goes before the first item that is greater when both are upper-cased, or at the
    // end. With "Apple" and "Cherry", "banana" goes to index 1. In a list that isn't sorted, it
    // simply goes before the first greater item.
    int at = combo->count();
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).toUpper() > key) {
            at = i;
            break;
        }
    }
    combo->insertItem(at, text);
    combo->setCurrentIndex(at);
    combo->setEditText(text);
}

void AttachComboCompletion(QComboBox *combo, bool matchOnFocusOut)
{
    if (!combo || !combo->lineEdit())
        return;
    // Qt's own completer and Enter-insertion are turned off so only the filter's completion and
    // MatchComboEntry's insertion act.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->installEventFilter(new ComboCompletion(combo, matchOnFocusOut));
}

int ChosenEntryIndex(const QComboBox *combo)
{
    if (!combo)
        return -1;
    // Exact, case-sensitive match of the shown text. Returns -1 when the typed text is not one of
    // the entries.
    return combo->findText(combo->currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

QComboBox *NewCategoryCombo(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    // The same name may appear twice; the completer and insert policy are set again by
    // AttachComboCompletion.
    combo->setDuplicatesEnabled(true);
    AttachComboCompletion(combo);
    return combo;
}

void LoadAuthorList(QComboBox *combo)
{
    if (!combo)
        return;
    const int n = AuthorProfileCount();
    for (int i = 0; i < n; ++i)
        combo->insertItem(qMin(i, combo->count()), AuthorProfileValue(i, QStringLiteral("Name")), i);
}

void LoadAuthorList(QListWidget *list)
{
    if (!list)
        return;
    const int n = AuthorProfileCount();
    for (int i = 0; i < n; ++i) {
        auto *item = new QListWidgetItem(AuthorProfileValue(i, QStringLiteral("Name")));
        item->setData(Qt::UserRole, i);
        list->insertItem(qMin(i, list->count()), item);
    }
}

void SaveDefaultAuthors()
{
    // Eight profiles come from resource strings 7000+i (name), 7100+i and 7200+i (two addresses).
    // Neither the Number count nor "E-Mail 3" is written.
    for (int i = 0; i < 8; ++i) {
        const QString section = QString::number(i);
        platform::SaveSetting(Authors, section, QStringLiteral("Name"), platform::LoadResString(7000 + i));
        platform::SaveSetting(Authors, section, QStringLiteral("E-Mail 1"),
                              platform::LoadResString(7100 + i));
        platform::SaveSetting(Authors, section, QStringLiteral("E-Mail 2"),
                              platform::LoadResString(7200 + i));
    }
}

bool SaveDefaultAuthorsOnce()
{
    const QString firstTime = QStringLiteral("First Time");
    // "First Time" defaults to true, so defaults are written on the first run. Clearing the flag
    // after the write makes every later call return false without writing.
    if (!platform::TextToBool(platform::GetSetting(App, AuthorWizard, firstTime,
                                                   platform::BoolText(true)),
                              true))
        return false;
    SaveDefaultAuthors();
    platform::SaveSetting(App, AuthorWizard, firstTime, platform::BoolText(false));
    return true;
}

int AuthorProfileCount()
{
    bool ok = false;
    const int n = platform::GetSetting(Authors, QStringLiteral("Number"), QStringLiteral("Value"),
                                       QStringLiteral("8"))
                      .trimmed().toInt(&ok);
    // Falls back to 8 when the count is missing, unparsable or negative, which matches the eight
    // defaults.
    if (!ok || n < 0)
        return 8;
    return qMin(n, 1000);   // a damaged count never runs away
}

void SaveAuthorProfileCount(int count)
{
    // A negative count is stored as 0.
    platform::SaveSetting(Authors, QStringLiteral("Number"), QStringLiteral("Value"),
                          QString::number(qMax(0, count)));
}

QString AuthorProfileValue(int profile, const QString &key)
{
    // Each profile is the settings section named by its number; a negative number yields an empty
    // string without reading.
    if (profile < 0)
        return QString();
    return platform::GetSetting(Authors, QString::number(profile), key);
}

void SaveAuthorProfile(int profile, const QString &name, const QStringList &emails)
{
    if (profile < 0)
        return;
    const QString section = QString::number(profile);
    platform::SaveSetting(Authors, section, QStringLiteral("Name"), name);
    // All three address keys are always written; addresses missing from emails are written as
    // empty strings.
    for (int k = 0; k < 3; ++k)
        platform::SaveSetting(Authors, section, QStringLiteral("E-Mail ") + QString::number(k + 1),
                              emails.value(k));
}

int LastAuthor()
{
    bool ok = false;
    const int n = platform::GetSetting(App, AuthorWizard, QStringLiteral("Last Author"),
                                       QStringLiteral("-1"))
                      .trimmed().toInt(&ok);
    // Returns -1 when no author was saved or the stored value is invalid.
    return ok && n >= 0 ? n : -1;
}

void SaveAuthorProfileValue(int profile, const QString &key, const QString &value)
{
    if (profile >= 0)
        platform::SaveSetting(Authors, QString::number(profile), key, value);
}

void SaveLastAuthor(int profile)
{
    // Every negative value is stored as -1, the same value LastAuthor reports for "none".
    platform::SaveSetting(App, AuthorWizard, QStringLiteral("Last Author"),
                          QString::number(profile < 0 ? -1 : profile));
}

int MaxNestedFunctions()
{
    bool ok = false;
    const int n = platform::GetSetting(App, QStringLiteral("Options"),
                                       QStringLiteral("Maximum Nested @Functions"),
                                       QStringLiteral("50"))
                      .trimmed().toInt(&ok);
    // 0 is a limit too: no nesting at all.
    return ok && n >= 0 ? n : 50;
}

QDialog *CreateForm(const QString &formName, QWidget *owner)
{
    // Returns null when no factory is registered for formName.
    const FormFactory f = FormFactories.value(formName);
    return f ? f(owner) : nullptr;
}

void OpenFunctionsWizard(QWidget *owner, QWidget *caller, bool nested, int level)
{
    int newLevel = 0;
    // A nested call from level L needs L below the limit. It grows FunctionCallers to L+2 slots
    // and stores the caller at L+1. With limit 50, a call from level 49 opens level 50, and a call
    // from level 50 is refused.
    if (nested) {
        // At or above the limit: a limit lowered while wizards are open stops too.
        if (level >= MaxNestedFunctions()) {
            platform::MsgBox(QStringLiteral("Cannot nest any more @Functions!"),
                             platform::vbInformation | platform::vbOKOnly, QString(), owner);
            return;
        }
        newLevel = level + 1;
        while (FunctionCallers.size() < newLevel + 1)
            FunctionCallers.append(nullptr);
        FunctionCallers[newLevel] = caller;
    } else {
        // A top-level wizard always uses slot 0 and level 0.
        if (FunctionCallers.isEmpty())
            FunctionCallers.append(nullptr);
        FunctionCallers[0] = caller;
    }
    // The QPointer goes null if the wizard deletes itself during exec, so deleteLater only runs on
    // a live dialog.
    QPointer<QDialog> wizard = CreateForm(QStringLiteral("frmFunctionsWizard"), owner);
    if (!wizard)
        return;
    // The wizard reads its nesting level from the "Tag" property.
    wizard->setProperty("Tag", QString::number(newLevel));
    wizard->setWindowModality(Qt::ApplicationModal);
    wizard->exec();
    if (wizard)
        wizard->deleteLater();
}

// Slot 0 is only cleared to null. A higher level is removed together with every slot above it:
// with 4 slots, level 2 leaves 2.
void ReleaseFunctionCaller(int level)
{
    if (level < 0 || level >= FunctionCallers.size())
        return;
    FunctionCallers[level] = nullptr;
    if (level > 0)
        FunctionCallers.resize(level);
}

QString GetFileTitle(const QString &path)
{
    // Cuts after the last backslash or slash, whichever comes later. With no separator, cut is -1
    // and the whole path is returned.
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

void InsertListEntry(QWidget *control, const QString &text, bool first)
{
    EditControl edit(control);
    if (!edit.isValid())
        return;
    // Replaces the selection, prefixed by ", " unless this is the first entry or the control is
    // empty.
    if (first || edit.text().isEmpty())
        edit.replaceSel(text);
    else
        edit.replaceSel(QStringLiteral(", ") + text);
    control->setFocus();
    control->update();
}

void SetControlEnabled(QWidget *control, bool enabled)
{
    if (!control)
        return;
    control->setEnabled(enabled);
    QPalette pal = control->palette();
    const QPalette app = QApplication::palette(control);
    // A disabled control gets the Button colour as its base so it looks greyed out; enabling
    // restores the application's Base colour.
    pal.setColor(QPalette::Base, app.color(QPalette::Active, enabled ? QPalette::Base : QPalette::Button));
    control->setPalette(pal);
    control->update();
}

void SaveFormPosition(QWidget *dialog)
{
    if (!dialog)
        return;
    const QString name = FormName(dialog);
    // Stored in twips under the form's name, the units RestoreFormPosition reads back.
    platform::SaveSetting(App, name, QStringLiteral("Top"),
                          QString::number(PixelsToTwipsY(dialog->pos().y())));
    platform::SaveSetting(App, name, QStringLiteral("Left"),
                          QString::number(PixelsToTwipsX(dialog->pos().x())));
}

void RestoreFormPosition(QWidget *dialog, long defaultTop, long defaultLeft)
{
    if (!dialog)
        return;
    const QString name = FormName(dialog);
    auto read = [&](const char *key, long fallback) {
        bool ok = false;
        const long v = platform::GetSetting(App, name, QString::fromLatin1(key)).trimmed().toLong(&ok);
        return ok ? v : fallback;
    };
    // A saved value that cannot be read falls back to its default.
    QPoint p(TwipsToPixelsX(read("Left", defaultLeft)), TwipsToPixelsY(read("Top", defaultTop)));
    // A saved point that lies on no current screen is replaced by the defaults, which are not
    // checked themselves.
    if (!QGuiApplication::screenAt(p))
        p = QPoint(TwipsToPixelsX(defaultLeft), TwipsToPixelsY(defaultTop));
    dialog->move(p);
}

bool RequireText(QWidget *control, const QString &message)
{
    // Returns true when the control holds text. Otherwise it shows the message over the control's
    // window, puts the focus back on the control and returns false.
    if (!EditControl(control).text().isEmpty())
        return true;
    platform::MsgBox(message, platform::vbExclamation | platform::vbOKOnly, QString(),
                     control ? control->window() : nullptr);
    if (control)
        control->setFocus();
    return false;
}

} // namespace modFunctions
