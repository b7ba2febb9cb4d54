#include <QApplication>
#include <QFile>
#include <QMainWindow>

#include "engine/styles.h"
#include "platform/msgbox.h"
#include "platform/richtextbox.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TQXEdit"));
    QMainWindow window;
    window.setWindowTitle(platform::AppTitle());
    auto *box = new RichTextBox(&window);
    window.setCentralWidget(box);
    modTQXSyntaxHighlighter::hRichEdit = box;
    modTQXSyntaxHighlighter::SetDefaultCharFormat();
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) {
        QFile f(args.at(1));
        if (f.open(QIODevice::ReadOnly))
            box->setText(QString::fromLatin1(f.readAll()));
        else
            platform::MsgBox(QStringLiteral("The specified data file (") + args.at(1)
                                 + QStringLiteral(") does not exist."),
                             platform::vbExclamation);
    }
    window.resize(900, 650);
    window.show();
    return app.exec();
}
