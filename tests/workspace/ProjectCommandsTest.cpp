/*
 * Drives the project dialog through the main window's Add, Edit and Delete buttons, then checks
 * the stored projects and the project selector. Each test writes a projects file into the test
 * directory and opens the main window. It then registers a script that runs against the project
 * dialog opened by the next button click. Message boxes answer with a scripted result and are
 * recorded for checks. The selector lists names in sorted order while the collection keeps file
 * order, so the tests keep a selector position apart from a collection index.
 */
#include "WorkspaceTestSupport.h"

#include "toolkit/Memo.h"
#include "toolkit/SortedComboBox.h"
#include "workspace/FProject.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include <vector>

namespace {

// A projects file line: name, first name, city and Extra set, the rest empty.
std::string ProjectLine(const std::string& name, const std::string& extra = {},
                        const std::string& firstName = {}, const std::string& city = {})
{
    // Order in the file: ProjName FirstName LastName Email Username Password
    // Address City State Zip MainURL Titles Keywords Description RecpURL Extra.
    return "^" + name + "^" + firstName + "^^^^^^" + city + "^^^^^^^^" + extra + "^\r\n";
}

// Collects the selector's entries in display order, which is the sorted order, not the
// collection's.
std::vector<std::string> SelectorEntries(const TSortedComboBox& box)
{
    std::vector<std::string> entries;
    for (int i = 0; i < box.EntryCount(); ++i)
        entries.push_back(box.EntryAt(i));
    return entries;
}

using TProjectScript = TScriptedDialog<TfrmProject>;

} // namespace

// The fixture base supplies the test directory, OpenMain and the message-box record that these
// tests use.
class ProjectCommands : public TWorkspaceTest {};

