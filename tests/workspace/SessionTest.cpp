// Whole sessions through the dialogs, ending in the close that writes the data files.
#include "WorkspaceTestSupport.h"

#include "store/RecordText.h"
#include "store/DataFileCipher.h"
#include "toolkit/Memo.h"
#include "toolkit/SortedComboBox.h"
#include "workspace/DirectoryList.h"
#include "workspace/DirectoryListModel.h"
#include "workspace/FDirectory.h"
#include "workspace/FProject.h"
#include "workspace/ProjectSelector.h"

#include <QClipboard>
#include <QInputMethodEvent>

#include <algorithm>
#include <vector>

namespace {

// Copies every record in index order, so comparing two of these vectors with EXPECT_EQ checks both
// the field values and the order of the records.
std::vector<TDProject> ProjectsOf(const TDProjects& projects)
{
    std::vector<TDProject> records;
    for (int i = 0; i < projects.Count(); ++i)
        records.push_back(projects.RecordAt(i));
    return records;
}

std::vector<TDDirectory> DirectoriesOf(const TDDirectories& directories)
{
    std::vector<TDDirectory> records;
    for (int i = 0; i < directories.Count(); ++i)
        records.push_back(directories.RecordAt(i));
    return records;
}

// The directories of the database the close wrote, read back from the file.
std::vector<TDDirectory> DirectoriesWrittenAtClose(const QString& appDir)
{
    TDDirectories reloaded;
    // EXPECT_EQ rather than ASSERT_EQ, because an ASSERT cannot return from a function that
    // returns a value; a failed load still fails the test, and whatever was loaded is returned.
    EXPECT_EQ(reloaded.LoadAll(appDir), TDatabaseState::Intact);
    return DirectoriesOf(reloaded);
}

// The lookup keys by index, kept apart from the records, so a test can check that a renamed
// project's key followed its name.
std::vector<std::string> KeysOf(const TDProjects& projects)
{
    std::vector<std::string> keys;
    for (int i = 0; i < projects.Count(); ++i)
        keys.push_back(projects.KeyAt(i));
    return keys;
}

TDDirectory Directory(const std::string& title, const std::string& extra)
{
    TDDirectory d;
    d.Title = title;
    d.URL = "http://" + title + ".example/";
    d.Extra = extra;
    return d;
}

// Pastes, types and inserts text holding "^", line breaks and NUL at the end of a field.
void EnterHostileText(QWidget* field)
{
    // Clipboard text and typed keys both go to the field, so each input path is tried on the same
    // widget. A one-line field should end up with "pqrstu" appended, and a memo with "pq", two
    // line breaks and "stu".
    field->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("p^q\r\nr\n"));
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        // Moves the cursor to the end without selecting, so the text is added after what the field
        // already holds, as in "N" plus "pqrstu" in the project name.
        line->end(false);
        line->paste();
        QTest::keyClicks(line, "^s");
        line->insert(QStringLiteral("t\r") + QChar(u'\0') + QStringLiteral("u"));
    } else if (auto* memo = qobject_cast<TMemo*>(field)) {
        memo->moveCursor(QTextCursor::End);
        memo->paste();
        QTest::keyClicks(memo, "^s");
        // An input method's commit, as a compose key or an on-screen keyboard sends it.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("t") + QChar(u'\0') + QStringLiteral("u"));
        QApplication::sendEvent(memo, &commit);
    }
}

} // namespace

class Session : public TWorkspaceTest {};

