#include "testsupport.h"

#include <QProcess>

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <optional>

#include "editing/dialogbase.h"
#include "frame/cmrufilelist.h"
#include "frame/cregistry.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "wizards/items/registeritems.h"

namespace testsupport {

namespace {
// The current settings directory. Replacing or destroying it removes the old directory along with
// its contents.
std::unique_ptr<QTemporaryDir> g_dir;
}

namespace {
// Where widget lies in its window, in device pixels.
QRect DeviceRect(const QWidget *widget)
{
    // Logical coordinates are scaled by the window's device pixel ratio. For example, a widget at
    // (10, 5) sized 100 by 20 in a window at ratio 1.5 gives the rectangle (15, 8, 150, 30), since
    // qRound(7.5) is 8.
    const qreal ratio = widget->window()->devicePixelRatioF();
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    return QRect(qRound(at.x() * ratio), qRound(at.y() * ratio), qRound(widget->width() * ratio),
                 qRound(widget->height() * ratio));
}
} // namespace

QPoint ScreenPoint(const QWidget *widget, QPoint local)
{
    const QPointF global = widget->mapToGlobal(QPointF(local));
    // The global position in logical pixels is scaled by the window's ratio, giving device pixels.
    return (global * widget->window()->devicePixelRatioF()).toPoint();
}

bool Xdotool(const QStringList &args)
{
    // A window of this process that is never shown: xdotool moves it after
    // the input it sends. The X server hands out the input before it carries
    // out the next request of the same client, and this process gets the
    // events of its connection in order: once Qt reports the window's new
    // place, it has delivered every event of that input (whatever the
    // handlers posted runs below).
    static QWindow *marker = nullptr;
    if (!marker) {
        marker = new QWindow;
        marker->setFlags(Qt::Tool | Qt::FramelessWindowHint);
        marker->setGeometry(0, 0, 8, 8);
        marker->create();
        qAddPostRoutine([] {     // while the application still holds its windows' display
            delete marker;
            marker = nullptr;
        });
    }
    static bool farther = false;
    // The target alternates between 120 and 60, so each call moves the marker away from where it
    // is: the first call to 120, the next to 60, then back to 120.
    farther = !farther;
    const int before = marker->x();
    QProcess p;
    p.start(QStringLiteral("xdotool"), QStringList(args) << QStringLiteral("windowmove")
                                                             << QString::number(marker->winId())
                                                             << QString::number(farther ? 120 : 60)
                                                             << QStringLiteral("0"));
    // This waits up to 20 s for xdotool to exit. Failure to start, a crash or a non-zero exit code
    // all make the call return false.
    const bool ran = QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 20000)
                     && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    // This waits for the marker's new x, which by the ordering above means the sent input has been
    // delivered.
    if (!ran || !QTest::qWaitFor([&] { return marker->x() != before; }, 20000))
        return false;
    // Events posted by the input's handlers run here, before the caller looks at the result.
    QCoreApplication::sendPostedEvents();
    return true;
}

QImage ScreenImage(const QWidget *widget)
{
    // The whole window is read and cut, as the paint below is: at a
    // fractional scale factor a part of a window read alone would start at
    // another fraction of a device pixel.
    const QWidget *window = widget->window();
    // Converting to RGB32 gives the same format as the painted image it is compared with.
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32)
        .copy(DeviceRect(widget));
}

bool ScreenShowsPaint(QWidget *widget, const QString &name)
{
    // A paint of the whole window, cut where the widget lies: what the screen
    // shows there once Qt has painted what changed.
    QImage shown, painted;
    // Both images are taken anew on every try, until they match or qWaitFor's default timeout runs
    // out. A null screen image always counts as a mismatch.
    const bool same = QTest::qWaitFor([&] {
        painted = widget->window()->grab().toImage().convertToFormat(QImage::Format_RGB32)
                      .copy(DeviceRect(widget));
        shown = ScreenImage(widget);
        return !shown.isNull() && shown == painted;
    });
    if (!same) {
        // On a mismatch, both images are saved in the temporary directory as name-screen.png and
        // name-paint.png.
        shown.save(QDir::temp().filePath(name + QStringLiteral("-screen.png")));
        painted.save(QDir::temp().filePath(name + QStringLiteral("-paint.png")));
    }
    return same;
}

void StandInForMainWindow()
{
    // The no-op is installed only when nothing is installed yet, so an existing refocus hook is
    // kept.
    if (!modFunctions::StartRefocusTimer.Installed())
        modFunctions::StartRefocusTimer.Install([] {});
}

void UseTemporarySettings()
{
    StandInForMainWindow();
    // Each call makes a new directory and deletes the previous one. The registry store is reset
    // only after the variable points at the new path.
    g_dir = std::make_unique<QTemporaryDir>();
    qputenv("TQXEDIT_CONFIG_DIR", g_dir->path().toLocal8Bit());
    platform::ResetRegistryStore();
}

