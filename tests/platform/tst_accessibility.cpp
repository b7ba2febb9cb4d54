// The accessibility bridge starts without a session bus being launched: the
// environment names a bus or not, and is as it was after the start.
#include <QLocalServer>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/accessibility.h"

namespace {
// Sets (or, for a null value, removes) a variable until the end of the scope.
struct EnvVar
{
    QByteArray name, old;
    bool wasSet;
    EnvVar(const char *n, const QByteArray &value)
        : name(n), old(qgetenv(n)), wasSet(qEnvironmentVariableIsSet(n))
    {
        set(value);
    }
    ~EnvVar()
    {
        if (wasSet)
            qputenv(name.constData(), old);
        else
            qunsetenv(name.constData());
    }
    void set(const QByteArray &value) const
    {
        if (value.isNull())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }
};
} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void sessionBus_data()
    {
        QTest::addColumn<QByteArray>("address");   // null: unset
        QTest::addColumn<QString>("runtime");      // "socket", "empty" folder, or "" unset
        QTest::addColumn<bool>("named");
        QTest::newRow("address given") << QByteArray("unix:path=/run/user/1/bus") << "" << true;
        QTest::newRow("user bus socket") << QByteArray() << "socket" << true;
        QTest::newRow("empty address, user bus socket") << QByteArray("") << "socket" << true;
        QTest::newRow("runtime folder without a bus") << QByteArray() << "empty" << false;
        QTest::newRow("empty address, no runtime folder") << QByteArray("") << "" << false;
        QTest::newRow("nothing") << QByteArray() << "" << false;
    }
    void sessionBus()
    {
        QFETCH(QByteArray, address);
        QFETCH(QString, runtime);
        QFETCH(bool, named);
        QTemporaryDir dir;
        QLocalServer bus;
        if (runtime == QLatin1String("socket"))
            QVERIFY(bus.listen(dir.filePath(QStringLiteral("bus"))));
        const EnvVar a("DBUS_SESSION_BUS_ADDRESS", address);
        const EnvVar r("XDG_RUNTIME_DIR", runtime.isEmpty() ? QByteArray() : QFile::encodeName(dir.path()));
        QCOMPARE(platform::SessionBusNamed(), named);
        // Started, the environment is as it was, for the programs started later.
        platform::StartAccessibility();
        QCOMPARE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), !address.isNull());
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), address.isNull() ? QByteArray() : address);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
