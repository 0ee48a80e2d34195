/*
 * Checks how the directory list sorts and edits the rows of its model. A fixture builds a
 * directory collection keyed by each upper-cased title, attaches the model to a list view and has
 * the list fill the model from the collection, while Qt's model tester watches every change. Tests
 * click columns, select, append, rewrite and remove rows. They then compare the caption column of
 * the model's rows, in row order, with the expected order. The collection keeps its own order
 * throughout.
 */
#include "store/RecordText.h"
#include "store/UGeneral.h"
#include "toolkit/ListView.h"
#include "workspace/DirectoryList.h"
#include "workspace/DirectoryFilter.h"
#include "workspace/DirectoryListModel.h"
#include "workspace/DirectoryStatus.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Ranks are text, so an empty string is a valid rank, and the tests expect it to sort among the
// numbers.
struct TEntry {
    const char* Title;
    const char* PageRank;
    const char* AlexaRank;
};

// Members are built in declaration order, so the collection, model, tester and view all exist
// before the list is given references to three of them.
struct TListFixture {
    TDDirectories Directories;
    TDirectoryListModel Model;
    // Every change the list makes to its model keeps Qt's model rules, or the test stops.
    QAbstractItemModelTester Tester{&Model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    TListView View;
    TDirectoryList List{View, Model, Directories};

    explicit TListFixture(std::vector<TEntry> entries)
    {
        for (const TEntry& t : entries) {
            auto d = std::make_unique<TDDirectory>();
            d->Title = t.Title;
            d->PageRank = t.PageRank;
            d->AlexaRank = t.AlexaRank;
            d->URL = std::string("http://") + t.Title + ".example/";
            std::string key = AsciiUpper(d->Title);
            Directories.Append(std::move(key), std::move(d));
        }
        View.setModel(&Model);
        View.resize(600, 300);
        List.FillDirectories();
    }

    // Reads captions from the model, not the view, so the order checked is the model's row order.
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> out;
        for (const TDirectoryRow& row : Model.Rows())
            out.push_back(row.Texts[TDirectoryRow::Caption]);
        return out;
    }
};

using Titles = std::vector<std::string>;

} // namespace