void ClearSettings()
{
    // The first call creates the temporary settings lazily.
    if (!g_dir)
        UseTemporarySettings();
    platform::ResetRegistryStore();
    // The directory is emptied and then made again, so the path TQXEDIT_CONFIG_DIR names keeps
    // existing.
    QDir(g_dir->path()).removeRecursively();
    QDir().mkpath(g_dir->path());
}

MsgBoxRecorder::MsgBoxRecorder()
{
    // Every call is recorded. Queued answers are used first, in order, and after that each box
    // gets a default by its button set.
    platform::SetMsgBoxAnswerer([this](const platform::MsgBoxCall &call) {
        calls << call;
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        // The low three bits pick the button set. Yes/No and Yes/No/Cancel answer Yes,
        // Retry/Cancel answers Retry, Abort/Retry/Ignore answers Abort, and all others answer OK.
        switch (call.buttons & 7) {
        case platform::vbYesNoCancel: case platform::vbYesNo: return int(platform::vbYes);
        case platform::vbRetryCancel: return int(platform::vbRetry);
        case platform::vbAbortRetryIgnore: return int(platform::vbAbort);
        default: return int(platform::vbOK);
        }
    });
}

// Removing the answerer means later boxes are no longer answered or recorded by this object.
MsgBoxRecorder::~MsgBoxRecorder() { platform::SetMsgBoxAnswerer({}); }

RealMsgBoxes::RealMsgBoxes(int openMs, std::function<void(QMessageBox *)> inBox)
    : m_openMs(openMs), m_inBox(std::move(inBox))
{
    // The answerer is cleared so real message boxes are shown.
    platform::SetMsgBoxAnswerer({});
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    // The active modal widget is polled every 2 ms.
    m_timer.start(2);
}

RealMsgBoxes::~RealMsgBoxes() { m_timer.stop(); }

void RealMsgBoxes::poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    // A newly seen box is recorded and passed to the hook, but not closed in the same tick.
    if (box && box != m_box) {
        m_box = box;
        m_since.start();
        texts << box->text();
        if (m_inBox)
            m_inBox(box);
        return;
    }
    // A box still visible after openMs ms gets its default button clicked, or is rejected when it
    // has no default button.
    if (m_box && m_box->isVisible() && m_since.elapsed() >= m_openMs) {
        if (QPushButton *b = m_box->defaultButton())
            b->click();
        else
            m_box->reject();
    }
}

QByteArray ReadFileBytes(const QString &path)
{
    QFile f(path);
    // An unreadable file gives "<unreadable>" rather than nothing, so it cannot be mistaken for an
    // empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList RecentFiles()
{
    // The store is reset before the MRU section is read through cRegistry and cMRUFileList.
    platform::ResetRegistryStore();
    cRegistry r;
    r.setClassKey(HKEY_CURRENT_USER);
    r.setSectionKey(QStringLiteral("Software\\VB and VBA Program Settings\\TQXEdit\\MRU"));
    cMRUFileList l;
    l.Load(r);
    QStringList out;
    // Files are numbered from 1 up to FileCount.
    for (int i = 1; i <= l.FileCount(); ++i)
        out << l.file(i);
    return out;
}

QByteArray CheckedText(int headers)
{
    // For example, headers = 2 gives "Version=2" followed by two identical [SKILLS] sections of
    // two entries each, all ending in CRLF.
    QByteArray text = "Version=2\r\n";
    for (int i = 0; i < headers; ++i)
        text += "[SKILLS]\r\nSword, 5\r\nLance, 2\r\n";
    return text;
}

bool WriteFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // This is true only when the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString JoinBrokenLine(const QString &text)
{
    QString s = text;
    // CRLF plus tab is removed first, then any bare CRLF. For example, "a, b\r\n\tc\r\n" becomes
    // "a, bc". Removing CRLF first would leave the tab behind.
    return s.replace(QLatin1String("\r\n\t"), QString()).remove(QLatin1String("\r\n"));
}

// Only DeferredDelete events run, so objects passed to deleteLater are destroyed without other
// posted events running.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

bool HasFocus(QWidget *form, const QString &name)
{
    QWidget *expected = form->findChild<QWidget *>(name);
    QWidget *focused = form->focusWidget();
    // Focus on a direct child of the named control also counts, such as the line edit inside a
    // combo box.
    return focused && expected && (focused == expected || focused->parentWidget() == expected);
}

namespace {
// Turning a hold on when one already exists keeps the existing hold; turning it off releases it.
template<class HoldType> void hold(std::optional<HoldType> &kept, bool on)
{
    if (on && !kept)
        kept.emplace();
    else if (!on)
        kept.reset();
}
std::optional<LoadItemModeHold> testLoadItemMode;
std::optional<WizardBusyHold> testWizardBusy;
// On the heap: GCC cannot follow a std::optional of a hold of a QString
// through reset() and warned that its payload might be read uninitialized.
std::unique_ptr<CallingWizardHold> testCallingWizard;
} // namespace

void HoldLoadItemMode(bool on) { hold(testLoadItemMode, on); }
void HoldWizardBusy(bool on) { hold(testWizardBusy, on); }
void HoldCallingWizard(const QString &caller)
{
    // The old hold is released before a new one is made. An empty caller leaves no hold.
    testCallingWizard.reset();
    if (!caller.isEmpty())
        testCallingWizard = std::make_unique<CallingWizardHold>(caller);
}

namespace {
void resetGlobals(RichTextBox *doc)
{
    // Both document globals point at the test document, every hold is released and
    // GivesDestination is cleared.
    ActiveRichEditHwnd = doc;
    WizardTarget = doc;
    HoldLoadItemMode(false);
    HoldCallingWizard(QString());
    HoldWizardBusy(false);
    GivesDestination = nullptr;
}
} // namespace

void ResetWizardDocument(RichTextBox *doc, const QString &text)
{
    // Settings are cleared first, then the document's text is set, then the globals are reset.
    ClearSettings();
    doc->setText(text);
    resetGlobals(doc);
}

void ResetWizardGlobals(RichTextBox *doc)
{
    ClearSettings();
    resetGlobals(doc);
}

void SelectText(RichTextBox *box, const QString &text)
{
    const long at = box->Find(text);
    // Selects the match Find returns for text.
    box->SetSel(at, at + long(text.size()));
}

void DropText(RichTextBox *box, long at, const QString &text)
{
    QMimeData data;
    // The mime data lives on the stack. That works because sendEvent delivers each event
    // synchronously.
    data.setText(text);
    QTextCursor c(box->document());
    c.setPosition(box->ToDocPos(at));
    const QPoint point = box->cursorRect(c).center();
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &enter);
    QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &move);
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &drop);
}

