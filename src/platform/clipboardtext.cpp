/*
 * Says whether the clipboard holds text, keeping the answer until the clipboard signals a change,
 * so repeated asks need not fetch its data each time.
 */
#include "platform/clipboardtext.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

namespace platform {

namespace {
struct KeptAnswer
{
    QPointer<QClipboard> clipboard;   // the application's, watched for changes
    bool known = false;
    bool hasText = false;
};
KeptAnswer &kept()
{
    static KeptAnswer answer;
    return answer;
}
} // namespace

bool ClipboardHasText()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    KeptAnswer &k = kept();
    if (k.clipboard != clipboard) {
        k.clipboard = clipboard;
        k.known = false;
        // A newly seen clipboard drops the kept answer, and each later change of its data drops it
        // again.
        QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [] { kept().known = false; });
    }
    if (!k.known) {
        const QMimeData *md = clipboard->mimeData();
        // No data counts as no text.
        k.hasText = md && md->hasText();
        k.known = true;
    }
    return k.hasText;
}

} // namespace platform