TEST_F(ProjectCommands, DialogLayoutAndKeys)
{
    Dir.Write("Projects.dat", ProjectLine("Site", "", "Ann"));
    TfrmMain& main = OpenMain();

    TProjectScript script([](TfrmProject& d) {
        EXPECT_EQ(Str(d.windowTitle()), "Add Project");
        // Exact sizes and rectangles pin the dialog's layout in pixels, so any layout change must
        // update these values.
        EXPECT_EQ(d.size(), QSize(485, 413));
        EXPECT_EQ(d.focusWidget(), Find<QLineEdit>(d, "edtProjName"));
        // -1 marks Add mode. In Edit mode this holds the collection index of the edited project,
        // as the later tests show.
        EXPECT_EQ(d.EditIndex(), -1);
        EXPECT_EQ(Find<QLineEdit>(d, "edtProjName")->geometry(), QRect(83, 8, 126, 21));
        EXPECT_EQ(Find<QTabWidget>(d, "bsSkinPageControl1")->geometry(), QRect(8, 36, 457, 333));
        EXPECT_EQ(Find<QTabWidget>(d, "bsSkinPageControl1")->currentIndex(), 0);
        EXPECT_EQ(Str(Find<QTabWidget>(d, "bsSkinPageControl1")->tabText(0)), "Personal Information");
        EXPECT_EQ(Str(Find<QTabWidget>(d, "bsSkinPageControl1")->tabText(1)), "Website Information");
        EXPECT_EQ(Find<QLineEdit>(d, "edtFirstName")->geometry(), QRect(104, 13, 338, 21));
        EXPECT_EQ(Find<QLineEdit>(d, "edtPassword")->geometry(), QRect(104, 144, 338, 21));
        EXPECT_EQ(Find<QLineEdit>(d, "edtZip")->geometry(), QRect(104, 275, 338, 21));
        EXPECT_EQ(Find<QLineEdit>(d, "edtMainURL")->geometry(), QRect(97, 13, 345, 21));
        EXPECT_EQ(Find<QLineEdit>(d, "edtRecpURL")->geometry(), QRect(97, 37, 345, 21));
        EXPECT_EQ(Find<TMemo>(d, "memTitles")->geometry(), QRect(12, 85, 430, 55));
        EXPECT_EQ(Find<TMemo>(d, "memDescription")->geometry(), QRect(12, 166, 430, 55));
        EXPECT_EQ(Find<TMemo>(d, "memKeywords")->geometry(), QRect(12, 248, 430, 55));
        EXPECT_EQ(Find<QPushButton>(d, "bsSkinButton1")->geometry(), QRect(157, 378, 75, 25));
        EXPECT_EQ(Str(Find<QPushButton>(d, "bsSkinButton1")->text()), "Ok");
        EXPECT_EQ(Find<QPushButton>(d, "bsSkinButton2")->geometry(), QRect(238, 378, 75, 25));
        EXPECT_EQ(Str(Find<QPushButton>(d, "bsSkinButton2")->text()), "Cancel");

        // Labels, as the user reads them, name their fields for assistive technology.
        EXPECT_EQ(Str(Find<QLineEdit>(d, "edtState")->accessibleName()), "State/Province");
        EXPECT_EQ(Str(Find<QLineEdit>(d, "edtZip")->accessibleName()), "Zip/Postal Code");
        EXPECT_EQ(Str(Find<TMemo>(d, "memKeywords")->accessibleName()),
                  "Specify the keywords, one set per line. It will be posted in this order:");
        EXPECT_EQ(Str(Find<QLabel>(d, "lblProjName")->text()), "Project Name:");

        // The name takes 15 characters; the password shows as typed.
        QTest::keyClicks(Find<QLineEdit>(d, "edtProjName"), "abcdefghijklmnopqrst");
        EXPECT_EQ(Str(Find<QLineEdit>(d, "edtProjName")->text()), "abcdefghijklmno");
        EXPECT_EQ(Find<QLineEdit>(d, "edtPassword")->echoMode(), QLineEdit::Normal);
        // The email field has no length limit like the name's: all 40000 characters stay.
        const QString longText(40000, QLatin1Char('x'));
        Find<QLineEdit>(d, "edtEmail")->insert(longText);
        EXPECT_EQ(Find<QLineEdit>(d, "edtEmail")->text().size(), longText.size());

        // Neither Esc nor Enter presses a button (Enter on Ok would warn about the name).
        Find<QLineEdit>(d, "edtProjName")->clear();
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        Find<QPushButton>(d, "bsSkinButton1")->setFocus();
        QTest::keyClick(Find<QPushButton>(d, "bsSkinButton1"), Qt::Key_Return);
        QTest::keyClick(Find<QPushButton>(d, "bsSkinButton1"), Qt::Key_Enter);
        EXPECT_TRUE(d.isVisible());
        // The name was cleared first, so a press of Ok would have shown the blank-name warning. An
        // empty record shows that neither key reached Ok.
        EXPECT_TRUE(TMessageBox::Shown().empty());

        // The frame's close box counts as Cancel.
        d.close();
    });
    // The script runs while this click has the dialog open, and Runs counts how many times it ran.
    Find<QPushButton>(main, "btnAddProject")->click();
    EXPECT_EQ(script.Runs(), 1);
    // Closing by the frame counted as Cancel, so the project from the file is still the only one.
    EXPECT_EQ(main.Projects().Count(), 1);
}

TEST_F(ProjectCommands, TabOrderRunsThroughNamePagesAndButtons)
{
    TfrmMain& main = OpenMain();
    TProjectScript script([](TfrmProject& d) {
        // Tab moves focus only within the active window, so the test waits for activation before
        // walking.
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        Find<QLineEdit>(d, "edtProjName")->setFocus();
        // Presses Tab the given number of times from the current focus and records each widget
        // reached. The page control's tab bar is recorded as "tabs".
        auto walk = [&d](int steps) {
            std::vector<std::string> names;
            for (int i = 0; i < steps; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* focus = QApplication::focusWidget();
                names.push_back(focus == Find<QTabWidget>(d, "bsSkinPageControl1")->tabBar() ? "tabs" : Str(focus->objectName()));
            }
            return names;
        };
        // From the name field, Tab reaches the tab bar, the first page's fields and both buttons,
        // then wraps to the name field and the tab bar again.
        EXPECT_EQ(walk(14), (std::vector<std::string>{"tabs", "edtFirstName", "edtLastName", "edtEmail",
                                                      "edtUsername", "edtPassword", "edtAddress", "edtCity",
                                                      "edtState", "edtZip", "bsSkinButton1", "bsSkinButton2",
                                                      "edtProjName", "tabs"}));
        // With the second page current, the same tab bar leads into that page's URL fields and
        // memos instead.
        Find<QTabWidget>(d, "bsSkinPageControl1")->setCurrentIndex(1);
        Find<QTabWidget>(d, "bsSkinPageControl1")->tabBar()->setFocus();
        EXPECT_EQ(walk(9), (std::vector<std::string>{"edtMainURL", "edtRecpURL", "memTitles", "memDescription",
                                                     "memKeywords", "bsSkinButton1", "bsSkinButton2",
                                                     "edtProjName", "tabs"}));
        Click(Find<QPushButton>(d, "bsSkinButton2"));
    });
    Find<QPushButton>(main, "btnAddProject")->click();
    EXPECT_EQ(script.Runs(), 1);
}

