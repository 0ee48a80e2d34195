// The submission log's commands in the main window: marks, progress, Next
// Directory, export, names that change, and a log that cannot be used.
#include "WorkspaceTestSupport.h"

#include "LoopbackHttpServer.h"
#include "store/RecordText.h"
#include "store/SubmissionLog.h"
#include "toolkit/SortedComboBox.h"
#include "workspace/DirectoryList.h"
#include "workspace/DirectoryListModel.h"
#include "workspace/FDirectory.h"
#include "workspace/FProject.h"
#include "workspace/WorkspacePane.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>

namespace {

using S = TSubmissionStep;

// The project name goes in the first field and every other field is left empty, ending with "\r\n"
// as each line of Projects.dat does.
std::string ProjectLine(const std::string& name)
{
    return "^" + name + "^^^^^^^^^^^^^^^^\r\n";
}

} // namespace

class SubmissionCommands : public TWorkspaceTest {
protected:
    // The main window with two projects and these directories, each on a
    // port where nothing listens, so opening one fails at once.
    TfrmMain& OpenWith(const std::vector<std::string>& titles)
    {
        // Bakery comes first, so it is the project the selector shows on opening.
        Dir.Write("Projects.dat", ProjectLine("Bakery") + ProjectLine("Garage"));
        TfrmMain& main = OpenMain();
        const std::string closed = "http://127.0.0.1:" + std::to_string(TLoopbackHttpServer::ClosedPort()) + "/";
        for (const std::string& title : titles) {
            auto d = std::make_unique<TDDirectory>();
            d->Title = title;
            d->URL = closed + AsciiLower(title);
            main.Directories().Append(AsciiUpper(title), std::move(d));
        }
        main.FillDirectories();
        return main;
    }
    TSubmissionLog& Log() const { return Main->SubmissionLog(); }
    // The row menu's items, by name.
    QAction* Action(const char* name) const { return Find<QAction>(*Main, name); }
    std::string Progress() const { return Str(Find<QLabel>(*Main, "stpProgress")->text()); }
    int Selected() const { return ::SelectedRow(*Main); }
    std::string SelectedCaption() const
    {
        // The caption of the selected row, which shows which directory a command chose.
        return DirectoryRows(*Main).Row(Selected()).Texts[TDirectoryRow::Caption];
    }
    void Select(int row) { ::SelectRow(*Main, row); }
    // The step the log shows for one project and directory title.
    S Shown(const std::string& project, const std::string& title) { return Log().Entry(project, title).Shown(); }
    // What a column shows, row by row.
    std::vector<std::string> Column(int column) const
    {
        // Reads through the view's model, so the result follows the current sort, filter and
        // hidden rows rather than the collection's order.
        const QAbstractItemModel* model = Find<QTableView>(*Main, "lvwItems")->model();
        std::vector<std::string> texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts.push_back(Str(model->index(row, column).data().toString()));
        return texts;
    }
};

