#include "platform/frmhelp.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QToolTip>
#include <QCursor>
#include <QVBoxLayout>

namespace {
QPointer<frmHelp> g_help;
} // namespace

frmHelp::frmHelp(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("TQX Editor Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    Browser = new QTextBrowser(this);
    Browser->setOpenExternalLinks(true);
    Browser->setSearchPaths({QStringLiteral(":/help")});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Browser);
    resize(560, 460);
}

frmHelp *frmHelp::Instance() { return g_help; }

QString frmHelp::PageFor(Command command, long data)
{
    if (command == HELP_PARTIALKEY)
        return QStringLiteral("qrc:/help/index.html");
    if (command == HELP_CONTEXT || command == HELP_CONTEXTPOPUP) {
        const QString topic = QStringLiteral(":/help/topic%1.html").arg(data);
        if (QFile::exists(topic))
            return QStringLiteral("qrc") + topic;
    }
    return QStringLiteral("qrc:/help/contents.html");
}

bool frmHelp::WinHelp(QWidget *owner, Command command, long data)
{
    if (command == HELP_QUIT) {
        CloseHelp();
        return false;
    }
    if (command == HELP_CONTEXTPOPUP) {
        // A control's short help: the topic's first paragraph at the cursor.
        QTextBrowser probe;
        probe.setSource(QUrl(PageFor(command, data)));
        QToolTip::showText(QCursor::pos(), probe.toPlainText().section(QLatin1Char('\n'), 0, 2), owner);
        return true;
    }
    // A modal dialog blocks every window outside its own family: the help
    // window asked for from such a dialog (its Help button, F1) belongs to it,
    // so that it can be read, scrolled and closed while the dialog is open.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != g_help) {
        if (!g_help)
            g_help = new frmHelp(modal);
        else if (g_help->parentWidget() != modal)
            g_help->setParent(modal, g_help->windowFlags());
    }
    if (!g_help)
        g_help = new frmHelp(owner);
    g_help->Browser->setSource(QUrl(PageFor(command, data)));
    g_help->show();
    g_help->raise();
    g_help->activateWindow();
    return true;
}

void frmHelp::CloseHelp()
{
    if (g_help)
        g_help->close();
}
