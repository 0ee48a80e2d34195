/*
 * Exercises the main window's Add, Edit and Delete directory buttons through scripted
 * TfrmDirectory dialogs and preset message-box answers. Each test checks both the directory
 * collection (Titles, in stored order) and the list model's rows (Captions, in shown order).
 * Records are keyed by their upper-cased title, so several records may share a key. A row reaches
 * its record by looking up its caption's key, and the lookup finds the first record with that key.
 * Additions append to both the collection and the list, edits rewrite only the selected row, and
 * deletes reselect by the removed record's collection index. A row can therefore keep showing a
 * record that another row changed or removed.
 */
#include "WorkspaceTestSupport.h"

#include "store/RecordText.h"
#include "workspace/DirectoryList.h"
#include "workspace/DirectoryListModel.h"
#include "workspace/FDirectory.h"

#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <vector>

namespace {

TDDirectory Directory(const std::string& title, const std::string& pageRank = {}, const std::string& extra = {})
{
    TDDirectory d;
    d.Title = title;
    d.URL = "http://" + AsciiLower(title) + ".example/submit";
    d.Category = "Cat " + title;
    d.Type = "Free";
    d.PageRank = pageRank;
    d.AlexaRank = "100";
    d.Extra = extra;
    return d;
}

using TDirectoryScript = TScriptedDialog<TfrmDirectory>;

} // namespace

class DirectoryCommands : public TWorkspaceTest {
protected:
    // Opens the main window with these directories loaded and listed.
    TfrmMain& OpenWith(const std::vector<TDDirectory>& directories)
    {
        // Each directory is appended under its upper-cased title as its key, and FillDirectories
        // then builds the list rows from the collection.
        TfrmMain& main = OpenMain();
        for (const TDDirectory& d : directories)
            main.Directories().Append(AsciiUpper(d.Title), std::make_unique<TDDirectory>(d));
        main.FillDirectories();
        return main;
    }

    // Captions of the model's rows, in the order the list shows them.
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> captions;
        for (const TDirectoryRow& row : DirectoryRows(*Main).Rows())
            captions.push_back(row.Texts[TDirectoryRow::Caption]);
        return captions;
    }

    // Titles of the collection's records, in stored order, which reordering the rows never
    // changes.
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (int i = 0; i < Main->Directories().Count(); ++i)
            titles.push_back(Main->Directories().RecordAt(i).Title);
        return titles;
    }

    // Puts the list rows in the given order of captions, as a sort by a column would.
    void ShowRowsInOrder(const std::vector<std::string>& captions)
    {
        // Each caption is looked up under its upper-cased key and the model's rows are replaced
        // wholesale. The collection keeps its order, so row numbers and collection indexes no
        // longer match.
        std::vector<TDirectoryRow> rows;
        for (const std::string& caption : captions)
            rows.push_back(TDirectoryRow::FromDirectory(
                Main->Directories().RecordAt(Main->Directories().FindKey(AsciiUpper(caption)))));
        DirectoryRows(*Main).SetRows(std::move(rows));
    }

    int SelectedRow() const { return ::SelectedRow(*Main); }
    std::string SelectedCaption() const
    {
        const int row = SelectedRow();
        // Empty when no row is selected.
        return row < 0 ? std::string() : DirectoryRows(*Main).Row(row).Texts[TDirectoryRow::Caption];
    }
};