TEST_F(SubmissionCommands, MarksProgressAndNextDirectoryFollowTheList)
{
    TfrmMain& main = OpenWith({"Alpha", "Beta", "Gamma", "Delta"});
    EXPECT_EQ(Progress(), "0 of 4 submitted");
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->Text(), "Bakery");

    Select(1);
    Action("actMarkSubmitted")->trigger();
    EXPECT_EQ(Shown("Bakery", "Beta"), S::Submitted);
    EXPECT_EQ(Progress(), "1 of 4 submitted");

    // The row menu as the user opens it: on the row under the pointer.
    QTableView* view = Find<QTableView>(main, "lvwItems");
    // The centre of Gamma's row in viewport coordinates; the event also carries the global
    // position a real right-click would have.
    const QPoint onGamma = view->visualRect(view->model()->index(2, 0)).center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, onGamma, view->viewport()->mapToGlobal(onGamma));
    QApplication::sendEvent(view->viewport(), &rightClick);
    QMenu* menu = Find<QMenu>(main, "mnuDirectory");
    // Waits up to five seconds for the menu to appear after the event.
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
    EXPECT_EQ(Selected(), 2);
    EXPECT_TRUE(Action("actMarkListed")->isEnabled());
    // The L accelerator chooses the item as a keypress would. Listed counts toward progress like
    // Submitted, giving 2 of 4.
    QTest::keyClick(menu, Qt::Key_L); // Mark as &Listed
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown("Bakery", "Gamma") == S::Listed; }, 5000));
    EXPECT_EQ(Progress(), "2 of 4 submitted");

    // Next Directory: the first row after the selection that is not done,
    // from the top when none follows; it opens the page, which records Opened.
    view->clearSelection();
    Click(Find<QPushButton>(main, "btnNextDirectory"));
    EXPECT_EQ(SelectedCaption(), "Alpha");
    EXPECT_EQ(Shown("Bakery", "Alpha"), S::Opened);
    Click(Find<QPushButton>(main, "btnNextDirectory"));
    EXPECT_EQ(SelectedCaption(), "Delta");
    // After Delta no row follows, so the search goes back to the top and finds Alpha again.
    Click(Find<QPushButton>(main, "btnNextDirectory"));
    EXPECT_EQ(SelectedCaption(), "Alpha") << "Opened is not done";

    // In the list's current order: sorted by title, descending.
    main.lvwItemsColumnClick(0);
    main.lvwItemsColumnClick(0);
    Select(0); // Gamma
    ASSERT_EQ(SelectedCaption(), "Gamma");
    Click(Find<QPushButton>(main, "btnNextDirectory"));
    EXPECT_EQ(SelectedCaption(), "Delta");

    // Marks of one project are not another's; the user's Rejected is done too.
    Find<TSortedComboBox>(main, "cbxProjects")->SelectPosition(1);
    EXPECT_EQ(Progress(), "0 of 4 submitted");
    Find<TSortedComboBox>(main, "cbxProjects")->SelectPosition(0);
    EXPECT_EQ(Progress(), "2 of 4 submitted");
    // Rejects each row in turn; the loop ends with row 3 selected.
    for (int row = 0; row < 4; ++row) {
        Select(row);
        Action("actMarkRejected")->trigger();
    }
    EXPECT_EQ(Progress(), "4 of 4 submitted");
    TMessageBox::SetNextAnswer(MsgResult::OK);
    // When every row is done, a message is shown and the selection stays on row 3.
    Click(Find<QPushButton>(main, "btnNextDirectory"));
    EXPECT_EQ(LastMessage(), "Every directory in the list is submitted, listed or rejected for Bakery.");
    EXPECT_EQ(Selected(), 3);
    // Clear Mark gives back what happened by itself.
    Select(2); // Beta: marked Submitted then Rejected, never opened
    Action("actClearMark")->trigger();
    EXPECT_EQ(Shown("Bakery", "Beta"), S::None);
    Select(0); // Gamma
    Action("actClearMark")->trigger();
    EXPECT_EQ(Progress(), "2 of 4 submitted");
    EXPECT_EQ(TMessageBox::Shown().size(), 1u);

    // The marks were committed: another copy of the log reads them.
    main.close();
    // The window is destroyed before a second log opens the same file.
    Main.reset();
    TSubmissionLog reopened;
    reopened.Open(Dir.File(QString::fromLatin1(TSubmissionLog::FileName)));
    EXPECT_EQ(reopened.Entry("Bakery", "Delta").Shown(), S::Rejected);
    EXPECT_EQ(reopened.Entry("Bakery", "Alpha").Shown(), S::Rejected);
    EXPECT_EQ(reopened.Entry("Bakery", "Gamma").Shown(), S::None);
}

