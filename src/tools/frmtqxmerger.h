#pragma once
// frmTQXMerger: joins several data files into one ("TQX Merger").
//
// Contract
// - The grid's rows are the merge order, row 1 first. TORVANE.TQX (the core
//   rules) goes first and ELDRAK1.TQX (the first supplement) last, their
//   titles compared in any letter case; other files keep the order in which
//   they were added, in front of ELDRAK1.TQX. A path already listed is
//   refused (ordinary paths compared exactly, the two special ones in any
//   letter case) and the file dialog comes back.
// - The output name always ends in ".tqx"; a name without a folder lies in
//   the data-files folder (the main window's file-dialog folder, the home
//   folder when none is set).
// - Merge never harms the user's files: it refuses an output that is one of
//   the inputs, asks before replacing a file the save dialog did not confirm,
//   and reports a failed read or write with the path and the reason; the
//   dialog then stays open and nothing is written or opened.
// - After a merge the dialog unloads; with "Load file after merging" the
//   result is opened as a document first.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include "editing/dialogbase.h"

class RichTextBox;
class vbSGrid;
class CommonDialog;

class frmTQXMerger : public DialogBase
{
    Q_OBJECT
public:
    explicit frmTQXMerger(QWidget *parent = nullptr);

    QLabel *Label1;
    vbSGrid *vbFilesToMerge;
    QLabel *Label2;
    RichTextBox *Text1;
    QPushButton *cmdBrowse;
    QPushButton *cmdAddFile;
    QPushButton *cmdRemoveFiles;
    QPushButton *cmdMerge;
    QPushButton *cmdCancel;
    QCheckBox *chkLoadFile;
    QCheckBox *chkCheckSyntax;

    // Where a new path goes among the listed paths (row 1 first): before the
    // 1-based row `before`, appended when before is 0; or refused as a
    // duplicate.
    struct Placement
    {
        bool duplicate = false;
        int before = 0;
    };
    static Placement PlaceDataFile(const QStringList &rows, const QString &path);
    // The name with ".tqx" added unless it ends in ".tqx" in any letter case.
    static QString WithDataFileExtension(const QString &name);
    // The output name box after an edit left text with the caret at caret:
    // ".tqx" appended where the name lacks it, the caret left where the user
    // types. When the text before the caret then ends in ".tqx" (any case)
    // and all that follows it is ".tqx" as the box appends it (lower case),
    // that tail goes: a name typed or pasted with its extension ends in it
    // once.
    struct OutputName
    {
        QString text;
        int caret = 0;
    };
    static OutputName FixOutputName(const QString &text, int caret);
    // The default output: MyTQX.tqx in the folder, the home folder when none.
    static QString DefaultOutputPath(const QString &dataFolder);
    // The output file a typed name stands for: cleaned, and put into the
    // data-files folder when it is relative. "" for a blank name.
    static QString ResolveOutputPath(const QString &typed, const QString &dataFolder);

    // The listed input paths, row 1 first.
    QStringList InputPaths() const;
    // The file Merge writes (Text1 resolved).
    QString OutputPath() const;

public slots:
    void cmdAddFile_Click();
    void cmdRemoveFiles_Click();
    void cmdBrowse_Click();
    void cmdMerge_Click();
    void cmdCancel_Click();
    void chkLoadFile_Click();
    void Text1_Change();

private:
    void Form_Load();
    void updateButtons();
    QString dataFolder() const;
    CommonDialog *fileDialog() const;
    bool merge(const QString &output);

    bool m_fixingName = false;
    // The output the save dialog asked about and the user confirmed.
    QString m_confirmedOutput;
};
