#include <QApplication>

#include "frame/startup.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TQXEdit"));
    return modVariables::Main(app);
}
