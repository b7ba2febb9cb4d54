#pragma once
// frmHelp: the program's help window. The help pages are compiled in
// (resources/help/); a topic is opened by its context number, and the
// contents and search pages by the help commands. It stands in for the
// platform's help viewer (WinHelp).
#include <QDialog>

class QTextBrowser;

class frmHelp : public QDialog
{
    Q_OBJECT
public:
    // The help file's commands, as WinHelp numbers them.
    enum Command { HELP_CONTEXT = 1, HELP_QUIT = 2, HELP_CONTEXTPOPUP = 8, HELP_FINDER = 11,
                   HELP_PARTIALKEY = 0x105 };

    explicit frmHelp(QWidget *owner = nullptr);

    QTextBrowser *Browser = nullptr;

    // Carries out a help command (contents, search, topic, popup, quit) with
    // the help window owned by owner. Returns true when a page is shown.
    static bool WinHelp(QWidget *owner, Command command, long data = 0);
    static void CloseHelp();
    // The window while it is open, else null.
    static frmHelp *Instance();
    // The page shown for a command ("qrc:/help/..."); a topic without a page
    // of its own shows the contents.
    static QString PageFor(Command command, long data);
};
