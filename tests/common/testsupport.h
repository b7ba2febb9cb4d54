#pragma once
// Shared set-up for the Qt Test programs: a private settings folder (never the
// user's), a message-box answerer that records every box, and the fixture
// pieces the wizard and dialog tests share.
#include <QImage>
#include <QObject>
#include <QTest>
#include <QPointer>
#include <QStringList>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "editing/modfunctions.h"
#include "platform/msgbox.h"

class QMessageBox;
class QWidget;
class RichTextBox;

// QTEST_MAIN for a test program that also runs as a second process of its
// own tests: started with envVar set, it runs childMain(argc, argv) instead.
// (A macro, as QTEST_MAIN is: it records the test's source file.)
#define TQX_TEST_MAIN_WITH_CHILD(TestObject, envVar, childMain)          \
    int main(int argc, char *argv[])                                     \
    {                                                                    \
        if (qEnvironmentVariableIsSet(envVar))                           \
            return childMain(argc, argv);                                \
        QApplication app(argc, argv);                                    \
        app.setAttribute(Qt::AA_Use96Dpi, true);                         \
        TestObject tc;                                                   \
        QTEST_SET_MAIN_SOURCE_PATH                                       \
        return QTest::qExec(&tc, argc, argv);                            \
    }

// Wait for what the event loop brings about, checking after every pass of
// the loop and at least every 10 ms, then verify it. (Qt's QTRY_ macros
// check every 50 ms: a test waiting on a 10 ms timer would sleep most of
// its time.)
#define TRY_VERIFY_WITH_TIMEOUT(expr, timeout)                          \
    do {                                                                \
        (void)QTest::qWaitFor([&] { return bool(expr); }, (timeout));   \
        QVERIFY(expr);                                                  \
    } while (false)
#define TRY_VERIFY(expr) TRY_VERIFY_WITH_TIMEOUT(expr, 5000)
#define TRY_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                             \
    do {                                                                                \
        (void)QTest::qWaitFor([&] { return bool((actual) == (expected)); }, (timeout)); \
        QCOMPARE(actual, expected);                                                     \
    } while (false)
#define TRY_COMPARE(actual, expected) TRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)

