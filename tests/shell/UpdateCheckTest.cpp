/*
 * Tests the update feature at three levels: version comparison and updater arguments, the HTTP
 * transfer that writes the local update file, and TUpdateCheck's flow from fetch through the
 * questions to starting the updater, including how the main window drives it. The UpdateCheckTest
 * fixture owns a temporary app folder, a loopback HTTP server, a network manager and transfer
 * settings that every download shares. MakeCheck builds a TUpdateCheck whose host hooks record
 * launches and window closes instead of acting, and whose Finished signal appends to Outcomes.
 * Message boxes are scripted: tests queue answers with SetNextAnswer and read what was shown back
 * through Shown.
 */
#include "shell/AppVersion.h"
#include "shell/FMain.h"
#include "shell/HttpDownload.h"
#include "shell/UpdateCheck.h"
#include "store/FileIO.h"

#include "LoopbackHttpServer.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

// Builds the body the server serves: a comment line, then an [APPLICATION] section whose Version
// key holds the given text verbatim, all with CRLF line ends. Tests compare the fetched file byte
// for byte against this, so the two must stay identical.
QByteArray UpdateFile(const QByteArray& version)
{
    return "; newest version\r\n[APPLICATION]\r\nVersion=" + version + "\r\n";
}

// Expected first question for a newer version: the fixed start and end texts around the version
// exactly as the served file writes it, with no reformatting (so "1.10" keeps its zero).
QString NewUpdateQuestion(const QString& version)
{
    return QLatin1String(UpdateTexts::NewUpdateStart) + version + QLatin1String(UpdateTexts::NewUpdateEnd);
}

// Sets the default QLocale for a scope and restores it on destruction. FSaved is
// default-constructed before the constructor body runs, so it captures the default in force before
// the change.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(FSaved); }

private:
    QLocale FSaved;
};

class UpdateCheckTest : public ::testing::Test {
protected:
    // Clearing the script in both SetUp and TearDown keeps queued answers and recorded boxes from
    // one test from reaching the next.
    void SetUp() override { TMessageBox::ClearScript(); }
    void TearDown() override { TMessageBox::ClearScript(); }

    // Every download shares the fixture's network manager and Settings by reference, so a test
    // that lowers MaxBodyBytes or TransferTimeoutMs before fetching changes that transfer.
    std::unique_ptr<THttpDownload> Download(const QString& url, const QString& path)
    {
        return std::make_unique<THttpDownload>(Http, url, path, Settings);
    }

    // Fetches `url` into the local update file and returns the outcome.
    bool Fetch(const QString& url)
    {
        // Writes to the same file name a check uses, so tests can read the file afterwards or
        // confirm it is gone.
        const auto download = Download(url, Dir.File(UpdateFileName));
        EXPECT_TRUE(download->Start());
        QSignalSpy finished(download.get(), &THttpDownload::Finished);
        EXPECT_TRUE(finished.wait(20000));
        // The first argument of the first Finished emission is the success flag.
        return finished.value(0).value(0).toBool();
    }

    // With realLauncher the check uses LaunchDetached, which really starts the updater file;
    // otherwise each launch is recorded as program followed by arguments and reported as started.
    // CloseMainWindow only counts calls in either case.
    std::unique_ptr<TUpdateCheck> MakeCheck(bool realLauncher = false)
    {
        TUpdateCheckHost host;
        host.AppDir = Dir.Path();
        host.UpdateBaseURL = Server.BaseURL();
        host.MessageBox = &Box;
        host.DownloadFile = [this](const QString& url, const QString& path) { return Download(url, path); };
        if (realLauncher) {
            host.LaunchUpdater = LaunchDetached;
        } else {
            host.LaunchUpdater = [this](const QString& program, const QStringList& arguments) {
                Launches.push_back(QStringList{program} + arguments);
                return true;
            };
        }
        host.CloseMainWindow = [this] { ++Closes; };
        auto check = std::make_unique<TUpdateCheck>(std::move(host));
        QObject::connect(check.get(), &TUpdateCheck::Finished,
                         [this](TUpdateOutcome outcome) { Outcomes.push_back(outcome); });
        return check;
    }

