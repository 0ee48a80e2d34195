/*
 * Builds the main window: a toolbar of fixed buttons, a banner, a vertical splitter with the
 * workspace pane above the browser pane, a link panel and a status bar. It then wires the panes to
 * the status bar, the autosave and the submission tracker. The constructor works in order: it
 * creates the data session and takes its project and directory lists first, because the panes keep
 * references to them, then builds the layout, connects handlers and runs FormCreate to load the
 * data and start submission checks. On close, the window state is saved and the session is saved
 * once, guarded by FDestroyed.
 */
#include "shell/FMain.h"

#include "browser/BrowserControl.h"
#include "browser/BrowserPane.h"
#include "shell/AutoSave.h"
#include "shell/DataSession.h"
#include "shell/MainPanels.h"
#include "shell/SubmissionTracker.h"
#include "shell/Submissions.h"
#include "shell/TApplication.h"
#include "shell/VendorAddresses.h"
#include "shell/WindowState.h"
#include "toolkit/CentreOnScreen.h"
#include "toolkit/PanelExtent.h"
#include "toolkit/Shortcut.h"
#include "workspace/WorkspacePane.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Set by the constructor and cleared by the destructor only while it still points to that window,
// so a newer window that registered itself is not lost.
TfrmMain* GMainWindow = nullptr;

// Design size of the client area; the fixed heights below are subtracted from ClientHeight to size
// the browser pane.
constexpr int ClientWidth = 919;
constexpr int ClientHeight = 663;
constexpr int ToolbarHeight = 37;
constexpr int BannerDesignHeight = 65;
constexpr int WorkAreaHeight = 247;
constexpr int SplitterWidth = 10;
constexpr int LinkPanelHeight = 32;
constexpr int StatusBarHeight = 17;

// Every toolbar button is 99x20 at y = 9; the callers space them 102 pixels apart, starting at x =
// 6.
QPushButton* MakeToolbarButton(QWidget* parent, const char* name, const char* caption, int left)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 9, 99, 20);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

TfrmMain* TfrmMain::Instance()
{
    return GMainWindow;
}

int TfrmMain::CentreCoordinate(int panelExtent, int controlExtent)
{
    return TBannerPanel::CentreCoordinate(panelExtent, controlExtent);
}

TfrmMain::TfrmMain(const TMainOptions& options, QWidget* parent)
    : QWidget(parent)
    , FOptions(options)
{
    GMainWindow = this;
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tarnwick"));
    resize(ClientWidth, ClientHeight);
    bsSkinData1.LoadBuiltInSkin();
    // The session owns both lists; FProjects and FDirectories borrow them and stay valid while
    // FSession lives.
    FSession = std::make_unique<TDataSession>(FOptions.AppDir);
    FProjects = &FSession->Projects();
    FDirectories = &FSession->Directories();
    FAutoSave = std::make_unique<TAutoSave>(*FSession);
    BuildLayout();
    ConnectHandlers();
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    if (GMainWindow == this)
        GMainWindow = nullptr;
}

