/*
 * Tests the main window's construction from an application directory and its behaviour on close:
 * the single live instance, the placement and order of every control, the project selector's sort,
 * banner centring, and how the projects file is read, saved and reported when it cannot be.
 * MakeWindow builds a window without showing it, so geometry tests show it themselves; RectIn maps
 * a widget into window coordinates, and ExpectInOrder checks that a run of such rectangles is
 * whole, non-empty and free of overlap. Tests that expect message boxes clear the TMessageBox
 * script and queue answers before the window is built or closed, then read what was shown.
 */
#include "ListSupport.h"
#include "TestSupport.h"

#include "shell/FMain.h"
#include "shell/MainPanels.h"
#include "toolkit/LinkLabel.h"
#include "toolkit/SortedComboBox.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include "toolkit/Gauge.h"
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QApplication>

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Returns the window unshown; tests that check geometry call show and wait for exposure
// themselves.
std::unique_ptr<TfrmMain> MakeWindow(const TTempAppDir& dir)
{
    TMainOptions options;
    options.AppDir = dir.Path();
    options.ArmStartupTimer = false;
    return std::make_unique<TfrmMain>(options);
}

} // namespace

TEST(MainWindow, StartsEmptyWithoutDataFiles)
{
    TTempAppDir dir;
    TMessageBox::ClearScript();
    auto window = MakeWindow(dir);
    // Instance reports the window while it lives and is null again once the window is destroyed.
    EXPECT_EQ(TfrmMain::Instance(), window.get());
    EXPECT_EQ(window->windowTitle(), "Tarnwick");
    EXPECT_EQ(Find<QLabel>(*window, "stpItems")->text(), "0 directories listed");
    EXPECT_EQ(Find<TSortedComboBox>(*window, "cbxProjects")->EntryCount(), 0);
    EXPECT_EQ(Find<TSortedComboBox>(*window, "cbxProjects")->Text(), "");
    // An empty project list leaves no current project, shown as -1.
    EXPECT_EQ(window->CurrentProjectIndex(), -1);
    EXPECT_EQ(window->Projects().Count(), 0);
    EXPECT_EQ(window->Directories().Count(), 0);
    // Starting without data files shows no message box.
    EXPECT_TRUE(TMessageBox::Shown().empty());
    window.reset();
    EXPECT_EQ(TfrmMain::Instance(), nullptr);
}

