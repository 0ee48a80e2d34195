// The main window's navigation and Fill handlers, driven against a fake browser.
#include "SampleProject.h"
#include "FakeBrowserControl.h"
#include "ListSupport.h"
#include "TestSupport.h"

#include "browser/FillTask.h"
#include "store/RecordText.h"
#include "browser/BrowserPane.h"
#include "shell/FMain.h"
#include "workspace/WorkspacePane.h"
#include "shell/VendorAddresses.h"
#include "toolkit/Gauge.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ModalHook.h"
#include "toolkit/SortedComboBox.h"
#include "workspace/DirectoryList.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using TLog = std::vector<std::string>;

// Each test gets a fresh main window. It has its own temporary app folder, a settings file that
// puts Fill in rules mode, and a fake browser put in place of the real one. `Browser` keeps a
// plain pointer to that fake, while `Main` owns it.
class MainBrowserPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before the window is built, so each test's `Shown()` checks see only the message
        // boxes that test caused.
        TMessageBox::ClearScript();
        // These cases drive the name rules' Fill, kept as the rules mode.
        FAppDir.Write("Tarnwick.ini", "[Fill]\nMode=rules\n");
        TMainOptions options;
        options.AppDir = FAppDir.Path();
        // With the startup timer left unarmed, nothing runs on its own after construction, and
        // each test drives every step by hand.
        options.ArmStartupTimer = false;
        Main = std::make_unique<TfrmMain>(options);
        auto fake = std::make_unique<TFakeBrowserControl>();
        // The pointer is taken before the move hands ownership to `Main`. After a later
        // `SetBrowserControl` it no longer names the browser in use, so that test reaches the new
        // one through `Main->Browser()`.
        Browser = fake.get();
        Main->SetBrowserControl(std::move(fake));
    }

    // Records are keyed by the upper-cased title. `FillDirectories` runs after each append, so the
    // new row is in the list before a test selects it.
    void AddDirectory(const std::string& title, const std::string& url)
    {
        auto d = std::make_unique<TDDirectory>();
        d->Title = title;
        d->URL = url;
        Main->Directories().Append(AsciiUpper(title), std::move(d));
        Main->FillDirectories();
    }

    // Keyed by the upper-cased project name, like the directories. `FillProjects` then runs so
    // `cbxProjects` offers the new project.
    void AddProject(TDProject project)
    {
        const std::string key = AsciiUpper(project.ProjName);
        Main->Projects().Append(key, std::make_unique<TDProject>(std::move(project)));
        Main->FillProjects();
    }

    // Members are destroyed in reverse order, so `Main` (and the fake it owns) goes before the
    // temporary folder it was given.
    TTempAppDir FAppDir;
    std::unique_ptr<TfrmMain> Main;
    TFakeBrowserControl* Browser = nullptr;
};

// Only the name and e-mail vary here. `PersonProject` supplies the rest, including the full name
// that name fields expect.
TDProject Project(const std::string& name, const std::string& email)
{
    return PersonProject(name, email);
}

// A fake element with only a name. Its value starts empty, which later checks rely on to show that
// nothing was written.
TFakeElement Field(std::string name)
{
    TFakeElement e;
    e.Name = std::move(name);
    return e;
}

} // namespace

