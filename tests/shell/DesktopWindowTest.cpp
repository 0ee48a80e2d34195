// The main window as a desktop window: its smallest size, the size and
// splitter it keeps between runs, and what screen readers are told.
#include "TestSupport.h"

#include "shell/FMain.h"
#include "shell/MainPanels.h"
#include "shell/WindowState.h"
#include "store/Settings.h"
#include "toolkit/LinkLabel.h"
#include "toolkit/SortedComboBox.h"

#include <QAccessible>
#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <set>

namespace {

// Builds the main window on the given application directory with the startup timer left unarmed,
// shows it and waits until it is exposed, so geometry and accessibility queries see real sizes; a
// failed wait is recorded as a test failure but the window is still returned.
std::unique_ptr<TfrmMain> ShowWindow(const TTempAppDir& dir)
{
    TMainOptions options;
    options.AppDir = dir.Path();
    options.ArmStartupTimer = false;
    auto window = std::make_unique<TfrmMain>(options);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

void Relayout(QWidget& window)
{
    // Nested layouts settle one level per pass.
    for (int pass = 0; pass < 5; ++pass) {
        // Flushing queued LayoutRequest events before activating lets inner layouts recompute
        // ahead of the next activation of the top layout.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window.layout()->activate();
    }
}

// Every shown widget that does not fit inside each of its shown ancestors.
QStringList ClippedControls(QWidget& window)
{
    QStringList clipped;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // Hidden widgets and separate top-level windows such as popups have no area inside this
        // window to check.
        if (!control->isVisible() || control->isWindow())
            continue;
        for (QWidget* ancestor = control->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
            // The control's rectangle in the ancestor's own coordinates; for example a 50x20
            // control at (190, 5) spans x 190 to 239 and does not fit a 200-wide ancestor.
            const QRect area(control->mapTo(ancestor, QPoint(0, 0)), control->size());
            if (!ancestor->rect().contains(area)) {
                // Class, object name and accessible name together identify the control in a failed
                // expectation, and the break keeps it to one entry per control.
                clipped << control->metaObject()->className() + QStringLiteral(" ") + control->objectName()
                               + QStringLiteral(" ") + control->accessibleName();
                break;
            }
            // The walk ends at the window itself, so nothing beyond it is checked.
            if (ancestor == &window)
                break;
        }
    }
    return clipped;
}

} // namespace

TEST(DesktopWindow, AtItsSmallestNoControlIsClippedAndTheBrowserTakesTheHeightGained)
{
    TTempAppDir dir;
    const auto window = ShowWindow(dir);
    const QSize smallest = window->minimumSize();
    // The first start shows the design size, which is above the smallest.
    EXPECT_EQ(window->size(), QSize(919, 663));
    // The smallest size must be strictly below the design size in both directions, so the shrink
    // to 1x1 below really changes the layout.
    EXPECT_LT(smallest.width(), 919);
    EXPECT_LT(smallest.height(), 663);

    const int workHeight = Find<QWidget>(*window, "panWork")->height();
    const int browserHeight = Find<QWidget>(*window, "panBrowser")->height();
    // Only the height grows by 200: the work panel must keep its height and the browser panel must
    // take all 200 pixels.
    window->resize(919, 663 + 200);
    Relayout(*window);
    EXPECT_EQ(Find<QWidget>(*window, "panWork")->height(), workHeight);
    EXPECT_EQ(Find<QWidget>(*window, "panBrowser")->height(), browserHeight + 200);

    // Asking for 1x1 is held at the minimum size, so the window ends exactly at `smallest`, where
    // no control may be cut off and the two link labels may not overlap.
    window->resize(1, 1);
    Relayout(*window);
    EXPECT_EQ(window->size(), smallest);
    EXPECT_EQ(ClippedControls(*window), QStringList{});
    EXPECT_FALSE(Find<TLinkLabel>(*window, "lblLink1URL")->geometry().intersects(Find<TLinkLabel>(*window, "lblLink2URL")->geometry()));
    // The browser view must keep some height at the smallest size rather than being squeezed to
    // nothing.
    EXPECT_GT(Find<QWebEngineView>(*window, "EmbeddedWB1")->height(), 0);

    // A longer link caption widens the smallest window rather than overlap the other link.
    Find<TLinkLabel>(*window, "lblLink2URL")->SetCaption(std::string(120, 'w'));
    // updateGeometry makes the links panel's new size hint count in the next layout; the window is
    // then shrunk again to find the new minimum.
    Find<QWidget>(*window, "panLinks")->updateGeometry();
    window->resize(1, 1);
    Relayout(*window);
    EXPECT_GT(window->width(), smallest.width());
    EXPECT_EQ(ClippedControls(*window), QStringList{});
    EXPECT_FALSE(Find<TLinkLabel>(*window, "lblLink1URL")->geometry().intersects(Find<TLinkLabel>(*window, "lblLink2URL")->geometry()));
}