    TUpdateOutcome Run(TUpdateCheck& check, bool silent)
    {
        // Counting outcomes before the request keeps an earlier result from being taken for this
        // one.
        const std::size_t before = Outcomes.size();
        check.Request(silent);
        // After the outcome arrives the check must no longer be waiting. If none arrives within 20
        // s the expectation fails and Cancelled is returned as a placeholder result.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Outcomes.size() > before; }, 20000));
        EXPECT_FALSE(check.Waiting());
        return Outcomes.size() > before ? Outcomes.back() : TUpdateOutcome::Cancelled;
    }

    // Served under the server's base URL, which MakeCheck passes as UpdateBaseURL, so this is the
    // file a check fetches.
    void ServeVersion(const QByteArray& version) { Server.SetBody("/mainappupdate.inf", UpdateFile(version)); }

    // Owner-executable permissions let a real launch run the script.
    // AnUpdaterThatCannotStartKeepsTheProgramOpen writes its file without them.
    void InstallUpdater(const char* body)
    {
        Dir.Write(UpdaterFileName(), body);
        QFile::setPermissions(Dir.File(UpdaterFileName()),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Only the texts, so a whole sequence of shown boxes can be compared in one expectation.
    static std::vector<QString> ShownTexts()
    {
        std::vector<QString> texts;
        for (const TShownMessage& message : TMessageBox::Shown())
            texts.push_back(message.Text);
        return texts;
    }

    TTempAppDir Dir;
    TLoopbackHttpServer Server;
    QNetworkAccessManager Http;
    THttpSettings Settings;
    TMessageBox Box;
    // One entry per launch: the program path followed by its arguments.
    std::vector<QStringList> Launches;
    std::vector<TUpdateOutcome> Outcomes;
    int Closes = 0;
};

} // namespace

// Versions are compared number by number as integers, not as decimals. 1.10 beats 1.9 because 10 >
// 9, a trailing ".0" adds nothing, and "10" beats "9.99" on the first number alone.
TEST(UpdateVersion, ComparedNumberByNumberAsVersions)
{
    EXPECT_TRUE(IsNewerVersion("1.10", "1.9"));
    EXPECT_FALSE(IsNewerVersion("1.9", "1.10"));
    EXPECT_FALSE(IsNewerVersion("1.10.0", "1.10"));
    EXPECT_TRUE(IsNewerVersion("1.10.1", "1.10"));
    EXPECT_TRUE(IsNewerVersion("10", "9.99"));

    // Against the program's own version, whatever the user's locale.
    const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    // The one-argument form compares against the program's own version. These lists place it equal
    // to 1.01 (1.1 and 1.01.0 are equal, while 1.010001 and 1.01.1 are newer). Text, commas,
    // signs, exponents, suffixes and a component too large to hold all read as not newer, even
    // under a comma-decimal locale.
    for (const char* older : {"1.01", "1.1", "1.01.0", " 1.01 ", "1.00", "0.99", "", "text", "1,02", "1.0.2",
                              "-2", "inf", "nan", "1e1", "1e39", "1,000.5", "1.02 beta", "v2",
                              "1.99999999999999999999"})
        EXPECT_FALSE(IsNewerVersion(older)) << older;
    // A trailing CR, as left by the file's CRLF line ends, still counts as newer.
    for (const char* newer : {"1.02", "1.9", "2", "1.010001", "1.10", "1.01.1", "1.02\r"})
        EXPECT_TRUE(IsNewerVersion(newer)) << newer;
}

// The updater receives three arguments: the base URL, the program's version after passing through
// a thirty-two-bit value (hence the long digit string), written with the given locale's decimal
// separator, and "A".
TEST(UpdateVersion, TheUpdaterHearsTheVersionAsAThirtyTwoBitValue)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(UpdaterArguments("http://u.example/", english),
              (QStringList{"http://u.example/", "1.00999999046326", "A"}));
    EXPECT_EQ(UpdaterArguments("http://u.example/", german),
              (QStringList{"http://u.example/", "1,00999999046326", "A"}));
}

