/*
 * Builds a navigation bar of six tool buttons above a web view and sends every toolbar action and
 * Fill press through the one IBrowserControl held in FBrowser. Toolbar navigation stops a running
 * load first and drops any exception. A Fill press creates a TSmartFillTask or a TFillTask,
 * depending on the mode kept in FSettings, and holds it in FFillTask while its page calls are out.
 * When the task signals Finished, FillFinishedWith clears the task and then emits the failure, the
 * written count and FillFinished, in that order. The constructor installs a TWebEngineBrowser over
 * the view as its last step, and every later call relies on FBrowser being set.
 */
#include "browser/BrowserPane.h"

#include "browser/BrowserControl.h"
#include "browser/FillSettings.h"
#include "browser/FillTask.h"
#include "browser/SmartFillTask.h"
#include "browser/WebEngineBrowser.h"
#include "common/UUtils.h"
#include "toolkit/PanelExtent.h"
#include "toolkit/Shortcut.h"

#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

// Height of the bar; the 25-pixel buttons are centred in it, at y = (40 - 25) / 2 = 7.
constexpr int NavigationHeight = 40;
// However small the window, a few lines of the page stay in view.
constexpr int MinimumPageHeight = 80;

// Places a 25x25 auto-raised button in slot `slot`, with slots 27 pixels apart after a 6-pixel
// margin: slot 0 sits at x = 6 and slot 5 (Fill) at x = 141. The hint serves as both the tool tip
// and the accessible name. Tab focus only means a mouse click does not move the keyboard focus
// onto the button.
QToolButton* MakeNavigationButton(QWidget* parent, const char* name, const char* hint, QStyle::StandardPixmap icon,
                                  int slot)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(6 + slot * 27, (NavigationHeight - 25) / 2, 25, 25);
    button->setAutoRaise(true);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(QString::fromLatin1(hint));
    button->setAccessibleName(QString::fromLatin1(hint));
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// Runs one toolbar step after stopping any load in progress. Every exception from Stop or from the
// step is dropped, such as the TBrowserError that GoBack throws when there is no history, so a
// button press never carries an error out of its slot.
template <typename TStep>
void ToolbarNavigation(IBrowserControl& browser, TStep step)
{
    try {
        if (browser.Busy())
            browser.Stop();
        step();
    } catch (...) {
    }
}

} // namespace