TEST_F(DirectoryCommands, DialogLayoutAndKeys)
{
    TfrmMain& main = OpenWith({});
    TDirectoryScript script([](TfrmDirectory& d) {
        EXPECT_EQ(Str(d.windowTitle()), "Add Directory");
        EXPECT_EQ(d.size(), QSize(373, 235));
        // EditIndex -1 marks the add dialog; an edit dialog carries the record's collection index
        // instead.
        EXPECT_EQ(d.EditIndex(), -1);
        EXPECT_EQ(d.focusWidget(), Find<QPushButton>(d, "bsSkinButton1")) << "the dialog opens on Ok";
        const std::vector<std::pair<QLineEdit*, int>> fields = {
            {Find<QLineEdit>(d, "edtTitle"), 13}, {Find<QLineEdit>(d, "edtURL"), 43}, {Find<QLineEdit>(d, "edtCategory"), 71},
            {Find<QLineEdit>(d, "edtType"), 101}, {Find<QLineEdit>(d, "edtPageRank"), 132}, {Find<QLineEdit>(d, "edtAlexaRank"), 162}};
        // All six fields share their left edge, width and height; only their tops differ.
        for (const auto& [field, top] : fields)
            EXPECT_EQ(field->geometry(), QRect(79, top, 268, 21)) << Str(field->objectName());
        EXPECT_EQ(Str(Find<QLineEdit>(d, "edtCategory")->accessibleName()), "Category");
        EXPECT_EQ(Str(Find<QLineEdit>(d, "edtAlexaRank")->accessibleName()), "Alexa Rank");
        EXPECT_EQ(Find<QPushButton>(d, "bsSkinButton1")->geometry(), QRect(119, 194, 75, 25));
        EXPECT_EQ(Find<QPushButton>(d, "bsSkinButton2")->geometry(), QRect(200, 194, 75, 25));
        // Labels are compared in findChildren order. "Category" has no colon and is matched
        // exactly as it is.
        std::vector<std::string> labels;
        for (QLabel* label : d.findChildren<QLabel*>())
            labels.push_back(Str(label->text()));
        EXPECT_EQ(labels, (std::vector<std::string>{"Title:", "URL:", "Category", "Type:", "Page Rank:",
                                                    "Alexa Rank:"}));

        // No field limits its length.
        const QString longText(40000, QLatin1Char('u'));
        // 40000 characters is more than the 32767 that Qt's QLineEdit accepts by default, so
        // getting the whole text back shows the field's limit was raised.
        Find<QLineEdit>(d, "edtURL")->insert(longText);
        EXPECT_EQ(Find<QLineEdit>(d, "edtURL")->text().size(), longText.size());

        // Tab order: Ok, Cancel, then the fields from top to bottom.
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        Find<QPushButton>(d, "bsSkinButton1")->setFocus();
        std::vector<std::string> order;
        // Eight Tab presses pass through all eight controls and come back to Ok.
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order.push_back(Str(QApplication::focusWidget()->objectName()));
        }
        EXPECT_EQ(order, (std::vector<std::string>{"bsSkinButton2", "edtTitle", "edtURL", "edtCategory", "edtType",
                                                   "edtPageRank", "edtAlexaRank", "bsSkinButton1"}));

        // Enter on the focused Ok and Esc press nothing.
        QTest::keyClick(Find<QPushButton>(d, "bsSkinButton1"), Qt::Key_Return);
        QTest::keyClick(&d, Qt::Key_Escape);
        // The dialog stays open and no warning appears, so only a click on Ok or Cancel closes it.
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(TMessageBox::Shown().empty());
        Click(Find<QPushButton>(d, "bsSkinButton2"));
        EXPECT_EQ(d.result(), QDialog::Rejected);
    });
    Find<QPushButton>(main, "btnAddDirectory")->click();
    EXPECT_EQ(script.Runs(), 1);
    // Cancel added nothing to the collection or the list.
    EXPECT_EQ(main.Directories().Count(), 0);
    EXPECT_EQ(DirectoryRows(main).rowCount(), 0);
}

