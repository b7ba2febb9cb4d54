#pragma once
// Message boxes with the language's button and icon codes. Tests install an
// answerer that records each box and returns the button chosen, so no test
// ever blocks on a dialog.
#include <QString>
#include <functional>

class QWidget;

namespace platform {

enum MsgBoxStyle {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};

enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6,
                    vbNo = 7 };

struct MsgBoxCall
{
    QString prompt;
    int buttons = vbOKOnly;
    QString title;
};

// The application's title, under which message boxes appear by default.
QString AppTitle();

// Shows a box; returns the button chosen (the Escape/close answer is Cancel
// where there is one, else the single or last button).
int MsgBox(const QString &prompt, int buttons = vbOKOnly, const QString &title = QString(),
           QWidget *owner = nullptr);

using MsgBoxAnswerer = std::function<int(const MsgBoxCall &)>;
// Installs (or, with an empty function, removes) the test answerer.
void SetMsgBoxAnswerer(MsgBoxAnswerer answerer);

} // namespace platform
