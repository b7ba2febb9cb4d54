#pragma once
// frmWindows: lists the open document windows by caption and activates the
// one chosen. The list is built anew each time the dialog opens.
#include <QListWidget>
#include <QPushButton>

#include "editing/dialogbase.h"

class frmWindows : public DialogBase
{
    Q_OBJECT
public:
    explicit frmWindows(QWidget *parent = nullptr);

    // The document windows (forms named "frmTQXEditor") in the order the
    // main window lists them: its MDI area's creation order, else the
    // application's top-level windows.
    static QList<QWidget *> DocumentWindows();
    // Brings a document window to the front as the active document.
    static void ActivateDocument(QWidget *document);

    QListWidget *lstDataFiles;
    QPushButton *cmdDone;
    QPushButton *cmdCancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void lstDataFiles_Click();
    void cmdDone_Click();
    void cmdCancel_Click();
};
