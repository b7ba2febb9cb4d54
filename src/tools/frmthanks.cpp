/*
 * Builds the thanks dialog: a fixed table of contributors fills the left list, and choosing a row
 * copies that contributor's mail link, contribution text and web site into the widgets on the
 * right. The "Tag" property of each list carries the link to open. The selection handler writes
 * both Tags, and the Mail To button and the double-click filter only read them. The constructor
 * lays out the controls and connects their signals, then runs Form_Load, which leaves Mail To
 * disabled until a row is chosen.
 */
#include "tools/frmthanks.h"

#include <QEvent>

#include "editing/modfunctions.h"

using namespace modFunctions;

namespace {
// The dynamic property name shared by the selection handler and both openers; each list keeps its
// own value under it.
const char *const kTag = "Tag";
} // namespace

const QList<frmThanks::Contributor> &frmThanks::Contributors()
{
    // Built once on the first call and returned by reference, so every caller sees the same seven
    // entries. Their order is also the row order of lstContributor.
    static const QList<Contributor> list = {
        {QStringLiteral("Qt 6 (The Qt Project)"), QStringLiteral("interest@qt-project.org"),
         {QStringLiteral("The windows, dialogs and text editing of the editor (Qt Widgets)."),
          QStringLiteral("The settings files, and the local socket that hands files to an editor "
                         "that already runs (Qt Core and Network)."),
          QStringLiteral("The test programs (Qt Test).")},
         QStringLiteral("www.qt.io"), QStringLiteral("https://www.qt.io/")},
        {QStringLiteral("CMake (Kitware and contributors)"), QString(),
         {QStringLiteral("Describes the build: the editor's library, the program, its test programs "
                         "and its benchmarks.")},
         QStringLiteral("cmake.org"), QStringLiteral("https://cmake.org/")},
        {QStringLiteral("Ninja"), QString(),
         {QStringLiteral("Runs the build steps that CMake writes, and rebuilds only what a change "
                         "touches.")},
         QStringLiteral("ninja-build.org"), QStringLiteral("https://ninja-build.org/")},
        {QStringLiteral("GCC, the GNU Compiler Collection"), QStringLiteral("gcc-help@gcc.gnu.org"),
         {QStringLiteral("The C++20 compiler (g++) the editor is built with.")},
         QStringLiteral("gcc.gnu.org"), QStringLiteral("https://gcc.gnu.org/")},
        {QStringLiteral("The GNU C++ Library (libstdc++)"), QStringLiteral("libstdc++@gcc.gnu.org"),
         {QStringLiteral("The C++ standard library: strings, containers, algorithms, and the function "
                         "objects the form registry is built on.")},
         QString(), QString()},
        {QStringLiteral("DejaVu Fonts"), QString(),
         {QStringLiteral("The fonts the editor falls back on."),
          QStringLiteral("The font the headless tests lay the dialogs out with.")},
         QStringLiteral("dejavu-fonts.github.io"), QStringLiteral("https://dejavu-fonts.github.io/")},
        {QStringLiteral("Debian"), QStringLiteral("debian-user@lists.debian.org"),
         {QStringLiteral("The Debian 12 packages of all of the above, which the set-up script "
                         "installs before it builds.")},
         QStringLiteral("www.debian.org"), QStringLiteral("https://www.debian.org/")},
    };
    return list;
}

QString frmThanks::NoMailNote() { return QStringLiteral("No mail address is known."); }

QString frmThanks::NoSiteNote()
{
    return QStringLiteral("No web site of its own: the library is part of GCC.");
}