TEST_F(DirectoryCommands, AddRefusesBlankAndDuplicateTitlesAndAppendsToASortedList)
{
    std::vector<TDDirectory> many;
    // Dir100 to Dir139, keyed DIR100 to DIR139.
    for (int i = 0; i < 40; ++i)
        many.push_back(Directory("Dir" + std::to_string(100 + i)));
    TfrmMain& main = OpenWith(many);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_EQ(Str(Find<QLabel>(main, "stpItems")->text()), "40 directories listed");

    // A sort by some column has put the last directory first.
    std::vector<std::string> sorted;
    for (int i = 39; i >= 0; --i)
        sorted.push_back("Dir" + std::to_string(100 + i));
    // The rows now run from Dir139 down to Dir100, and the first row is selected.
    ShowRowsInOrder(sorted);
    SelectRow(*Main, 0);

    TDirectoryScript script([](TfrmDirectory& d) {
        // An empty title is refused with a warning, and the dialog stays open for another try.
        EXPECT_EQ(PressOkForWarning(d), "Please specify a directory name!");
        // A space, a control character and a tab still count as blank.
        Find<QLineEdit>(d, "edtTitle")->insert(QStringLiteral(" \x01\t"));
        EXPECT_EQ(PressOkForWarning(d), "Please specify a directory name!");
        // "dir105" is keyed DIR105, which Dir105 already holds, so a change of case alone does not
        // make a new name.
        TypeInto(Find<QLineEdit>(d, "edtTitle"), "dir105");
        EXPECT_EQ(PressOkForWarning(d), "This directory name already exists. Please specify a new name.");
        // The trailing space gives the key "DIR105 ", which no record has, so the title is
        // accepted and stored as typed, space included.
        TypeInto(Find<QLineEdit>(d, "edtTitle"), "dir105 ");
        QTest::keyClicks(Find<QLineEdit>(d, "edtURL"), "http://new.example/add");
        QTest::keyClicks(Find<QLineEdit>(d, "edtCategory"), "Business");
        QTest::keyClicks(Find<QLineEdit>(d, "edtType"), "Paid");
        QTest::keyClicks(Find<QLineEdit>(d, "edtPageRank"), "4");
        QTest::keyClicks(Find<QLineEdit>(d, "edtAlexaRank"), "12345");
        EXPECT_TRUE(PressOk(d));
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    Find<QPushButton>(main, "btnAddDirectory")->click();

    ASSERT_EQ(main.Directories().Count(), 41);
    EXPECT_EQ(main.Directories().KeyAt(40), "DIR105 ");
    TDDirectory expected;
    expected.Title = "dir105 ";
    expected.URL = "http://new.example/add";
    expected.Category = "Business";
    expected.Type = "Paid";
    expected.PageRank = "4";
    expected.AlexaRank = "12345";
    // Extra stays empty because the dialog has no field for it.
    EXPECT_EQ(main.Directories().RecordAt(40), expected);

    // The new row is the last one, selected and wholly in view, though the list was sorted.
    ASSERT_EQ(DirectoryRows(main).rowCount(), 41);
    // The new row goes to the end of the list, not to its sorted place; row 0 still holds Dir139.
    EXPECT_EQ(DirectoryRows(main).Row(40), TDirectoryRow::FromDirectory(expected));
    EXPECT_EQ(DirectoryRows(main).Row(0).Texts[TDirectoryRow::Caption], "Dir139");
    EXPECT_EQ(SelectedRow(), 40);
    const QRect rowRect = Find<QTableView>(main, "lvwItems")->visualRect(DirectoryRows(main).index(40, 0));
    EXPECT_TRUE(Find<QTableView>(main, "lvwItems")->viewport()->rect().contains(rowRect)) << "row not scrolled into view";
    // With 41 rows, the view must have scrolled down to show the last row.
    EXPECT_GT(Find<QTableView>(main, "lvwItems")->verticalScrollBar()->value(), 0);
    EXPECT_EQ(Str(Find<QLabel>(main, "stpItems")->text()), "40 directories listed") << "the count stays at its start-up value";

    // Cancel adds nothing.
    TDirectoryScript cancel([](TfrmDirectory& d) {
        QTest::keyClicks(Find<QLineEdit>(d, "edtTitle"), "Never");
        Click(Find<QPushButton>(d, "bsSkinButton2"));
    });
    Find<QPushButton>(main, "btnAddDirectory")->click();
    EXPECT_EQ(main.Directories().Count(), 41);
    EXPECT_EQ(DirectoryRows(main).rowCount(), 41);
    // Cancel leaves the selection where Add put it.
    EXPECT_EQ(SelectedRow(), 40);
}

TEST_F(DirectoryCommands, EditRewritesTheSelectedRowInPlace)
{
    // Alpha, Beta and Gamma are at collection indexes 0, 1 and 2, and are shown in reverse order.
    TfrmMain& main = OpenWith({Directory("Alpha", "3", "x-a"), Directory("Beta", "5", "x-b"), Directory("Gamma", "", "x-g")});
    ShowRowsInOrder({"Gamma", "Beta", "Alpha"});

    // Nothing selected: nothing happens.
    Find<QPushButton>(main, "btnEditDirectory")->click();

    SelectRow(*Main, 1); // Beta, collection index 1
    TDirectoryScript edit([](TfrmDirectory& d) {
        EXPECT_EQ(Str(d.windowTitle()), "Edit Directory");
        EXPECT_EQ(d.EditIndex(), 1);
        EXPECT_EQ(d.focusWidget(), Find<QPushButton>(d, "bsSkinButton1"));
        EXPECT_EQ(Str(Find<QLineEdit>(d, "edtTitle")->text()), "Beta");
        EXPECT_EQ(Str(Find<QLineEdit>(d, "edtURL")->text()), "http://beta.example/submit");
        EXPECT_EQ(Str(Find<QLineEdit>(d, "edtCategory")->text()), "Cat Beta");
        EXPECT_EQ(Str(Find<QLineEdit>(d, "edtType")->text()), "Free");
        EXPECT_EQ(Str(Find<QLineEdit>(d, "edtPageRank")->text()), "5");
        EXPECT_EQ(Str(Find<QLineEdit>(d, "edtAlexaRank")->text()), "100");
        // Three spaces count as blank and are refused like an empty title.
        TypeInto(Find<QLineEdit>(d, "edtTitle"), "   ");
        EXPECT_EQ(PressOkForWarning(d), "Please specify a directory name!");
        // Renaming onto another title is allowed in edit mode.
        TypeInto(Find<QLineEdit>(d, "edtTitle"), "alpha");
        TypeInto(Find<QLineEdit>(d, "edtPageRank"), "7");
        EXPECT_TRUE(PressOk(d));
    });
    Find<QPushButton>(main, "btnEditDirectory")->click();
    EXPECT_EQ(edit.Runs(), 1);

    // The edit replaces Beta at index 1 in place and keeps its Extra, which the dialog does not
    // show. The record now takes the key ALPHA, so two records share that key.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Alpha", "alpha", "Gamma"}));
    const TDDirectory& edited = main.Directories().RecordAt(1);
    EXPECT_EQ(edited.PageRank, "7");
    EXPECT_EQ(edited.Extra, "x-b");
    EXPECT_EQ(main.Directories().KeyAt(1), "ALPHA");
    // Only the selected row is rewritten; the other rows keep their captions and places.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Gamma", "alpha", "Alpha"}));
    EXPECT_EQ(DirectoryRows(main).Row(1).Texts[TDirectoryRow::PageRank], "7");
    EXPECT_EQ(SelectedRow(), 1);

    // Either row of the shared title now reaches the first directory of that key.
    TDirectoryScript second([](TfrmDirectory& d) {
        // Row 1's caption "alpha" looks up ALPHA, which is found first at index 0. The dialog
        // therefore opens on Alpha with PageRank 3, not on the record the row was built from.
        EXPECT_EQ(d.EditIndex(), 0);
        EXPECT_EQ(Str(Find<QLineEdit>(d, "edtPageRank")->text()), "3");
        TypeInto(Find<QLineEdit>(d, "edtCategory"), "Changed");
        Click(Find<QPushButton>(d, "bsSkinButton2"));
    });
    Find<QPushButton>(main, "btnEditDirectory")->click();
    EXPECT_EQ(second.Runs(), 1);
    EXPECT_EQ(main.Directories().RecordAt(0).Category, "Cat Alpha") << "Cancel changes nothing";
    // Row 1 still shows "Cat Beta", because the cancelled dialog rewrote nothing.
    EXPECT_EQ(DirectoryRows(main).Row(1).Texts[TDirectoryRow::Category], "Cat Beta");
}

TEST_F(DirectoryCommands, RowsShowWhatTheyShowedWhenAnotherRowOfTheirTitleChangesIt)
{
    // Renaming Beta to "alpha" gives both records the key ALPHA.
    TfrmMain& main = OpenWith({Directory("Alpha"), Directory("Beta")});
    SelectRow(*Main, 1);
    TDirectoryScript rename([](TfrmDirectory& d) {
        TypeInto(Find<QLineEdit>(d, "edtTitle"), "alpha");
        EXPECT_TRUE(PressOk(d));
    });
    Find<QPushButton>(main, "btnEditDirectory")->click();
    ASSERT_EQ(rename.Runs(), 1);

    // Row 1 now names the first directory of its key: an edit through it
    // changes that directory, and row 0, which showed it, stays as it was.
    TDirectoryScript change([](TfrmDirectory& d) {
        EXPECT_EQ(d.EditIndex(), 0);
        TypeInto(Find<QLineEdit>(d, "edtCategory"), "Changed");
        EXPECT_TRUE(PressOk(d));
    });
    Find<QPushButton>(main, "btnEditDirectory")->click();
    ASSERT_EQ(change.Runs(), 1);
    EXPECT_EQ(main.Directories().RecordAt(0).Category, "Changed");
    // Row 1 is rewritten from the record it edited, so its caption becomes "Alpha" as well.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Alpha", "Alpha"}));
    EXPECT_EQ(DirectoryRows(main).Row(0).Texts[TDirectoryRow::Category], "Cat Alpha");
    EXPECT_EQ(DirectoryRows(main).Row(1).Texts[TDirectoryRow::Category], "Changed");

    // Deleting through row 0 removes that directory; row 1 keeps showing it.
    SelectRow(*Main, 0);
    TMessageBox::SetNextAnswer(MsgResult::OK);
    Find<QPushButton>(main, "btnDeleteDirectory")->click();
    // Row 0's caption also finds index 0, so the delete removes Alpha and leaves the renamed Beta
    // as "alpha".
    EXPECT_EQ(Titles(), (std::vector<std::string>{"alpha"}));
    ASSERT_EQ(DirectoryRows(main).rowCount(), 1);
    // The remaining row is the old row 1. It still shows Alpha's caption and "Changed", not the
    // record that is left.
    EXPECT_EQ(DirectoryRows(main).Row(0).Texts[TDirectoryRow::Category], "Changed");
    EXPECT_EQ(SelectedCaption(), "Alpha");
}

TEST_F(DirectoryCommands, DeleteReselectsByCollectionIndex)
{
    TfrmMain& main = OpenWith({Directory("A"), Directory("B"), Directory("C"), Directory("D")});
    ShowRowsInOrder({"D", "C", "B", "A"});

    // Nothing selected: no question.
    Find<QPushButton>(main, "btnDeleteDirectory")->click();
    // With no selection, no question is asked.
    EXPECT_TRUE(TMessageBox::Shown().empty());

    // Cancel keeps everything.
    SelectRow(*Main, 3);
    TMessageBox::SetNextAnswer(MsgResult::Cancel);
    Find<QPushButton>(main, "btnDeleteDirectory")->click();
    ASSERT_EQ(TMessageBox::Shown().size(), 1u);
    EXPECT_EQ(Str(TMessageBox::Shown()[0].Text), "Are you sure to delete the current directory?");
    EXPECT_EQ(TMessageBox::Shown()[0].Kind, mkInformation);
    EXPECT_EQ(TMessageBox::Shown()[0].Buttons, MsgButton::OK | MsgButton::Cancel);
    EXPECT_EQ(main.Directories().Count(), 4);
    EXPECT_EQ(SelectedRow(), 3);

    // Row 3 holds A, collection index 0: afterwards row 0 (D) is selected, no neighbour of it.
    TMessageBox::SetNextAnswer(MsgResult::OK);
    Find<QPushButton>(main, "btnDeleteDirectory")->click();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"B", "C", "D"}));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"D", "C", "B"}));
    // The reselected row number is the removed record's collection index, 0, not a neighbour of
    // the removed row 3.
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(SelectedCaption(), "D");

    // D has collection index 2: no row 2 remains, so row 1 (B) is selected.
    TMessageBox::SetNextAnswer(MsgResult::OK);
    // D was at collection index 2 of B, C, D. Only two rows remain, so the selection falls back to
    // the last row, 1.
    Find<QPushButton>(main, "btnDeleteDirectory")->click();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(SelectedCaption(), "B");
    // Deletes do not update the status count.
    EXPECT_EQ(Str(Find<QLabel>(main, "stpItems")->text()), "4 directories listed");
}

