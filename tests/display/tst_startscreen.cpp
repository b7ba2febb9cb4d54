// The editor as a user starts it, on a real display: `tqxedit a.tqx b.tqx`,
// then Ctrl+F6, Ctrl+N and Ctrl+F4 pressed on the keyboard of the X server.
// After each, the text area of the document window in front shows the
// control's background and text, never a black area that no paint filled,
// and it is the text of the document in front: the same picture whenever the
// same document comes back, another one for another document.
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

// The output of an X tool, or a null string when it failed.
QString xtool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Whether a window manager runs on the display (it announces itself on the
// root window).
bool windowManagerRuns()
{
    return xtool(u"xprop"_s, {u"-root"_s, u"_NET_SUPPORTING_WM_CHECK"_s}).contains(u"window id"_s);
}

// Whether a window manager has taken the window in: framed, placed, stacked
// and shown it, which it marks with WM_STATE in its normal state.
bool managed(const QString &id)
{
    return xtool(u"xprop"_s, {u"-id"_s, id, u"WM_STATE"_s}).contains(u"window state: Normal"_s);
}

quint64 windowNumber(const QString &id) { return id.trimmed().toULongLong(nullptr, 0); }

// Whether the X server draws the window (it and all its ancestors mapped).
bool viewable(const QString &id)
{
    return xtool(u"xwininfo"_s, {u"-id"_s, id}).contains(u"Map State: IsViewable"_s);
}

// The child of the root window that holds the window: the window itself, or
// the frame a window manager put around it.
quint64 topLevelOf(const QString &id)
{
    quint64 window = windowNumber(id);
    for (int depth = 0; depth < 16; ++depth) {
        const QString tree = xtool(u"xwininfo"_s, {u"-tree"_s, u"-id"_s, QString::number(window)});
        const qsizetype at = tree.indexOf(u"Parent window id:"_s);
        if (at < 0)
            return 0;
        const QString line = tree.mid(at).section(u'\n', 0, 0);
        if (line.contains(u"(the root window)"_s))
            return window;
        window = windowNumber(line.section(u' ', 3, 3));
    }
    return 0;
}

// The root window's children, top-most first (as xwininfo lists them).
QList<quint64> stackingTopFirst()
{
    QList<quint64> order;
    const QString tree = xtool(u"xwininfo"_s, {u"-root"_s, u"-children"_s});
    const qsizetype at = tree.indexOf(u"children:"_s);
    for (const QString &line : tree.mid(at < 0 ? tree.size() : at).split(u'\n').mid(1)) {
        const QString id = line.trimmed().section(u' ', 0, 0);
        if (id.startsWith(u"0x"_s))
            order << windowNumber(id);
    }
    return order;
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

// Whether two pictures of the text area are the same but for a few pixels
// (the caret may blink between them).
bool samePicture(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return false;
    long differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            differ += ra[x] != rb[x];
    }
    return differ <= 64;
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

    // The middle of the main window (the document's text area, the document
    // maximised) when it shows the text background over most of it and no
    // black block; else a null picture, and the screen is saved under name.
    QImage textArea(const QString &window, const QString &name)
    {
        const QRect frame = windowGeometry(window);
        if (!frame.isValid())
            return {};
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
            return {};
        }
        return shown;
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
        // The second file, opened last, is in front.
        const QImage secondShown = textArea(window, u"startscreen-opened"_s);
        QVERIFY(!secondShown.isNull());
        QVERIFY(xdotool({u"windowfocus"_s, u"--sync"_s, window}));
        const auto press = [&](const char *keys, const QString &step) {
            if (!xdotool({u"key"_s, QString::fromLatin1(keys)}))
                return QImage();
            return textArea(window, u"startscreen-"_s + QString(step).replace(u' ', u'-'));
        };
        const QImage firstShown = press("ctrl+F6", u"Ctrl+F6"_s);
        QVERIFY(!firstShown.isNull());
        QVERIFY2(!samePicture(firstShown, secondShown), "Ctrl+F6 still shows the second file");
        QVERIFY2(samePicture(press("ctrl+F6", u"Ctrl+F6 again"_s), secondShown),
                 "Ctrl+F6 again does not show the second file as it was");
        const QImage newShown = press("ctrl+n", u"Ctrl+N"_s);
        QVERIFY(!newShown.isNull());
        QVERIFY2(!samePicture(newShown, secondShown) && !samePicture(newShown, firstShown),
                 "Ctrl+N shows a file's text, not the new document's");
        // Closing the new document brings a file back, as it was.
        const QImage afterClose = press("ctrl+F4", u"Ctrl+F4"_s);
        QVERIFY2(samePicture(afterClose, secondShown) || samePicture(afterClose, firstShown),
                 "Ctrl+F4 shows neither file as it was");
        editor.kill();
        editor.waitForFinished();
    }

    // A file named on the command line that does not exist: the message
    // that says so shows whole, not under the splash window, which stays on
    // top of the other windows.
    void startMessageIsAboveTheSplash()
    {
        QProcess editor;
        editor.setProcessChannelMode(QProcess::ForwardedChannels);
        editor.start(QStringLiteral(TQX_BIN_DIR) + u"/tqxedit"_s, {m_dir.filePath(u"missing.tqx"_s)});
        QVERIFY(editor.waitForStarted());
        auto stop = qScopeGuard([&] {
            editor.kill();
            editor.waitForFinished();
        });
        QString box;
        QVERIFY(QTest::qWaitFor(
            [&] {
                QString found;
                xdotool({u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"^TQX Editor$"_s}, &found);
                box = found.section(u'\n', 0, 0);
                return !box.isEmpty();
            },
            20000));
        // A window manager stacks the box when it takes it in, and marks it
        // taken in (WM_STATE) in the same step: once the mark is there, the
        // order read below is the one it gave. Without one, the box stands
        // where the program mapped it.
        if (windowManagerRuns())
            QVERIFY2(QTest::qWaitFor([&] { return managed(box); }, 20000),
                     "the window manager does not take the message box in");
        QString splash;
        QString all;
        QVERIFY(xdotool({u"search"_s, u"--pid"_s, QString::number(editor.processId())}, &all));
        for (const QString &id : all.split(u'\n', Qt::SkipEmptyParts))
            if (xtool(u"xprop"_s, {u"-id"_s, id, u"_NET_WM_WINDOW_TYPE"_s}).contains(u"_NET_WM_WINDOW_TYPE_SPLASH"_s))
                splash = id;
        QVERIFY2(!splash.isEmpty(), "no splash window while the start-up runs");
        QVERIFY(viewable(box));
        if (!viewable(splash))
            return;     // it has stepped aside
        const QRect boxRect = windowGeometry(box), splashRect = windowGeometry(splash);
        const QList<quint64> order = stackingTopFirst();
        const qsizetype boxAt = order.indexOf(topLevelOf(box)), splashAt = order.indexOf(topLevelOf(splash));
        QVERIFY(boxAt >= 0 && splashAt >= 0);
        QVERIFY2(!boxRect.intersects(splashRect) || boxAt < splashAt,
                 "the splash window lies over the message box");
    }
};

QTEST_MAIN(tst_StartScreen)
#include "tst_startscreen.moc"