TEST_F(UpdateCheckTest, DownloadSendsTheRequestAndKeepsTheFile)
{
    // The stale copy is longer than the new body, so the exact equality below shows the file is
    // replaced whole, not overwritten in place.
    Dir.Write(UpdateFileName, "stale copy from an earlier check that is longer than the new one");
    Server.SetBody("/liveupdate/tarnwick/mainappupdate.inf", UpdateFile("1.02"));
    EXPECT_TRUE(Fetch(Server.BaseURL() + "liveupdate/tarnwick/mainappupdate.inf"));
    EXPECT_EQ(Dir.Read(UpdateFileName), UpdateFile("1.02").toStdString());
    ASSERT_EQ(Server.Requests().size(), 1);
    const TRecordedRequest& request = Server.Requests().front();
    EXPECT_EQ(request.Method, "GET");
    EXPECT_EQ(request.Version, "HTTP/1.1");
    EXPECT_EQ(request.Path, "/liveupdate/tarnwick/mainappupdate.inf");
    // The request headers are checked as exact strings.
    EXPECT_EQ(request.Headers.value("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(request.Headers.value("accept"), "text/html, */*");
    EXPECT_EQ(request.Headers.value("connection"), "close");
}

// Failure cases: a missing path, a 500 whose body looks like a valid file, a port with no
// listener, a URL without a scheme, and an unsupported scheme.
TEST_F(UpdateCheckTest, EveryFailureLeavesNoLocalFile)
{
    Server.SetBody("/file", "[APPLICATION]\r\nVersion=9\r\n");
    THttpScriptedResponse serverError;
    serverError.Status = 500;
    serverError.Reason = "Internal Server Error";
    serverError.Body = "[APPLICATION]\r\nVersion=9\r\n";
    Server.SetResponse("/error", serverError);

    const QString port = QString::number(TLoopbackHttpServer::ClosedPort());
    for (const QString& url : {Server.BaseURL() + "missing", Server.BaseURL() + "error",
                               "http://127.0.0.1:" + port + "/file", QStringLiteral("mainappupdate.inf"),
                               QStringLiteral("ftp://127.0.0.1/file")}) {
        SCOPED_TRACE(url.toStdString());
        // A file is written before each fetch, so the check below shows that a failure removes the
        // file, not merely that none was created.
        Dir.Write(UpdateFileName, "[APPLICATION]\r\nVersion=9\r\n");
        EXPECT_FALSE(Fetch(url));
        EXPECT_FALSE(Dir.Exists(UpdateFileName));
    }

    // An answer far larger than any update file.
    Settings.MaxBodyBytes = 64;
    Server.SetBody("/large", QByteArray(100000, 'x'));
    EXPECT_FALSE(Fetch(Server.BaseURL() + "large"));
    EXPECT_FALSE(Dir.Exists(UpdateFileName));
}

TEST_F(UpdateCheckTest, RedirectsAreFollowedFifteenTimesAtMost)
{
    Server.SetBody("/final", UpdateFile("1.5"));
    // AddRedirectChain returns the chain's first URL. Fifteen hops plus the final file make the 16
    // distinct paths counted below.
    EXPECT_TRUE(Fetch(Server.AddRedirectChain(15, "/final")));
    EXPECT_EQ(Dir.Read(UpdateFileName), UpdateFile("1.5").toStdString());
    // Every hop and the file itself (the client may repeat a request on a
    // connection the server closed, so distinct paths are counted).
    std::set<QByteArray> paths;
    for (const TRecordedRequest& request : Server.Requests())
        paths.insert(request.Path);
    EXPECT_EQ(paths.size(), 16u);
    EXPECT_TRUE(paths.count("/final"));

    // A separate server keeps this chain's requests apart from the first one's. With 16 hops the
    // fetch fails before /final is ever requested.
    TLoopbackHttpServer longer;
    longer.SetBody("/final", UpdateFile("1.5"));
    EXPECT_FALSE(Fetch(longer.AddRedirectChain(16, "/final")));
    EXPECT_FALSE(Dir.Exists(UpdateFileName));
    for (const TRecordedRequest& request : longer.Requests())
        EXPECT_NE(request.Path, "/final");
}

TEST_F(UpdateCheckTest, ASiteThatNeverAnswersTimesOut)
{
    THttpScriptedResponse silence;
    // Hold makes the server accept the request but never answer.
    silence.Hold = true;
    Server.SetResponse("/mainappupdate.inf", silence);
    Settings.TransferTimeoutMs = 300;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(Fetch(Server.BaseURL() + "mainappupdate.inf"));
    EXPECT_FALSE(Dir.Exists(UpdateFileName));
    // With a 300 ms timeout the failure must take at least 250 ms, which allows for coarse timers
    // while still proving the timeout is what ended the transfer.
    EXPECT_GE(clock.elapsed(), 250);
}

TEST_F(UpdateCheckTest, ALocalFileThatCannotBeCreatedIsAnError)
{
    const auto check = MakeCheck();
    TUpdateCheckHost host;
    // An app folder that does not exist makes creating the update file fail. The host gets no
    // launch or close hooks because the check ends before it would need either.
    host.AppDir = Dir.File("no-such-directory/");
    host.UpdateBaseURL = Server.BaseURL();
    host.MessageBox = &Box;
    host.DownloadFile = [this](const QString& url, const QString& path) { return Download(url, path); };
    TUpdateCheck unwritable(std::move(host));
    QSignalSpy finished(&unwritable, &TUpdateCheck::Finished);
    // Reported where it happens and returned as the outcome: nothing is
    // thrown out of the button's slot, silent or not.
    for (bool silent : {false, true}) {
        TMessageBox::ClearScript();
        TMessageBox::SetNextAnswer(MsgResult::OK);
        finished.clear();
        // The outcome and the error box both come before Request returns: the spy is read straight
        // away without waiting.
        unwritable.Request(silent);
        EXPECT_FALSE(unwritable.Waiting());
        ASSERT_EQ(finished.size(), 1);
        EXPECT_EQ(finished[0][0].value<TUpdateOutcome>(), TUpdateOutcome::NotStarted);
        ASSERT_EQ(TMessageBox::Shown().size(), 1u);
        EXPECT_EQ(TMessageBox::Shown()[0].Kind, mkError);
        EXPECT_TRUE(TMessageBox::Shown()[0].Text.startsWith(
            "Cannot create file \"" + Dir.File("no-such-directory/mainappupdate.inf") + "\"."))
            << TMessageBox::Shown()[0].Text.toStdString();
    }
    // Creating the file fails before any request is sent.
    EXPECT_TRUE(Server.Requests().isEmpty());

    // Through the transfer itself: the error is its result.
    THttpDownload transfer(Http, Server.BaseURL() + "mainappupdate.inf", Dir.File("no-such-directory/x"));
    // Started through the transfer directly, the failure comes back as an error result with a
    // message, and the transfer is left not running.
    const TResult<> started = transfer.Start();
    ASSERT_FALSE(started);
    EXPECT_FALSE(started.error().Message.isEmpty());
    EXPECT_FALSE(transfer.Running());
}

TEST_F(UpdateCheckTest, NoUpdateIsAnsweredOnlyWhenAsked)
{
    const LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto check = MakeCheck();
    // Each value is equal to, or unreadable as, a version newer than the program's, so none counts
    // as an update.
    for (const QByteArray& version : {QByteArray("1.01"), QByteArray("1.1"), QByteArray(""),
                                      QByteArray("text"), QByteArray("1,02")}) {
        SCOPED_TRACE(version.toStdString());
        ServeVersion(version);
        TMessageBox::ClearScript();
        // Silent mode answers "no update" with no box. Asked mode shows a single information box
        // with only an OK button.
        EXPECT_EQ(Run(*check, true), TUpdateOutcome::NoUpdate);
        EXPECT_TRUE(TMessageBox::Shown().empty());
        TMessageBox::SetNextAnswer(MsgResult::OK);
        EXPECT_EQ(Run(*check, false), TUpdateOutcome::NoUpdate);
        ASSERT_EQ(TMessageBox::Shown().size(), 1u);
        EXPECT_EQ(TMessageBox::Shown()[0].Text, "There's no new updates for this application!");
        EXPECT_EQ(TMessageBox::Shown()[0].Kind, mkInformation);
        EXPECT_EQ(TMessageBox::Shown()[0].Buttons, MsgButton::OK);
        // A successful download stays in the application directory.
        EXPECT_EQ(Dir.Read(UpdateFileName), UpdateFile(version).toStdString());
    }

    // No usable answer from the site reads the same.
    Server.SetResponse("/mainappupdate.inf", THttpScriptedResponse{404, "Not Found", {}, "", false});
    TMessageBox::ClearScript();
    EXPECT_EQ(Run(*check, true), TUpdateOutcome::NoUpdate);
    EXPECT_TRUE(TMessageBox::Shown().empty());
    TMessageBox::SetNextAnswer(MsgResult::OK);
    EXPECT_EQ(Run(*check, false), TUpdateOutcome::NoUpdate);
    EXPECT_EQ(ShownTexts(), std::vector<QString>{"There's no new updates for this application!"});
    EXPECT_FALSE(Dir.Exists(UpdateFileName));
    EXPECT_TRUE(Launches.empty());
    EXPECT_EQ(Closes, 0);
}

TEST_F(UpdateCheckTest, ANewerVersionIsOfferedAndDecliningEndsQuietly)
{
    const LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    // An installed updater means any outcome other than Declined below cannot come from a missing
    // updater.
    InstallUpdater("#!/bin/sh\nexit 0\n");
    const auto check = MakeCheck();
    for (const QByteArray& version : {QByteArray("1.02"), QByteArray("1.9"), QByteArray("2"), QByteArray("1.10")}) {
        for (bool silent : {true, false}) {
            SCOPED_TRACE(version.toStdString() + (silent ? " silent" : " asked"));
            ServeVersion(version);
            TMessageBox::ClearScript();
            // Cancel on the first question gives Declined in both modes: a newer version is
            // offered even during a silent check.
            TMessageBox::SetNextAnswer(MsgResult::Cancel);
            EXPECT_EQ(Run(*check, silent), TUpdateOutcome::Declined);
            ASSERT_EQ(TMessageBox::Shown().size(), 1u);
            // The version as written in the file, trailing zeros kept.
            EXPECT_EQ(TMessageBox::Shown()[0].Text, NewUpdateQuestion(QString::fromLatin1(version)));
            EXPECT_EQ(TMessageBox::Shown()[0].Kind, mkInformation);
            EXPECT_EQ(TMessageBox::Shown()[0].Buttons, MsgButton::OK | MsgButton::Cancel);
        }
    }
    EXPECT_EQ(NewUpdateQuestion("1.02"), "There is a new update: (version 1.02) available for your application!. "
                                         "Do you want download this update now?");

    // Declining the second question ends quietly too; closing the box counts as Cancel.
    ServeVersion("1.02");
    TMessageBox::ClearScript();
    TMessageBox::SetNextAnswer(MsgResult::OK);
    // The first answer accepts the download question. The second answers the closing question,
    // which comes second in Shown.
    TMessageBox::SetNextAnswer(MsgResult::Cancel);
    EXPECT_EQ(Run(*check, false), TUpdateOutcome::Declined);
    ASSERT_EQ(TMessageBox::Shown().size(), 2u);
    EXPECT_EQ(TMessageBox::Shown()[1].Text, "To update your software the application will close to\n\rreplace some "
                                            "files. Do you want to update now?");
    EXPECT_EQ(TMessageBox::Shown()[1].Kind, mkInformation);
    EXPECT_EQ(TMessageBox::Shown()[1].Buttons, MsgButton::OK | MsgButton::Cancel);
    EXPECT_TRUE(Launches.empty());
    EXPECT_EQ(Closes, 0);
}

TEST_F(UpdateCheckTest, AVersionReadsTheSameInACommaDecimalLocale)
{
    // Under a German locale "1.02" still reads as newer. "1,02" is not a version, so the silent
    // run ends with no update and shows no box.
    const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    const auto check = MakeCheck();
    ServeVersion("1.02");
    TMessageBox::SetNextAnswer(MsgResult::Cancel);
    EXPECT_EQ(Run(*check, true), TUpdateOutcome::Declined);
    ServeVersion("1,02");
    TMessageBox::ClearScript();
    EXPECT_EQ(Run(*check, true), TUpdateOutcome::NoUpdate);
    EXPECT_TRUE(TMessageBox::Shown().empty());
}

TEST_F(UpdateCheckTest, AMissingUpdaterIsReported)
{
    const LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto check = MakeCheck();
    ServeVersion("1.02");
    // Only one question comes before the warning: the missing updater is found after the first OK,
    // and the second OK answers the warning box.
    TMessageBox::SetNextAnswer(MsgResult::OK);
    TMessageBox::SetNextAnswer(MsgResult::OK);
    EXPECT_EQ(Run(*check, true), TUpdateOutcome::UpdaterMissing);
    ASSERT_EQ(TMessageBox::Shown().size(), 2u);
    EXPECT_EQ(TMessageBox::Shown()[1].Text,
              "The updater module is missing. Please reinstall again the current version!");
    EXPECT_EQ(TMessageBox::Shown()[1].Kind, mkWarning);
    EXPECT_EQ(TMessageBox::Shown()[1].Buttons, MsgButton::OK);
    EXPECT_TRUE(Launches.empty());
    EXPECT_EQ(Closes, 0);
}

TEST_F(UpdateCheckTest, TheUpdaterGetsExactlyThreeArgumentsAndTheWindowCloses)
{
    const LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    // Records its arguments, one a line after their count, then renames the
    // record into place so the test never reads half of it.
    InstallUpdater("#!/bin/sh\n"
                   "out=\"$(dirname \"$0\")/updater-args\"\n"
                   "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$out.tmp\"\n"
                   "mv \"$out.tmp\" \"$out\"\n");
    // The real launcher runs the shell script above, and the window close is counted once on
    // handover.
    const auto check = MakeCheck(/*realLauncher=*/true);
    ServeVersion("1.02");
    TMessageBox::SetNextAnswer(MsgResult::OK);
    TMessageBox::SetNextAnswer(MsgResult::OK);
    EXPECT_EQ(Run(*check, false), TUpdateOutcome::HandedOver);
    EXPECT_EQ(TMessageBox::Shown().size(), 2u);
    EXPECT_EQ(Closes, 1);
    // The updater runs detached and may finish after Run returns, so the test waits for the
    // renamed record to appear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dir.Exists("updater-args"); }, 20000));
    EXPECT_EQ(Dir.Read("updater-args"), "3\n" + Server.BaseURL().toStdString() + "\n1.00999999046326\nA\n");
    EXPECT_EQ(Dir.Read(UpdateFileName), UpdateFile("1.02").toStdString());
}

TEST_F(UpdateCheckTest, AnUpdaterThatCannotStartKeepsTheProgramOpen)
{
    const LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    // The file exists but is not executable, so the launch itself fails.
    Dir.Write(UpdaterFileName(), "not executable");
    const auto check = MakeCheck(/*realLauncher=*/true);
    ServeVersion("2");
    TMessageBox::SetNextAnswer(MsgResult::OK);
    TMessageBox::SetNextAnswer(MsgResult::OK);
    TMessageBox::SetNextAnswer(MsgResult::OK);
    // Three boxes appear: both questions and then the UpdaterMissing warning. The window is not
    // closed.
    EXPECT_EQ(Run(*check, false), TUpdateOutcome::UpdaterMissing);
    ASSERT_EQ(TMessageBox::Shown().size(), 3u);
    EXPECT_EQ(TMessageBox::Shown()[2].Text, UpdateTexts::UpdaterMissing);
    EXPECT_EQ(Closes, 0);
}

TEST_F(UpdateCheckTest, ASecondRequestWhileWaitingJoinsTheFirst)
{
    const LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    // The held response keeps the check waiting until ReleaseHeld.
    THttpScriptedResponse held{200, "OK", {}, UpdateFile("1.01"), true};
    Server.SetResponse("/mainappupdate.inf", held);
    const auto check = MakeCheck();
    QSignalSpy received(&Server, &TLoopbackHttpServer::RequestReceived);
    check->Request(true);
    ASSERT_TRUE(received.wait(20000));
    EXPECT_TRUE(check->Waiting());
    // The button pressed during the silent start-up check: no second
    // transfer, but the answer is shown.
    check->Request(false);
    check->Request(true);
    // Waits 300 ms for any second request to reach the server.
    EXPECT_FALSE(received.wait(300)) << "a second transfer was started";
    Server.ReleaseHeld();
    TMessageBox::SetNextAnswer(MsgResult::OK);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Outcomes.empty(); }, 20000));
    EXPECT_EQ(Server.Requests().size(), 1);
    // The three requests produce a single outcome and a single box.
    EXPECT_EQ(Outcomes, std::vector<TUpdateOutcome>{TUpdateOutcome::NoUpdate});
    EXPECT_EQ(ShownTexts(), std::vector<QString>{"There's no new updates for this application!"});
    EXPECT_FALSE(check->Waiting());
}

