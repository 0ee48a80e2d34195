/*
 * Keeps the directory list's Status column in step with the submission log for the current
 * project. Rebuild reads every directory's status anew, and EntryChanged updates only the
 * directories one log entry touches. Both tell the list model which rows to repaint and emit
 * signals for the filter and the progress text.
 */
#include "workspace/StatusColumn.h"

#include "store/RecordText.h"
#include "store/SubmissionLog.h"
#include "workspace/DirectoryListModel.h"
#include "workspace/DirectoryStatus.h"

TStatusColumn::TStatusColumn(TWorkspaceState state, TSubmissionLog& log, QObject* parent)
    : QObject(parent)
    , FState(std::move(state))
    , FLog(log)
{
    // A reset and a lost log both call for a full rebuild; on a lost log the rebuild clears the
    // column, because IsOpen no longer holds.
    connect(&log, &TSubmissionLog::EntriesReset, this, &TStatusColumn::Rebuild);
    connect(&log, &TSubmissionLog::Lost, this, &TStatusColumn::Rebuild);
    connect(&log, &TSubmissionLog::EntryChanged, this, &TStatusColumn::EntryChanged);
}

void TStatusColumn::Rebuild()
{
    const TDProject* project = FState.CurrentProject();
    if (project && FLog.IsOpen())
        FState.Status.Rebuild(FState.Directories, FLog.Entries(project->ProjName));
    else
        FState.Status.Clear();
    // The model is told only after the status is set, so repainted rows show the new values.
    FState.Model.StatusChanged();
    emit Rebuilt();
    emit Changed();
}

void TStatusColumn::EntryChanged(const std::string& projectKey, std::uint64_t titleKey)
{
    const TDProject* project = FState.CurrentProject();
    // Log entries are keyed by the project name in ASCII upper case, so "MySite" matches "MYSITE".
    // Entries for other projects are ignored.
    if (!project || AsciiUpper(project->ProjName) != projectKey)
        return;
    const TSubmissionLog::TEntries& entries = FLog.Entries(project->ProjName);
    const auto it = entries.find(titleKey);
    TDirectoryStatus& status = FState.Status;
    // With no entry left for the title, a default entry is passed, which resets the status. Update
    // returns the collection index of each directory with that title, so there may be several.
    for (int index : status.Update(titleKey, it != entries.end() ? it->second : TSubmissionEntry{})) {
        FState.Model.StatusChanged(index);
        if (status.Sent(index))
            emit DirectorySent(index);
    }
    emit Changed();
}