TEST_F(DirectoryCommands, DeleteLastAndOnlyRows)
{
    TfrmMain& main = OpenWith({Directory("A"), Directory("B"), Directory("C")});
    // C is both row 2 and collection index 2.
    SelectRow(*Main, 2);
    TMessageBox::SetNextAnswer(MsgResult::OK);
    Find<QPushButton>(main, "btnDeleteDirectory")->click();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(SelectedCaption(), "B") << "deleting the last row selects the new last row";

    SelectRow(*Main, 0);
    TMessageBox::SetNextAnswer(MsgResult::OK);
    Find<QPushButton>(main, "btnDeleteDirectory")->click();
    // Removing A at index 0 leaves B in row 0, and that row is selected.
    EXPECT_EQ(SelectedCaption(), "B");
    TMessageBox::SetNextAnswer(MsgResult::OK);
    Find<QPushButton>(main, "btnDeleteDirectory")->click();
    EXPECT_EQ(main.Directories().Count(), 0);
    EXPECT_EQ(DirectoryRows(main).rowCount(), 0);
    // With no rows left, nothing is selected.
    EXPECT_EQ(SelectedRow(), -1);

    // With the list empty, Edit and Delete do nothing.
    const size_t shown = TMessageBox::Shown().size();
    Find<QPushButton>(main, "btnEditDirectory")->click();
    Find<QPushButton>(main, "btnDeleteDirectory")->click();
    // With an empty list, neither command asks anything.
    EXPECT_EQ(TMessageBox::Shown().size(), shown);
}

