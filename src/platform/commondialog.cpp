/*
 * Runs a modal, non-native QFileDialog for open and save, and sends every OK press back through
 * CommonDialog before the dialog may close. show builds a HookedFileDialog from the stored
 * settings, connects its signals to the hook events and waits in exec. HookedFileDialog::accept
 * asks okPressed, which runs the DialogOK handler and the existence and overwrite checks. m_dialog
 * points at the dialog only while show runs, so Spec, SetSpec, SetOKEnabled and PressOK reach a
 * dialog only then. An event filter on the OK button keeps it grey while m_okRefused is set.
 */
#include "platform/commondialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include "platform/deletehold.h"
#include "platform/msgbox.h"

// The QFileDialog whose OK goes through the dialog object first.
class HookedFileDialog : public QFileDialog
{
public:
    HookedFileDialog(CommonDialog *owner, QWidget *parent) : QFileDialog(parent), m_cd(owner) {}

    void accept() override
    {
        // A false answer returns without QFileDialog::accept, so the dialog stays open.
        if (m_cd->okPressed())
            QFileDialog::accept();
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QFileDialog::showEvent(event);
        // showEvent runs at every show, so the flag limits InitDialog to the first one.
        if (m_initDone)
            return;
        m_initDone = true;
        // Raised from the event loop, so a handler may close the dialog.
        QTimer::singleShot(0, this, [this] {
            // HookDialog is read when the timer fires, not when the dialog was shown.
            if (m_cd->HookDialog())
                emit m_cd->InitDialog(this);
        });
    }

private:
    CommonDialog *m_cd;
    bool m_initDone = false;
};

CommonDialog::CommonDialog(QObject *parent) : QObject(parent) {}

CommonDialog::~CommonDialog() = default;

// Example: "Text|*.txt;*.TXT|All (*.*)|*.*" gives "Text (*.txt *.TXT)" and "All (*)". The
// duplicate check is case-sensitive, so both text patterns stay, and the trailing "(*.*)" of the
// description is dropped before the patterns are appended.
QStringList CommonDialog::TranslateFilter(const QString &filter)
{
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Works on description and pattern pairs; a last description with no pattern after it is
    // ignored.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i];
        desc.remove(trailingPatterns);
        QStringList patterns;
        for (QString p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
            if (!p.isEmpty() && !patterns.contains(p))
                patterns << p;
        }
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        desc = desc.trimmed();
        // A blank description is replaced by its own patterns, e.g. "|*.log" gives "*.log
        // (*.log)".
        if (desc.isEmpty())
            desc = patterns.join(QLatin1Char(' '));
        out << desc + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

QFileDialog *CommonDialog::Dialog() const { return m_dialog; }

QLineEdit *CommonDialog::FileNameField() const
{
    // Null when no dialog is open or it has no line edit of that object name.
    return m_dialog ? m_dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
}

QString CommonDialog::Spec() const
{
    const QLineEdit *field = FileNameField();
    return field ? field->text() : QString();
}

void CommonDialog::SetSpec(const QString &text)
{
    if (QLineEdit *field = FileNameField())
        field->setText(text);
}

static QPushButton *okButton(QFileDialog *dialog)
{
    if (!dialog)
        return nullptr;
    // Takes the first button of the box with the accept role; null if there is none.
    const auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    if (!box)
        return nullptr;
    for (QAbstractButton *b : box->buttons())
        if (box->buttonRole(b) == QDialogButtonBox::AcceptRole)
            return qobject_cast<QPushButton *>(b);
    return nullptr;
}

// False while no dialog is open, whatever SetOKEnabled last asked.
bool CommonDialog::OKEnabled() const { return m_dialog && !m_okRefused; }

void CommonDialog::SetOKEnabled(bool enabled)
{
    // Kept even with no dialog open, but show clears it, so only calls made while the dialog runs
    // last.
    m_okRefused = !enabled;
    if (QPushButton *ok = okButton(m_dialog))
        ok->setEnabled(enabled);
}

bool CommonDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The file dialog enables its OK button again at every change of the
    // selection or the name; a refused OK stays grey.
    if (event->type() == QEvent::EnabledChange && m_okRefused) {
        // Disabling here raises another EnabledChange, which stops at the isEnabled test, so there
        // is no loop.
        auto *ok = qobject_cast<QPushButton *>(watched);
        if (ok && ok->isEnabled())
            ok->setEnabled(false);
    }
    return QObject::eventFilter(watched, event);
}

void CommonDialog::PressOK()
{
    // accept is virtual, so this reaches HookedFileDialog::accept and thus okPressed.
    if (m_dialog)
        static_cast<QDialog *>(m_dialog.data())->accept();   // the file dialog's own accept
}

bool CommonDialog::ShowOpen() { return show(false); }

bool CommonDialog::ShowSave() { return show(true); }

