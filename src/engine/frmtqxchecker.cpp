/*
 * Runs the modeless progress window for a syntax-checking pass. It shows the section and
 * subsection reached and a bar with a percentage, and its button switches redraw of the rich-text
 * control being checked. The last window built is kept in a guarded pointer that DefaultInstance
 * returns. The pass calls SetProgressInfo once, then SetLblCaptions and StepIt as it goes. StepIt
 * only records the value and updates the label; the bar catches up in SyncProgress, which
 * letEventsRun calls when no yield was installed with SetYield. Unlocked reads the button caption,
 * which cmdToggleLock_Click flips between Lock and Unlock.
 */
#include "engine/frmtqxchecker.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "engine/styles.h"
#include "platform/respictures.h"
#include "platform/richtextbox.h"
#include "platform/transparentblitter.h"
#include "platform/doevents.h"

namespace {
// QPointer clears itself when the window it holds is destroyed, so DefaultInstance returns null
// rather than a dead window.
QPointer<frmTQXChecker> g_instance;

// The caption is the lock state itself: Unlocked and cmdToggleLock_Click both compare the button
// text with these two strings.
const QString kLock = QStringLiteral("Lock");
const QString kUnlock = QStringLiteral("Unlock");

QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

frmTQXChecker::frmTQXChecker(QWidget *owner) : QDialog(owner)
{
    // A newer window replaces an older one as the default instance.
    g_instance = this;
    setWindowTitle(QStringLiteral("TQX Editor Syntax Checker"));
    setModal(false);
    // A progress window: it shows without taking the keyboard from the
    // document, so keys typed during the check wait for the document.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);

    Label1 = wrappedLabel(QStringLiteral(
        "TQX Editor is checking the syntax in the current data file. Please be patient, it can "
        "take several minutes depending on data file size, processor clock and amount of memory "
        "available."), this);
    Label2 = new QLabel(QStringLiteral("Section:"), this);
    lblCurrSection = new QLabel(this);
    Label3 = new QLabel(QStringLiteral("Subsection:"), this);
    lblCurrSubSection = new QLabel(this);
    Label7 = new QLabel(QStringLiteral("Progress:"), this);
    vbProgressBar1 = new QProgressBar(this);
    vbProgressBar1->setTextVisible(false);
    vbProgressBar1->setMinimum(1);
    Label8 = new QLabel(QStringLiteral("0%"), this);
    // Reserving the width of the widest text keeps the label from changing size as the percentage
    // gains digits.
    Label8->setMinimumWidth(Label8->fontMetrics().horizontalAdvance(QStringLiteral("100%")));
    Label4 = wrappedLabel(QStringLiteral(
        "To disable (or re-enable) this window, go to the Window Menu and click \"Show TQX "
        "Syntax Checker Window\"."), this);
    Label5 = wrappedLabel(QStringLiteral(
        "If the progress bar bellow stays still for a long time, there is the chance that it may "
        "be due to a bug in the Syntax Checker. In that case, you should click the \"Unlock\""),
        this);
    Label6 = wrappedLabel(QStringLiteral(
        "button bellow (even if the mouse cursor is still an hourglass). After that, watch the "
        "data file for a while. If anything happens at all, things are fine, and you should "
        "click the \"Lock\" button to speed things up. Otherwise, e-mail me a copy of the data "
        "file and I'll try to solve the problem. Please note that it may take a little while "
        "before the button answers."), this);
    // The button starts offering Unlock, so Unlocked() is false until the first click.
    cmdToggleLock = new QPushButton(kUnlock, this);
    // An auto-default button in a QDialog can be pressed by Enter; turning that off keeps keys
    // from toggling the lock.
    cmdToggleLock->setAutoDefault(false);
    Picture1 = new QLabel(this);
    Picture1->setFixedSize(79, 101);
    // Bitmap 101 with its background colour left out.
    Picture1->setPixmap(TransparentBlitter::TransparentPart(platform::LoadResPicture(101),
                                                            QRect(0, 0, 79, 101), QColor(136, 192, 184)));

    auto *head = new QHBoxLayout;
    head->addWidget(Picture1, 0, Qt::AlignTop);
    auto *info = new QVBoxLayout;
    info->addWidget(Label1);
    auto *grid = new QGridLayout;
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(lblCurrSection, 0, 1, 1, 2);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(lblCurrSubSection, 1, 1, 1, 2);
    grid->addWidget(Label7, 2, 0);
    grid->addWidget(vbProgressBar1, 2, 1);
    grid->addWidget(Label8, 2, 2);
    grid->setColumnStretch(1, 1);
    info->addLayout(grid);
    head->addLayout(info, 1);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(cmdToggleLock);

    auto *top = new QVBoxLayout(this);
    top->addLayout(head);
    top->addWidget(Label4);
    top->addWidget(Label5);
    top->addWidget(Label6);
    top->addLayout(buttonRow);
    // Wrapped labels: the height follows from the width.
    constexpr int width = 460;
    // The window's size is fixed. totalHeightForWidth gives the height the wrapped labels need at
    // 460 pixels.
    setFixedSize(width, top->totalHeightForWidth(width));
    // The labels the pass keeps changing get the size the layout gives them
    // now, for good: a new text in a label of fixed size repaints the label
    // alone, instead of laying out the whole window, wrapped labels and all,
    // each time events run.
    top->activate();
    for (QLabel *l : {lblCurrSection, lblCurrSubSection, Label8})
        l->setFixedSize(l->size());

    connect(cmdToggleLock, &QPushButton::clicked, this, &frmTQXChecker::cmdToggleLock_Click);
}

// The pointer is cleared only if it still names this window, so destroying an older window leaves
// a newer one registered.
frmTQXChecker::~frmTQXChecker()
{
    if (g_instance == this)
        g_instance = nullptr;
}

frmTQXChecker *frmTQXChecker::DefaultInstance() { return g_instance; }

void frmTQXChecker::SetLblCaptions(const QString &section, const QString &subSection)
{
    lblCurrSection->setText(section);
    lblCurrSubSection->setText(subSection);
}

// The bar spans 1 to max. Running events here lets the window paint its new range before the first
// step.
void frmTQXChecker::SetProgressInfo(long max)
{
    vbProgressBar1->setMaximum(int(max));
    vbProgressBar1->setMinimum(1);
    letEventsRun();
}

// A worked percentage: value 37 with max 200 gives 3700 / 200 = 18.5, which nearbyint rounds to 18
// under the default rounding mode. The product is formed in qint64 so that value * 100 cannot
// overflow an int.
void frmTQXChecker::StepIt(long value)
{
    // The value is only recorded here; the bar receives it in SyncProgress.
    m_pendingValue = value;
    const int max = vbProgressBar1->maximum();
    if (max > 0) {
        // Called for every item line: the label's text is made only when the
        // percentage changes.
        const qint64 percent = qint64(std::nearbyint(double(qint64(value) * 100) / max));
        if (percent != m_shownPercent) {
            m_shownPercent = percent;
            Label8->setText(QString::number(percent) + QLatin1Char('%'));
        }
    }
    letEventsRun();
}

void frmTQXChecker::SyncProgress()
{
    // The -1 sentinel means nothing is pending, so repeated yields without a new step leave the
    // bar alone.
    if (m_pendingValue < 0)
        return;
    // A value below the minimum (the first line, index 0) leaves the bar where
    // it is; the label still follows.
    vbProgressBar1->setValue(int(m_pendingValue));
    m_pendingValue = -1;
}

void frmTQXChecker::SetTarget(RichTextBox *box) { m_target = box; }

void frmTQXChecker::SetYield(std::function<void()> yield) { m_yield = std::move(yield); }

// A caption of Lock means the last click turned redraw on.
bool frmTQXChecker::Unlocked() const { return cmdToggleLock->text() == kLock; }

void frmTQXChecker::letEventsRun()
{
    // An installed yield replaces both the bar update and the event loop run here.
    if (m_yield) {
        m_yield();
    } else {
        SyncProgress();
        platform::DoEvents();
    }
}

// Lock turns redraw off and hides the selection. Unlock undoes both in reverse order, so the
// selection is shown again before redraw resumes. Any other caption does nothing.
void frmTQXChecker::cmdToggleLock_Click()
{
    using namespace modTQXSyntaxHighlighter;
    // The explicit target wins while it is still alive; otherwise the engine's current control is
    // taken at the time of the click.
    RichTextBox *box = m_target ? m_target.data() : hRichEdit.data();
    const QString caption = cmdToggleLock->text();
    if (caption == kLock) {
        cmdToggleLock->setText(kUnlock);
        if (box) {
            box->SetRedraw(false);
            box->HideSelection(true);
        }
    } else if (caption == kUnlock) {
        cmdToggleLock->setText(kLock);
        if (box) {
            box->HideSelection(false);
            box->SetRedraw(true);
        }
    }
}
