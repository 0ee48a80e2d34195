// A change reaches its file soon after it is made: a program killed outright
// (kill -9, a power cut) keeps what was added before.
#include "../workspace/WorkspaceTestSupport.h"

#include "store/TDDirectories.h"
#include "store/TDProjects.h"
#include "workspace/FDirectory.h"
#include "workspace/FProject.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>

#include <cstdio>

namespace {

// The parent passes its temporary data folder to the child through this variable. When the
// variable is unset the child skips, so the disabled test does nothing if it is run by hand.
const char* const ChildDirVariable = "TARNWICK_AUTOSAVE_CHILD_DIR";

// Reads the folder as a fresh start would. It returns true only if both stores load, the directory
// store reports Intact, and each named key is found. Any exception from loading counts as false,
// so the polling caller keeps waiting instead of failing.
bool Holds(const QString& dir, const char* project, const char* directory)
{
    TDProjects projects;
    TDDirectories directories;
    try {
        projects.LoadAll(dir);
        if (directories.LoadAll(dir) != TDatabaseState::Intact)
            return false;
    } catch (const std::exception&) {
        return false;
    }
    return projects.FindKey(AsciiUpper(project)) >= 0 && directories.FindKey(AsciiUpper(directory)) >= 0;
}

} // namespace

// The program the test below kills: adds a project and a directory through
// the window's own commands, says so, and waits to be killed.
TEST(AutoSaveChild, DISABLED_AddsAndWaits)
{
    const QString dir = qEnvironmentVariable(ChildDirVariable);
    if (dir.isEmpty())
        GTEST_SKIP();
    TMainOptions options;
    options.AppDir = dir;
    options.ArmStartupTimer = false;
    TfrmMain main(options);
    {
        // Each scripted dialog answers the one dialog that the next command opens. A Runs count of
        // 1 shows that the command opened it exactly once and that OK was pressed in it.
        TScriptedDialog<TfrmProject> script([](TfrmProject& d) {
            TypeInto(Find<QLineEdit>(d, "edtProjName"), QStringLiteral("Killed Co"));
            EXPECT_TRUE(PressOk(d));
        });
        main.btnAddProjectClick();
        ASSERT_EQ(script.Runs(), 1);
    }
    {
        TScriptedDialog<TfrmDirectory> script([](TfrmDirectory& d) {
            TypeInto(Find<QLineEdit>(d, "edtTitle"), QStringLiteral("Kept Directory"));
            TypeInto(Find<QLineEdit>(d, "edtURL"), QStringLiteral("http://kept.example/"));
            EXPECT_TRUE(PressOk(d));
        });
        main.btnAddDirectoryClick();
        ASSERT_EQ(script.Runs(), 1);
    }
    // "added" tells the parent that both commands have returned. The flush is needed because
    // stdout to a pipe is block-buffered, and the parent reads it while the child is still alive.
    std::puts("added");
    std::fflush(stdout);
    // This loop never quits, so the window stays up, its timers can run, and only the kill ends
    // the process.
    QEventLoop().exec();
}

TEST(AutoSave, AKilledProgramKeepsWhatWasAdded)
{
    TTempAppDir dir;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(ChildDirVariable), dir.Path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Starts this same test binary, filtered to the child test and allowing disabled tests, so the
    // child runs only when started from here.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=AutoSaveChild.DISABLED_AddsAndWaits"),
                 QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--webEngineArgs"),
                 QStringLiteral("--disable-gpu")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    // Collects stdout until "added" appears or the child exits early. The 120 s limit allows for a
    // slow engine start.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        said += child.readAllStandardOutput();
        return said.contains("added") || child.state() == QProcess::NotRunning;
    }, 120000));
    ASSERT_EQ(child.state(), QProcess::Running) << "the child ended before it was killed";
    // Both files are written while the program runs, without a close.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Holds(dir.Path(), "Killed Co", "Kept Directory"); }, 20000));
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    // On Unix, QProcess::kill sends SIGKILL, and CrashExit confirms that the child did not exit by
    // itself. No code of its own, and so no save on close, could run after the kill.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(Holds(dir.Path(), "Killed Co", "Kept Directory"));
}