void TfrmMain::BuildLayout()
{
    // Toolbar: eight buttons at fixed places.
    panToolbar = new QWidget(this);
    panToolbar->setObjectName(QStringLiteral("panToolbar"));
    panToolbar->setFixedHeight(ToolbarHeight);
    btnAddDirectory = MakeToolbarButton(panToolbar, "btnAddDirectory", "Add Directory", 6);
    btnDeleteDirectory = MakeToolbarButton(panToolbar, "btnDeleteDirectory", "Delete Directory", 108);
    btnEditDirectory = MakeToolbarButton(panToolbar, "btnEditDirectory", "Edit Directory", 210);
    btnGoDirectory = MakeToolbarButton(panToolbar, "btnGoDirectory", "Go to Directory", 312);
    btnNextDirectory = MakeToolbarButton(panToolbar, "btnNextDirectory", "Next Directory", 414);
    btnHelp = MakeToolbarButton(panToolbar, "btnHelp", "Help", 516);
    btnUpdate = MakeToolbarButton(panToolbar, "btnUpdate", "Check Updates", 618);
    btnMakeMoney = MakeToolbarButton(panToolbar, "btnMakeMoney", "Make Money", 720);
    // A hidden second button with the same caption and place, connected to the same handler as
    // btnGoDirectory.
    bsSkinButton6 = MakeToolbarButton(panToolbar, "bsSkinButton6", "Go to Directory", 312);
    bsSkinButton6->hide();
    panToolbar->setMinimumWidth(ChildrenExtent(*panToolbar).width());
    // The tool tip shows the keys that the workspace pane reports for going to a directory.
    btnGoDirectory->setToolTip(ShortcutToolTip(btnGoDirectory->text(), TWorkspacePane::GoToDirectoryKeys()));

    panBanner = new TBannerPanel(BannerDesignHeight, this);

    // The two panes, one above the other.
    FWorkspace = new TWorkspacePane(*FProjects, *FDirectories, msgMain);
    // The pane keeps its Fill settings file in the application folder.
    FBrowserPane = new TBrowserPane(QString::fromLatin1(HomePageURL), FOptions.AppDir);

    bsSkinSplitter1 = new QSplitter(Qt::Vertical, this);
    bsSkinSplitter1->setObjectName(QStringLiteral("bsSkinSplitter1"));
    bsSkinSplitter1->setHandleWidth(SplitterWidth);
    // Neither pane can be collapsed to nothing, and with stretch factors 0 and 1 the browser pane
    // takes all the height added when the window grows.
    bsSkinSplitter1->setChildrenCollapsible(false);
    bsSkinSplitter1->addWidget(FWorkspace);
    bsSkinSplitter1->addWidget(FBrowserPane);
    bsSkinSplitter1->setStretchFactor(0, 0);
    bsSkinSplitter1->setStretchFactor(1, 1);
    // With the design sizes, 663 - 37 - 65 - 247 - 10 - 32 - 17 = 255 pixels go to the browser.
    const int browserHeight = ClientHeight - ToolbarHeight - BannerDesignHeight - WorkAreaHeight
                              - SplitterWidth - LinkPanelHeight - StatusBarHeight;
    bsSkinSplitter1->setSizes({WorkAreaHeight, browserHeight});

    panLinks = new TLinkPanel(LinkPanelHeight, this);
    StatusBar = new TMainStatusBar(StatusBarHeight, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panToolbar);
    layout->addWidget(panBanner);
    // Only the splitter has a stretch factor, so it absorbs the window's height changes.
    layout->addWidget(bsSkinSplitter1, 1);
    layout->addWidget(panLinks);
    layout->addWidget(StatusBar);

    // A single-shot 100 ms timer that FormCreate starts when the options ask for it; its timeout
    // runs the update check.
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
}

