#pragma once
// The workspace pane: the directory list beside the project column, and the
// project and directory commands with their dialogs. It edits the
// collections it is given and tells the window what the other panes need
// through its signals.

#include <QKeySequence>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>

#include "store/Records.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPoint;
class QPushButton;
class TDDirectories;
class TDirectoryFilter;
class TDirectoryStatus;
class TDProjects;
class TDirectoryList;
class TDirectoryListModel;
class TListView;
class TMessageBox;
class TProjectSelector;
class TSortedComboBox;
class TStatusColumn;
class TSubmissionCommands;
class TSubmissionLog;

class TWorkspacePane : public QWidget {
    Q_OBJECT
public:
    TWorkspacePane(TDProjects& projects, TDDirectories& directories, TMessageBox& messages,
                   QWidget* parent = nullptr);
    ~TWorkspacePane() override;

    // Lists the collections' records anew (projects: the first one selected).
    void FillProjects();
    void FillDirectories();

    // Collection index of the project the selector names, or -1.
    int CurrentProjectIndex() const;
    // That project, or nullptr.
    const TDProject* CurrentProject() const;

    // ---- commands ----
    void AddProject();
    void EditProject();
    void DeleteProject();
    void AddDirectory();
    void EditDirectory();
    void DeleteDirectory();
    // Asks for the selected directory's page (OpenDirectory); nothing without a selection.
    // Also on GoToDirectoryKeys in the list; Ctrl+P puts the focus on the project selector.
    void GoToDirectory();
    static QKeySequence GoToDirectoryKeys();
    void ColumnClick(int column);
    void KeyDown(int key);
    // Shows the directories the filter text and "Hide submitted" let through.
    void ApplyFilter();

    // ---- the submission log ----
    // Follows `log` from now on: the Status column, the row menu's marks,
    // Export Submissions under the project buttons, the progress and Next
    // Directory. The log outlives the pane.
    void AttachLog(TSubmissionLog& log);
    // Reads the current project's steps anew (the log was checked).
    void RefreshSubmissions();
    // Selects and opens the next row that is not done for the current project.
    void NextDirectory();

signals:
    // The list shows `rows` directories.
    void DirectoryCountChanged(int rows);
    // A directory's page is to be opened in the browser.
    void OpenDirectory(const TDirectoryOpening& opening);
    // A link cell was clicked: the address goes to the user's own program.
    void LinkActivated(const QString& address);
    // The project and directory commands renamed, deleted or rewrote a record
    // (for the submission log, which keeps its history under these names).
    void ProjectRenamed(const std::string& oldName, const std::string& newName);
    void ProjectDeleted(const std::string& name);
    void DirectoryEdited(const std::string& oldTitle, const std::string& newTitle, const std::string& newURL);
    // A command changed the projects, or the directories (for the autosave).
    void ProjectsChanged();
    void DirectoriesChanged();
    // The list was filled anew from the collection (a load, not a change).
    void DirectoriesListed();
    // The current project's progress ("3 of 40 submitted"), once a log is attached.
    void ProgressChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The directory at `collectionIndex` became Submitted or Listed: with
    // "Hide submitted" on, its rows go.
    void DirectorySent(int collectionIndex);
    void BuildLogControls();
    void ShowRowMenu(const QPoint& position);

    TDProjects& FProjects;
    TDDirectories& FDirectories;
    TMessageBox& FMessages;

    TListView* lvwItems = nullptr;
    QLineEdit* edtFilter = nullptr;
    QCheckBox* chkHideSubmitted = nullptr;
    QWidget* panProjects = nullptr;
    QLabel* lblSelectProject = nullptr;
    TSortedComboBox* cbxProjects = nullptr;
    QPushButton* btnAddProject = nullptr;
    QPushButton* btnDeleteProject = nullptr;
    QPushButton* btnEditProject = nullptr;
    // With a log: the row menu and Export Submissions.
    QMenu* mnuDirectory = nullptr;
    QPushButton* btnExportSubmissions = nullptr;

    // The behaviour behind the controls.
    std::unique_ptr<TDirectoryListModel> FDirectoryModel;
    std::unique_ptr<TDirectoryList> FDirectoryList;
    std::unique_ptr<TProjectSelector> FProjectSelector;
    // The current project's steps (kept by the log's Status column) and the filter.
    std::unique_ptr<TDirectoryStatus> FDirectoryStatus;
    std::unique_ptr<TDirectoryFilter> FDirectoryFilter;
    std::unique_ptr<TStatusColumn> FStatusColumn;
    std::unique_ptr<TSubmissionCommands> FSubmissionCommands;
};
