#pragma once
// Documents: open (new from the template, or a named data file), the save
// question, Save and Save As, and the recent-files updates.
//
// Every document keeps its own path; Save and the save question write to that
// document's file only. A save that fails says so and leaves the document
// modified, its caption and the recent-files list as they were; a file that
// cannot be read opens nothing.
#include <QString>
#include <QStringList>
#include <functional>

#include "engine/passes.h"

class frmTQXEditor;

// The text of a new document (no final line break).
inline const QString &NewDocumentTemplate = modTQXSyntaxHighlighter::NewFileTemplate;

// Opens a new document (name empty or blank) or the named file in a new
// document window; colours it when check is true and "AutoSyntaxCheck" is on.
// Returns the new window, or null when nothing was opened.
frmTQXEditor *OpenDataFile(const QString &fileName, bool check);

// Asks "Save changes?" about doc (null: the active document) when it is
// modified. True when the closing must stop (Cancel, the file-name dialog
// cancelled, or the save failed).
bool QuerySaveChanges(frmTQXEditor *doc = nullptr);

enum class SaveResult { Saved, Failed, Cancelled };
// Writes doc to path; reports failures and unencodable characters, and asks
// before overwriting its own file when the file has changed on disk since
// this window read or saved it (the user may cancel either). On success doc takes
// path as its file and is not modified.
SaveResult SaveDocument(frmTQXEditor *doc, const QString &path);
// File > Save for doc: to its own file, or Save As when it has none.
SaveResult SaveDocumentCommand(frmTQXEditor *doc);
// File > Save As for doc.
SaveResult SaveDocumentAs(frmTQXEditor *doc);

// The save dialog ("Select Data File Name"); returns the chosen path or "".
QString AskSaveFileName(const QString &suggestedName);
// Tests answer the save dialog from code (an empty function restores it).
using SaveDialogAnswerer = std::function<QString(const QString &suggestedName)>;
void SetSaveDialogAnswerer(SaveDialogAnswerer answerer);

// Splits a file dialog's selection (a path, or the folder and names separated
// by NUL characters) into full paths. Returns the count.
int ParseMultiSelectFileNames(const QString &selection, QStringList &names, QString &folder);

// The recent-files list: add a path (and save the list); save; load at start.
void AddToMRUList(const QString &path);
// False (and logged) when the list could not be written.
bool SaveMRUList();
void LoadMRUList();
