// The workspace pane on its own, driven through its controls and heard
// through its signals, with no main window around it.
#include "WorkspaceTestSupport.h"

#include "store/RecordText.h"
#include "store/UGeneral.h"
#include "toolkit/ListView.h"
#include "toolkit/SortedComboBox.h"
#include "workspace/DirectoryList.h"
#include "workspace/FProject.h"
#include "workspace/WorkspacePane.h"

#include <QSignalSpy>

namespace {

// Pane is declared last so it is destroyed first, before the collections and message box it was
// given.
struct TPaneFixture {
    TDProjects Projects;
    TDDirectories Directories;
    TMessageBox Messages;
    std::unique_ptr<TWorkspacePane> Pane;

    TPaneFixture()
    {
        // Cleared in the constructor and again in the destructor, so queued answers and shown
        // messages from one test do not reach another.
        TMessageBox::ClearScript();
        for (const char* title : {"Alpha", "Beta"}) {
            auto d = std::make_unique<TDDirectory>();
            d->Title = title;
            d->URL = std::string("http://") + title + ".example/submit";
            std::string key = AsciiUpper(d->Title);
            Directories.Append(std::move(key), std::move(d));
        }
        auto p = std::make_unique<TDProject>();
        p->ProjName = "Bakery";
        Projects.Append("BAKERY", std::move(p));
        Pane = std::make_unique<TWorkspacePane>(Projects, Directories, Messages);
        Pane->resize(700, 250);
        Pane->show();
    }
    ~TPaneFixture() { TMessageBox::ClearScript(); }
};

} // namespace

TEST(WorkspacePane, TellsTheWindowThroughItsSignals)
{
    TPaneFixture f;
    // The spies are created before the fills so they catch the first signals. Only one count
    // signal arrives, carrying 2, after both fills.
    QSignalSpy counted(f.Pane.get(), &TWorkspacePane::DirectoryCountChanged);
    QSignalSpy opened(f.Pane.get(), &TWorkspacePane::OpenDirectory);
    f.Pane->FillProjects();
    f.Pane->FillDirectories();
    ASSERT_EQ(counted.count(), 1);
    EXPECT_EQ(counted[0][0].toInt(), 2);

    // Without a selection Enter opens nothing; with one, the row's address.
    Find<TListView>(*f.Pane, "lvwItems")->setFocus();
    // Return with no row selected opens nothing. After row 1 is selected, the keypad Enter opens
    // Beta's address.
    QTest::keyClick(Find<TListView>(*f.Pane, "lvwItems"), Qt::Key_Return);
    EXPECT_EQ(opened.count(), 0);
    SelectRow(*f.Pane, 1);
    QTest::keyClick(Find<TListView>(*f.Pane, "lvwItems"), Qt::Key_Enter);
    ASSERT_EQ(opened.count(), 1);
    // The signal carries the address and title as a TDirectoryOpening inside a QVariant.
    const auto opening = opened[0][0].value<TDirectoryOpening>();
    EXPECT_EQ(opening.URL, "http://Beta.example/submit");
    EXPECT_EQ(opening.Title, "Beta");

    // The selector names the current project; deleting it leaves none.
    ASSERT_NE(f.Pane->CurrentProject(), nullptr);
    EXPECT_EQ(f.Pane->CurrentProject()->ProjName, "Bakery");
    // Answers the delete confirmation. Afterward the collection is empty and the pane has no
    // current project.
    TMessageBox::SetNextAnswer(MsgResult::OK);
    QTest::mouseClick(Find<QPushButton>(*f.Pane, "btnDeleteProject"), Qt::LeftButton);
    ASSERT_EQ(TMessageBox::Shown().size(), 1u);
    EXPECT_EQ(f.Projects.Count(), 0);
    EXPECT_EQ(f.Pane->CurrentProject(), nullptr);
}

TEST(WorkspacePane, DialogsWriteTheCollectionsTheyAreGiven)
{
    TPaneFixture f;
    // The selector is filled first, so it holds Bakery before the add.
    f.Pane->FillProjects();
    {
        TScriptedDialog<TfrmProject> add([](TfrmProject& d) {
            TypeInto(Find<QLineEdit>(d, "edtProjName"), QStringLiteral("Florist"));
            EXPECT_TRUE(PressOk(d));
        });
        QTest::mouseClick(Find<QPushButton>(*f.Pane, "btnAddProject"), Qt::LeftButton);
    }
    // The dialog writes into the fixture's own collection, appending Florist at index 1. The
    // selector then shows Florist, and the current index is that position.
    ASSERT_EQ(f.Projects.Count(), 2);
    EXPECT_EQ(f.Projects.RecordAt(1).ProjName, "Florist");
    EXPECT_EQ(Find<TSortedComboBox>(*f.Pane, "cbxProjects")->Text(), "Florist");
    EXPECT_EQ(f.Pane->CurrentProjectIndex(), 1);
}
