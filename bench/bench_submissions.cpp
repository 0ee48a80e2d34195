// The submission log at scale: 100,000 directories and a log of 100,000
// entries, all of one project ("Bakery"; "Garage" has none).
//   start-up: the main window from construction to its first paint, with
//             and without the log (each in fresh processes, best of three);
//   the log alone: open, read the project's entries, count its progress;
//   switching the project: selector change to the repainted window, its
//             Status column redrawn; the first switch to a project whose
//             entries were not read yet reads them from the log;
//   the filter: a keystroke in "Filter directories" to the repainted list,
//             unsorted and sorted by a column, and "Hide submitted".
#include "BenchData.h"
#include "BenchFind.h"
#include "BenchProcess.h"

#include "shell/FMain.h"
#include "store/SubmissionLog.h"
#include "store/TDDirectories.h"
#include "toolkit/ListView.h"
#include "toolkit/SortedComboBox.h"
#include "workspace/DirectoryListModel.h"
#include "workspace/WorkspacePane.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Directories = 100000;
constexpr int Runs = 3;

// The log's file through the program (schema, ids), then 100,000 entries in one transaction.
bool MakeLog(const QString& path, const TDDirectories& directories)
{
    {
        TSubmissionLog log;
        log.Open(path);
        if (!log.RecordStep("Bakery", directories.RecordAt(0).Title, directories.RecordAt(0).URL,
                            TSubmissionStep::Opened))
            return false;
    }
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
              && sqlite3_exec(db, "BEGIN; DELETE FROM steps; DELETE FROM directories", nullptr, nullptr, nullptr)
                     == SQLITE_OK;
    sqlite3_stmt* directory = nullptr;
    sqlite3_stmt* step = nullptr;
    ok = ok
         && sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO directories(id, key, title, url) VALUES(?, ?, ?, ?)", -1,
                               &directory, nullptr)
                == SQLITE_OK
         && sqlite3_prepare_v2(db,
                               "INSERT OR IGNORE INTO steps(project, directory, step, step_at, mark, mark_at)"
                               " VALUES(1, ?, ?, ?, ?, ?)",
                               -1, &step, nullptr)
                == SQLITE_OK;
    const auto blob = [](sqlite3_stmt* statement, int at, const std::string& text) {
        sqlite3_bind_blob(statement, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    };
    for (int i = 0; ok && i < directories.Count(); ++i) {
        const TDDirectory& d = directories.RecordAt(i);
        sqlite3_bind_int64(directory, 1, i + 1);
        blob(directory, 2, directories.KeyAt(i));
        blob(directory, 3, d.Title);
        blob(directory, 4, d.URL);
        sqlite3_bind_int64(step, 1, i + 1);
        sqlite3_bind_int64(step, 2, 1 + i % 3);
        sqlite3_bind_int64(step, 3, 1796860800 + i);
        sqlite3_bind_int64(step, 4, i % 7 == 0 ? 4 : 0);
        sqlite3_bind_int64(step, 5, i % 7 == 0 ? 1796900000 : 0);
        ok = sqlite3_step(directory) == SQLITE_DONE && sqlite3_step(step) == SQLITE_DONE
             && sqlite3_reset(directory) == SQLITE_OK && sqlite3_reset(step) == SQLITE_OK;
    }
    sqlite3_finalize(directory);
    sqlite3_finalize(step);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

TfrmMain* Window(const QString& appDir)
{
    TMainOptions options;
    options.AppDir = appDir;
    options.ArmStartupTimer = false;
    auto* window = new TfrmMain(options);
    window->resize(1000, 700);
    window->show();
    QCoreApplication::processEvents();
    return window;
}

// Selects the project `name` and repaints the window; milliseconds.
qint64 SelectProject(TfrmMain& window, const char* name)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Find<TSortedComboBox>(window, "cbxProjects")->EntryCount(); ++i)
        if (Find<TSortedComboBox>(window, "cbxProjects")->EntryAt(i) == name)
            Find<TSortedComboBox>(window, "cbxProjects")->SelectPosition(i);
    window.repaint();
    QCoreApplication::processEvents();
    return timer.elapsed();
}

// A window whose log has been checked and read for the first project.
TfrmMain* ReadyWindow(const QString& appDir)
{
    TfrmMain* window = Window(appDir);
    while (Find<QLabel>(*window, "stpProgress")->text().isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return window;
}

// Notes the time of the first paint of the directory list.
class TFirstPaint : public QObject {
public:
    explicit TFirstPaint(const QElapsedTimer& timer)
        : FTimer(timer)
    {
    }
    qint64 At = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && At < 0)
            At = FTimer.elapsed();
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& FTimer;
};