namespace {

// Where `widget` lies in `window`'s coordinates.
QRect RectIn(const QWidget& window, const QWidget& widget)
{
    // mapTo walks up through parents, so `widget` must be a descendant of `window`.
    return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

// Each rectangle lies wholly inside `within`, and each begins where the one before it ends or later,
// along x (across) or y (down).
void ExpectInOrder(const std::vector<std::pair<QRect, std::string>>& rects, const QRect& within, bool across)
{
    for (size_t i = 0; i < rects.size(); ++i) {
        // Containment catches a control cut off by its panel; the emptiness check catches one
        // squeezed to zero size.
        EXPECT_TRUE(within.contains(rects[i].first)) << rects[i].second << " is cut off";
        EXPECT_FALSE(rects[i].first.isEmpty()) << rects[i].second;
        if (i == 0)
            continue;
        const QRect& before = rects[i - 1].first;
        const QRect& after = rects[i].first;
        // QRect::right() is left + width - 1, so "greater than" lets neighbours touch but not
        // overlap: a 20-wide rectangle at x 10 ends at 29, and the next must start at 30 or later.
        EXPECT_GT(across ? after.left() : after.top(), across ? before.right() : before.bottom())
            << rects[i].second << " after " << rects[i - 1].second;
    }
}

} // namespace

TEST(MainWindow, EveryControlShowsWholeInTheDesignOrder)
{
    TTempAppDir dir;
    auto window = MakeWindow(dir);
    // The window already has its design size before it is shown.
    EXPECT_EQ(window->size(), QSize(919, 663));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QRect all = window->rect();

    // The tool bar's buttons, left to right, each whole, with a hand cursor.
    const std::pair<const char*, const char*> toolbar[] = {
        {"btnAddDirectory", "Add Directory"}, {"btnDeleteDirectory", "Delete Directory"},
        {"btnEditDirectory", "Edit Directory"}, {"btnGoDirectory", "Go to Directory"},
        {"btnNextDirectory", "Next Directory"}, {"btnHelp", "Help"}, {"btnUpdate", "Check Updates"},
        {"btnMakeMoney", "Make Money"}};
    std::vector<std::pair<QRect, std::string>> buttons;
    for (auto [name, caption] : toolbar) {
        auto* button = Find<QPushButton>(*window, name);
        EXPECT_EQ(button->text(), caption);
        EXPECT_TRUE(button->isVisible()) << caption;
        // Each tool bar button shows a pointing-hand cursor.
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
        buttons.emplace_back(RectIn(*window, *button), caption);
    }
    // The buttons must lie left to right inside the tool bar panel in the listed order.
    ExpectInOrder(buttons, RectIn(*window, *Find<QWidget>(*window, "panToolbar")), true);

    // Each tooltip names the hint and the button's shortcut; the buttons sit side by side.
    const std::tuple<const char*, const char*, const char*> navigation[] = {
        {"btnHome", "Home", "Home (Alt+Home)"},       {"btnBack", "Back", "Back (Alt+Left)"},
        {"btnFoward", "Foward", "Foward (Alt+Right)"}, {"btnStop", "Stop", "Stop (Esc)"},
        {"btnRefresh", "Refresh", "Refresh (F5)"},    {"btnFill", "Fill", "Fill (Ctrl+Shift+F)"}};
    std::vector<std::pair<QRect, std::string>> tools;
    for (auto [name, hint, tip] : navigation) {
        auto* button = Find<QToolButton>(*window, name);
        // The tooltip carries the shortcut while the accessible name carries only the hint, so a
        // screen reader hears the short name.
        EXPECT_EQ(button->toolTip(), tip);
        EXPECT_EQ(button->accessibleName(), hint);
        tools.emplace_back(RectIn(*window, *button), hint);
    }
    ExpectInOrder(tools, RectIn(*window, *Find<QWidget>(*window, "panNavigation")), true);

    // The project column, right of the list: its label, the selector and the three buttons, top to bottom.
    EXPECT_EQ(Find<QLabel>(*window, "lblSelectProject")->text(), "Select Project:");
    const QRect column = RectIn(*window, *Find<QWidget>(*window, "panProjects"));
    // The project column begins to the right of the directory list's right edge.
    EXPECT_GT(column.left(), RectIn(*window, DirectoryView(*window)).right());
    std::vector<std::pair<QRect, std::string>> projectControls;
    for (const char* name : {"lblSelectProject", "cbxProjects", "btnAddProject", "btnDeleteProject", "btnEditProject"})
        projectControls.emplace_back(RectIn(*window, *Find<QWidget>(*window, name)), name);
    ExpectInOrder(projectControls, column, false);

    QStringList headers;
    const QAbstractItemModel* model = DirectoryView(*window).model();
    for (int c = 0; c < model->columnCount(); ++c)
        headers << model->headerData(c, Qt::Horizontal).toString();
    // PR sits at column 3, the position the header-click test clicks on.
    EXPECT_EQ(headers, (QStringList{"Website Directory", "Category", "Type", "PR", "Alexa", "Status"}));

    // Top to bottom: tool bar, banner, the list above the page, the links, the status bar.
    std::vector<std::pair<QRect, std::string>> bands;
    for (const char* name : {"panToolbar", "panBanner", "panWork", "panBrowser", "panLinks", "StatusBar"})
        bands.emplace_back(RectIn(*window, *Find<QWidget>(*window, name)), name);
    // The bands are stacked top to bottom without overlap inside the whole window rectangle.
    ExpectInOrder(bands, all, false);

    // The status bar: messages, the count, the progress, then the gauge, which starts empty.
    std::vector<std::pair<QRect, std::string>> panels;
    for (const char* name : {"MainStatusPanel", "stpItems", "stpProgress", "MainGauge"})
        panels.emplace_back(RectIn(*window, *Find<QWidget>(*window, name)), name);
    ExpectInOrder(panels, RectIn(*window, *Find<QWidget>(*window, "StatusBar")), true);
    EXPECT_EQ(Find<QLabel>(*window, "stpItems")->text(), "0 directories listed");
    auto* gauge = Find<TGauge>(*window, "MainGauge");
    EXPECT_EQ(gauge->Minimum(), 0);
    EXPECT_EQ(gauge->Maximum(), 100);
    // The gauge runs from 0 to 100 and starts at 0.
    EXPECT_EQ(gauge->Value(), 0);

    // One link at the left, the other at the right edge, however wide the window grows.
    for (int width : {919, 1400}) {
        // processEvents lets the resize reach the layouts before positions are read.
        window->resize(width, 663);
        QApplication::processEvents();
        const QRect links = RectIn(*window, *Find<QWidget>(*window, "panLinks"));
        const QRect first = RectIn(*window, *Find<TLinkLabel>(*window, "lblLink1URL"));
        const QRect second = RectIn(*window, *Find<TLinkLabel>(*window, "lblLink2URL"));
        // Each link must lie within a quarter of the panel's width of its own edge, at both
        // widths.
        EXPECT_LT(first.left() - links.left(), links.width() / 4);
        EXPECT_LT(links.right() - second.right(), links.width() / 4);
        ExpectInOrder({{first, "lblLink1URL"}, {second, "lblLink2URL"}}, links, true);
    }
    window->close();
}

TEST(MainWindow, SelectorSortedAndFirstNameSelected)
{
    TTempAppDir dir;
    // Four records in file order beta, Alpha, gamma, my site, with names in mixed case.
    dir.Write("Projects.dat", "^beta^^\r\n^Alpha^^\r\n^gamma^^\r\n^my site^^\r\n");
    auto window = MakeWindow(dir);
    TSortedComboBox& box = *Find<TSortedComboBox>(*window, "cbxProjects");
    ASSERT_EQ(box.EntryCount(), 4);
    EXPECT_EQ(box.EntryAt(0), "Alpha");
    EXPECT_EQ(box.EntryAt(1), "beta");
    EXPECT_EQ(box.EntryAt(2), "gamma");
    EXPECT_EQ(box.EntryAt(3), "my site");
    // The selector sorts without regard to case and selects the first sorted entry, "Alpha".
    EXPECT_EQ(box.SelectedPosition(), 0);
    EXPECT_EQ(box.currentText(), "Alpha");
    // CurrentProjectIndex counts in file order, not selector order: Alpha is second in the file,
    // so 1.
    EXPECT_EQ(window->CurrentProjectIndex(), 1);
    box.SelectPosition(3);
    EXPECT_EQ(window->CurrentProjectIndex(), 3); // found under the key MY SITE
}

TEST(MainWindow, BannerCentring)
{
    // The expected values match halving each size before subtracting: 75/2 - 65/2 = 37 - 32 = 5,
    // and 919/2 - 1200/2 = 459 - 600 = -141, where (919 - 1200)/2 would give -140.
    EXPECT_EQ(TfrmMain::CentreCoordinate(75, 65), 5);
    EXPECT_EQ(TfrmMain::CentreCoordinate(65, 60), 2);
    EXPECT_EQ(TfrmMain::CentreCoordinate(919, 1200), 459 - 600);
    // 0/2 - 3/2 = 0 - 1 = -1, so an inner size larger than the outer gives a negative offset.
    EXPECT_EQ(TfrmMain::CentreCoordinate(0, 3), -1);

    TTempAppDir dir;
    auto window = MakeWindow(dir);
    window->show();
    Find<QFrame>(*window, "panBanner")->setFixedHeight(75);
    Find<QLabel>(*window, "imgBanner")->resize(1200, 65);
    Find<QLabel>(*window, "gifBanner")->resize(100, 20);
    // Resizing away and back sends the window a resize, so centring runs again with the banner
    // sizes set above.
    window->resize(919, 700);
    window->resize(919, 663);
    // The image is wider than the panel, so its x is negative; its y is 75/2 - 65/2 = 37 - 32 = 5.
    EXPECT_EQ(Find<QLabel>(*window, "imgBanner")->pos(), QPoint(Find<QFrame>(*window, "panBanner")->width() / 2 - 600, 5));
    EXPECT_LT(Find<QLabel>(*window, "imgBanner")->x(), 0);
    // The animation's x is half the panel width minus 100/2 = 50, and its y is 75/2 - 20/2 = 37 -
    // 10 = 27.
    EXPECT_EQ(Find<QLabel>(*window, "gifBanner")->pos(), QPoint(Find<QFrame>(*window, "panBanner")->width() / 2 - 50, 27));
    window->close();
}

TEST(MainWindow, ClosingWritesTheProjectsFileEvenWhenUnchanged)
{
    TTempAppDir dir;
    const std::string original = "^Site^Ann\n";
    dir.Write("Projects.dat", original);
    auto window = MakeWindow(dir);
    window->show();
    EXPECT_EQ(dir.Read("Projects.dat"), original); // nothing is saved before the close
    window->close();
    // The saved record is padded with 15 more carets and its line ending becomes CRLF, so the file
    // changes even though no project was edited.
    EXPECT_EQ(dir.Read("Projects.dat"), "^Site^Ann" + std::string(15, '^') + "\r\n");

    // With no file at all, the close creates an empty one.
    TTempAppDir empty;
    auto second = MakeWindow(empty);
    second->close();
    EXPECT_TRUE(empty.Exists("Projects.dat"));
    // An empty project list is saved as a zero-byte file.
    EXPECT_EQ(empty.Read("Projects.dat"), "");
}

TEST(MainWindow, UnreadableProjectsFileIsReportedOnceAndLeftUntouched)
{
    TTempAppDir dir;
    // A directory in place of the file: it exists but cannot be read, even by root.
    ASSERT_TRUE(QDir().mkpath(dir.File("Projects.dat")));
    // A subdirectory inside, checked at the end, shows the close removed or replaced nothing.
    ASSERT_TRUE(QDir().mkpath(dir.File("Projects.dat/inside")));
    TMessageBox::ClearScript();
    // One OK answer for the single expected error box.
    TMessageBox::SetNextAnswer(MsgResult::OK);
    auto window = MakeWindow(dir);
    ASSERT_EQ(TMessageBox::Shown().size(), 1u);
    EXPECT_EQ(TMessageBox::Shown()[0].Kind, mkError);
    // The message names the file and says it could not be read; start-up goes on regardless.
    EXPECT_TRUE(TMessageBox::Shown()[0].Text.contains("Projects.dat could not be read"));
    // The rest of the start-up ran.
    EXPECT_EQ(Find<QLabel>(*window, "stpItems")->text(), "0 directories listed");
    EXPECT_EQ(window->Projects().Count(), 0);
    window->close();
    // The close adds no message about the unreadable path.
    EXPECT_EQ(TMessageBox::Shown().size(), 1u); // nothing more at close
    EXPECT_TRUE(QFileInfo(dir.File("Projects.dat")).isDir());
    EXPECT_TRUE(QFileInfo::exists(dir.File("Projects.dat/inside")));
    TMessageBox::ClearScript();
}

TEST(MainWindow, FailedSaveIsReported)
{
    TTempAppDir dir;
    auto window = MakeWindow(dir);
    // The application directory disappears under the program: the save cannot be written.
    const QString path = dir.Path();
    // Removing the directory under the live window makes the save at close fail.
    ASSERT_TRUE(QDir(path).removeRecursively());
    TMessageBox::ClearScript();
    TMessageBox::SetNextAnswer(MsgResult::OK);
    // Two answers are queued because the close may show more than one box; only the first, an
    // error naming the projects file, is checked.
    TMessageBox::SetNextAnswer(MsgResult::OK);
    window->close();
    ASSERT_GE(TMessageBox::Shown().size(), 1u);
    EXPECT_EQ(TMessageBox::Shown()[0].Kind, mkError);
    EXPECT_TRUE(TMessageBox::Shown()[0].Text.contains("Projects.dat"));
    TMessageBox::ClearScript();
    QDir().mkpath(path); // so the temporary directory can be cleaned up
}