TEST_F(UpdateCheckTest, TheWindowChecksOnceAtStartAndOnEachPress)
{
    const LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    ServeVersion("1.01");
    TMainOptions options;
    options.AppDir = Dir.Path();
    options.UpdateBaseURL = Server.BaseURL();
    options.LaunchUpdater = [this](const QString& program, const QStringList& arguments) {
        Launches.push_back(QStringList{program} + arguments);
        return true;
    };
    TfrmMain form(options);
    std::vector<TUpdateOutcome> outcomes;
    QObject::connect(&form.UpdateCheck(), &TUpdateCheck::Finished,
                     [&](TUpdateOutcome outcome) { outcomes.push_back(outcome); });
    // Showing the window runs the start-up check silently: one outcome, no box, one request.
    form.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() == 1; }, 20000));
    EXPECT_TRUE(TMessageBox::Shown().empty());
    EXPECT_EQ(Server.Requests().size(), 1);

    TMessageBox::SetNextAnswer(MsgResult::OK);
    Find<QPushButton>(form, "btnUpdate")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() == 2; }, 20000));
    EXPECT_EQ(ShownTexts(), std::vector<QString>{"There's no new updates for this application!"});
    EXPECT_EQ(Server.Requests().size(), 2);

    // Handing over closes the window the normal way, so the data is saved.
    InstallUpdater("#!/bin/sh\nexit 0\n");
    ServeVersion("1.02");
    TMessageBox::SetNextAnswer(MsgResult::OK);
    TMessageBox::SetNextAnswer(MsgResult::OK);
    ASSERT_FALSE(Dir.Exists("Projects.dat"));
    Find<QPushButton>(form, "btnUpdate")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() == 3; }, 20000));
    EXPECT_EQ(outcomes.back(), TUpdateOutcome::HandedOver);
    ASSERT_EQ(Launches.size(), 1u);
    // With no ProgramDir set, the updater launched is the one in AppDir, with the same three
    // arguments the updater tests expect.
    EXPECT_EQ(Launches[0], (QStringList{Dir.File(UpdaterFileName()), Server.BaseURL(), "1.00999999046326", "A"}));
    EXPECT_FALSE(form.isVisible());
    // Projects.dat appears only because the window closed normally.
    EXPECT_TRUE(Dir.Exists("Projects.dat"));
    EXPECT_EQ(Server.Requests().size(), 3);
}

