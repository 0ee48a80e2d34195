#pragma once
// What the workspace pane lends the helpers that follow the submission log
// (the Status column, the log's commands): the list's rows and selection,
// the steps the Status column shows, the collection, and the current
// project. The helpers see these pieces, never the pane around them.

#include "store/Records.h"

class TDDirectories;
class TDirectoryList;
class TDirectoryListModel;
class TDirectoryStatus;

struct TWorkspaceState {
    TDirectoryList& List;
    TDirectoryListModel& Model;
    TDirectoryStatus& Status;
    const TDDirectories& Directories;
    TProjectProvider CurrentProject;
};
