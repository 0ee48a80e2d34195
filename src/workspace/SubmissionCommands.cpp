/*
 * Carries out the workspace's commands on the submission log: marking the selected row, Next
 * Directory, exporting to CSV, the progress text, and keeping the log's project and directory
 * names in step with edits. Every command first passes LogReady, which requires a selected project
 * and an open log and shows the user why when either is missing. Progress is counted from the
 * shared TDirectoryStatus, and ProgressChanged is emitted only when its text changes. A lost log
 * reports its problem once, through the Lost connection.
 */
#include "workspace/SubmissionCommands.h"

#include "common/UUtils.h"
#include "store/FileIO.h"
#include "store/RecordText.h"
#include "store/TDDirectories.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ModalHook.h"
#include "workspace/DirectoryList.h"
#include "workspace/DirectoryListModel.h"
#include "workspace/DirectoryStatus.h"

#include <QFileDialog>

TSubmissionCommands::TSubmissionCommands(TWorkspaceState state, TSubmissionLog& log, TMessageBox& messages,
                                         QWidget* dialogParent, QObject* parent)
    : QObject(parent)
    , FState(std::move(state))
    , FLog(log)
    , FMessages(messages)
    , FDialogParent(dialogParent)
{
    // Shown once, when the log is lost; later commands then report through LogReady.
    connect(&log, &TSubmissionLog::Lost, this,
            [this] { FMessages.ShowMessageBox(FLog.Problem(), mkError, MsgButton::OK); });
}

TSubmissionCommands::~TSubmissionCommands() = default;

std::string TSubmissionCommands::CurrentProjectName() const
{
    const TDProject* project = FState.CurrentProject();
    return project ? project->ProjName : std::string();
}

// The project check comes first, so without a project the user never hears about the log.
bool TSubmissionCommands::LogReady(const QString& command)
{
    if (CurrentProjectName().empty()) {
        FMessages.ShowMessageBox(QStringLiteral("Select a project first."), mkInformation, MsgButton::OK);
        return false;
    }
    if (FLog.IsOpen())
        return true;
    FMessages.ShowMessageBox(command + QStringLiteral(" needs the submission log, which is not available:\r\n")
                                 + FLog.Problem(),
                             mkWarning, MsgButton::OK);
    return false;
}

void TSubmissionCommands::MarkSelected(TSubmissionStep mark)
{
    const int row = FState.List.SelectedRow();
    // With no selected row the command returns quietly, before any message can appear.
    if (row < 0 || !LogReady(QStringLiteral("Marking a directory")))
        return;
    const TDirectoryListModel& model = FState.Model;
    // A failed write closes the log, which says why itself (Lost).
    FLog.SetMark(CurrentProjectName(), std::string(model.Text(row, TDirectoryRow::Caption)),
                 std::string(model.Text(row, TDirectoryRow::URL)), mark);
}

void TSubmissionCommands::NextDirectory()
{
    if (!LogReady(QStringLiteral("Next Directory")))
        return;
    const TSubmissionLog::TEntries& entries = FLog.Entries(CurrentProjectName());
    const TDirectoryListModel& model = FState.Model;
    const TDirectoryStatus& status = FState.Status;
    const int rows = model.rowCount();
    const int start = FState.List.NextRowFrom();
    // Wraps around the rows shown. For example, with rows 5 and start 3 it visits rows 3, 4, 0, 1,
    // 2. With no rows the loop is skipped and the message below appears.
    for (int step = 0; step < rows; ++step) {
        const int row = (start + step) % rows;
        // A row tied to a collection directory uses the status already read. A row with a negative
        // index is looked up in the log by its title.
        const int index = model.DirectoryIndexOf(row);
        if (index >= 0 ? status.Done(index) : [&] {
                // A row holding its own texts is found in the log by its title.
                const auto it = entries.find(TSubmissionLog::TitleKey(model.Text(row, TDirectoryRow::Caption)));
                return it != entries.end() && it->second.Done();
            }())
            continue;
        FState.List.SelectRow(row);
        emit OpenSelected();
        return;
    }
    // Reached only when every row was skipped as done.
    FMessages.ShowMessageBox(QStringLiteral("Every directory in the list is submitted, listed or rejected for %1.")
                                 .arg(ToDisplay(CurrentProjectName())),
                             mkInformation, MsgButton::OK);
}

void TSubmissionCommands::ExportSubmissions()
{
    if (!LogReady(QStringLiteral("Export Submissions")))
        return;
    const std::string project = CurrentProjectName();
    const std::vector<TSubmissionRecord> records = FLog.Records(project);
    // With nothing recorded there is nothing to export, so no file dialog opens.
    if (records.empty()) {
        FMessages.ShowMessageBox(
            QStringLiteral("Nothing has been recorded for %1 yet.").arg(ToDisplay(project)), mkInformation,
            MsgButton::OK);
        return;
    }
    QFileDialog dialog(FDialogParent, QStringLiteral("Export Submissions"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("CSV files (*.csv)"));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // The file name offered is the project name followed by " submissions.csv".
    dialog.selectFile(ToDisplay(project) + QStringLiteral(" submissions.csv"));
    // A cancelled dialog, or one that returns no file, leaves the disk untouched.
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        WriteWholeFileAtomically(dialog.selectedFiles().first(), SubmissionsToCsv(records), false);
    } catch (const TFileError& error) {
        FMessages.ShowMessageBox(QStringLiteral("The submissions could not be exported:\r\n")
                                     + QString::fromLocal8Bit(error.what()),
                                 mkError, MsgButton::OK);
    }
}

QString TSubmissionCommands::ProgressText()
{
    const std::string project = CurrentProjectName();
    if (project.empty())
        return {};
    // A log that was never opened shows no text, not a failure.
    if (FLog.State() == TLogState::Closed)
        return {}; // not opened yet
    if (!FLog.IsOpen())
        return QStringLiteral("No submission log");
    // Counts against every directory in the collection, not only the rows the filter shows; for
    // example "37 of 412 submitted".
    return QStringLiteral("%1 of %2 submitted").arg(FState.Status.DoneCount()).arg(FState.Directories.Count());
}

void TSubmissionCommands::UpdateProgress()
{
    const QString text = ProgressText();
    // An unchanged text emits nothing, so the panel is not updated needlessly.
    if (text == FProgress)
        return;
    FProgress = text;
    emit ProgressChanged(text);
}

void TSubmissionCommands::ProjectRenamed(const std::string& oldName, const std::string& newName)
{
    FLog.RenameProject(oldName, newName);
    UpdateProgress();
}

void TSubmissionCommands::DirectoryEdited(const std::string& oldTitle, const std::string& newTitle,
                                          const std::string& newURL)
{
    // Directory edits leave the progress text as it is; only the log's stored title and URL follow
    // the edit.
    FLog.UpdateDirectory(oldTitle, newTitle, newURL);
}

void TSubmissionCommands::ProjectDeleted(const std::string& name)
{
    // The question comes up only when the log is open and holds history for this name. Answering
    // No keeps that history.
    if (FLog.IsOpen() && FLog.HasHistory(name)
        && FMessages.ShowMessageBox(
               QStringLiteral("Delete the submission history of %1 too?").arg(ToDisplay(name)), mkConfirmation,
               MsgButton::Yes | MsgButton::No)
               == MsgResult::Yes)
        FLog.DeleteProject(name);
    // Runs whether or not the history was deleted.
    UpdateProgress();
}