bool SetFieldText(QWidget *form, const QString &field)
{
    // field has the form "name=text", and the text is everything after the first "=". For example,
    // "rtbItemPage=B12=3" gives control rtbItemPage and text "B12=3".
    QWidget *c = form->findChild<QWidget *>(field.section(QLatin1Char('='), 0, 0));
    const QString text = field.section(QLatin1Char('='), 1);
    // A rich box gets the text. An editable combo gets it as edit text. A fixed combo selects the
    // matching entry, and findText gives -1, clearing the choice, when none matches. Any other
    // control returns false.
    if (auto *box = qobject_cast<RichTextBox *>(c))
        box->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(c); combo && combo->isEditable())
        combo->setEditText(text);
    else if (combo)
        combo->setCurrentIndex(combo->findText(text));
    else
        return false;
    return true;
}

void ItemWizardTest::initTestCase()
{
    UseTemporarySettings();
    // The factories are registered and the shared document is created once for the whole case;
    // init then resets it for each test.
    RegisterItemWizards();
    doc = new RichTextBox();
}

// m_text is the document text every test of the case starts from.
void ItemWizardTest::init() { ResetWizardDocument(doc, m_text); }

void ItemWizardTest::cleanup() { FlushDeletes(); }

void ItemWizardTest::cleanupTestCase()
{
    delete doc;
    doc = nullptr;
}

QString KeyText(Qt::Key key, Qt::KeyboardModifiers mods)
{
    // Ctrl with a letter gives control characters 1 to 26. For example, Ctrl+C gives character 3.
    if ((mods & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(key - Qt::Key_A + 1));
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Delete: return QStringLiteral("\x7f");
    default: break;
    }
    // In this range Qt key codes equal their characters, with letters in upper case, so letters
    // are lowered unless Shift is held. For example, Key_A alone gives "a". Shift leaves other
    // keys as they are, so Key_1 gives "1" either way.
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        const QChar c(key);
        return QString((mods & Qt::ShiftModifier) ? c : c.toLower());
    }
    return QString();
}

QString ShownMenuLabel(const QString &text, int *accessKeys)
{
    // Only the text before a tab counts, so the shortcut part is dropped. A single & is removed
    // and its letter counted, while && shows one & and counts nothing. For example,
    // "&Save\tCtrl+S" gives "Save" with 1 key, and "Fish && &Chips" gives "Fish & Chips" with 1
    // key.
    const QString label = text.section(QLatin1Char('\t'), 0, 0);
    QString shown;
    int keys = 0;
    for (qsizetype i = 0; i < label.size(); ++i) {
        // A trailing & has no next character and is kept as shown text.
        if (label.at(i) == QLatin1Char('&') && i + 1 < label.size()) {
            ++i;
            if (label.at(i) != QLatin1Char('&'))
                ++keys;
        }
        shown += label.at(i);
    }
    if (accessKeys)
        *accessKeys = keys;
    return shown;
}

} // namespace testsupport