TEST_F(ProjectCommands, AddRefusesBlankAndDuplicateNamesAndStoresEveryField)
{
    // ABC exists so that the duplicate-name check has something to match.
    Dir.Write("Projects.dat", ProjectLine("ABC"));
    TfrmMain& main = OpenMain();

    TProjectScript script([](TfrmProject& d) {
        // A name made only of blanks is refused as no name at all.
        TypeInto(Find<QLineEdit>(d, "edtProjName"), "   ");
        EXPECT_EQ(PressOkForWarning(d), "Please specify a project name!");
        TypeInto(Find<QLineEdit>(d, "edtProjName"), "abc");
        // "abc" differs from "ABC" only by case and is refused as a duplicate.
        EXPECT_EQ(PressOkForWarning(d), "This project name already exists. Please specify a new name.");

        // A leading blank makes the name differ from ABC, so it is accepted with the blank kept.
        TypeInto(Find<QLineEdit>(d, "edtProjName"), " abc");
        QTest::keyClicks(Find<QLineEdit>(d, "edtFirstName"), "Ann");
        QTest::keyClicks(Find<QLineEdit>(d, "edtLastName"), "Lee");
        QTest::keyClicks(Find<QLineEdit>(d, "edtEmail"), "ann@example.com");
        QTest::keyClicks(Find<QLineEdit>(d, "edtUsername"), "ann");
        QTest::keyClicks(Find<QLineEdit>(d, "edtPassword"), "s3cret pw");
        QTest::keyClicks(Find<QLineEdit>(d, "edtAddress"), "1 Main St");
        QTest::keyClicks(Find<QLineEdit>(d, "edtCity"), "Springfield");
        QTest::keyClicks(Find<QLineEdit>(d, "edtState"), "IL");
        QTest::keyClicks(Find<QLineEdit>(d, "edtZip"), "62701");
        QTest::keyClicks(Find<QLineEdit>(d, "edtMainURL"), "http://example.com/");
        QTest::keyClicks(Find<QLineEdit>(d, "edtRecpURL"), "http://example.com/links");
        // Each Return ends a line. "Title A", Return, "Title B", Return is stored as "Title
        // A$$Title B", and "k1, k2" with two Returns as "k1, k2$$". Lines are joined by $$, and
        // the empty line after the last Return is not stored.
        QTest::keyClicks(Find<TMemo>(d, "memTitles"), "Title A");
        QTest::keyClick(Find<TMemo>(d, "memTitles"), Qt::Key_Return);
        QTest::keyClicks(Find<TMemo>(d, "memTitles"), "Title B");
        QTest::keyClick(Find<TMemo>(d, "memTitles"), Qt::Key_Return);
        QTest::keyClicks(Find<TMemo>(d, "memDescription"), "Only line");
        QTest::keyClicks(Find<TMemo>(d, "memKeywords"), "k1, k2");
        QTest::keyClick(Find<TMemo>(d, "memKeywords"), Qt::Key_Return);
        QTest::keyClick(Find<TMemo>(d, "memKeywords"), Qt::Key_Return);
        EXPECT_TRUE(PressOk(d));
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    Find<QPushButton>(main, "btnAddProject")->click();

    // The new project is appended after ABC at collection index 1, and its key is the upper-cased
    // name.
    ASSERT_EQ(main.Projects().Count(), 2);
    EXPECT_EQ(main.Projects().KeyAt(1), " ABC") << "the key keeps the leading blank";
    TDProject expected;
    expected.ProjName = " abc";
    expected.FirstName = "Ann";
    expected.LastName = "Lee";
    expected.Email = "ann@example.com";
    expected.Username = "ann";
    expected.Password = "s3cret pw";
    expected.Address = "1 Main St";
    expected.City = "Springfield";
    expected.State = "IL";
    expected.Zip = "62701";
    expected.MainURL = "http://example.com/";
    expected.RecpURL = "http://example.com/links";
    expected.Titles = "Title A$$Title B";
    expected.Description = "Only line";
    expected.Keywords = "k1, k2$$";
    EXPECT_EQ(main.Projects().RecordAt(1), expected);

    // The new project is selected by the name typed.
    EXPECT_EQ(SelectorEntries(*Find<TSortedComboBox>(main, "cbxProjects")), (std::vector<std::string>{" abc", "ABC"}));
    // " abc" sorts before "ABC" because a blank sorts before letters, so selector position 0 maps
    // to collection index 1.
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->SelectedPosition(), 0);
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->Text(), " abc");
    EXPECT_EQ(main.CurrentProjectIndex(), 1);

    // Reopened, the titles show as the two lines typed.
    TProjectScript reopen([](TfrmProject& d) {
        EXPECT_EQ(Str(d.windowTitle()), "Edit Project");
        EXPECT_EQ(d.EditIndex(), 1);
        EXPECT_EQ(d.focusWidget(), Find<QLineEdit>(d, "edtProjName"));
        EXPECT_EQ(Find<QTabWidget>(d, "bsSkinPageControl1")->currentIndex(), 0);
        // Each stored $$ comes back as a line break, giving two blocks. The keywords' trailing $$
        // returns as a trailing newline.
        EXPECT_EQ(Str(Find<TMemo>(d, "memTitles")->toPlainText()), "Title A\nTitle B");
        EXPECT_EQ(Find<TMemo>(d, "memTitles")->blockCount(), 2);
        EXPECT_EQ(Str(Find<TMemo>(d, "memKeywords")->toPlainText()), "k1, k2\n");
        EXPECT_EQ(Str(Find<QLineEdit>(d, "edtPassword")->text()), "s3cret pw");
        Click(Find<QPushButton>(d, "bsSkinButton2"));
    });
    Find<QPushButton>(main, "btnEditProject")->click();
    EXPECT_EQ(reopen.Runs(), 1);
}