// Each navigation button asks `Busy` first, calls `Stop` only when the browser is busy, and then
// acts. The two passes per button compare the log for an idle browser and a busy one.
TEST_F(MainBrowserPane, ToolButtonsStopABusyBrowserFirst)
{
    const std::string home = std::string("Navigate ") + HomePageURL;
    struct Case {
        QToolButton* Button;
        std::string Action;
    };
    // Both history flags are set, so Back and Forward reach the browser in every pass.
    Browser->CanGoBack = Browser->CanGoForward = true;
    const std::vector<Case> cases{
        {Find<QToolButton>(*Main, "btnHome"), home},
        {Find<QToolButton>(*Main, "btnBack"), "GoBack"},
        {Find<QToolButton>(*Main, "btnFoward"), "GoForward"},
        {Find<QToolButton>(*Main, "btnRefresh"), "Refresh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Action);
        Browser->Log.clear();
        Browser->BusyFlag = false;
        c.Button->click();
        EXPECT_EQ(Browser->Log, (TLog{"Busy", c.Action}));
        Browser->Log.clear();
        Browser->BusyFlag = true;
        c.Button->click();
        EXPECT_EQ(Browser->Log, (TLog{"Busy", "Stop", c.Action}));
    }
    // Stop on an idle browser does nothing; on a busy one it stops.
    Browser->Log.clear();
    Browser->BusyFlag = false;
    Find<QToolButton>(*Main, "btnStop")->click();
    EXPECT_EQ(Browser->Log, TLog{"Busy"});
    Browser->Log.clear();
    Browser->BusyFlag = true;
    Find<QToolButton>(*Main, "btnStop")->click();
    EXPECT_EQ(Browser->Log, (TLog{"Busy", "Stop"}));
    EXPECT_EQ(std::string(HomePageURL).rfind("http://", 0), 0u);
}

// With no history at all, GoBack and GoForward are still called. Neither the direct handler calls
// nor the browser's answers surface as an exception or as a message box.
TEST_F(MainBrowserPane, ToolBarErrorsAreDroppedSilently)
{
    Browser->CanGoBack = Browser->CanGoForward = false;
    EXPECT_NO_THROW(Main->btnBackClick());
    EXPECT_NO_THROW(Main->btnFowardClick());
    EXPECT_EQ(Browser->Log, (TLog{"Busy", "GoBack", "Busy", "GoForward"}));
    EXPECT_TRUE(TMessageBox::Shown().empty());
    // The buttons are reachable by assistive technology under their hints.
    EXPECT_EQ(Find<QToolButton>(*Main, "btnFoward")->accessibleName(), QStringLiteral("Foward"));
    EXPECT_EQ(Find<QToolButton>(*Main, "btnFill")->toolTip(), QStringLiteral("Fill (Ctrl+Shift+F)"));
}

// Two buttons, a double-click, and Return or Enter all navigate to the selected row's URL exactly
// as stored. The query string and its "%20" are passed on untouched.
TEST_F(MainBrowserPane, EveryDirectoryEntryPointOpensTheSelectedRowsURL)
{
    AddDirectory("First", "http://first.example/submit");
    AddDirectory("Second", "http://second.example/add?x=1&y=%20");
    AddDirectory("Blank", "");

    // Nothing selected: nothing happens, whichever way.
    Find<QPushButton>(*Main, "btnGoDirectory")->click();
    Find<QPushButton>(*Main, "bsSkinButton6")->click();
    QTest::keyClick(Find<QTableView>(*Main, "lvwItems"), Qt::Key_Return);
    Main->lvwItemsDblClick();
    EXPECT_TRUE(Browser->Log.empty());

    // Rows keep the order they were appended: 0 is First, 1 is Second, 2 is Blank. The later
    // checks on rows 0 and 2 confirm this.
    SelectRow(*Main, 1);
    const std::string second = "Navigate http://second.example/add?x=1&y=%20";
    Find<QPushButton>(*Main, "btnGoDirectory")->click();
    Find<QPushButton>(*Main, "bsSkinButton6")->click();
    Main->lvwItemsDblClick();
    Main->lvwItemsKeyDown(Qt::Key_Return);
    Main->lvwItemsKeyDown(Qt::Key_Enter);
    // Five triggers give five identical entries: both buttons, the double-click handler, and the
    // Return and Enter keys.
    EXPECT_EQ(Browser->Log, TLog(5, second));

    // No Busy and no Stop on this path; other keys do nothing.
    Browser->Log.clear();
    // The browser reports busy, yet directory navigation logs neither `Busy` nor `Stop`, unlike
    // the tool buttons.
    Browser->BusyFlag = true;
    Main->lvwItemsKeyDown(Qt::Key_Space);
    Main->lvwItemsKeyDown(Qt::Key_Escape);
    EXPECT_TRUE(Browser->Log.empty());
    // A real key event with Shift and Ctrl held still navigates, so modifiers do not block Enter.
    QTest::keyClick(Find<QTableView>(*Main, "lvwItems"), Qt::Key_Enter, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(Browser->Log, TLog{second});

    // A double-click on a row of the view opens the selected row.
    Browser->Log.clear();
    // The window must be shown and exposed before `visualRect` returns a usable rectangle and
    // mouse events reach the viewport.
    Main->resize(919, 663);
    Main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
    const QRect firstRow = Find<QTableView>(*Main, "lvwItems")->visualRect(Find<QTableView>(*Main, "lvwItems")->model()->index(0, 0));
    ASSERT_TRUE(firstRow.isValid());
    // The single click moves the selection to row 0, so the double-click opens that row rather
    // than row 1.
    QTest::mouseClick(Find<QTableView>(*Main, "lvwItems")->viewport(), Qt::LeftButton, {}, firstRow.center());
    QTest::mouseDClick(Find<QTableView>(*Main, "lvwItems")->viewport(), Qt::LeftButton, {}, firstRow.center());
    EXPECT_EQ(Browser->Log, TLog{"Navigate http://first.example/submit"});

    // An empty URL is passed on all the same.
    Browser->Log.clear();
    SelectRow(*Main, 2);
    Find<QPushButton>(*Main, "btnGoDirectory")->click();
    // The fake logs "Navigate " plus the URL, so an empty URL leaves just the trailing space.
    EXPECT_EQ(Browser->Log, TLog{"Navigate "});
    // The second button is hidden, so the earlier presses on it came through `click()`, not the
    // mouse.
    EXPECT_TRUE(Find<QPushButton>(*Main, "bsSkinButton6")->isHidden());
}

TEST_F(MainBrowserPane, GaugeFollowsProgressValueFirst)
{
    // Traced by these checks: (5000, 10000) gives Value 100 and Maximum 10000. A negative progress
    // gives Value 0. A zero maximum gives Value 0 and Maximum 0.
    emit Browser->ProgressChange(5000, 10000);
    EXPECT_EQ(Find<TGauge>(*Main, "MainGauge")->Value(), 100);
    EXPECT_EQ(Find<TGauge>(*Main, "MainGauge")->Maximum(), 10000);
    emit Browser->ProgressChange(-3, 10000);
    EXPECT_EQ(Find<TGauge>(*Main, "MainGauge")->Value(), 0);
    emit Browser->ProgressChange(70, 0);
    EXPECT_EQ(Find<TGauge>(*Main, "MainGauge")->Value(), 0);
    EXPECT_EQ(Find<TGauge>(*Main, "MainGauge")->Maximum(), 0);
}

// Fill with no project makes no page calls at all.
TEST_F(MainBrowserPane, FillWithoutAProjectAsksNothingOfThePage)
{
    Browser->Forms = {{Field("email")}};
    Main->btnFillClick();
    EXPECT_EQ(Browser->PageCallCount(), 0);
    // A selector text that names no project does nothing either.
    AddProject(Project("Real", "a@b.c"));
    // The selector's text names no stored project, so Fill treats it the same as having none.
    Find<TSortedComboBox>(*Main, "cbxProjects")->SetText("Gone");
    Main->btnFillClick();
    EXPECT_EQ(Browser->PageCallCount(), 0);
    EXPECT_EQ(Browser->Element(0, 0).Value, "");
}

TEST_F(MainBrowserPane, FillWritesTheCurrentProjectAndChangesNothingElse)
{
    AddProject(Project("beta", "beta@example.org"));
    AddProject(Project("Alpha", "alpha@example.org"));
    AddDirectory("Dir", "http://dir.example/");
    // The combo box sorts its entries, so "Alpha" sits at position 0 although it was added second.
    Find<TSortedComboBox>(*Main, "cbxProjects")->SelectPosition(1); // "beta"
    Browser->Forms = {{Field("email"), Field("your_name")}};
    // Text snapshots of both lists, compared after the fill to show that Fill changed neither.
    const std::string projectsBefore = Main->Projects().ToText();
    const std::string directoriesBefore = Main->Directories().ToText();

    // The spy is created before the press, so no emission of `FillFinished` is missed.
    QSignalSpy finished(Main.get(), &TfrmMain::FillFinished);
    Find<QToolButton>(*Main, "btnFill")->click();
    // A second press while the page still answers is ignored.
    Find<QToolButton>(*Main, "btnFill")->click();
    ASSERT_TRUE(finished.wait(20000));
    // A single finish after two presses: the second press was dropped, not queued.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(Browser->Element(0, 0).Value, "beta@example.org");
    EXPECT_EQ(Browser->Element(0, 1).Value, "Ada Lovelace");
    // One rules-mode fill of this form makes exactly two calls into the page.
    EXPECT_EQ(Browser->PageCallCount(), 2);
    EXPECT_EQ(Main->Projects().ToText(), projectsBefore);
    EXPECT_EQ(Main->Directories().ToText(), directoriesBefore);
    EXPECT_TRUE(TMessageBox::Shown().empty());
    // A rules-mode fill leaves the status line empty.
    EXPECT_TRUE(Find<QLabel>(*Main, "MainStatusPanel")->text().isEmpty());

    // The next press runs again.
    Browser->Element(0, 0).Value.clear();
    Find<QToolButton>(*Main, "btnFill")->click();
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_EQ(Browser->Element(0, 0).Value, "beta@example.org");
}

TEST_F(MainBrowserPane, FillUsesTheProjectAsItWasWhenPressed)
{
    AddProject(Project("Site", "old@example.org"));
    Browser->Forms = {{Field("email")}};
    // Held answers let the test change the project between the press and the page's reply.
    // `AnswerWaiting` then releases the reply.
    Browser->AnswerAtOnce = false;
    QSignalSpy finished(Main.get(), &TfrmMain::FillFinished);
    Main->btnFillClick();
    // The project is edited, then removed, while the page is still answering.
    Main->Projects().RecordAt(0).Email = "new@example.org";
    Main->Projects().RemoveAt(0);
    Browser->AnswerAtOnce = true;
    Browser->AnswerWaiting();
    ASSERT_TRUE(finished.wait(20000));
    // The old e-mail is written even though the record was edited and then removed. Fill worked
    // from a copy taken when the button was pressed.
    EXPECT_EQ(Browser->Element(0, 0).Value, "old@example.org");
}

TEST_F(MainBrowserPane, UnreachableFormsGoToTheErrorReport)
{
    AddProject(Project("Site", "a@example.org"));
    Browser->FormsUnreachable = true;
    // The scripted OK answers the error box, so the modal does not wait for a person.
    TMessageBox::SetNextAnswer(MsgResult::OK);
    QSignalSpy finished(Main.get(), &TfrmMain::FillFinished);
    Main->btnFillClick();
    ASSERT_TRUE(finished.wait(20000));
    ASSERT_EQ(TMessageBox::Shown().size(), 1u);
    EXPECT_EQ(TMessageBox::Shown()[0].Kind, mkError);
    // Exactly one box is shown, of the error kind, and its text carries the page's failure.
    EXPECT_TRUE(TMessageBox::Shown()[0].Text.contains(QStringLiteral("forms unreachable")));
}

TEST_F(MainBrowserPane, ReplacingTheBrowserEndsAWaitingPress)
{
    AddProject(Project("Site", "a@example.org"));
    Browser->AnswerAtOnce = false;
    Browser->Forms = {{Field("email")}};
    Main->btnFillClick();
    // The held answer keeps the fill running at the moment the browser is replaced.
    ASSERT_TRUE(Find<TBrowserPane>(*Main, "panBrowser")->FillRunning());
    Main->SetBrowserControl(std::make_unique<TFakeBrowserControl>());
    // Installing a new control ends the waiting fill. Without this, the next press would be
    // ignored as a second press.
    EXPECT_FALSE(Find<TBrowserPane>(*Main, "panBrowser")->FillRunning());
    // The new browser takes presses at once.
    auto* fresh = static_cast<TFakeBrowserControl*>(&Main->Browser());
    fresh->Forms = {{Field("email")}};
    QSignalSpy finished(Main.get(), &TfrmMain::FillFinished);
    Main->btnFillClick();
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_EQ(fresh->Element(0, 0).Value, "a@example.org");
}

TEST_F(MainBrowserPane, AfterACancelledAddProjectFillAndEditActOnNoProject)
{
    Browser->Forms = {{Field("email")}};
    AddProject(Project("Client A", "a@example.com"));
    ASSERT_NE(Find<TWorkspacePane>(*Main, "panWork")->CurrentProject(), nullptr);
    int opened = 0;
    // The hook stands in for the dialog's modal run. It counts each opening and answers Rejected,
    // as if the user cancelled.
    TModalHook previous = SetModalHook([&opened](QDialog&) {
        ++opened;
        return static_cast<int>(QDialog::Rejected);
    });
    Main->btnAddProjectClick();
    // The previous hook is put back so later dialogs run as before.
    SetModalHook(std::move(previous));
    ASSERT_EQ(opened, 1) << "the Add Project dialog opened";
    // After the cancel, the selector shows no project, although "Client A" is still stored.
    ASSERT_EQ(Find<TSortedComboBox>(*Main, "cbxProjects")->SelectedPosition(), -1) << "the selector shows no project";

    Main->btnFillClick();
    EXPECT_EQ(Browser->PageCallCount(), 0);
    EXPECT_EQ(Browser->Element(0, 0).Value, "");
    // Fill reports the missing selection in the status line instead of a message box.
    EXPECT_EQ(Find<QLabel>(*Main, "MainStatusPanel")->text(), "Select a project first");

    TMessageBox::SetNextAnswer(MsgResult::OK);
    Main->btnEditProjectClick();
    // Edit Project shows exactly one box saying why it does nothing, and the stored record keeps
    // its e-mail.
    ASSERT_EQ(TMessageBox::Shown().size(), 1u) << "Edit Project says why it does nothing";
    EXPECT_NE(TMessageBox::Shown().back().Text.indexOf("Select a project first"), -1);
    EXPECT_EQ(Main->Projects().RecordAt(0).Email, "a@example.com");
}
