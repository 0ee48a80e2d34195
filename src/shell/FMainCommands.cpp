// The main window's command handlers: each forwards to the pane that holds the behaviour.
#include "shell/FMain.h"

#include "browser/BrowserControl.h"
#include "browser/BrowserPane.h"
#include "common/UUtils.h"
#include "shell/MainPanels.h"
#include "workspace/WorkspacePane.h"

// Each handler holds no state of its own and passes straight to the pane that owns the behaviour,
// so the workspace pane or browser pane must exist before any of them runs.
void TfrmMain::FillProjects() { FWorkspace->FillProjects(); }
int TfrmMain::CurrentProjectIndex() const { return FWorkspace->CurrentProjectIndex(); }
void TfrmMain::btnAddProjectClick() { FWorkspace->AddProject(); }
void TfrmMain::btnEditProjectClick() { FWorkspace->EditProject(); }
void TfrmMain::btnDeleteProjectClick() { FWorkspace->DeleteProject(); }
void TfrmMain::FillDirectories() { FWorkspace->FillDirectories(); }
void TfrmMain::btnAddDirectoryClick() { FWorkspace->AddDirectory(); }
void TfrmMain::btnDeleteDirectoryClick() { FWorkspace->DeleteDirectory(); }
void TfrmMain::btnEditDirectoryClick() { FWorkspace->EditDirectory(); }
void TfrmMain::lvwItemsColumnClick(int column) { FWorkspace->ColumnClick(column); }
// The Go button and a double click on the list both end in the same GoToDirectory call.
void TfrmMain::btnGoDirectoryClick() { FWorkspace->GoToDirectory(); }
void TfrmMain::lvwItemsDblClick() { FWorkspace->GoToDirectory(); }
void TfrmMain::lvwItemsKeyDown(int key) { FWorkspace->KeyDown(key); }

void TfrmMain::btnHomeClick() { FBrowserPane->Home(); }
void TfrmMain::btnBackClick() { FBrowserPane->Back(); }
void TfrmMain::btnFowardClick() { FBrowserPane->Forward(); }
void TfrmMain::btnStopClick() { FBrowserPane->StopLoading(); }
void TfrmMain::btnRefreshClick() { FBrowserPane->Refresh(); }
void TfrmMain::btnFillClick() { FBrowserPane->FillCurrentProject(); }
// Although it sits among the browser handlers, this one forwards to the workspace pane.
void TfrmMain::btnNextDirectoryClick() { FWorkspace->NextDirectory(); }
// Ownership of the control passes into the browser pane, which then uses it for the navigation
// commands above.
void TfrmMain::SetBrowserControl(std::unique_ptr<IBrowserControl> browser)
{
    FBrowserPane->SetBrowserControl(std::move(browser));
}
IBrowserControl& TfrmMain::Browser() const { return FBrowserPane->Browser(); }

// The page-load numbers go unchanged to the status bar's gauge, the value first and then the
// maximum.
void TfrmMain::EmbeddedWB1ProgressChange(int Progress, int ProgressMax)
{
    StatusBar->ShowPageProgress(Progress, ProgressMax);
}

// Through the opener that hands on only web and mail addresses.
void TfrmMain::lvwItemsLinkClick(const QString& text) { lblLinkURLClick(FromDisplay(text)); }