TEST_F(ProjectCommands, EditRewritesInPlaceKeepsExtraAndMayRenameOntoAnotherName)
{
    // Collection order: Alpha 0, Beta 1, Gamma 2, each with its own Extra value.
    Dir.Write("Projects.dat", ProjectLine("Alpha", "extra A", "Ann") + ProjectLine("Beta", "extra B", "Bob", "Bonn")
                                  + ProjectLine("Gamma", "extra G"));
    TfrmMain& main = OpenMain();
    // In sorted order, position 1 is Beta, which is also collection index 1.
    Find<TSortedComboBox>(main, "cbxProjects")->SelectPosition(1); // Beta

    // A blank name is refused in edit mode too.
    {
        TProjectScript script([](TfrmProject& d) {
            EXPECT_EQ(Str(Find<QLineEdit>(d, "edtProjName")->text()), "Beta");
            EXPECT_EQ(Str(Find<QLineEdit>(d, "edtFirstName")->text()), "Bob");
            TypeInto(Find<QLineEdit>(d, "edtProjName"), "   ");
            EXPECT_EQ(PressOkForWarning(d), "Please specify a project name!");
            Click(Find<QPushButton>(d, "bsSkinButton2"));
        });
        Find<QPushButton>(main, "btnEditProject")->click();
        EXPECT_EQ(script.Runs(), 1);
    }
    EXPECT_EQ(main.Projects().RecordAt(1).ProjName, "Beta");
    // The cancelled dialog's name field held blanks: no entry has them.
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->SelectedPosition(), -1);
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->Text(), "Alpha");

    // Beta is selected again because the cancel left nothing selected.
    Find<TSortedComboBox>(main, "cbxProjects")->SelectPosition(1);
    TProjectScript rename([](TfrmProject& d) {
        EXPECT_EQ(d.EditIndex(), 1);
        // In Edit mode, a name equal to Alpha except for case is accepted, unlike in Add.
        TypeInto(Find<QLineEdit>(d, "edtProjName"), "alpha");
        TypeInto(Find<QLineEdit>(d, "edtCity"), "Berlin");
        EXPECT_TRUE(PressOk(d));
    });
    Find<QPushButton>(main, "btnEditProject")->click();

    ASSERT_EQ(main.Projects().Count(), 3);
    const TDProject& renamed = main.Projects().RecordAt(1);
    EXPECT_EQ(renamed.ProjName, "alpha");
    EXPECT_EQ(renamed.FirstName, "Bob");
    EXPECT_EQ(renamed.City, "Berlin");
    // Extra, which the script never types, keeps its value from the file.
    EXPECT_EQ(renamed.Extra, "extra B");
    // The record stays at index 1, and its key follows the new name, upper-cased.
    EXPECT_EQ(main.Projects().KeyAt(1), "ALPHA");
    EXPECT_EQ(main.Projects().RecordAt(0).ProjName, "Alpha");
    EXPECT_EQ(SelectorEntries(*Find<TSortedComboBox>(main, "cbxProjects")), (std::vector<std::string>{"Alpha", "alpha", "Gamma"}));
    // Both names stay; the look-up finds the first in collection order.
    EXPECT_EQ(main.CurrentProjectIndex(), 0);
    EXPECT_EQ(main.Projects().FindKey("ALPHA"), 0);
}

