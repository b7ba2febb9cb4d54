// The program a user might use instead, for the end-to-end benchmark: a
// minimal QPlainTextEdit with a regex QSyntaxHighlighter that opens the file
// named on the command line, shows it coloured and ends once idle.
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>

#include "benchsupport.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    QPlainTextEdit edit;
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.setFont(QFont(QStringLiteral("Liberation Mono"), 10));
    edit.resize(1000, 700);
    new benchsupport::RegexHighlighter(edit.document());
    edit.setPlainText(QString::fromLatin1(f.readAll()));
    edit.show();
    QTimer::singleShot(0, &app, [&app] {
        QCoreApplication::processEvents();
        app.quit();
    });
    return app.exec();
}