TEST_F(SubmissionCommands, HistoryFollowsEditsAndDeletingAProjectAsksAboutIt)
{
    TfrmMain& main = OpenWith({"Alpha", "Beta"});
    Select(0);
    // Marks Alpha as Listed for Bakery. Row 0 stays selected across the project change, so Alpha
    // is rejected for Garage.
    Action("actMarkListed")->trigger();
    Find<TSortedComboBox>(main, "cbxProjects")->SelectPosition(1); // Garage
    Action("actMarkRejected")->trigger();
    Find<TSortedComboBox>(main, "cbxProjects")->SelectPosition(0); // Bakery

    // Renaming the project carries its log entries over to the new name, so progress is still 1 of
    // 2.
    TScriptedDialog<TfrmProject> rename([](TfrmProject& d) {
        TypeInto(Find<QLineEdit>(d, "edtProjName"), "Bakery Two");
        EXPECT_TRUE(PressOk(d));
    });
    Click(Find<QPushButton>(main, "btnEditProject"));
    ASSERT_EQ(rename.Runs(), 1);
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->Text(), "Bakery Two");
    EXPECT_EQ(Shown("Bakery Two", "Alpha"), S::Listed);
    EXPECT_EQ(Progress(), "1 of 2 submitted");

    Select(0);
    // Changing the title and address of a directory moves both projects' entries to the new title,
    // and Garage's record takes the new URL.
    TScriptedDialog<TfrmDirectory> edit([](TfrmDirectory& d) {
        TypeInto(Find<QLineEdit>(d, "edtTitle"), "Alpha Links");
        TypeInto(Find<QLineEdit>(d, "edtURL"), "https://alpha-links.example/add");
        EXPECT_TRUE(PressOk(d));
    });
    Click(Find<QPushButton>(main, "btnEditDirectory"));
    ASSERT_EQ(edit.Runs(), 1);
    EXPECT_EQ(Shown("Bakery Two", "Alpha Links"), S::Listed);
    EXPECT_EQ(Shown("Garage", "Alpha Links"), S::Rejected);
    const auto records = Log().Records("Garage");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].URL, "https://alpha-links.example/add");

    // Deleting asks about the history; No keeps it, Yes deletes it.
    TMessageBox::SetNextAnswer(MsgResult::OK);
    TMessageBox::SetNextAnswer(MsgResult::No);
    Click(Find<QPushButton>(main, "btnDeleteProject")); // Bakery Two
    ASSERT_EQ(TMessageBox::Shown().size(), 2u);
    EXPECT_EQ(Str(TMessageBox::Shown()[1].Text), "Delete the submission history of Bakery Two too?");
    EXPECT_TRUE(Log().HasHistory("Bakery Two"));
    // Yes removes Garage's history and leaves Bakery Two's history in place.
    TMessageBox::SetNextAnswer(MsgResult::OK);
    TMessageBox::SetNextAnswer(MsgResult::Yes);
    Click(Find<QPushButton>(main, "btnDeleteProject")); // Garage
    EXPECT_EQ(TMessageBox::Shown().size(), 4u);
    EXPECT_FALSE(Log().HasHistory("Garage"));
    EXPECT_TRUE(Log().HasHistory("Bakery Two"));
}

TEST_F(SubmissionCommands, ExportWritesTheProjectsLogAsCsv)
{
    TfrmMain& main = OpenWith({"Alpha", "Beta, the \"Second\""});
    EXPECT_EQ(Find<QPushButton>(main, "btnExportSubmissions")->accessibleName(), "Export Submissions");
    TMessageBox::SetNextAnswer(MsgResult::OK);
    // With nothing recorded there is only a message and no save dialog; no scripted dialog exists
    // yet.
    Click(Find<QPushButton>(main, "btnExportSubmissions"));
    EXPECT_EQ(LastMessage(), "Nothing has been recorded for Bakery yet.");

    // A fixed clock makes the Date column predictable. The expected date below is formatted from
    // the same seconds in local time, so the check holds in any time zone.
    Log().SetClock([] { return std::int64_t(1796904000); });
    Select(1);
    Action("actMarkSubmitted")->trigger();
    Select(0);
    Action("actMarkListed")->trigger();
    const QString target = Dir.File(QStringLiteral("out.csv"));
    TScriptedDialog<QFileDialog> save([&](QFileDialog& d) {
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        d.selectFile(target);
        // Called through QDialog, where accept is a public slot.
        static_cast<QDialog&>(d).accept();
    });
    Action("actExport")->trigger();
    ASSERT_EQ(save.Runs(), 1);
    const std::string date =
        QDateTime::fromSecsSinceEpoch(1796904000).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    // The port is read back from the recorded URL, so the expected rows use the same address the
    // log stored.
    const std::string port = std::to_string(QUrl(QString::fromStdString(Log().Records("Bakery")[0].URL)).port());
    // Rows come in list order, and lines end in "\r\n". A field holding a comma or a quote is
    // wrapped in quotes, with inner quotes doubled: Beta, the "Second" becomes "Beta, the
    // ""Second""".
    EXPECT_EQ(ReadFileBytes(target), "Directory,URL,Step,Date\r\n"
                                     "Alpha,http://127.0.0.1:" + port + "/alpha,Listed," + date + "\r\n"
                                     "\"Beta, the \"\"Second\"\"\",\"http://127.0.0.1:" + port
                                         + "/beta, the \"\"second\"\"\",Submitted," + date + "\r\n");
}