TEST_F(ProjectCommands, CancelledDialogsChangeNothingAndSelectByTheNameField)
{
    // Collection order: beta 0, Alpha 1. In sorted order, Alpha is position 0 and beta position 1.
    Dir.Write("Projects.dat", ProjectLine("beta", "", "Bob") + ProjectLine("Alpha"));
    TfrmMain& main = OpenMain();
    // The file's text before any dialog opens, kept to show at the end that cancels write nothing.
    const std::string fileBefore = Dir.Read("Projects.dat");
    Find<TSortedComboBox>(main, "cbxProjects")->SelectPosition(1); // beta

    // Cancelled with the name of an existing project typed: that project is selected.
    {
        TProjectScript script([](TfrmProject& d) {
            // "BETA" matches beta only when case is ignored, and the test expects beta to be
            // selected after the cancel.
            QTest::keyClicks(Find<QLineEdit>(d, "edtProjName"), "BETA");
            QTest::keyClicks(Find<QLineEdit>(d, "edtFirstName"), "Zed");
            Click(Find<QPushButton>(d, "bsSkinButton2"));
            EXPECT_EQ(d.result(), QDialog::Rejected);
        });
        Find<QPushButton>(main, "btnAddProject")->click();
    }
    EXPECT_EQ(main.Projects().Count(), 2);
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->SelectedPosition(), 1);
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->Text(), "beta");

    // Cancelled with a new name: the refill selects the first name, then nothing.
    {
        TProjectScript script([](TfrmProject& d) {
            QTest::keyClicks(Find<QLineEdit>(d, "edtProjName"), "Zeta");
            d.close();
        });
        Find<QPushButton>(main, "btnAddProject")->click();
    }
    EXPECT_EQ(main.Projects().Count(), 2);
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->SelectedPosition(), -1);
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->Text(), "Alpha");
    // The selector shows no project, so commands act on none.
    EXPECT_EQ(main.CurrentProjectIndex(), -1);

    // Edit opens no dialog on a project that is not shown (any dialog would
    // fail the test as an unexpected window), and says why.
    TMessageBox::SetNextAnswer(MsgResult::OK);
    Find<QPushButton>(main, "btnEditProject")->click();
    ASSERT_EQ(TMessageBox::Shown().size(), 1u);
    EXPECT_NE(LastMessage().find("Select a project first"), std::string::npos);
    EXPECT_EQ(main.Projects().RecordAt(1).FirstName, "");
    EXPECT_EQ(main.Projects().RecordAt(1).ProjName, "Alpha");
    // This clears the scripted answer and the record of shown boxes, which is why the record is
    // empty again at the end.
    TMessageBox::ClearScript();

    // With the name left as it was, the same project is selected again.
    Find<TSortedComboBox>(main, "cbxProjects")->SelectPosition(1);
    {
        TProjectScript script([](TfrmProject& d) {
            TypeInto(Find<QLineEdit>(d, "edtFirstName"), "Changed");
            Click(Find<QPushButton>(d, "bsSkinButton2"));
        });
        Find<QPushButton>(main, "btnEditProject")->click();
    }
    // Cancel kept Bob, and the name field still read beta, so beta is selected again at position
    // 1.
    EXPECT_EQ(main.Projects().RecordAt(0).FirstName, "Bob");
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->Text(), "beta");
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->SelectedPosition(), 1);

    EXPECT_TRUE(TMessageBox::Shown().empty());
    EXPECT_EQ(Dir.Read("Projects.dat"), fileBefore) << "nothing is written before the close";
}