TEST_F(Session, CloseWritesWhatTheUserBuilt)
{
    // The "$$" in Beta's line is how a memo stores its line breaks; the dialog shows "T1$$T2" as
    // "T1\nT2". The ea, eb and eg values sit in a field no dialog shows, so the expected records
    // check that the close keeps them.
    Dir.Write("Projects.dat", "^Alpha^Ann^^^^^^^^^^^^^^ea^\r\n"
                              "^Beta^Bob^^^^^^Bonn^^^^T1$$T2^^^^eb^\r\n"
                              "^Gamma^^^^^^^^^^^^^^^eg^\r\n");
    TfrmMain& main = OpenMain();
    // Added straight into the window's collection under upper-case keys. FillDirectories then
    // rebuilds the list from it, so that rows 0 and 1 below are DirA and DirB.
    for (const TDDirectory& d : {Directory("DirA", "da"), Directory("DirB", "db")})
        main.Directories().Append(AsciiUpper(d.Title), std::make_unique<TDDirectory>(d));
    main.FillDirectories();

    // Add Delta.
    {
        // The scope block ends the scripted dialog before the next step, so its hook is removed
        // and a dialog that never opened fails the test.
        TScriptedDialog<TfrmProject> add([](TfrmProject& d) {
            QTest::keyClicks(Find<QLineEdit>(d, "edtProjName"), "Delta");
            QTest::keyClicks(Find<QLineEdit>(d, "edtEmail"), "d@example.com");
            QTest::keyClicks(Find<TMemo>(d, "memDescription"), "First");
            // Return in a memo makes a line break, which the file stores as "$$": "First$$Second".
            QTest::keyClick(Find<TMemo>(d, "memDescription"), Qt::Key_Return);
            QTest::keyClicks(Find<TMemo>(d, "memDescription"), "Second");
            EXPECT_TRUE(PressOk(d));
        });
        Find<QPushButton>(main, "btnAddProject")->click();
    }
    // Rename Beta to Bravo and move it to Berlin.
    SelectProject(main, "Beta");
    {
        TScriptedDialog<TfrmProject> edit([](TfrmProject& d) {
            EXPECT_EQ(Str(Find<TMemo>(d, "memTitles")->toPlainText()), "T1\nT2");
            // TypeInto replaces the old name rather than adding to it, which gives "Bravo" and not
            // "BetaBravo".
            TypeInto(Find<QLineEdit>(d, "edtProjName"), "Bravo");
            TypeInto(Find<QLineEdit>(d, "edtCity"), "Berlin");
            EXPECT_TRUE(PressOk(d));
        });
        Find<QPushButton>(main, "btnEditProject")->click();
    }
    EXPECT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->Text(), "Bravo");
    // Delete Alpha.
    SelectProject(main, "alpha");
    // Answers the delete confirmation; the last check counts this question as one of the two.
    TMessageBox::SetNextAnswer(MsgResult::OK);
    Find<QPushButton>(main, "btnDeleteProject")->click();

    // Add DirC, edit DirA, delete DirB.
    {
        TScriptedDialog<TfrmDirectory> add([](TfrmDirectory& d) {
            QTest::keyClicks(Find<QLineEdit>(d, "edtTitle"), "DirC");
            QTest::keyClicks(Find<QLineEdit>(d, "edtPageRank"), "6");
            EXPECT_TRUE(PressOk(d));
        });
        Find<QPushButton>(main, "btnAddDirectory")->click();
    }
    // Row 0 is DirA. After DirC is added, row 1 is still DirB, and that is the row deleted below.
    SelectRow(main, 0);
    {
        TScriptedDialog<TfrmDirectory> edit([](TfrmDirectory& d) {
            TypeInto(Find<QLineEdit>(d, "edtURL"), "http://a.example/new");
            EXPECT_TRUE(PressOk(d));
        });
        Find<QPushButton>(main, "btnEditDirectory")->click();
    }
    SelectRow(main, 1);
    TMessageBox::SetNextAnswer(MsgResult::OK);
    Find<QPushButton>(main, "btnDeleteDirectory")->click();

    // Only what the dialogs and the file gave; every other field must stay empty. Bravo keeps Bob,
    // T1$$T2 and eb from the file, and takes its new name and city from the edit.
    TDProject bravo;
    bravo.ProjName = "Bravo";
    bravo.FirstName = "Bob";
    bravo.City = "Berlin";
    bravo.Titles = "T1$$T2";
    bravo.Extra = "eb";
    TDProject gamma;
    gamma.ProjName = "Gamma";
    gamma.Extra = "eg";
    TDProject delta;
    delta.ProjName = "Delta";
    delta.Email = "d@example.com";
    delta.Description = "First$$Second";
    // Bravo stays where Beta was, Alpha's place closes up, and Delta is added at the end.
    const std::vector<TDProject> expectedProjects = {bravo, gamma, delta};

    TDDirectory dirA = Directory("DirA", "da");
    dirA.URL = "http://a.example/new";
    // Nothing was typed for DirC's address, so its URL and Extra stay empty.
    TDDirectory dirC;
    dirC.Title = "DirC";
    dirC.PageRank = "6";
    const std::vector<TDDirectory> expectedDirectories = {dirA, dirC};

    // Closing writes the data files; everything after this reads them back from disk.
    main.close();
    TDProjects reloaded;
    reloaded.LoadAll(Dir.Path());
    EXPECT_EQ(ProjectsOf(reloaded), expectedProjects);
    // Keys are the upper-case names, and Bravo's key follows its rename.
    EXPECT_EQ(KeysOf(reloaded), (std::vector<std::string>{"BRAVO", "GAMMA", "DELTA"}));
    EXPECT_EQ(DirectoriesWrittenAtClose(Dir.Path()), expectedDirectories);
    EXPECT_EQ(TMessageBox::Shown().size(), 2u) << "only the two delete questions were asked";
}