TEST_F(UpdateCheckTest, ClosingTheWindowDropsAWaitingCheck)
{
    THttpScriptedResponse held{200, "OK", {}, UpdateFile("9"), true};
    Server.SetResponse("/mainappupdate.inf", held);
    TMainOptions options;
    options.AppDir = Dir.Path();
    // With the start-up timer off, only the button starts a check.
    options.ArmStartupTimer = false;
    options.UpdateBaseURL = Server.BaseURL();
    TfrmMain form(options);
    std::vector<TUpdateOutcome> outcomes;
    QObject::connect(&form.UpdateCheck(), &TUpdateCheck::Finished,
                     [&](TUpdateOutcome outcome) { outcomes.push_back(outcome); });
    QSignalSpy received(&Server, &TLoopbackHttpServer::RequestReceived);
    Find<QPushButton>(form, "btnUpdate")->click();
    ASSERT_TRUE(received.wait(20000));
    // The update file already exists while the answer is held.
    EXPECT_TRUE(Dir.Exists(UpdateFileName));
    form.close();
    // Closing emits Cancelled at once and removes the partly fetched file.
    EXPECT_EQ(outcomes, std::vector<TUpdateOutcome>{TUpdateOutcome::Cancelled});
    EXPECT_FALSE(Dir.Exists(UpdateFileName));
    Server.ReleaseHeld();
    // The held answer, released after close, leads to no box and no second outcome.
    QCoreApplication::processEvents();
    EXPECT_TRUE(TMessageBox::Shown().empty());
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(UpdateCheckTest, WithoutAnUpdateSiteNothingIsFetched)
{
    TMainOptions options;
    options.AppDir = Dir.Path();
    options.ArmStartupTimer = false;
    TfrmMain form(options);
    std::vector<TUpdateOutcome> outcomes;
    QObject::connect(&form.UpdateCheck(), &TUpdateCheck::Finished,
                     [&](TUpdateOutcome outcome) { outcomes.push_back(outcome); });
    // With no UpdateBaseURL set, the check ends with NoUpdate without sending any request.
    form.CheckForUpdate(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() == 1; }, 20000));
    EXPECT_EQ(outcomes[0], TUpdateOutcome::NoUpdate);
    EXPECT_TRUE(TMessageBox::Shown().empty());
    EXPECT_TRUE(Server.Requests().isEmpty());
}