TEST_F(ProjectCommands, DeleteReselectsByCollectionIndex)
{
    // Collection order beta (0), gamma (1), Alpha (2); sorted Alpha, beta, gamma.
    Dir.Write("Projects.dat", ProjectLine("beta") + ProjectLine("gamma") + ProjectLine("Alpha"));
    TfrmMain& main = OpenMain();
    ASSERT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->Text(), "Alpha");

    // Cancel leaves everything.
    TMessageBox::SetNextAnswer(MsgResult::Cancel);
    Find<QPushButton>(main, "btnDeleteProject")->click();
    ASSERT_EQ(TMessageBox::Shown().size(), 1u);
    // The text, the kind and the button set of the confirmation are all pinned.
    EXPECT_EQ(Str(TMessageBox::Shown()[0].Text), "Are you sure to delete the current project?");
    EXPECT_EQ(TMessageBox::Shown()[0].Kind, mkInformation);
    EXPECT_EQ(TMessageBox::Shown()[0].Buttons, MsgButton::OK | MsgButton::Cancel);
    EXPECT_EQ(main.Projects().Count(), 3);
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->EntryCount(), 3);

    // OK: Alpha goes; position 2 does not exist among beta, gamma, so gamma at 1 is selected.
    TMessageBox::SetNextAnswer(MsgResult::OK);
    Find<QPushButton>(main, "btnDeleteProject")->click();
    ASSERT_EQ(main.Projects().Count(), 2);
    EXPECT_EQ(main.Projects().RecordAt(0).ProjName, "beta");
    EXPECT_EQ(main.Projects().RecordAt(1).ProjName, "gamma");
    EXPECT_EQ(SelectorEntries(*Find<TSortedComboBox>(main, "cbxProjects")), (std::vector<std::string>{"beta", "gamma"}));
    // The removed collection index is expected to become the position to select. When that
    // position is past the end, the last entry is selected.
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->SelectedPosition(), 1);
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->Text(), "gamma");

    // gamma (collection index 1) goes: position 1 is gone, position 0 (beta) is selected.
    TMessageBox::SetNextAnswer(MsgResult::OK);
    Find<QPushButton>(main, "btnDeleteProject")->click();
    EXPECT_EQ(SelectorEntries(*Find<TSortedComboBox>(main, "cbxProjects")), (std::vector<std::string>{"beta"}));
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->Text(), "beta");

    // The only project goes: nothing selected, the text empty.
    TMessageBox::SetNextAnswer(MsgResult::OK);
    Find<QPushButton>(main, "btnDeleteProject")->click();
    EXPECT_EQ(main.Projects().Count(), 0);
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->EntryCount(), 0);
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->SelectedPosition(), -1);
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->Text(), "");

    // With no projects, Delete does nothing and asks nothing; Edit says why it does nothing.
    const size_t shown = TMessageBox::Shown().size();
    Find<QPushButton>(main, "btnDeleteProject")->click();
    EXPECT_EQ(TMessageBox::Shown().size(), shown);
    TMessageBox::SetNextAnswer(MsgResult::OK);
    Find<QPushButton>(main, "btnEditProject")->click();
    ASSERT_EQ(TMessageBox::Shown().size(), shown + 1);
    EXPECT_NE(LastMessage().find("Select a project first"), std::string::npos);
}

TEST_F(ProjectCommands, DeleteWithNothingSelectedAsksNothing)
{
    Dir.Write("Projects.dat", ProjectLine("Alpha") + ProjectLine("Beta"));
    TfrmMain& main = OpenMain();
    // -1 clears the selection, so Delete asks nothing and removes nothing.
    Find<TSortedComboBox>(main, "cbxProjects")->SelectPosition(-1);
    Find<QPushButton>(main, "btnDeleteProject")->click();
    EXPECT_TRUE(TMessageBox::Shown().empty());
    EXPECT_EQ(main.Projects().Count(), 2);

    // Selected, but the text names no project (after a cancelled add that typed an unknown
    // name the text stays on the first name; here it is set to a name no project has).
    Find<TSortedComboBox>(main, "cbxProjects")->SelectPosition(0);
    // A position is selected, so Delete still asks. The text names no project, so even after OK
    // nothing is removed.
    Find<TSortedComboBox>(main, "cbxProjects")->SetText("Nobody");
    TMessageBox::SetNextAnswer(MsgResult::OK);
    Find<QPushButton>(main, "btnDeleteProject")->click();
    EXPECT_EQ(TMessageBox::Shown().size(), 1u);
    EXPECT_EQ(main.Projects().Count(), 2);
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->EntryCount(), 2);
}