namespace testsupport {

// Points the settings store at a fresh temporary folder for this test
// program, and stands in for the main window (StandInForMainWindow).
void UseTemporarySettings();
// Installs, where no main window did, a refocus timer that does nothing, so
// that dialogs closed without a main window find one.
void StandInForMainWindow();
// Empties the temporary settings folder between test functions.
void ClearSettings();

// Records message boxes and answers them with the queued buttons (vbOK, or
// the box's first button, when the queue is empty).
class MsgBoxRecorder
{
public:
    MsgBoxRecorder();
    ~MsgBoxRecorder();
    void answer(int button) { m_answers << button; }
    QList<platform::MsgBoxCall> calls;
private:
    QList<int> m_answers;
};

// Real message boxes while it lives (the answerer removed): each box that
// opens runs its own loop, as a user sees it, and is recorded (its text);
// inBox, when given, runs once inside each box's loop as it opens, and the
// box is closed with its default button once it has been open for openMs.
class RealMsgBoxes
{
public:
    explicit RealMsgBoxes(int openMs = 0, std::function<void(QMessageBox *)> inBox = {});
    ~RealMsgBoxes();
    QStringList texts;
private:
    void poll();
    int m_openMs;
    std::function<void(QMessageBox *)> m_inBox;
    QTimer m_timer;
    QPointer<QMessageBox> m_box;
    QElapsedTimer m_since;
};

// The recent-files list as the settings folder holds it now (read afresh).
QStringList RecentFiles();

// The whole content of a file; "<unreadable>" when it cannot be read, so
// that a missing file never compares equal to any expected content.
QByteArray ReadFileBytes(const QString &path);
// Makes the file hold exactly bytes; false when that failed.
bool WriteFileBytes(const QString &path, const QByteArray &bytes);
// A data file of the given number of [SKILLS] sections, two items each: a
// whole-document check pauses at each section header.
QByteArray CheckedText(int headers);

// A line broken for insertion (CR LF and a tab before each continuation)
// joined again.
QString JoinBrokenLine(const QString &text);

// Deletes now what deleteLater left for the event loop (closed dialogs).
void FlushDeletes();

// Whether the focus of form is on its child called name, or on a part of it
// (the line edit of a combo box).
bool HasFocus(QWidget *form, const QString &name);

// A form of the registry by name, owned by owner (null when none is installed).
template<class T> QPointer<T> OpenForm(const char *name, QWidget *owner = nullptr)
{
    return static_cast<T *>(modFunctions::CreateForm(QString::fromLatin1(name), owner));
}

// LoadItemMode or WizardBusy held (on) or let go (off) by the test, through
// one hold of each that the test keeps, as Edit Line or a wizard step would.
void HoldLoadItemMode(bool on);
void HoldWizardBusy(bool on);
// CallingWizard held at caller by the test's one hold of it, as the package
// wizard holds it while an item wizard it opened runs; empty lets it go.
void HoldCallingWizard(const QString &caller);

// Before each wizard test: the settings emptied, doc (holding text) the
// active document and the wizards' target, and the wizard globals back at
// their start values (the test's holds of LoadItemMode, WizardBusy and
// CallingWizard let go, GivesDestination).
void ResetWizardDocument(RichTextBox *doc, const QString &text);
// The same with doc's text left as it is.
void ResetWizardGlobals(RichTextBox *doc);

// A point of widget (its own coordinates) on the X screen, in the server's
// pixels, as xdotool takes it.
QPoint ScreenPoint(const QWidget *widget, QPoint local);
// Runs xdotool with args on the display, handling the events it makes as
// they come (a drag's loop, a menu); true when it ran and succeeded, and
// then every event of its input has been delivered to this process.
bool Xdotool(const QStringList &args);
// What the screen shows of widget, in device pixels, read from the window
// system (not painted afresh).
QImage ScreenImage(const QWidget *widget);
// Whether the screen shows of widget (waiting up to 5 s for Qt to paint what
// changed) what a paint of its whole window gives there; when not, both
// pictures are saved to the temporary folder as "<name>-screen.png" and
// "<name>-paint.png".
bool ScreenShowsPaint(QWidget *widget, const QString &name);

// Selects the first occurrence of text in box (an entry for Edit Line).
void SelectText(RichTextBox *box, const QString &text);

// Drops text into box at position at (in the box's CR LF offsets) as a drag
// from elsewhere ends there: enter, move and drop on its viewport.
void DropText(RichTextBox *box, long at, const QString &text);

// Fills a form's control named by field ("object name=text"): a rich-edit
// field's text, an editable combo box's edit text, or the entry of another
// combo box. False when the form has no such control.
bool SetFieldText(QWidget *form, const QString &field);

// The text X11 gives with a key: a control character with Ctrl and a
// letter, the character of a printable key, "\r" for Return and Enter.
QString KeyText(Qt::Key key, Qt::KeyboardModifiers mods);

// The label of a menu item's text as the menu shows it: the text before
// the tab, "&&" shown as "&", a single "&" only marking the next character
// as an access key; accessKeys (when given) receives how many are marked.
QString ShownMenuLabel(const QString &text, int *accessKeys = nullptr);

// Fixture of the item-wizard test programs: temporary settings, the item
// wizards registered, and doc, holding the given text before each test, the
// active document and the wizards' target. A test program adds to a step by
// declaring its own slot of the same name and calling this one.
class ItemWizardTest : public QObject
{
    Q_OBJECT
protected:
    explicit ItemWizardTest(QString text) : m_text(std::move(text)) {}
    RichTextBox *doc = nullptr;

protected slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

private:
    QString m_text;
};

} // namespace testsupport