void TfrmMain::ConnectHandlers()
{
    connect(btnAddDirectory, &QPushButton::clicked, this, &TfrmMain::btnAddDirectoryClick);
    connect(btnDeleteDirectory, &QPushButton::clicked, this, &TfrmMain::btnDeleteDirectoryClick);
    connect(btnEditDirectory, &QPushButton::clicked, this, &TfrmMain::btnEditDirectoryClick);
    connect(btnGoDirectory, &QPushButton::clicked, this, &TfrmMain::btnGoDirectoryClick);
    connect(bsSkinButton6, &QPushButton::clicked, this, &TfrmMain::btnGoDirectoryClick);
    connect(btnHelp, &QPushButton::clicked, this, &TfrmMain::btnHelpClick);
    connect(btnUpdate, &QPushButton::clicked, this, &TfrmMain::btnUpdateClick);
    connect(btnMakeMoney, &QPushButton::clicked, this, &TfrmMain::btnMakeMoneyClick);
    connect(Timer1, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
    connect(btnNextDirectory, &QPushButton::clicked, this, &TfrmMain::btnNextDirectoryClick);
    connect(panLinks, &TLinkPanel::LinkClicked, this, &TfrmMain::lblLinkURLClick);
    connect(panBanner, &TBannerPanel::Clicked, this, &TfrmMain::imgBannerClick);
    ConnectPanes();
}

void TfrmMain::ConnectPanes()
{
    // One provider serves both the submissions and the Fill button, so both read the project
    // currently selected in the workspace.
    const TProjectProvider currentProject = [workspace = FWorkspace] { return workspace->CurrentProject(); };
    FSubmissions = new TSubmissions(FOptions.AppDir, msgMain, currentProject, this);
    FWorkspace->AttachLog(FSubmissions->Log());
    FBrowserPane->SetProjectSource(currentProject);

    connect(FWorkspace, &TWorkspacePane::DirectoryCountChanged, StatusBar, &TMainStatusBar::ShowDirectoryCount);
    connect(FWorkspace, &TWorkspacePane::ProgressChanged, StatusBar, &TMainStatusBar::ShowSubmissionProgress);
    connect(FWorkspace, &TWorkspacePane::OpenDirectory, FBrowserPane, &TBrowserPane::OpenDirectory);
    connect(FWorkspace, &TWorkspacePane::LinkActivated, this, &TfrmMain::lvwItemsLinkClick);
    connect(FWorkspace, &TWorkspacePane::ProjectsChanged, FAutoSave.get(), &TAutoSave::ProjectsChanged);
    connect(FWorkspace, &TWorkspacePane::DirectoriesChanged, FAutoSave.get(), &TAutoSave::DirectoriesChanged);
    connect(FAutoSave.get(), &TAutoSave::Failed, StatusBar, &TMainStatusBar::ShowSaveFailure);
    connect(FSubmissions, &TSubmissions::Checked, FWorkspace, &TWorkspacePane::RefreshSubmissions);

    connect(FBrowserPane, &TBrowserPane::ProgressChange, StatusBar, &TMainStatusBar::ShowPageProgress);
    connect(FBrowserPane, &TBrowserPane::FillFailed, this, &TApplication::ReportError);
    connect(FBrowserPane, &TBrowserPane::FillFinished, this, &TfrmMain::FillFinished);
    connect(FBrowserPane, &TBrowserPane::FillMessage, StatusBar, &TMainStatusBar::ShowMessage);
    // The tracker hears of each page from the browser pane alone, the opening first.
    TSubmissionTracker* tracker = &FSubmissions->Tracker();
    // The lambdas run with FSubmissions as their context, so these connections end when it is
    // destroyed. The tracker hears of the opening before any address or load of the page.
    connect(FBrowserPane, &TBrowserPane::DirectoryOpened, FSubmissions,
            [tracker](const TDirectoryOpening& opening) { tracker->DirectoryOpened(opening); });
    connect(FBrowserPane, &TBrowserPane::AddressChanged, FSubmissions,
            [tracker](const QUrl& url) { tracker->AddressChanged(url); });
    connect(FBrowserPane, &TBrowserPane::PageLoaded, FSubmissions,
            [tracker](const QUrl& url) { tracker->PageLoaded(url); });
    connect(FBrowserPane, &TBrowserPane::FillWrote, FSubmissions,
            [tracker](int elements) { tracker->FillWrote(elements); });
    connect(FBrowserPane, &TBrowserPane::FormSubmitted, FSubmissions,
            [tracker](const QUrl& from, const QUrl& to) { tracker->FormSubmitted(from, to); });
}

TSubmissionLog& TfrmMain::SubmissionLog() const
{
    return FSubmissions->Log();
}

void TfrmMain::FormCreate()
{
    try {
        // Exceptions derived from std::exception are swallowed here, so the data below still
        // loads.
        LoadBranding();
    } catch (const std::exception&) {
        // Branding is decoration: whatever failed, the data must still load.
    }
    // Each message from loading the session is shown in its own box before the lists are filled.
    for (const TSessionMessage& message : FSession->Load())
        msgMain.ShowMessageBox(message.Text, message.Kind, MsgButton::OK);
    FillProjects();
    FillDirectories();
    // Submission checks start only after both lists have been filled.
    FSubmissions->Start(*FWorkspace);
    if (FOptions.ArmStartupTimer)
        Timer1->start();
}

void TfrmMain::FormDestroy()
{
    // Runs at most once, however many times it is called.
    if (FDestroyed)
        return;
    FDestroyed = true;
    // The pending autosave is finished before the session's final save. Each save failure is shown
    // in its own error box.
    FAutoSave->Finish();
    const QStringList failures = FSession->Save();
    for (const QString& failure : failures)
        msgMain.ShowMessageBox(QStringLiteral("Your changes could not be saved:\r\n") + failure,
                               mkError, MsgButton::OK);
}

void TfrmMain::Timer1Timer()
{
    // Stops the timer before the start-up update check runs.
    Timer1->stop();
    CheckForUpdate(true);
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The saved state is restored on the first show only; every show recentres the banners.
    if (!FShownOnce) {
        FShownOnce = true;
        // The size, place and splitter of the last run; the design layout the first time.
        if (!TWindowState(FOptions.AppDir).Restore(*this, *bsSkinSplitter1))
            CentreOnScreen(*this);
    }
    FormShow();
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TfrmMain::FormShow() { panBanner->CentreBanners(); }
void TfrmMain::FormResize() { panBanner->CentreBanners(); }

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // Cancels the update check, saves the window state and ignores its result, then saves the
    // session; the close is always accepted.
    CancelUpdateCheck();
    // The session's own save reports a data folder that cannot be written.
    (void)TWindowState(FOptions.AppDir).Save(*this, *bsSkinSplitter1);
    FormDestroy();
    event->accept();
}
