#pragma once
// Keeps the list's Status column in step with the submission log: the
// current project's steps are read into the pane's TDirectoryStatus on
// Rebuild (the pane calls it when the project or the collection changes, the
// log when its names do), and one directory's when its entry changes.

#include "workspace/WorkspaceState.h"

#include <QObject>

#include <cstdint>
#include <string>

class TSubmissionLog;

class TStatusColumn : public QObject {
    Q_OBJECT
public:
    TStatusColumn(TWorkspaceState state, TSubmissionLog& log, QObject* parent = nullptr);

    // Reads the current project's steps anew (none without a project or a log).
    void Rebuild();

signals:
    // Every row's status was read anew: the rows a filter hides may differ.
    void Rebuilt();
    // The directory at `collectionIndex` became Submitted or Listed.
    void DirectorySent(int collectionIndex);
    // The status of one directory or of all changed.
    void Changed();

private:
    void EntryChanged(const std::string& projectKey, std::uint64_t titleKey);

    TWorkspaceState FState;
    TSubmissionLog& FLog;
};
