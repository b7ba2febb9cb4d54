// The program a user might use instead, for the end-to-end benchmark: a
// minimal QPlainTextEdit with a regex QSyntaxHighlighter that opens the file
// named on the command line, shows it coloured and ends once idle.
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "benchsupport.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    std::unique_ptr<QPlainTextEdit> edit(benchsupport::MakeQtEditor());
    edit->setPlainText(QString::fromLatin1(f.readAll()));
    edit->show();
    QTimer::singleShot(0, &app, [&app] {
        QCoreApplication::processEvents();
        app.quit();
    });
    return app.exec();
}