// FSettings is built in the initializer list, before BuildFillMenu reads the saved mode to set the
// Smart Fill check. The view exists before SetBrowserControl wraps it.
TBrowserPane::TBrowserPane(QString homePage, QString dataFolder, QWidget* parent)
    : QWidget(parent)
    , FHomePage(std::move(homePage))
    , FSettings(std::make_unique<TFillSettings>(dataFolder))
{
    setObjectName(QStringLiteral("panBrowser"));
    panNavigation = new QWidget(this);
    panNavigation->setObjectName(QStringLiteral("panNavigation"));
    panNavigation->setFixedHeight(NavigationHeight);
    btnHome = MakeNavigationButton(panNavigation, "btnHome", "Home", QStyle::SP_DirHomeIcon, 0);
    btnBack = MakeNavigationButton(panNavigation, "btnBack", "Back", QStyle::SP_ArrowBack, 1);
    btnFoward = MakeNavigationButton(panNavigation, "btnFoward", "Foward", QStyle::SP_ArrowForward, 2);
    btnStop = MakeNavigationButton(panNavigation, "btnStop", "Stop", QStyle::SP_BrowserStop, 3);
    btnRefresh = MakeNavigationButton(panNavigation, "btnRefresh", "Refresh", QStyle::SP_BrowserReload, 4);
    btnFill = MakeNavigationButton(panNavigation, "btnFill", "Fill", QStyle::SP_FileDialogContentsView, 5);
    // The keys of the common browsers; Esc stops a load only while the focus is in this pane.
    AddButtonShortcut(*btnHome, QStringLiteral("Home"), QKeySequence(Qt::ALT | Qt::Key_Home));
    AddButtonShortcut(*btnBack, QStringLiteral("Back"), QKeySequence(Qt::ALT | Qt::Key_Left));
    AddButtonShortcut(*btnFoward, QStringLiteral("Foward"), QKeySequence(Qt::ALT | Qt::Key_Right));
    AddButtonShortcut(*btnStop, QStringLiteral("Stop"), QKeySequence(Qt::Key_Escape),
                      Qt::WidgetWithChildrenShortcut, this);
    AddButtonShortcut(*btnRefresh, QStringLiteral("Refresh"), QKeySequence(Qt::Key_F5));
    AddButtonShortcut(*btnFill, QStringLiteral("Fill"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    // Keeps the bar at least as wide as ChildrenExtent reports for its buttons, so narrowing the
    // window cannot hide the Fill button at the right end.
    panNavigation->setMinimumWidth(ChildrenExtent(*panNavigation).width());
    BuildFillMenu();
    EmbeddedWB1 = new QWebEngineView(this);
    EmbeddedWB1->setObjectName(QStringLiteral("EmbeddedWB1"));
    EmbeddedWB1->setAccessibleName(QStringLiteral("Web page"));
    EmbeddedWB1->setMinimumHeight(MinimumPageHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panNavigation);
    // Stretch factor 1 gives all extra height to the page, while the bar keeps its fixed 40
    // pixels.
    layout->addWidget(EmbeddedWB1, 1);

    connect(btnHome, &QToolButton::clicked, this, &TBrowserPane::Home);
    connect(btnBack, &QToolButton::clicked, this, &TBrowserPane::Back);
    connect(btnFoward, &QToolButton::clicked, this, &TBrowserPane::Forward);
    connect(btnStop, &QToolButton::clicked, this, &TBrowserPane::StopLoading);
    connect(btnRefresh, &QToolButton::clicked, this, &TBrowserPane::Refresh);
    connect(btnFill, &QToolButton::clicked, this, &TBrowserPane::FillCurrentProject);
    // Until this runs FBrowser is null; from here on, the browser's four signals are relayed as
    // the pane's own.
    SetBrowserControl(std::make_unique<TWebEngineBrowser>(*EmbeddedWB1));
}

TBrowserPane::~TBrowserPane() = default;

void TBrowserPane::BuildFillMenu()
{
    // A click fills; holding the button, its context menu, or Alt+Down, F4
    // or the menu key on it opens the menu.
    mnuFill = new QMenu(btnFill);
    mnuFill->setObjectName(QStringLiteral("mnuFill"));
    mnuFill->setAccessibleName(QStringLiteral("Fill options"));
    actSmartFill = mnuFill->addAction(QStringLiteral("&Smart Fill"));
    actSmartFill->setObjectName(QStringLiteral("actSmartFill"));
    actSmartFill->setCheckable(true);
    // Shows the stored mode at start-up; SetSmartFill keeps the check in step after that.
    actSmartFill->setChecked(FSettings->Mode() == TFillMode::Smart);
    actSmartFill->setToolTip(QStringLiteral("Fill decides per field from what the page shows; "
                                            "unchecked, Fill follows the field-name rules"));
    btnFill->setMenu(mnuFill);
    // With DelayedPopup, a plain click emits clicked (the fill) and a press-and-hold opens the
    // menu.
    btnFill->setPopupMode(QToolButton::DelayedPopup);
    btnFill->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btnFill, &QToolButton::customContextMenuRequested, btnFill, &QToolButton::showMenu);
    // eventFilter adds the keyboard routes to the menu.
    btnFill->installEventFilter(this);
    connect(actSmartFill, &QAction::triggered, this, &TBrowserPane::SetSmartFill);
}

// Alt+Down, F4 and the menu key on the Fill button open its menu and are consumed. Every other
// event passes to the base filter.
bool TBrowserPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == btnFill && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier) || key->key() == Qt::Key_F4
            || key->key() == Qt::Key_Menu) {
            btnFill->showMenu();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TBrowserPane::SmartFill() const
{
    return FSettings->Mode() == TFillMode::Smart;
}

void TBrowserPane::SetSmartFill(bool smart)
{
    // The check is set before the early return, so the item shows the requested state even when
    // the mode is unchanged. Example: unchecking while in smart mode saves rules and clears the
    // status message; unchecking while already in rules mode does nothing more.
    actSmartFill->setChecked(smart);
    if (smart == SmartFill())
        return;
    // If the write fails, the mode still holds for this run. The error, with the note that
    // TFillSettings appends, goes out through FillFailed.
    const TResult<> saved = FSettings->SetMode(smart ? TFillMode::Smart : TFillMode::Rules);
    // Rules mode says nothing after a press: no earlier outcome stays on show.
    emit FillMessage(QString());
    if (!saved)
        emit FillFailed(saved.error().Message);
}

void TBrowserPane::SetBrowserControl(std::unique_ptr<IBrowserControl> browser)
{
    // A press still waiting on the old browser would never hear back.
    delete FFillTask.data();
    // The move destroys the old browser, which ends its connections; the new one's signals are
    // then relayed as the pane's own.
    FBrowser = std::move(browser);
    if (FBrowser) {
        connect(FBrowser.get(), &IBrowserControl::ProgressChange, this, &TBrowserPane::ProgressChange);
        connect(FBrowser.get(), &IBrowserControl::AddressChanged, this, &TBrowserPane::AddressChanged);
        connect(FBrowser.get(), &IBrowserControl::PageLoaded, this, &TBrowserPane::PageLoaded);
        connect(FBrowser.get(), &IBrowserControl::FormSubmitted, this, &TBrowserPane::FormSubmitted);
    }
}

void TBrowserPane::Home()
{
    // Navigate throws for an address it will not open; ToolbarNavigation drops that error.
    ToolbarNavigation(*FBrowser, [this] { FBrowser->Navigate(FHomePage); });
}

void TBrowserPane::Back()
{
    ToolbarNavigation(*FBrowser, [this] { FBrowser->GoBack(); });
}

void TBrowserPane::Forward()
{
    ToolbarNavigation(*FBrowser, [this] { FBrowser->GoForward(); });
}

void TBrowserPane::StopLoading()
{
    // Only the stop inside ToolbarNavigation takes effect; the step itself is empty.
    ToolbarNavigation(*FBrowser, [] {});
}

void TBrowserPane::Refresh()
{
    ToolbarNavigation(*FBrowser, [this] { FBrowser->Refresh(); });
}

void TBrowserPane::Navigate(const QString& url)
{
    // Unlike the toolbar actions, errors from Navigate reach the caller, and a load in progress is
    // not stopped first.
    FBrowser->Navigate(url);
}

void TBrowserPane::OpenDirectory(const TDirectoryOpening& opening)
{
    // Emitted before the load starts, so receivers learn the directory before any AddressChanged
    // or PageLoaded of its page.
    emit DirectoryOpened(opening);
    FBrowser->Navigate(ToDisplay(opening.URL));
}

void TBrowserPane::SetProjectSource(TProjectProvider currentProject)
{
    FCurrentProject = std::move(currentProject);
}

void TBrowserPane::FillCurrentProject()
{
    // Fill writes only the project the selector shows.
    const TDProject* project = FCurrentProject ? FCurrentProject() : nullptr;
    // With no project, only the message is shown; Fill then returns at once on the null pointer.
    if (!project)
        emit FillMessage(QStringLiteral("Select a project first"));
    Fill(project);
}

void TBrowserPane::Fill(const TDProject* project)
{
    // The page is still answering the previous press; a second one would race it.
    if (FFillTask || !project)
        return;
    // The mode is read at each press, so a change made in the menu applies from the next press.
    if (SmartFill()) {
        auto* task = new TSmartFillTask(*FBrowser, *project, this);
        FFillTask = task;
        // The task is this pane's child and is removed only through deleteLater, so the captured
        // pointer is still valid when Finished arrives.
        connect(task, &TSmartFillTask::Finished, this, [this, task] {
            const TSmartFillOutcome outcome = task->Outcome();
            // An empty message leaves the status bar as it is.
            if (!outcome.Message.empty())
                emit FillMessage(QString::fromLocal8Bit(outcome.Message.c_str()));
            FillFinishedWith(outcome.End, outcome.Error, outcome.ElementsWritten);
        });
        task->Start();
        return;
    }
    // Rules mode sends no status message; only the end, the error and the count are passed on.
    auto* task = new TFillTask(*FBrowser, *project, this);
    FFillTask = task;
    connect(task, &TFillTask::Finished, this, [this, task] {
        FillFinishedWith(task->Outcome().End, task->Outcome().Error, task->Outcome().ElementsWritten);
    });
    task->Start();
}

void TBrowserPane::FillFinishedWith(TPageCallEnd end, const std::string& error, int elementsWritten)
{
    // deleteLater defers the deletion until control has left the task's Finished signal. Clearing
    // FFillTask before any signal is emitted lets a receiver start another press at once.
    FFillTask->deleteLater();
    FFillTask.clear();
    // A page that was left or closed meanwhile ends the press quietly; a
    // page that could not be reached is an error like any other.
    if (end == TPageCallEnd::Failed)
        emit FillFailed(QString::fromLocal8Bit(error.c_str()));
    else if (end == TPageCallEnd::TimedOut)
        emit FillFailed(QStringLiteral("The page did not answer; Fill has stopped."));
    // Emitted after every end, whether Done, Abandoned, Failed or TimedOut, with the count the
    // task reports, and followed by FillFinished.
    emit FillWrote(elementsWritten);
    emit FillFinished();
}