bool CommonDialog::okPressed()
{
    const QStringList files = m_dialog->selectedFiles();
    // A folder typed or chosen is entered, as the dialog itself does.
    if (files.size() == 1 && QFileInfo(files.first()).isDir())
        return true;
    // Also stops Enter and PressOK, not just clicks on the grey button.
    if (m_okRefused)
        return false;
    if (m_hook) {
        bool cancel = false;
        emit DialogOK(cancel);
        if (cancel)
            return false;
    }
    // Files are checked in order; the first failure shows its message and keeps the dialog open.
    for (const QString &file : files) {
        const QFileInfo info(file);
        const QString name = QDir::toNativeSeparators(file);
        // The existence check applies only to Open; Save may name a new file.
        if (!m_save && (m_flags & cdlOFNFileMustExist) && !info.exists()) {
            platform::MsgBox(name + QStringLiteral("\nFile not found.\nCheck the file name and try again."),
                             platform::vbOKOnly | platform::vbExclamation, m_title, m_dialog);
            return false;
        }
        if ((m_flags & cdlOFNPathMustExist) && !info.absoluteDir().exists()) {
            platform::MsgBox(name + QStringLiteral("\nPath does not exist.\nCheck the path and try again."),
                             platform::vbOKOnly | platform::vbExclamation, m_title, m_dialog);
            return false;
        }
        if (m_save && (m_flags & cdlOFNOverwritePrompt) && info.exists()) {
            // The second button, No, is the default, so Enter does not replace the file.
            const int answer = platform::MsgBox(
                name + QStringLiteral(" already exists.\nDo you want to replace it?"),
                platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2, m_title,
                m_dialog);
            if (answer != platform::vbYes)
                return false;
        }
    }
    return true;
}

bool CommonDialog::show(bool save)
{
    if (m_dialog)
        return false;      // one dialog at a time
    m_save = save;
    m_okRefused = false;
    auto *dialog = new HookedFileDialog(this, m_owner);
    m_dialog = dialog;
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    // Our own checks and questions run in okPressed.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // With neither multi-select nor file-must-exist, Open accepts a name that does not exist yet.
    if (save)
        dialog->setFileMode(QFileDialog::AnyFile);
    else if (m_flags & cdlOFNAllowMultiselect)
        dialog->setFileMode(QFileDialog::ExistingFiles);
    else
        dialog->setFileMode(m_flags & cdlOFNFileMustExist ? QFileDialog::ExistingFile
                                                          : QFileDialog::AnyFile);
    if (!m_title.isEmpty())
        dialog->setWindowTitle(m_title);
    // Patterns match regardless of letter case (the model's default without
    // QDir::CaseSensitive).
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    const QStringList filters = TranslateFilter(m_filter);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        // FilterIndex starts at 1 and is clamped to the list: with two filters, 0 selects the
        // first and 5 the second.
        dialog->selectNameFilter(filters.value(std::clamp(m_filterIndex, 1, int(filters.size())) - 1));
    }
    if (!m_defaultExt.isEmpty())
        dialog->setDefaultSuffix(m_defaultExt);

    QString startDir = m_initDir;
    QString name = m_fileName;
    // Backslashes become slashes first, so "docs\a.txt" splits into the folder "docs" and the name
    // "a.txt". If that folder is missing, InitDir stays the start, but only the bare name is
    // preselected.
    const QFileInfo given(QString(m_fileName).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (m_fileName.contains(QLatin1Char('/')) || m_fileName.contains(QLatin1Char('\\'))) {
        if (given.absoluteDir().exists())
            startDir = given.absolutePath();
        name = given.fileName();
    }
    if (!startDir.isEmpty() && QFileInfo(startDir).isDir())
        dialog->setDirectory(startDir);
    if (!name.isEmpty())
        dialog->selectFile(name);

    m_currentPath.clear();
    if (QPushButton *ok = okButton(dialog))
        ok->installEventFilter(this);
    // currentChanged reports the list's current file before the name field shows it, so
    // CurrentPath is updated here.
    connect(dialog, &QFileDialog::currentChanged, this, [this](const QString &path) {
        m_currentPath = path;
        if (m_hook)
            emit FileChange();
    });
    connect(dialog, &QFileDialog::directoryEntered, this, [this] {
        if (m_hook)
            emit FolderChange();
    });

    // The dialog's owner (and this object's) closed while the dialog runs is
    // deleted once it has returned: the dialog, the owner's child, is read
    // below.
    const platform::DeferredDeleteHold ownerHold(dialog), selfHold(this);
    const bool chosen = dialog->exec() == QDialog::Accepted;
    if (chosen) {
        const QStringList files = dialog->selectedFiles();
        // Example: "/d/a.txt" and "/d/b.txt" give "/d", NUL, "a.txt", NUL, "b.txt". The folder is
        // taken from the first file.
        if (files.size() > 1) {
            QStringList parts{QFileInfo(files.first()).absolutePath()};
            for (const QString &f : files)
                parts << QFileInfo(f).fileName();
            m_fileName = parts.join(QChar(0));
        } else {
            m_fileName = files.value(0);
        }
        // Maps the chosen filter back to its 1-based index; if it is not found, FilterIndex keeps
        // its old value.
        const int index = int(filters.indexOf(dialog->selectedNameFilter()));
        if (index >= 0)
            m_filterIndex = index + 1;
    } else {
        m_fileName.clear();
    }
    // Raised before the dialog is deleted, so handlers can still reach it through Dialog.
    if (m_hook)
        emit DialogClose();
    m_okRefused = false;
    m_currentPath.clear();
    // The QPointer m_dialog becomes null here, which lets the next show run.
    delete dialog;
    return chosen && !m_fileName.isEmpty();
}
