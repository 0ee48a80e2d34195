// The main window's keyboard shortcuts, pressed in the real window against a
// fake browser.
#include "FakeBrowserControl.h"
#include "TestSupport.h"

#include "shell/FMain.h"
#include "shell/VendorAddresses.h"
#include "store/RecordText.h"
#include "toolkit/ListView.h"
#include "toolkit/SortedComboBox.h"
#include "workspace/WorkspacePane.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

using TLog = std::vector<std::string>;

// Each test gets a main window with a fake browser that records every call in Log, one directory
// row and one project, shown as the active window.
class Keyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        TMessageBox::ClearScript();
        TMainOptions options;
        options.AppDir = Dir.Path();
        // Keeps the startup timer from firing during the tests.
        options.ArmStartupTimer = false;
        Main = std::make_unique<TfrmMain>(options);
        auto fake = std::make_unique<TFakeBrowserControl>();
        Browser = fake.get();
        Main->SetBrowserControl(std::move(fake));
        auto directory = std::make_unique<TDDirectory>();
        directory->Title = "Open Web Index";
        directory->URL = "http://index.example/submit";
        // Row 0 then has a web address for the open keys to navigate to.
        Main->Directories().Append("OPEN WEB INDEX", std::move(directory));
        Main->FillDirectories();
        auto project = std::make_unique<TDProject>();
        project->ProjName = "Sample Bakery";
        Main->Projects().Append("SAMPLE BAKERY", std::move(project));
        Main->FillProjects();
        Main->show();
        // Window shortcuts only fire in the active window, so setup fails unless the window really
        // becomes active.
        QApplication::setActiveWindow(Main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
    }

    // Presses `key` where the focus is and returns what the browser was asked.
    TLog Press(QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Waits until the focus has really moved, then clears the log so only this key's browser
        // calls come back.
        focus->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(QTest::qWaitFor([&] { return focus->hasFocus(); }, 5000));
        Browser->Log.clear();
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        return Browser->Log;
    }

    TTempAppDir Dir;
    std::unique_ptr<TfrmMain> Main;
    TFakeBrowserControl* Browser = nullptr;
};

} // namespace

TEST_F(Keyboard, TheBrowserKeysWorkFromAnywhereInTheWindowAndEscOnlyInTheBrowser)
{
    Browser->CanGoBack = Browser->CanGoForward = true;
    QWidget* list = Find<TListView>(*Main, "lvwItems");
    // The fake logs "Busy" whenever it is asked whether a load is running, before the command
    // itself.
    EXPECT_EQ(Press(list, Qt::Key_Left, Qt::AltModifier), (TLog{"Busy", "GoBack"}));
    EXPECT_EQ(Press(list, Qt::Key_Right, Qt::AltModifier), (TLog{"Busy", "GoForward"}));
    EXPECT_EQ(Press(Find<TSortedComboBox>(*Main, "cbxProjects"), Qt::Key_F5), (TLog{"Busy", "Refresh"}));
    EXPECT_EQ(Press(list, Qt::Key_Home, Qt::AltModifier),
              (TLog{"Busy", "Navigate " + std::string(HomePageURL)}));

    // Busy, so Esc has a load to stop.
    Browser->BusyFlag = true;
    // Esc in the directory list is the list's own business.
    EXPECT_EQ(Press(list, Qt::Key_Escape), TLog{});
    EXPECT_EQ(Press(Find<QToolButton>(*Main, "btnHome"), Qt::Key_Escape), (TLog{"Busy", "Stop"}));
    Browser->BusyFlag = true; // the stop ended the load
    EXPECT_EQ(Press(Find<QWebEngineView>(*Main, "EmbeddedWB1"), Qt::Key_Escape), (TLog{"Busy", "Stop"}));
    Browser->BusyFlag = false;

    // Fill writes the selected project into the page.
    Browser->Forms = {{TFakeElement{}}};
    QSignalSpy filled(Main.get(), &TfrmMain::FillFinished);
    // Ctrl+Shift+F triggers Fill for the selected project.
    Press(list, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    // The signal may already have fired during the key click, so the count is checked before
    // waiting.
    ASSERT_TRUE(filled.count() == 1 || filled.wait(5000));
    EXPECT_GE(Browser->PageCallCount(), 1);
}

TEST_F(Keyboard, TheListOpensItsDirectoryAndCtrlPReachesTheProjects)
{
    QTableView* list = Find<TListView>(*Main, "lvwItems");
    list->selectRow(0);
    EXPECT_EQ(Press(list, Qt::Key_Return, Qt::ControlModifier), TLog{"Navigate http://index.example/submit"});
    // The keypad's Enter needs the keypad modifier to match the second shortcut key.
    EXPECT_EQ(Press(list, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier),
              TLog{"Navigate http://index.example/submit"});
    // Only in the list: elsewhere Ctrl+Return opens nothing.
    EXPECT_EQ(Press(Find<QToolButton>(*Main, "btnHome"), Qt::Key_Return, Qt::ControlModifier), TLog{});

    // Ctrl+P reaches the selector from the list and, below, from a browser button.
    Press(list, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Find<TSortedComboBox>(*Main, "cbxProjects")->hasFocus(); }, 5000));
    Press(Find<QToolButton>(*Main, "btnFill"), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Find<TSortedComboBox>(*Main, "cbxProjects")->hasFocus(); }, 5000));
}

TEST_F(Keyboard, CtrlFReachesTheFilterWhoseDownKeyGoesOnIntoTheRowsItShows)
{
    QLineEdit* filter = Find<QLineEdit>(*Main, "edtFilter");
    // Ctrl+F works from outside the pane as well.
    Press(Find<QToolButton>(*Main, "btnFill"), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return filter->hasFocus(); }, 5000));
    // "WEB" still lets "Open Web Index" through, so one row remains to be reached.
    QTest::keyClicks(filter, "WEB");
    // Tab from the filter lands on the checkbox next to it.
    QTest::keyClick(filter, Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Find<QCheckBox>(*Main, "chkHideSubmitted")->hasFocus(); }, 5000));
    filter->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return filter->hasFocus(); }, 5000));
    Browser->Log.clear();
    // Down selects row 0, since no row is selected yet, and moves the focus into the list.
    QTest::keyClick(filter, Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find<TListView>(*Main, "lvwItems")->hasFocus(); }, 5000));
    // Ctrl+Return opens the row that the Down key selected.
    QTest::keyClick(Find<TListView>(*Main, "lvwItems"), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Browser->Log, TLog{"Navigate http://index.example/submit"});
}

TEST_F(Keyboard, TheListsShortcutsAreNamedInTheTooltipsOfWhatTheyReach)
{
    // The navigation buttons' tooltips are checked with the rest of the window's layout.
    EXPECT_EQ(Find<QPushButton>(*Main, "btnGoDirectory")->toolTip(), "Go to Directory (Ctrl+Return)");
    // The tooltips come from the accessible names plus the shortcut text.
    EXPECT_EQ(Find<TSortedComboBox>(*Main, "cbxProjects")->toolTip(), "Select Project (Ctrl+P)");
    EXPECT_EQ(Find<QLineEdit>(*Main, "edtFilter")->toolTip(), "Filter directories (Ctrl+F)");
}
