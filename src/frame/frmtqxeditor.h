#pragma once
// frmTQXEditor: the document window. It owns its text (RichTextBox1), its
// file path and file format, its modified and has-a-file flags and its save
// question; it tells loaded text from typed text by Busy, stamps the
// "* Modified: " date into loaded text, protects the version line, and keeps
// the main window's status panels and editing buttons in step with the caret.
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "platform/richtextbox.h"
#include "platform/textfile.h"

class frmTQXEditor : public QWidget
{
    Q_OBJECT
public:
    explicit frmTQXEditor(QWidget *parent = nullptr);
    ~frmTQXEditor() override;

    RichTextBox *RichTextBox1 = nullptr;
    QLabel *Label1 = nullptr;          // hidden; enabled = modified
    QLabel *Label2 = nullptr;          // hidden; enabled = has a file on disk
    QPointer<RichTextBox> RichEditHandle;
    // Set by the main window when it has asked about this document at shut-down.
    bool AppEnd = false;

    bool Modified() const { return Label1->isEnabled(); }
    void SetModified(bool modified);
    bool HasFile() const { return Label2->isEnabled(); }
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }

    // The file this document reads from and writes to ("" until it has one).
    QString FilePath() const { return m_path; }
    // Gives the document another file name. A document with a file takes path
    // as its own (Save writes there from now on, nothing is written now); a
    // new document still has none, and its next Save As proposes the name.
    // The caption shows the name, and CurrentFileName follows when this is
    // the active document.
    void SetFileName(const QString &path);

    // Puts text read from a file into the control as loaded (not typed) text
    // and takes the file as this document's own.
    // colourNext: a colouring pass follows at once (the control may hold the
    // text until it ends).
    void LoadDocument(const QString &path, platform::TextReadResult read,
                      bool colourNext = false);
    // The bytes Save writes; *unencodable names characters the file's
    // encoding cannot hold.
    QByteArray SaveBytes(QString *unencodable) const;
    // After a successful write of bytes to path.
    void Saved(const QString &path, const QByteArray &bytes);
    // True when this document's file has changed on disk since it was read
    // or last saved here (whoever changed it: another program or another
    // window of this editor).
    bool FileChangedOnDisk() const;

    // Today in the stamp's form, "mmmm d, yyyy" with English month names.
    static QString DateStamp();
    // "Line " & line & blanks & "Column " & column.
    static QString LineColumnText(long line, long column);

public slots:
    void Form_Load();
    void Form_Activate();
    void RichTextBox1_Change();
    void RichTextBox1_SelChange();
    void RichTextBox1_KeyDown(int &keyCode, int shift);
    void RichTextBox1_KeyPress(int &keyAscii);
    void RichTextBox1_MouseDown(int button, int shift, int x, int y);
    void RichTextBox1_MouseUp(int button, int shift, int x, int y);

protected:
    void closeEvent(QCloseEvent *e) override;     // Form_QueryUnload

private:
    void updateSize();
    void updatePaste();

    bool m_closed = false;
    QString m_path;
    platform::TextFormat m_format;
    // The text a load is setting, while it is set: the loaded text's handler
    // asks it first whether a modified stamp is there at all.
    const QString *m_loadingText = nullptr;
    QByteArray m_savedBytes;
    platform::FileStamp m_stamp;       // the file as last read or written
};
