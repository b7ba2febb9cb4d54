#include <QApplication>
#include <cstring>

#include "frame/instance.h"
#include "frame/startup.h"

int main(int argc, char *argv[])
{
    // The X platform takes "-display" out of the arguments as it starts; the
    // display it names decides which running editor a start belongs to.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0)
            instance::SetDisplayArgument(QString::fromLocal8Bit(argv[i + 1]));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TQXEdit"));
    return modVariables::Main(app);
}
