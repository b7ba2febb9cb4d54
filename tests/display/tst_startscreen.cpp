// The editor as a user starts it, on a real display: `tqxedit a.tqx b.tqx`,
// then Ctrl+F6, Ctrl+N and Ctrl+F4 pressed on the keyboard of the X server.
// After each, the text area of the document window in front shows the
// control's background and text, never a black area that no paint filled.
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/registry.h"
#include "testsupport.h"

using namespace Qt::StringLiterals;

namespace {

// Runs xdotool; whether it succeeded, and its output in out.
bool xdotool(const QStringList &args, QString *out = nullptr)
{
    QProcess p;
    p.start(u"xdotool"_s, args);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    if (out)
        *out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    return true;
}

// The geometry of window id, from xdotool's shell output.
QRect windowGeometry(const QString &id)
{
    QRect r;
    QString shell;
    xdotool({u"getwindowgeometry"_s, u"--shell"_s, id}, &shell);
    for (const QString &line : shell.split(u'\n')) {
        const QString key = line.section(u'=', 0, 0), value = line.section(u'=', 1);
        if (key == u"X") r.moveLeft(value.toInt());
        else if (key == u"Y") r.moveTop(value.toInt());
        else if (key == u"WIDTH") r.setWidth(value.toInt());
        else if (key == u"HEIGHT") r.setHeight(value.toInt());
    }
    return r;
}

// The screen once it stops changing (the same twice, 100 ms apart).
QImage settledScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    QImage last;
    for (int i = 0; i < 50; ++i) {
        const QImage now = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        if (now == last)
            return now;
        last = now;
        QTest::qWait(100);
    }
    return last;
}

} // namespace

class tst_StartScreen : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString file(const QString &name, const QByteArray &body)
    {
        const QString path = m_dir.filePath(name);
        return testsupport::WriteFileBytes(path, body) ? path : QString();
    }

    // Whether the middle of the main window (the document's text area, the
    // document maximised) shows the text background over most of it and no
    // black block; the picture is saved under name when not.
    bool textAreaShown(const QString &window, const QString &name)
    {
        const QRect frame = windowGeometry(window);
        if (!frame.isValid())
            return false;
        const QImage screen = settledScreen();
        // Below the bars and above the status bar, inside the window's frame.
        const QRect area(frame.left() + frame.width() / 8, frame.top() + frame.height() / 3,
                         frame.width() * 3 / 4, frame.height() / 3);
        const QImage shown = screen.copy(area);
        long white = 0, black = 0;
        for (int y = 0; y < shown.height(); ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
            for (int x = 0; x < shown.width(); ++x) {
                white += qGray(row[x]) >= 250;
                black += qGray(row[x]) <= 5;
            }
        }
        const long all = long(shown.width()) * shown.height();
        const bool ok = all > 0 && white > all / 2 && black < all / 10;
        if (!ok) {
            screen.save(QDir::temp().filePath(name + u".png"_s));
            qWarning("%s: %ld of %ld pixels white, %ld black (screen: %s.png in %s)", qPrintable(name), white,
                     all, black, qPrintable(name), qPrintable(QDir::tempPath()));
        }
        return ok;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The editor started below reads these settings: no first-start
        // question, no tip in front of the documents.
        testsupport::UseTemporarySettings();
        platform::SaveSetting(u"TQXEdit"_s, u"Options"_s, u"VYN Version"_s, u"1"_s);
        platform::SaveSetting(u"TQXEdit"_s, u"Options"_s, u"Show Tips at Startup"_s, u"0"_s);
        platform::ResetRegistryStore();   // written to the file now
    }

    void documentsShowTheirText()
    {
        QByteArray a = "Version=2\r\n* first file\r\n[SKILLS]\r\n<Animal>\r\n";
        QByteArray b = "Version=2\r\n* second file\r\n[ADS]\r\n";
        for (int i = 0; i < 40; ++i) {
            a += "Riding " + QByteArray::number(i) + ", P/A, default(DX-5)\r\n";
            b += "Luck " + QByteArray::number(i) + ", 15/30, page(B12)\r\n";
        }
        const QString first = file(u"first.tqx"_s, a), second = file(u"second.tqx"_s, b);
        QProcess editor;
        editor.setProcessChannelMode(QProcess::ForwardedChannels);
        editor.start(QStringLiteral(TQX_BIN_DIR) + u"/tqxedit"_s, {first, second});
        QVERIFY(editor.waitForStarted());
        QString window;
        QVERIFY(QTest::qWaitFor(
            [&] {
                QString found;
                xdotool({u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"^TQX Editor Beta"_s}, &found);
                window = found.section(u'\n', 0, 0);
                return !window.isEmpty();
            },
            20000));
        QVERIFY(textAreaShown(window, u"startscreen-opened"_s));
        QVERIFY(xdotool({u"windowfocus"_s, u"--sync"_s, window}));
        for (const auto &[keys, step] : {std::pair{"ctrl+F6", "Ctrl+F6"}, std::pair{"ctrl+F6", "Ctrl+F6 again"},
                                         std::pair{"ctrl+n", "Ctrl+N"}, std::pair{"ctrl+F4", "Ctrl+F4"}}) {
            QVERIFY(xdotool({u"key"_s, QString::fromLatin1(keys)}));
            QVERIFY2(textAreaShown(window, u"startscreen-"_s + QString::fromLatin1(step).replace(u' ', u'-')),
                     step);
        }
        editor.kill();
        editor.waitForFinished();
    }
};

QTEST_MAIN(tst_StartScreen)
#include "tst_startscreen.moc"
