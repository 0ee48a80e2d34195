// The starter data that `make run` lays beside the program shows the whole
// road offline: every demo directory opens and Fill fills its form from the
// sample project.
#include "ListSupport.h"
#include "TestSupport.h"
#include "WebPageSupport.h"

#include "store/DataFileCipher.h"
#include "common/UUtils.h"
#include "shell/FMain.h"
#include "workspace/WorkspacePane.h"
#include "toolkit/SortedComboBox.h"
#include "workspace/DirectoryList.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QUrl>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <map>

namespace {

// Data files are read straight from the source tree named by the build macro.
const QString DataDir = QStringLiteral(TARNWICK_SOURCE_DIR "/data/");

// The starter directory list as the build lays it out, pointing at the demo pages in the source tree.
std::string StarterDirectoriesText()
{
    // The starter list template holds a placeholder where the demo folder's URL belongs.
    std::string text = ReadFileBytes(DataDir + "Directories.txt.in");
    const std::string placeholder = "@DEMO_URL@";
    const std::string demo = QUrl::fromLocalFile(DataDir + "demo").toString().toStdString();
    // Every occurrence of the placeholder is replaced by the demo folder's file URL. Each search
    // resumes where the last replacement began.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at))
        text.replace(at, placeholder.size(), demo);
    return text;
}

} // namespace

TEST(StarterData, EveryDemoDirectoryFillsFromTheSampleProject)
{
    TMessageBox::ClearScript();
    TTempAppDir appDir;
    // The project file is copied byte for byte. The directory list is encrypted first, and the
    // window then loads it as four entries.
    appDir.Write("Projects.dat", ReadFileBytes(DataDir + "Projects.dat"));
    appDir.Write("Directories.dat", EncryptData(StarterDirectoriesText()));
    // The expected values are the name rules' Fill, kept as the rules mode.
    appDir.Write("Tarnwick.ini", "[Fill]\nMode=rules\n");

    TMainOptions options;
    options.AppDir = appDir.Path();
    options.ArmStartupTimer = false;
    TfrmMain main(options);
    // Preconditions for the loop: one project, already shown in the selector, and four
    // directories, also counted in the status label.
    ASSERT_EQ(main.Projects().Count(), 1);
    ASSERT_EQ(Find<TSortedComboBox>(main, "cbxProjects")->currentText(), "Sample Bakery");
    ASSERT_EQ(main.Directories().Count(), 4);
    EXPECT_EQ(Find<QLabel>(main, "stpItems")->text(), "4 directories listed");

    const std::string title = "Sample Bakery - fresh bread every morning";
    const std::string description = "Family bakery in Springfield baking bread, cakes and pastries every morning.";
    const std::string keywords = "bakery, bread, cakes, Springfield";
    const std::string site = "http://www.sample-bakery.example/";
    const std::string links = "http://www.sample-bakery.example/links.html";
    const std::string email = "ann@sample-bakery.example";
    // Expected values per directory title. An empty string means Fill must leave that field blank,
    // and "agree" must read "1".
    const std::map<std::string, std::vector<std::pair<QString, std::string>>> expected{
        {"Open Web Index",
         {{"title", title}, {"url", site}, {"recip_url", links}, {"description", description},
          {"keywords", keywords}, {"your_name", "Ann Baker"}, {"email", email}, {"category", ""},
          {"agree", "1"}}},
        {"Linkstar Directory",
         {{"site_title", title}, {"site_url", site}, {"reciprocal_url", links},
          {"site_description", description}, {"site_keywords", keywords}, {"owner_first_name", "Ann"},
          {"owner_last_name", "Baker"}, {"owner_email", email}, {"company", ""}}},
        {"Business Pages Online",
         {{"username", "annbaker"}, {"password", "change-me"}, {"website", title}, {"website_url", site},
          {"address", "12 Mill Lane"}, {"city", "Springfield"}, {"state", "IL"}, {"postal_code", "62701"},
          {"phone", ""}, {"desc", description}, {"fullname", "Ann Baker"}, {"contact_email", email}}},
        {"QuickList",
         {{"title", title}, {"url", site}, {"description", description}, {"keywords", keywords},
          {"email", email}}},
    };

    // For each row, the title must have an expected entry and its URL must point at a file that
    // exists. The page is then opened through the Go button, filled, and every listed field is
    // checked.
    for (int row = 0; row < main.Directories().Count(); ++row) {
        const std::string name = main.Directories().RecordAt(row).Title;
        SCOPED_TRACE(name);
        ASSERT_TRUE(expected.count(name));
        EXPECT_TRUE(QFileInfo::exists(QUrl(ToDisplay(main.Directories().RecordAt(row).URL)).toLocalFile()));

        SelectRow(main, row);
        QSignalSpy loaded(Find<QWebEngineView>(main, "EmbeddedWB1"), &QWebEngineView::loadFinished);
        Find<QPushButton>(main, "btnGoDirectory")->click();
        ASSERT_TRUE(loaded.wait(PageWaitMs));
        // A true `loadFinished` argument means the page loaded, not merely that loading stopped.
        ASSERT_TRUE(loaded.last().at(0).toBool());

        QSignalSpy filled(&main, &TfrmMain::FillFinished);
        Find<QToolButton>(main, "btnFill")->click();
        ASSERT_TRUE(filled.wait(PageWaitMs));
        for (const auto& [field, value] : expected.at(name)) {
            SCOPED_TRACE(field.toStdString());
            EXPECT_EQ(Probe(*Find<QWebEngineView>(main, "EmbeddedWB1"), QStringLiteral("document.querySelector('[name=%1]').value").arg(field)),
                      QJsonValue(ToDisplay(value)));
        }
    }
    // The framework-style page kept the filled values in its own state.
    EXPECT_TRUE(Probe(*Find<QWebEngineView>(main, "EmbeddedWB1"), QStringLiteral("document.getElementById('preview').textContent"))
                    .toString()
                    .contains(ToDisplay(title)));
    EXPECT_TRUE(TMessageBox::Shown().empty());
}
