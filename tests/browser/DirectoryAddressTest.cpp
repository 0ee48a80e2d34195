// A directory list from anywhere, on a real page: a javascript: row never
// reaches the page that is open.
#include "WebPageSupport.h"

#include "ListSupport.h"
#include "TestSupport.h"

#include "shell/FMain.h"
#include "store/RecordText.h"
#include "store/TDDirectories.h"
#include "toolkit/MessageBox.h"
#include "workspace/DirectoryList.h"
#include "workspace/DirectoryListModel.h"
#include "workspace/WorkspacePane.h"

#include <QSignalSpy>
#include <QWebEngineView>

#include <gtest/gtest.h>

// A real page is loaded through a safe row, then a javascript: row is opened; exactly one warning
// names its title and address, while the page keeps its title and its URL.
TEST(DirectoryAddresses, AJavascriptRowIsRefusedWithOneMessageNamingIt)
{
    // Cleared at start and end so scripted answers and recorded messages neither leak in from
    // other tests nor out to them.
    TMessageBox::ClearScript();
    TTempAppDir dir;
    TMainOptions options;
    options.AppDir = dir.Path();
    options.ArmStartupTimer = false;
    TfrmMain main(options);
    const auto add = [&main](const std::string& title, const std::string& url) {
        auto d = std::make_unique<TDDirectory>();
        d->Title = title;
        d->URL = url;
        main.Directories().Append(AsciiUpper(title), std::move(d));
    };
    add("Kinds", TestPage(QStringLiteral("kinds.html")).toString().toStdString());
    add("Evil", "javascript:document.title='stolen:'+document.cookie");
    main.FillDirectories();

    QSignalSpy loaded(Find<QWebEngineView>(main, "EmbeddedWB1"), &QWebEngineView::loadFinished);
    SelectRow(main, 0);
    main.btnGoDirectoryClick();
    // The first page must finish loading so the title probed afterwards is that page's own.
    ASSERT_TRUE(loaded.wait(PageWaitMs));
    const QString title = ProbeMainWorld(*Find<QWebEngineView>(main, "EmbeddedWB1"), QStringLiteral("document.title")).toString();
    ASSERT_FALSE(title.startsWith(QStringLiteral("stolen")));

    SelectRow(main, 1);
    // Answers the warning box in advance so it returns instead of waiting.
    TMessageBox::SetNextAnswer(MsgResult::OK);
    // A plain Return in the list takes the same path as the Go button.
    main.lvwItemsKeyDown(Qt::Key_Return);
    ASSERT_EQ(TMessageBox::Shown().size(), 1u);
    const QString message = TMessageBox::Shown().back().Text;
    EXPECT_NE(message.indexOf(QStringLiteral("\"Evil\"")), -1) << message.toStdString();
    EXPECT_NE(message.indexOf(QStringLiteral("javascript:")), -1) << message.toStdString();
    // The page is the same page with its own title; nothing ran in it.
    EXPECT_EQ(ProbeMainWorld(*Find<QWebEngineView>(main, "EmbeddedWB1"), QStringLiteral("document.title")).toString(), title);
    // An unchanged URL shows that no navigation happened either.
    EXPECT_EQ(Find<QWebEngineView>(main, "EmbeddedWB1")->url(), TestPage(QStringLiteral("kinds.html")));
    TMessageBox::ClearScript();
}
