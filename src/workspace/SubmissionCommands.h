#pragma once
// The workspace's commands on the submission log: the marks of the row menu,
// Next Directory, Export Submissions, the current project's progress, and
// keeping the log's names in step with the project and directory commands.
// The workspace pane places the controls and calls these.

#include "store/SubmissionLog.h"
#include "workspace/WorkspaceState.h"

#include <QObject>
#include <QString>

#include <string>

class QWidget;
class TMessageBox;

class TSubmissionCommands : public QObject {
    Q_OBJECT
public:
    // `dialogParent`: the window the export's file dialog belongs to.
    TSubmissionCommands(TWorkspaceState state, TSubmissionLog& log, TMessageBox& messages, QWidget* dialogParent,
                        QObject* parent = nullptr);
    ~TSubmissionCommands() override;

    // The user's marks on the selected row (None clears the mark).
    void MarkSelected(TSubmissionStep mark);
    // Selects the next row after the selection, in the list's order and among
    // the rows the filter shows (from the top when nothing follows), that is
    // not done for the current project, and asks for it to be opened
    // (OpenSelected).
    void NextDirectory();
    // Asks for a file and writes the current project's log to it as CSV.
    void ExportSubmissions();
    // "37 of 412 submitted": the directories in the collection that are done
    // for the current project; empty without a project.
    QString ProgressText();
    // Recounts the progress; ProgressChanged when its text changed.
    void UpdateProgress();

    // ---- the names the log keeps its history under follow the user's edits ----
    void ProjectRenamed(const std::string& oldName, const std::string& newName);
    void ProjectDeleted(const std::string& name);
    void DirectoryEdited(const std::string& oldTitle, const std::string& newTitle, const std::string& newURL);

signals:
    // The text of the progress panel changed.
    void ProgressChanged(const QString& text);
    // Next Directory selected a row: its page is to be opened.
    void OpenSelected();

private:
    std::string CurrentProjectName() const;
    // The user's message when the log cannot serve a command; true when it can.
    bool LogReady(const QString& command);

    TWorkspaceState FState;
    TSubmissionLog& FLog;
    TMessageBox& FMessages;
    QWidget* FDialogParent;
    QString FProgress;
};