frmThanks::frmThanks(QWidget *parent) : DialogBase(parent, QStringLiteral("frmThanks"), ControlHelpers)
{
    setWindowTitle(QStringLiteral("Thanks"));
    SetClientSize(this, 6960, 3780);

    auto *heading = new QLabel(QStringLiteral("Thanks to the projects TQX Editor is built with:"), this);
    PlaceControl(heading, 120, 120, 6720, 255);

    lstContributor = new QListWidget(this);
    lstContributor->setObjectName(QStringLiteral("lstContributor"));
    PlaceControl(lstContributor, 120, 420, 2880, 2760);

    lblCont = new QLabel(QStringLiteral("Contribution:"), this);
    lblCont->setObjectName(QStringLiteral("lblCont"));
    PlaceControl(lblCont, 3120, 420, 3720, 255);

    txtContribution = new QPlainTextEdit(this);
    txtContribution->setObjectName(QStringLiteral("txtContribution"));
    txtContribution->setReadOnly(true);
    txtContribution->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    PlaceControl(txtContribution, 3120, 720, 3720, 1740);

    auto *siteLabel = new QLabel(QStringLiteral("Web site (double-click to open):"), this);
    PlaceControl(siteLabel, 3120, 2550, 3720, 255);

    lstURL = new QListWidget(this);
    lstURL->setObjectName(QStringLiteral("lstURL"));
    PlaceControl(lstURL, 3120, 2850, 3720, 330);

    cmdMailTo = new QPushButton(QStringLiteral("&Mail To"), this);
    cmdMailTo->setObjectName(QStringLiteral("cmdMailTo"));
    cmdMailTo->setAutoDefault(false);
    PlaceControl(cmdMailTo, 3840, 3300, 1440, 375);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    PlaceControl(cmdOK, 5400, 3300, 1440, 375);
    SetCancelButton(cmdOK);

    SetButtonIcon(cmdMailTo, -2);
    SetButtonIcon(cmdOK, -2);

    // Rows are added in table order, so row n of the list is Contributors().at(n), which
    // lstContributor_Click relies on.
    for (const Contributor &c : Contributors())
        lstContributor->addItem(c.name);

    // The handler reads currentRow() itself rather than the signal's argument, so it works the
    // same for mouse and keyboard selection.
    connect(lstContributor, &QListWidget::currentRowChanged, this, &frmThanks::lstContributor_Click);
    // A double click anywhere on the list, an empty one too.
    lstURL->viewport()->installEventFilter(this);
    connect(cmdMailTo, &QPushButton::clicked, this, &frmThanks::cmdMailTo_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmThanks::cmdOK_Click);
    Form_Load();
}

void frmThanks::Form_Load()
{
    lstContributor->setFrameShape(QFrame::NoFrame);
    lstURL->setFrameShape(QFrame::NoFrame);
    Load();
    // No row is selected yet, so Mail To starts off; the next lstContributor_Click re-evaluates it
    // from the Tag.
    cmdMailTo->setEnabled(false);
}

void frmThanks::lstContributor_Click()
{
    const int row = lstContributor->currentRow();
    // currentRow() is -1 when nothing is selected. The previous Tags then stay, and only Mail To's
    // state is recomputed from them.
    if (row >= 0 && row < Contributors().size()) {
        const Contributor &c = Contributors().at(row);
        // A contributor without a mail address gets an empty Tag, which disables Mail To below.
        // For example, row 1 gives "" and row 0 gives "mailto:" followed by its address.
        lstContributor->setProperty(kTag, c.mail.isEmpty() ? QString() : QStringLiteral("mailto:") + c.mail);
        lstContributor->setToolTip(c.mail.isEmpty() ? NoMailNote() : c.mail);
        txtContribution->setPlainText(c.contribution.join(QLatin1Char('\n')));
        lstURL->clear();
        // Without a link the URL list stays empty. Its Tag is still overwritten below, so a double
        // click cannot open the previous contributor's site.
        if (!c.siteLink.isEmpty())
            lstURL->addItem(c.siteName);
        lstURL->setProperty(kTag, c.siteLink);
        lstURL->setToolTip(c.siteLink.isEmpty() ? NoSiteNote() : c.siteLink);
    }
    cmdMailTo->setEnabled(!lstContributor->property(kTag).toString().isEmpty());
}

bool frmThanks::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse events reach the viewport, not the list widget itself. Returning true consumes the
    // double click so the list does no handling of its own.
    if (watched == lstURL->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        lstURL_DblClick();
        return true;
    }
    return DialogBase::eventFilter(watched, event);
}

// Opens whatever the URL list's Tag holds, which is empty for a contributor without a site.
void frmThanks::lstURL_DblClick() { OpenWithShell(lstURL->property(kTag).toString()); }

void frmThanks::cmdMailTo_Click() { OpenWithShell(lstContributor->property(kTag).toString()); }

// Closing stores nothing, since the dialog only displays the fixed table.
void frmThanks::cmdOK_Click() { Unload(); }
