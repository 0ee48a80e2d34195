// Fill from the main window on a real page, end to end.
#include "SampleProject.h"
#include "WebPageSupport.h"
#include "ListSupport.h"
#include "TestSupport.h"

#include "browser/FillTask.h"
#include "store/RecordText.h"
#include "common/UUtils.h"
#include "shell/FMain.h"
#include "workspace/WorkspacePane.h"
#include "toolkit/Gauge.h"
#include "toolkit/MessageBox.h"
#include "workspace/DirectoryList.h"

#include <QSignalSpy>
#include <QToolButton>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

// Titles and description each hold two parts split by "$$". The expected table below shows that
// only the part before the first "$$" reaches the page.
TDProject WorkedProject()
{
    TDProject p = SampleProject("Engines");
    p.Titles = "Analytical Engines$$Second title";
    p.Description = "Notes on engines$$more";
    return p;
}

} // namespace

// The test opens a local page from the directory list, fills it in rules mode, and checks every
// named field against the project.
TEST(MainFill, WorkedTableOnOnePageFromTheDirectoryList)
{
    TMessageBox::ClearScript();
    TTempAppDir appDir;
    // The worked table is the name rules' Fill, kept as the rules mode.
    appDir.Write("Tarnwick.ini", "[Fill]\nMode=rules\n");
    TMainOptions options;
    options.AppDir = appDir.Path();
    options.ArmStartupTimer = false;
    TfrmMain main(options);
    const TDProject p = WorkedProject();
    main.Projects().Append(AsciiUpper(p.ProjName), std::make_unique<TDProject>(p));
    main.FillProjects();
    auto directory = std::make_unique<TDDirectory>();
    directory->Title = "Worked";
    // `FromDisplay` turns the test page's QString URL into the std::string that the record holds.
    directory->URL = FromDisplay(TestPage(QStringLiteral("worked-table.html")).toString());
    main.Directories().Append("WORKED", std::move(directory));
    main.FillDirectories();

    // Open the directory's page from the list, as the user does.
    SelectRow(main, 0);
    // The spy is in place before the key press, so the load's finish is caught.
    QSignalSpy loaded(Find<QWebEngineView>(main, "EmbeddedWB1"), &QWebEngineView::loadFinished);
    main.lvwItemsKeyDown(Qt::Key_Return);
    ASSERT_TRUE(loaded.wait(PageWaitMs));
    // `loadFinished` carries a bool that is true when the page loaded; after that, the gauge
    // stands at 100.
    ASSERT_TRUE(loaded.last().at(0).toBool());
    EXPECT_EQ(Find<TGauge>(main, "MainGauge")->Value(), 100);

    QSignalSpy filled(&main, &TfrmMain::FillFinished);
    Find<QToolButton>(main, "btnFill")->click();
    ASSERT_TRUE(filled.wait(PageWaitMs));

    // Fields expected to read "keep" must be left as the page had them. `mail_url` takes the
    // e-mail, and both name fields take the combined full name.
    const std::vector<std::pair<QString, std::string>> expected{
        {"username", p.Username},
        {"first_name", p.FirstName},
        {"lastname", p.LastName},
        {"fullname", "Ada Lovelace"},
        {"your_name", "Ada Lovelace"},
        {"email", p.Email},
        {"email_address", p.Email},
        {"province", p.State},
        {"postal_code", p.Zip},
        {"website", "Analytical Engines"},
        {"WebsiteName", "Analytical Engines"},
        {"website_url", p.MainURL},
        {"name_url", p.MainURL},
        {"mail_url", p.Email},
        {"recip_url", p.RecpURL},
        {"source_url", p.RecpURL},
        {"confirm_password", p.Password},
        {"company", "keep"},
        {"phone", "keep"},
        {"category", "keep"},
        {"address", p.Address},
        {"city", p.City},
        {"state", p.State},
        {"zip", p.Zip},
        {"title", "Analytical Engines"},
        {"url", p.MainURL},
        {"description", "Notes on engines"},
        {"keywords", "engine, notes"},
        {"password", p.Password},
    };
    // Each field is found by its `name` attribute in the page, and its value is compared as a JSON
    // string.
    for (const auto& [name, value] : expected) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(Probe(*Find<QWebEngineView>(main, "EmbeddedWB1"), QStringLiteral("document.querySelector('[name=%1]').value").arg(name)),
                  QJsonValue(ToDisplay(value)));
    }
    // Filled, not submitted; nothing shown.
    EXPECT_TRUE(Find<QWebEngineView>(main, "EmbeddedWB1")->url().toString().endsWith(QStringLiteral("worked-table.html")));
    EXPECT_TRUE(TMessageBox::Shown().empty());
}