// Milliseconds from the window's construction to the first paint of its
// list; with `untilProgress`, to the progress panel's first text instead.
int StartUp(int argc, char** argv, const QString& appDir, bool untilProgress)
{
    QApplication app(argc, argv);
    QElapsedTimer timer;
    TFirstPaint painted(timer);
    timer.start();
    TMainOptions options;
    options.AppDir = appDir;
    options.ArmStartupTimer = false;
    auto* window = new TfrmMain(options);
    Find<TListView>(*window, "lvwItems")->viewport()->installEventFilter(&painted);
    window->resize(1000, 700);
    window->show();
    while (painted.At < 0 || (untilProgress && Find<QLabel>(*window, "stpProgress")->text().isEmpty()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("%lld\n", static_cast<long long>(untilProgress ? timer.elapsed() : painted.At));
    delete window;
    return 0;
}

int LogAlone(int argc, char** argv, const QString& appDir)
{
    QCoreApplication app(argc, argv);
    TDDirectories directories;
    directories.LoadAll(appDir);
    QElapsedTimer timer;
    timer.start();
    TSubmissionLog log;
    log.Open(appDir + QString::fromLatin1(TSubmissionLog::FileName));
    const qint64 openMs = timer.elapsed();
    log.CheckPages();
    const qint64 checkMs = timer.elapsed();
    const auto& entries = log.Entries("Bakery");
    const qint64 readMs = timer.elapsed();
    int done = 0;
    for (int i = 0; i < directories.Count(); ++i) {
        const auto it = entries.find(TSubmissionLog::TitleKey(directories.KeyAt(i)));
        done += it != entries.end() && it->second.Done();
    }
    const qint64 countMs = timer.elapsed();
    std::printf("log open %4lld ms, check pages %4lld ms, read %zu entries %4lld ms, count %d done %4lld ms\n",
                static_cast<long long>(openMs), static_cast<long long>(checkMs - openMs), entries.size(),
                static_cast<long long>(readMs - checkMs), done,
                static_cast<long long>(countMs - readMs));
    return 0;
}

int SwitchProject(int argc, char** argv, const QString& appDir)
{
    QApplication app(argc, argv);
    // The log's first check and read, which follow the first paint, are done.
    TfrmMain* window = ReadyWindow(appDir);
    auto select = [&](const char* name) { return SelectProject(*window, name); };
    const qint64 toGarage = select("Garage");
    const qint64 toBakery = select("Bakery");
    const qint64 again = select("Garage");
    const qint64 backAgain = select("Bakery");
    std::printf("switch project: to one with no entries %lld ms, to the one with 100,000 %lld ms; again %lld and %lld"
                " ms (panel: %s)\n",
                static_cast<long long>(toGarage), static_cast<long long>(toBakery), static_cast<long long>(again),
                static_cast<long long>(backAgain), qPrintable(Find<QLabel>(*window, "stpProgress")->text()));
    delete window;
    return 0;
}

// The first switch to the project of 100,000 entries, from one with none:
// the log reads them, then the Status column is filled.
int FirstSwitch(int argc, char** argv, const QString& appDir)
{
    QApplication app(argc, argv);
    TfrmMain* window = ReadyWindow(appDir);
    const qint64 ms = SelectProject(*window, "Bakery");
    std::printf("%lld\n", static_cast<long long>(ms));
    delete window;
    return 0;
}

// Keystrokes in the filter, each to the repainted list.
int FilterKeystrokes(int argc, char** argv, const QString& appDir)
{
    QApplication app(argc, argv);
    TfrmMain* window = ReadyWindow(appDir);
    TWorkspacePane& pane = *Find<TWorkspacePane>(*window, "panWork");
    auto press = [&](const std::function<void()>& key) {
        QElapsedTimer timer;
        timer.start();
        key();
        window->repaint();
        QCoreApplication::processEvents();
        return timer.elapsed();
    };
    auto type = [&](QChar c) { return press([&] { Find<QLineEdit>(pane, "edtFilter")->insert(QString(c)); }); };
    auto backspace = [&] { return press([&] { Find<QLineEdit>(pane, "edtFilter")->backspace(); }); };
    auto clear = [&] { return press([&] { Find<QLineEdit>(pane, "edtFilter")->clear(); }); };
    auto line = [&](const char* order) {
        // "4" matches about a third of the rows; "42", "427" and "4271" fewer
        // and fewer; "h" (in every URL) all of them.
        const qint64 k1 = type('4'), k2 = type('2'), k3 = type('7'), k4 = type('1');
        const qint64 b = backspace();
        const qint64 c = clear();
        const qint64 all = type('h');
        const qint64 upper = type(QChar(0xC9)); // a letter beyond ASCII, which nothing holds
        const qint64 c2 = clear();
        const qint64 worst = std::max({k1, k2, k3, k4, b, c, all, upper, c2});
        std::printf("filter, %-18s keystrokes \"4\" %lld, \"42\" %lld, \"427\" %lld, \"4271\" %lld,"
                    " backspace %lld, cleared %lld, \"h\" (all rows) %lld, \"h\\u00C9\" %lld, cleared %lld ms;"
                    " worst %lld ms\n",
                    order, (long long)k1, (long long)k2, (long long)k3, (long long)k4, (long long)b, (long long)c,
                    (long long)all, (long long)upper, (long long)c2, (long long)worst);
    };
    line("unsorted:");
    window->lvwItemsColumnClick(0);
    line("sorted by title:");
    window->lvwItemsColumnClick(TDirectoryListModel::StatusColumn);
    line("sorted by status:");
    const qint64 hide = press([&] { Find<QCheckBox>(pane, "chkHideSubmitted")->setChecked(true); });
    const qint64 typed = type('4');
    const qint64 show = press([&] { Find<QCheckBox>(pane, "chkHideSubmitted")->setChecked(false); });
    std::printf("Hide submitted on %lld ms (%d rows), then \"4\" %lld ms, off again %lld ms\n", (long long)hide,
                Find<QAbstractItemView>(pane, "lvwItems")->model()->rowCount(), (long long)typed, (long long)show);
    delete window;
    return 0;
}

// The best of `Runs` fresh processes printing one number each.
long long Best(const std::function<int()>& body)
{
    long long best = -1;
    for (int run = 0; run < Runs; ++run) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return -1;
        std::fflush(stdout);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(pipeEnds[1], 1);
            const int code = body();
            std::fflush(stdout);
            ::_exit(code);
        }
        ::close(pipeEnds[1]);
        char buffer[64] = {};
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer - 1);
        ::close(pipeEnds[0]);
        ::waitpid(pid, nullptr, 0);
        if (n > 0) {
            const long long ms = std::atoll(buffer);
            best = best < 0 ? ms : std::min(best, ms);
        }
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (::geteuid() == 0)
        ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QTemporaryDir dir;
    const QString appDir = dir.path() + "/";
    const int made = InChild([&] {
        QCoreApplication app(argc, argv);
        TDDirectories directories;
        FillSampleDirectories(directories, Directories);
        directories.SaveAll(appDir);
        const std::string projects = "^Bakery^^^^^^^^^^^^^^^^\r\n^Garage^^^^^^^^^^^^^^^^\r\n";
        QFile file(appDir + "Projects.dat");
        if (!file.open(QIODevice::WriteOnly) || file.write(projects.data(), qint64(projects.size())) < 0)
            return 1;
        file.close();
        return MakeLog(appDir + "Log.db", directories) ? 0 : 1;
    });
    if (made != 0) {
        std::printf("could not make the data\n");
        return 1;
    }
    std::printf("Submission log: %d directories, 100,000 log entries of one project\n", Directories);
    const QString log = appDir + QString::fromLatin1(TSubmissionLog::FileName);
    const long long without = Best([&] { return StartUp(argc, argv, appDir, false); });
    QFile::rename(appDir + "Log.db", log);
    const long long with = Best([&] { return StartUp(argc, argv, appDir, false); });
    const long long progress = Best([&] { return StartUp(argc, argv, appDir, true); });
    std::printf("start-up to the list's first paint, best of %d: without a log %lld ms, with it %lld ms (%+.1f%%);"
                " the progress panel shows at %lld ms\n",
                Runs, without, with, without > 0 ? 100.0 * double(with - without) / double(without) : 0.0, progress);
    InChild([&] { return LogAlone(argc, argv, appDir); });
    for (int run = 0; run < Runs; ++run)
        InChild([&] { return SwitchProject(argc, argv, appDir); });
    // A project of no entries first in the selector, so Bakery's are read at the switch.
    const std::string withArchive = "^Archive^^^^^^^^^^^^^^^^\r\n^Bakery^^^^^^^^^^^^^^^^\r\n^Garage^^^^^^^^^^^^^^^^\r\n";
    QFile projects(appDir + "Projects.dat");
    const QByteArray kept = projects.open(QIODevice::ReadOnly) ? projects.readAll() : QByteArray();
    projects.close();
    if (projects.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        projects.write(withArchive.data(), qint64(withArchive.size()));
        projects.close();
    }
    std::printf("first switch to the project of 100,000 entries, its entries read from the log, best of %d: %lld ms\n",
                Runs, Best([&] { return FirstSwitch(argc, argv, appDir); }));
    if (projects.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        projects.write(kept);
        projects.close();
    }
    InChild([&] { return FilterKeystrokes(argc, argv, appDir); });
    return 0;
}