TEST_F(Session, CaretsAndLineBreaksNeverReachTheFiles)
{
    TfrmMain& main = OpenMain();
    main.show();
    {
        TScriptedDialog<TfrmProject> add([](TfrmProject& d) {
            const auto lines = d.findChildren<QLineEdit*>();
            const auto memos = d.findChildren<TMemo*>();
            // Twelve one-line fields and three memos, the same fields the reloaded record is
            // checked on below.
            EXPECT_EQ(lines.size(), 12);
            EXPECT_EQ(memos.size(), 3);
            // The name starts with "N", so the stored name is "Npqrstu".
            QTest::keyClicks(Find<QLineEdit>(d, "edtProjName"), "N");
            for (QLineEdit* line : lines)
                EnterHostileText(line);
            for (TMemo* memo : memos)
                EnterHostileText(memo);
            EXPECT_EQ(Str(Find<QLineEdit>(d, "edtProjName")->text()), "Npqrstu");
            EXPECT_EQ(Str(Find<TMemo>(d, "memTitles")->toPlainText()), "pq\nr\nstu");
            EXPECT_TRUE(PressOk(d));
        });
        Find<QPushButton>(main, "btnAddProject")->click();
    }
    {
        TScriptedDialog<TfrmDirectory> add([](TfrmDirectory& d) {
            const auto lines = d.findChildren<QLineEdit*>();
            EXPECT_EQ(lines.size(), 6);
            for (QLineEdit* line : lines)
                EnterHostileText(line);
            EXPECT_TRUE(PressOk(d));
        });
        Find<QPushButton>(main, "btnAddDirectory")->click();
    }
    main.close();

    // One project line of sixteen fields, every one-line field "pqrstu", each memo two line breaks.
    const std::string file = Dir.Read("Projects.dat");
    // Seventeen carets are the separators of sixteen fields, counting the first and the last; none
    // comes from the user's text. The single "\r" and "\n" are the line end.
    EXPECT_EQ(std::count(file.begin(), file.end(), '^'), 17);
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 1);
    EXPECT_EQ(std::count(file.begin(), file.end(), '\r'), 1);
    TDProjects reloaded;
    reloaded.LoadAll(Dir.Path());
    ASSERT_EQ(reloaded.Count(), 1);
    const TDProject& p = reloaded.RecordAt(0);
    EXPECT_EQ(p.ProjName, "Npqrstu");
    for (const std::string* field : {&p.FirstName, &p.LastName, &p.Email, &p.Username, &p.Password, &p.Address,
                                     &p.City, &p.State, &p.Zip, &p.MainURL, &p.RecpURL})
        EXPECT_EQ(*field, "pqrstu");
    for (const std::string* memo : {&p.Titles, &p.Description, &p.Keywords})
        EXPECT_EQ(*memo, "pq$$r$$stu");

    std::string directories;
    // The directory file is enciphered, so it is deciphered before it is compared. Six fields hold
    // "pqrstu", and the seventh, which the dialog does not show, stays empty.
    EXPECT_TRUE(DecryptData(Dir.Read("Directories.dat"), directories));
    EXPECT_EQ(directories, "^pqrstu^pqrstu^pqrstu^pqrstu^pqrstu^pqrstu^^\r\n");
}