TEST_F(SubmissionCommands, ALogThatCannotBeUsedIsReportedOnceAndCommandsSayWhy)
{
    // Text that is not a database; the dots make the file larger than a short header.
    const std::string foreign = "Tarnwick notes, not a database\r\n" + std::string(5000, '.');
    Dir.Write("Submissions.db", foreign);
    // Queued before the window opens, because the warning is shown while the window is being
    // built.
    TMessageBox::SetNextAnswer(MsgResult::OK);
    TfrmMain& main = OpenWith({"Alpha"});
    ASSERT_EQ(TMessageBox::Shown().size(), 1u);
    EXPECT_EQ(TMessageBox::Shown()[0].Kind, mkWarning);
    EXPECT_TRUE(TMessageBox::Shown()[0].Text.startsWith(QLatin1String("Submissions.db is not a submission log")));
    EXPECT_EQ(Progress(), "No submission log");

    Select(0);
    TMessageBox::SetNextAnswer(MsgResult::OK);
    Action("actMarkListed")->trigger();
    EXPECT_TRUE(LastMessage().starts_with("Marking a directory needs the submission log, which is not available:"));
    TMessageBox::SetNextAnswer(MsgResult::OK);
    Click(Find<QPushButton>(main, "btnNextDirectory"));
    EXPECT_TRUE(LastMessage().starts_with("Next Directory needs the submission log")) << LastMessage();
    // Going to a directory still works; nothing is written anywhere.
    Click(Find<QPushButton>(main, "btnGoDirectory"));
    main.close();
    EXPECT_EQ(Dir.Read("Submissions.db"), foreign);
    EXPECT_EQ(TMessageBox::Shown().size(), 3u);
}