TEST_F(UpdateCheckTest, InstalledFromAPackageANewerVersionIsLeftToThePackageManager)
{
    const LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    // The program's own folder, apart from the data folder, holds an updater that must stay unused.
    TTempAppDir programDir;
    // The updater is executable but must never run: the package manager delivers updates instead.
    programDir.Write(UpdaterFileName(), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(programDir.File(UpdaterFileName()), QFile::ReadOwner | QFile::ExeOwner);
    TMainOptions options;
    options.AppDir = Dir.Path();
    options.ProgramDir = programDir.Path();
    options.InstalledByPackage = true;
    options.ArmStartupTimer = false;
    options.UpdateBaseURL = Server.BaseURL();
    options.LaunchUpdater = [this](const QString& program, const QStringList& arguments) {
        Launches.push_back(QStringList{program} + arguments);
        return true;
    };
    TfrmMain form(options);
    form.show();
    std::vector<TUpdateOutcome> outcomes;
    QObject::connect(&form.UpdateCheck(), &TUpdateCheck::Finished,
                     [&](TUpdateOutcome outcome) { outcomes.push_back(outcome); });

    ServeVersion("1.02");
    TMessageBox::SetNextAnswer(MsgResult::OK);
    Find<QPushButton>(form, "btnUpdate")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() == 1; }, 20000));
    // A newer version gets a single OK box and the ThroughPackageManager outcome. Nothing is
    // launched, and the window stays open.
    EXPECT_EQ(outcomes[0], TUpdateOutcome::ThroughPackageManager);
    ASSERT_EQ(TMessageBox::Shown().size(), 1u);
    EXPECT_EQ(TMessageBox::Shown()[0].Text,
              "There is a new update: (version 1.02) available for your application. It was installed from a "
              "package, so the new version comes through your package manager: update it there.");
    EXPECT_EQ(TMessageBox::Shown()[0].Buttons, MsgButton::OK);
    EXPECT_TRUE(Launches.empty());
    EXPECT_TRUE(form.isVisible());
    // The file was fetched into the data folder, not beside the program.
    EXPECT_TRUE(Dir.Exists(UpdateFileName));
    EXPECT_FALSE(programDir.Exists(UpdateFileName));

    // The versions are still compared: the same version is no update.
    ServeVersion("1.01");
    TMessageBox::ClearScript();
    TMessageBox::SetNextAnswer(MsgResult::OK);
    Find<QPushButton>(form, "btnUpdate")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() == 2; }, 20000));
    EXPECT_EQ(outcomes[1], TUpdateOutcome::NoUpdate);
    EXPECT_EQ(ShownTexts(), std::vector<QString>{"There's no new updates for this application!"});

    // Not from a package, the updater in the program's folder is the one started.
    options.InstalledByPackage = false;
    TfrmMain unpackaged(options);
    std::vector<TUpdateOutcome> unpackagedOutcomes;
    QObject::connect(&unpackaged.UpdateCheck(), &TUpdateCheck::Finished,
                     [&](TUpdateOutcome outcome) { unpackagedOutcomes.push_back(outcome); });
    ServeVersion("1.02");
    TMessageBox::ClearScript();
    TMessageBox::SetNextAnswer(MsgResult::OK);
    TMessageBox::SetNextAnswer(MsgResult::OK);
    Find<QPushButton>(unpackaged, "btnUpdate")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return unpackagedOutcomes.size() == 1; }, 20000));
    EXPECT_EQ(unpackagedOutcomes[0], TUpdateOutcome::HandedOver);
    ASSERT_EQ(Launches.size(), 1u);
    EXPECT_EQ(Launches[0].first(), programDir.File(UpdaterFileName()));
}