TEST(DesktopWindow, SizeAndSplitterAreKeptInTheDataFoldersSettings)
{
    TTempAppDir dir;
    {
        const auto first = ShowWindow(dir);
        // A fresh directory gives the design splitter position, with the first pane 247 pixels
        // wide.
        EXPECT_EQ(Find<QSplitter>(*first, "bsSkinSplitter1")->sizes().first(), 247);
        first->resize(1000, 720);
        // Only the first pane's 300 is checked after the reload.
        Find<QSplitter>(*first, "bsSkinSplitter1")->setSizes({300, 300});
        Relayout(*first);
        // Closing stores the size and splitter position; the window is destroyed at the end of the
        // block.
        first->close();
    }
    // After the first window closes, the settings file must exist in the application directory.
    ASSERT_TRUE(dir.Exists(TSettings::FileName));
    {
        const auto second = ShowWindow(dir);
        // The restored size and splitter are read only after the layouts settle.
        Relayout(*second);
        EXPECT_EQ(second->size(), QSize(1000, 720));
        EXPECT_EQ(Find<QSplitter>(*second, "bsSkinSplitter1")->sizes().first(), 300);
        second->close();
    }

    // Settings that do not read back give the design layout, and nothing else is lost.
    dir.Write(TSettings::FileName, "[MainWindow]\nGeometry=@ByteArray(garbage)\nSplitter=also garbage\n");
    const auto third = ShowWindow(dir);
    // Unreadable geometry and splitter values fall back to the 919x663 design size and the
    // 247-pixel first pane.
    EXPECT_EQ(third->size(), QSize(919, 663));
    EXPECT_EQ(Find<QSplitter>(*third, "bsSkinSplitter1")->sizes().first(), 247);
    // The title is still set, showing the window was built as usual despite the bad values.
    EXPECT_EQ(third->windowTitle(), "Tarnwick");
}

TEST(DesktopWindow, ScreenReadersHearAFrameWithLinksAndNoHiddenControls)
{
    TTempAppDir dir;
    const auto window = ShowWindow(dir);
    // The window's own accessible interface is the root of the walk; it must report the window
    // role and carry the title as its name.
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window.get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), "Tarnwick");

    // Everything reachable from the window, depth first.
    std::set<QObject*> reached;
    // `pending` is used as a stack, so the child pushed last is visited next; null children are
    // never pushed.
    std::vector<QAccessibleInterface*> pending{frame};
    while (!pending.empty()) {
        QAccessibleInterface* node = pending.back();
        pending.pop_back();
        // Interfaces without an object add nothing, and an object reached twice is kept once by
        // the set.
        if (node->object())
            reached.insert(node->object());
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface* child = node->child(i))
                pending.push_back(child);
    }
    // (A drop-down list lives in a popup window of its own, shown while it is open.)
    for (QObject* object : reached) {
        // Only widgets of the main window itself are checked; each one reached must be visible,
        // and the failure message gives its class and object name.
        if (object->isWidgetType() && static_cast<QWidget*>(object)->window() == window.get()) {
            EXPECT_TRUE(static_cast<QWidget*>(object)->isVisible())
                << object->metaObject()->className() << " " << object->objectName().toStdString();
        }
    }
    // These two must be absent from the tree, while the go button, the project selector and the
    // browser view must be present.
    EXPECT_FALSE(reached.count(Find<QPushButton>(*window, "bsSkinButton6")));
    EXPECT_FALSE(reached.count(Find<QLabel>(*window, "gifBanner")));
    EXPECT_TRUE(reached.count(Find<QPushButton>(*window, "btnGoDirectory")));
    EXPECT_TRUE(reached.count(static_cast<QObject*>(Find<TSortedComboBox>(*window, "cbxProjects"))));
    EXPECT_TRUE(reached.count(Find<QWebEngineView>(*window, "EmbeddedWB1")));

    // Both link labels must be reached, present themselves with the link role and carry the same
    // accessible name.
    for (TLinkLabel* label : {Find<TLinkLabel>(*window, "lblLink1URL"), Find<TLinkLabel>(*window, "lblLink2URL")}) {
        ASSERT_TRUE(reached.count(label));
        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(label);
        EXPECT_EQ(link->role(), QAccessible::Link);
        EXPECT_EQ(link->text(QAccessible::Name), "Google");
    }

    // A panel hidden later leaves the tree with its controls.
    Find<QFrame>(*window, "panBanner")->hide();
    // After hiding, the panel's interface is no longer one of the frame's direct children, so
    // indexOfChild gives -1.
    EXPECT_EQ(frame->indexOfChild(QAccessible::queryAccessibleInterface(Find<QFrame>(*window, "panBanner"))), -1);
}