TEST(DirectoryListSort, HeaderClicksSortAndReverse)
{
    // Collection order: ten 0, nine 1, empty 2, zero 3.
    TListFixture f(std::vector<TEntry>{{"ten", "10", "5"}, {"nine", "9", "50"}, {"empty", "", "7"}, {"zero", "0", "1"}});
    // -1 means no column sorts yet, so the model starts in collection order.
    EXPECT_EQ(f.List.SortColumn(), -1);
    f.List.ColumnClick(3); // PR
    // PR ranks 10, 9, empty and 0 sort ascending to empty, zero, nine, ten. An empty rank is
    // expected to tie with 0 and keep its earlier place before zero.
    EXPECT_EQ(f.Titles(), (Titles{"empty", "zero", "nine", "ten"}));
    EXPECT_EQ(f.View.horizontalHeader()->sortIndicatorSection(), 3);
    EXPECT_EQ(f.View.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_TRUE(f.View.horizontalHeader()->isSortIndicatorShown());
    f.List.ColumnClick(3); // again: reversed
    EXPECT_TRUE(f.List.SortDescending());
    // Descending keeps empty before zero again, so the tied pair is expected to keep its previous
    // order rather than flip.
    EXPECT_EQ(f.Titles(), (Titles{"ten", "nine", "empty", "zero"}));
    EXPECT_EQ(f.View.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    f.List.ColumnClick(4); // Alexa, keeping the descending direction
    EXPECT_EQ(f.List.SortColumn(), 4);
    EXPECT_TRUE(f.List.SortDescending());
    // Alexa ranks 5, 50, 7 and 1 sorted descending give 50 nine, 7 empty, 5 ten, then 1 zero.
    EXPECT_EQ(f.Titles(), (Titles{"nine", "empty", "ten", "zero"}));
    EXPECT_EQ(f.View.horizontalHeader()->sortIndicatorSection(), 4);
    // The collection keeps its order.
    EXPECT_EQ(f.Directories.RecordAt(0).Title, "ten");
    EXPECT_EQ(f.Directories.RecordAt(3).Title, "zero");
}

TEST(DirectoryListSort, SelectionFollowsItsRowAndLaterRowsStayPut)
{
    // Collection order: b 0, c 1, a 2. Sorting by the title column moves b from row 0 to row 1,
    // and the selection moves with it while still naming collection index 0.
    TListFixture f(std::vector<TEntry>{{"b", "2", ""}, {"c", "3", ""}, {"a", "1", ""}});
    f.List.SelectRow(0); // "b"
    f.List.ColumnClick(0);
    EXPECT_EQ(f.Titles(), (Titles{"a", "b", "c"}));
    EXPECT_EQ(f.List.SelectedRow(), 1);
    EXPECT_EQ(f.List.SelectedDirectoryIndex(), 0);
    std::string url;
    ASSERT_TRUE(f.List.SelectedURL(url));
    EXPECT_EQ(url, "http://b.example/");

    // Appended and rewritten rows are not sorted in until the next click.
    TDirectoryRow row;
    row.Texts[TDirectoryRow::Caption] = "0 first";
    // The appended row lands last even though "0 first" sorts before "a", and the test expects it
    // to become the selected row 3.
    f.List.AppendItem(row);
    EXPECT_EQ(f.Titles(), (Titles{"a", "b", "c", "0 first"}));
    EXPECT_EQ(f.List.SelectedRow(), 3);
    f.List.SelectRow(0);
    row.Texts[TDirectoryRow::Caption] = "zz";
    f.List.RewriteSelectedItem(row);
    EXPECT_EQ(f.Titles(), (Titles{"zz", "b", "c", "0 first"}));
    // The second click on column 0 sorts descending and now takes in the rewritten row: zz, c, b,
    // then 0 first.
    f.List.ColumnClick(0); // reversed: descending
    EXPECT_EQ(f.Titles(), (Titles{"zz", "c", "b", "0 first"}));
}

TEST(DirectoryListSort, DeletingInASortedListReselectsByCollectionIndex)
{
    // Collection indices: d 0, c 1, b 2, a 3. After sorting, row 1 holds b, whose collection index
    // is 2.
    TListFixture f(std::vector<TEntry>{{"d", "", ""}, {"c", "", ""}, {"b", "", ""}, {"a", "", ""}});
    f.List.ColumnClick(0); // a b c d
    f.List.SelectRow(1);   // "b", collection index 2
    const int index = f.List.SelectedDirectoryIndex();
    ASSERT_EQ(index, 2);
    // The collection entry is removed first, and then the list drops the selected row, given the
    // index that was removed.
    f.Directories.RemoveAt(index);
    f.List.RemoveSelectedItem(index);
    EXPECT_EQ(f.Titles(), (Titles{"a", "c", "d"}));
    EXPECT_EQ(f.List.SelectedRow(), 2); // position 2, not a neighbour of the removed row
}

TEST(DirectoryListSort, ClickOnTheRealHeaderSorts)
{
    TListFixture f(std::vector<TEntry>{{"b", "", ""}, {"a", "", ""}});
    // Routes real header clicks to ColumnClick, so the mouse path reaches the same method the
    // other tests call directly.
    QObject::connect(f.View.horizontalHeader(), &QHeaderView::sectionClicked,
                     [&](int column) { f.List.ColumnClick(column); });
    f.View.show();
    // The header must be on screen before sectionViewportPosition yields a point inside the title
    // section.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.View));
    QHeaderView* header = f.View.horizontalHeader();
    // Ten pixels into the title section, halfway down the header.
    const QPoint onTitle(header->sectionViewportPosition(0) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onTitle);
    EXPECT_EQ(f.Titles(), (Titles{"a", "b"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onTitle);
    EXPECT_EQ(f.Titles(), (Titles{"b", "a"}));
    // Dragging a column elsewhere leaves the sort on the same logical column.
    header->moveSection(0, 4);
    // After the move, visual position 4 holds logical column 0. A click there is a further click
    // on column 0, so the descending b, a flips back to a, b.
    f.List.ColumnClick(header->logicalIndex(4));
    EXPECT_EQ(f.List.SortColumn(), 0);
    EXPECT_EQ(f.Titles(), (Titles{"a", "b"}));
}

TEST(DirectoryListModel, EveryEditOfTheListKeepsTheModelRules)
{
    // Collection order: delta 0, alpha 1, charlie 2, bravo 3.
    TListFixture f(std::vector<TEntry>{{"delta", "4", "40"}, {"alpha", "1", "10"}, {"charlie", "3", ""},
                                       {"bravo", "", "20"}});
    // The counters only show that each kind of change reached the model, since the tester already
    // fails fatally on any broken one.
    int resets = 0, inserted = 0, removed = 0, layouts = 0, changed = 0;
    QObject::connect(&f.Model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&f.Model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    QObject::connect(&f.Model, &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
    QObject::connect(&f.Model, &QAbstractItemModel::layoutChanged, [&] { ++layouts; });
    QObject::connect(&f.Model, &QAbstractItemModel::dataChanged, [&] { ++changed; });

    f.List.SelectRow(1); // alpha
    f.List.ColumnClick(0);
    f.List.ColumnClick(3);
    f.List.ColumnClick(TDirectoryListModel::StatusColumn);
    // Alpha stays selected through three sorts, so its collection index 1 is still reported.
    EXPECT_EQ(f.List.SelectedDirectoryIndex(), 1);

    TDirectoryStatus status;
    TDirectoryFilter filter(f.Directories, status);
    filter.SetText("a");
    // All four titles contain "a", so all four rows show.
    EXPECT_EQ(f.List.ShowFiltered(filter), 4);
    filter.SetText("alp");
    EXPECT_EQ(f.List.ShowFiltered(filter), 1); // alpha
    EXPECT_EQ(f.List.RemoveRowsOf(1), 0);
    filter.SetText("");
    EXPECT_EQ(f.List.ShowFiltered(filter), 4);

    auto echo = std::make_unique<TDDirectory>();
    echo->Title = "echo";
    f.Directories.Append("ECHO", std::move(echo));
    // echo is collection index 4. The list adds its row by that index, then adds a row that is
    // given directly.
    f.List.AppendItem(4);
    TDirectoryRow own;
    own.Texts[TDirectoryRow::Caption] = "own row";
    f.List.AppendItem(own);
    f.List.SelectRow(0);
    f.List.RewriteSelectedItem(own);
    f.List.SelectRow(2);
    const int index = f.List.SelectedDirectoryIndex();
    ASSERT_GE(index, 0);
    f.List.KeepOtherRowsOf(index);
    f.Directories.RemoveAt(index);
    f.List.RemoveSelectedItem(index);
    f.Model.StatusChanged();
    f.Model.StatusChanged(0);
    // Four rows shown, plus echo and the own row, minus the removed one, gives 5.
    EXPECT_EQ(f.Model.rowCount(), 5);
    // The edits reached the model (the tester saw each of them).
    EXPECT_GT(resets + layouts, 0);
    EXPECT_GT(inserted, 0);
    EXPECT_GT(removed, 0);
    EXPECT_GT(changed, 0);
}
