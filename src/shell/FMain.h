#pragma once
// The main window composes the workspace and browser panes with the tool
// bar, banner, links and status bar, runs start-up and shutdown, and connects
// what one pane tells the other. Handlers forward to the panes
// (FMainCommands.cpp); branding, updates and links are in FMain*.cpp.

#include "shell/MainOptions.h"
#include "store/UGeneral.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Skin.h"

#include <QWidget>

#include <memory>
#include <string>

class IBrowserControl;
class QNetworkAccessManager;
class QPushButton;
class QSplitter;
class QTimer;
class TBannerPanel;
class TBrowserPane;
class TLinkPanel;
class TAutoSave;
class TDataSession;
class THttpDownload;
class TMainStatusBar;
class TSubmissionLog;
class TSubmissions;
class TUpdateCheck;
class TWorkspacePane;

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMain(const TMainOptions& options, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The window, for what must reach it (nothing below the shell does).
    static TfrmMain* Instance();

    const QString& AppDir() const { return FOptions.AppDir; }

    // See TBannerPanel::CentreCoordinate.
    static int CentreCoordinate(int panelExtent, int controlExtent);

    // ---- shared state ----
    TDProjects& Projects() const { return *FProjects; }
    TDDirectories& Directories() const { return *FDirectories; }
    TMessageBox& Messages() { return msgMain; }
    TSkinData& Skin() { return bsSkinData1; }
    TSubmissionLog& SubmissionLog() const;
    // The branding's values (empty when none is configured).
    const std::string& AffiliateID() const { return FAffiliateID; }
    const std::string& BannerURL() const { return FBannerURL; }
    const std::string& BannerPath() const { return FBannerPath; }
    const std::string& Link1URL() const { return FLink1URL; }
    const std::string& IconPath() const { return FIconPath; }

    // ---- lifecycle ----
    void FormCreate();
    void FormShow();
    void FormResize();
    void FormDestroy();
    void Timer1Timer();

    // ---- branding, update check, web links ----
    void LoadBranding();
    void CheckForUpdate(bool Silent);
    // Starts fetching SourceURL into LocalPath; the transfer reports its
    // outcome through THttpDownload::Finished.
    std::unique_ptr<THttpDownload> DownloadFile(const QString& SourceURL, const QString& LocalPath);
    void btnUpdateClick();
    void btnHelpClick();
    void btnMakeMoneyClick();
    void imgBannerClick();
    void gifBannerClick();
    void lblLinkURLClick(const std::string& address);
    // The update check behind CheckForUpdate (made on first use).
    TUpdateCheck& UpdateCheck();

    // ---- the panes' commands, forwarded ----
    void FillProjects();
    int CurrentProjectIndex() const;
    void btnAddProjectClick(), btnEditProjectClick(), btnDeleteProjectClick();
    void FillDirectories();
    void btnAddDirectoryClick(), btnDeleteDirectoryClick(), btnEditDirectoryClick();
    void lvwItemsColumnClick(int column);
    void lvwItemsLinkClick(const QString& text);
    void btnHomeClick(), btnBackClick(), btnFowardClick(), btnStopClick(), btnRefreshClick();
    void btnFillClick();
    void btnGoDirectoryClick(), lvwItemsDblClick();
    void lvwItemsKeyDown(int key);
    void EmbeddedWB1ProgressChange(int Progress, int ProgressMax);
    void btnNextDirectoryClick();
    // Replaces the browser pane's control (tests put a fake in).
    void SetBrowserControl(std::unique_ptr<IBrowserControl> browser);
    IBrowserControl& Browser() const;

signals:
    // A Fill press has had its last answer from the page.
    void FillFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    void ConnectHandlers();
    void ConnectPanes();

    void CancelUpdateCheck();
    void OpenInBrowser(const std::string& address);

    TMainOptions FOptions;
    TUpdateCheck* FUpdateCheck = nullptr;
    bool FShownOnce = false;
    bool FDestroyed = false;

    // ---- shared state ----
    std::unique_ptr<TDataSession> FSession;
    // Writes each change soon after it is made.
    std::unique_ptr<TAutoSave> FAutoSave;
    TDProjects* FProjects = nullptr; // the session's
    TDDirectories* FDirectories = nullptr;
    std::string FAffiliateID;
    std::string FBannerURL;
    std::string FBannerPath;
    std::string FLink1URL, FLink1Name;
    std::string FLink2URL, FLink2Name;
    std::string FIconPath;
    TMessageBox msgMain;
    TSkinData bsSkinData1;

    // ---- what the window composes: its tool bar and panels, the two panes ----
    QWidget* panToolbar = nullptr;
    QPushButton* btnAddDirectory = nullptr;
    QPushButton* btnDeleteDirectory = nullptr;
    QPushButton* btnEditDirectory = nullptr;
    QPushButton* btnGoDirectory = nullptr;
    QPushButton* btnNextDirectory = nullptr;
    QPushButton* bsSkinButton6 = nullptr; // second Go to Directory button; not placed, kept hidden
    QPushButton* btnHelp = nullptr;
    QPushButton* btnUpdate = nullptr;
    QPushButton* btnMakeMoney = nullptr;
    TBannerPanel* panBanner = nullptr;
    QSplitter* bsSkinSplitter1 = nullptr;
    TWorkspacePane* FWorkspace = nullptr;   // panWork
    TBrowserPane* FBrowserPane = nullptr;   // panBrowser
    TLinkPanel* panLinks = nullptr;
    TMainStatusBar* StatusBar = nullptr;
    QTimer* Timer1 = nullptr;
    QNetworkAccessManager* IdHTTP1 = nullptr;
    // The submission log and the tracker of the browser's pages.
    TSubmissions* FSubmissions = nullptr;
};
