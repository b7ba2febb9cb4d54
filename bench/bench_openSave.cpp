// Opens and saves a large data file through the document window and prints
// how long each step takes.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "platform/registry.h"

int main(int argc, char *argv[])
{
    // The offscreen platform is set before QApplication is built, so no display is needed, and any
    // QT_QPA_PLATFORM already set is overridden.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    // Settings go to a fresh temporary directory, set before the application starts.
    qputenv("TQXEDIT_CONFIG_DIR", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication app(argc, argv);
    platform::SaveSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                          QStringLiteral("AutoSyntaxCheck"), QStringLiteral("False"));
    for (int lines : {2000, 20000, 100000}) {
        // Each file is three header lines plus one item line per count, so 2000 gives 2003 lines.
        QByteArray bytes = "Version=2\r\n* Modified: x\r\n[SKILLS]\r\n";
        for (int i = 0; i < lines; ++i)
            bytes += "Sword " + QByteArray::number(i) + ", 2, needs(ST 10), gives(+1 DX)\r\n";
        const QString path = dir.filePath(QStringLiteral("big.tqx"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.close();
        QElapsedTimer t;
        t.start();
        frmTQXEditor *doc = OpenDataFile(path, false);
        // restart() returns the time so far and starts again, so open, save and edited save are
        // each timed alone.
        const qint64 open = t.restart();
        SaveDocumentCommand(doc);
        const qint64 save = t.restart();
        // A one-character insertion makes the third timing a save of changed text.
        doc->RichTextBox1->SetSel(40, 40);
        doc->RichTextBox1->setSelText(QStringLiteral("x"));
        SaveDocumentCommand(doc);
        const qint64 editedSave = t.elapsed();
        std::printf("%6d lines, %8lld bytes: open %5lld ms, save %5lld ms, edited save %5lld ms\n",
                    lines, static_cast<long long>(bytes.size()), static_cast<long long>(open),
                    static_cast<long long>(save), static_cast<long long>(editedSave));
        // Deleting the main window ends this size's document before the next size rewrites the
        // same path.
        delete ExistingMainForm();
    }
    return 0;
}