TEST_F(SubmissionCommands, StatusColumnFilterAndHideSubmittedFollowTheProjectTheLogAndTheListsOrder)
{
    using Texts = std::vector<std::string>;
    TfrmMain& main = OpenWith({"Alpha Links", "Beta Directory", "Gamma Links", "Delta Links", "Epsilon", "Zeta"});
    TWorkspacePane& pane = *Find<TWorkspacePane>(main, "panWork");
    const std::int64_t at = 1796904000;
    Log().SetClock([=] { return at; });
    // Status cells show the step, a space and the ISO date of the fixed clock.
    const std::string day = " " + QDateTime::fromSecsSinceEpoch(at).date().toString(Qt::ISODate).toStdString();
    Select(1);
    Action("actMarkSubmitted")->trigger();
    Select(2);
    Action("actMarkListed")->trigger();
    Select(5);
    Action("actMarkRejected")->trigger();
    EXPECT_EQ(Column(5), (Texts{"", "Submitted" + day, "Listed" + day, "", "", "Rejected" + day}));

    // Sorted by Status like any column; another project's steps then show in the same rows.
    main.lvwItemsColumnClick(TDirectoryListModel::StatusColumn);
    EXPECT_EQ(Column(0), (Texts{"Alpha Links", "Delta Links", "Epsilon", "Gamma Links", "Zeta", "Beta Directory"}));
    // Garage shows empty steps in the same rows and keeps Bakery's order. Switching back shows
    // Bakery's steps again in those rows.
    Find<TSortedComboBox>(main, "cbxProjects")->SelectPosition(1); // Garage
    EXPECT_EQ(Column(5), Texts(6, ""));
    Select(0);
    Action("actMarkListed")->trigger();
    EXPECT_EQ(Column(5)[0], "Listed" + day);
    Find<TSortedComboBox>(main, "cbxProjects")->SelectPosition(0); // Bakery
    EXPECT_EQ(Column(5), (Texts{"", "", "", "Listed" + day, "Rejected" + day, "Submitted" + day}));

    // The filter as typed, in any case, keeping the list's order.
    QTest::keyClicks(Find<QLineEdit>(pane, "edtFilter"), "LiNkS");
    EXPECT_EQ(Column(0), (Texts{"Alpha Links", "Delta Links", "Gamma Links"}));
    EXPECT_EQ(Str(Find<QLabel>(main, "stpItems")->text()), "3 directories listed");
    // Next Directory goes through the rows shown only: Epsilon, not done, is not one.
    Find<QTableView>(main, "lvwItems")->clearSelection();
    Click(Find<QPushButton>(main, "btnNextDirectory"));
    EXPECT_EQ(SelectedCaption(), "Alpha Links");
    Click(Find<QPushButton>(main, "btnNextDirectory"));
    EXPECT_EQ(SelectedCaption(), "Delta Links");
    EXPECT_EQ(Shown("Bakery", "Delta Links"), S::Opened);
    Click(Find<QPushButton>(main, "btnNextDirectory"));
    EXPECT_EQ(SelectedCaption(), "Alpha Links");
    // "%" matches no title, so it is not taken as a wildcard. The empty filter that follows shows
    // all six rows again.
    TypeInto(Find<QLineEdit>(pane, "edtFilter"), "%");
    EXPECT_EQ(Column(0), Texts{});
    EXPECT_EQ(Str(Find<QLabel>(main, "stpItems")->text()), "0 directories listed");
    TypeInto(Find<QLineEdit>(pane, "edtFilter"), "");
    EXPECT_EQ(Column(0).size(), 6u);

    // Hide submitted: Submitted and Listed go, Rejected stays; a row marked
    // later goes at once, and Next Directory goes on from its place.
    QTest::keyClick(Find<QCheckBox>(pane, "chkHideSubmitted"), Qt::Key_Space);
    ASSERT_TRUE(Find<QCheckBox>(pane, "chkHideSubmitted")->isChecked());
    EXPECT_EQ(Column(0), (Texts{"Epsilon", "Alpha Links", "Delta Links", "Zeta"}));
    // Row 1 is Alpha Links. Once marked Submitted it disappears, and progress counts Beta, Gamma,
    // Zeta and Alpha as 4 of 6.
    Select(1);
    Action("actMarkSubmitted")->trigger();
    EXPECT_EQ(Column(0), (Texts{"Epsilon", "Delta Links", "Zeta"}));
    EXPECT_EQ(Str(Find<QLabel>(main, "stpItems")->text()), "3 directories listed");
    EXPECT_EQ(Progress(), "4 of 6 submitted");
    // The search continues from the place of the row that vanished and lands on Delta Links, since
    // Zeta is Rejected.
    Click(Find<QPushButton>(main, "btnNextDirectory"));
    EXPECT_EQ(SelectedCaption(), "Delta Links");
    QTest::keyClick(Find<QCheckBox>(pane, "chkHideSubmitted"), Qt::Key_Space);
    EXPECT_EQ(Column(0).size(), 6u);
    EXPECT_EQ(TMessageBox::Shown().size(), 0u);
}

TEST_F(SubmissionCommands, NextDirectoryRefusesAnAddressThatIsNoPageAsGoToDirectoryDoes)
{
    TfrmMain& main = OpenWith({"Alpha", "Evil", "Gamma"});
    // A copy of the record is changed and stored back. FillDirectories then refreshes the rows
    // from it.
    TDDirectory evil = main.Directories().RecordAt(1);
    evil.URL = "javascript:document.title='stolen'";
    main.Directories().SetRecord(1, evil);
    main.FillDirectories();
    // Counts the pane's requests to open a page, separate from the log.
    QSignalSpy opened(Find<TWorkspacePane>(main, "panWork"), &TWorkspacePane::OpenDirectory);
    Select(0);
    TMessageBox::SetNextAnswer(MsgResult::OK);
    // From Alpha, Evil is the next row not done. It is selected, a message naming the address is
    // shown, and no page is opened, so its step stays None.
    Click(Find<QPushButton>(main, "btnNextDirectory"));
    EXPECT_EQ(SelectedCaption(), "Evil");
    ASSERT_EQ(TMessageBox::Shown().size(), 1u);
    EXPECT_NE(LastMessage().find("javascript:"), std::string::npos) << LastMessage();
    EXPECT_EQ(opened.count(), 0);
    EXPECT_EQ(Shown("Bakery", "Evil"), S::None) << "nothing was opened";
    // The next press goes on past it.
    Click(Find<QPushButton>(main, "btnNextDirectory"));
    EXPECT_EQ(SelectedCaption(), "Gamma");
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(Shown("Bakery", "Gamma"), S::Opened);
}