TEST_F(DirectoryCommands, RowWhoseCaptionNamesNoDirectory)
{
    TfrmMain& main = OpenWith({Directory("Real")});
    // The key GHOST has no record, and this row exists only in the model.
    TDirectoryRow ghost = TDirectoryRow::FromDirectory(Directory("Ghost"));
    DirectoryRows(main).AppendRow(ghost);
    SelectRow(*Main, 1);

    // Edit opens no dialog (an opened one would fail the test).
    Find<QPushButton>(main, "btnEditDirectory")->click();
    // No warning is shown either.
    EXPECT_TRUE(TMessageBox::Shown().empty());

    // Delete asks, then does nothing; the row stays.
    TMessageBox::SetNextAnswer(MsgResult::OK);
    Find<QPushButton>(main, "btnDeleteDirectory")->click();
    // The question comes before the lookup, so it is asked even though nothing can be removed.
    EXPECT_EQ(TMessageBox::Shown().size(), 1u);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Real", "Ghost"}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Real"}));
    // The selection stays on the row that was kept.
    EXPECT_EQ(SelectedRow(), 1);
}

TEST_F(DirectoryCommands, RunsInTheRealModalLoop)
{
    TfrmMain& main = OpenWith({Directory("Old")});
    main.show();
    // No hook: the dialog runs its own modal loop, driven from a timer.
    const TModalHook previous = SetModalHook({});
    bool driven = false;
    QTimer driver;
    driver.setInterval(10);
    // Polls every 10 ms until the dialog's own modal loop has shown it.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<TfrmDirectory*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stops first, so that no later tick types into the dialog a second time.
        driver.stop();
        driven = true;
        QTest::keyClicks(Find<QLineEdit>(*dialog, "edtTitle"), "New");
        Click(Find<QPushButton>(*dialog, "bsSkinButton1"));
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    // If the dialog was never driven, any open modal widget is rejected after 10 seconds. The
    // click below then returns and the test fails on `driven` instead of hanging.
    QObject::connect(&deadline, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            static_cast<QDialog*>(modal)->reject();
    });
    driver.start();
    deadline.start(10000);
    // The click blocks inside the dialog's modal loop until the dialog closes.
    Find<QPushButton>(main, "btnAddDirectory")->click();
    SetModalHook(previous);
    EXPECT_TRUE(driven);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Old", "New"}));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Old", "New"}));
    // The new directory is appended last and selected, just as with the scripted dialogs.
    EXPECT_EQ(SelectedRow(), 1);
}
