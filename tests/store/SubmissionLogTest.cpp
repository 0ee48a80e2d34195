// The submission log on disk: steps and marks, names that change, files it
// must refuse, and a writer killed in the middle of its changes.
#include "TestSupport.h"

#include "store/SubmissionLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>

#include <functional>
#include <memory>
#include <string>

namespace {

using S = TSubmissionStep;

// Seconds in a day, used to move the fixture's clock by whole days.
constexpr std::int64_t Day = 86400;
constexpr std::int64_t December10 = 1796860800; // 2026-12-10 00:00 UTC

// Gives each test a fresh temporary folder and a clock the test moves by hand. Logs made by Open
// read Now through the captured this, so the fixture must outlive them.
struct TLogFixture {
    TTempAppDir Dir;
    std::int64_t Now = December10;

    // The log's file inside the temporary folder, under the name the class fixes.
    QString Path() const { return Dir.File(QString::fromLatin1(TSubmissionLog::FileName)); }
    std::unique_ptr<TSubmissionLog> Open()
    {
        auto log = std::make_unique<TSubmissionLog>();
        // The clock is set before Open, so every write the log makes, from the first one, is
        // stamped with f.Now.
        log->SetClock([this] { return Now; });
        log->Open(Path());
        return log;
    }
};

// Writes a database at `path` through a connection of its own.
void MakeDatabase(const QString& path, const std::vector<QString>& statements)
{
    sqlite3* db = nullptr;
    // An ASSERT in a void helper returns only from the helper, and the calling test goes on. Each
    // statement runs on its own, and a failure is reported with its SQL.
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    for (const QString& sql : statements)
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sql.toStdString();
    // Closed before the caller opens the file, so the log finds a finished database.
    sqlite3_close(db);
}

// While it lives, this process can make no file larger than a byte.
class TNoFileGrowth {
public:
    TNoFileGrowth()
    {
        ::getrlimit(RLIMIT_FSIZE, &FSaved);
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the
        // process.
        FSignal = std::signal(SIGXFSZ, SIG_IGN); // a refused write, not the end of the process
        // The soft limit drops to one byte while the hard limit stays as it was, so the destructor
        // can raise the soft limit back.
        const rlimit tiny{1, FSaved.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &tiny);
    }
    // Restores the limit, then the signal handler, so writes later in the test work again.
    ~TNoFileGrowth()
    {
        ::setrlimit(RLIMIT_FSIZE, &FSaved);
        std::signal(SIGXFSZ, FSignal);
    }

private:
    rlimit FSaved{};
    void (*FSignal)(int) = nullptr;
};

QStringList FilesIn(const TTempAppDir& dir)
{
    // Hidden files are listed too, sorted by name, so comparing two lists shows any journal or
    // side file the log leaves.
    return QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(SubmissionLog, StepsRiseMarksWinAndBothSurviveAReopen)
{
    TLogFixture f;
    {
        auto log = f.Open();
        // Opening a folder that has no log file leaves the log NotCreated and makes no file; the
        // first change creates it.
        EXPECT_EQ(log->State(), TLogState::NotCreated);
        EXPECT_TRUE(FilesIn(f.Dir).isEmpty()) << "opening alone writes nothing";

        ASSERT_TRUE(log->RecordStep("Bakery", "Open Web Index", "http://owi.example/add", S::Opened));
        EXPECT_TRUE(QFile::exists(f.Path()));
        f.Now += 60;
        ASSERT_TRUE(log->RecordStep("Bakery", "Open Web Index", "http://owi.example/add", S::Filled));
        // A lower step later changes nothing, date included.
        f.Now += 60;
        // Names that differ only in case reach the same entry. Opened ranks below Filled, so
        // nothing changes and ShownAt stays at the Filled time.
        ASSERT_TRUE(log->RecordStep("bakery", "OPEN WEB INDEX", "http://owi.example/add", S::Opened));
        TSubmissionEntry entry = log->Entry("BAKERY", "open web index");
        EXPECT_EQ(entry.Shown(), S::Filled);
        EXPECT_EQ(entry.ShownAt(), December10 + 60);

        // The user's mark beats every automatic step until it is cleared.
        f.Now = December10 + Day;
        ASSERT_TRUE(log->SetMark("Bakery", "Open Web Index", "http://owi.example/add", S::Listed));
        f.Now = December10 + 2 * Day;
        ASSERT_TRUE(log->RecordStep("Bakery", "Open Web Index", "http://owi.example/add", S::Submitted));
        entry = log->Entry("Bakery", "Open Web Index");
        EXPECT_EQ(entry.Shown(), S::Listed);
        // The mark's own date is shown, not the later step's date.
        EXPECT_EQ(entry.ShownAt(), December10 + Day);
        EXPECT_TRUE(entry.Done());

        // Another project's entry for the same directory is its own.
        ASSERT_TRUE(log->SetMark("Garage", "Open Web Index", "http://owi.example/add", S::Rejected));
        ASSERT_TRUE(log->SetMark("Garage", "QuickList", "http://ql.example/", S::Submitted));
        // Clearing QuickList's mark with None leaves nothing, since that entry never had a step.
        ASSERT_TRUE(log->SetMark("Garage", "QuickList", "http://ql.example/", S::None));
        EXPECT_EQ(log->Entries("Garage").size(), 1u) << "a cleared mark with no step leaves no entry";
        EXPECT_EQ(log->Entries("Nobody").size(), 0u);
        // Only automatic steps are recorded as steps, only marks as marks.
        EXPECT_FALSE(log->RecordStep("Bakery", "X", "", S::Listed));
        EXPECT_FALSE(log->SetMark("Bakery", "X", "", S::Filled));
    }
    auto log = f.Open();
    ASSERT_EQ(log->State(), TLogState::Ready) << log->Problem().toStdString();
    EXPECT_TRUE(log->CheckPages());
    TSubmissionEntry entry = log->Entry("Bakery", "Open Web Index");
    // The step recorded under the mark was still kept: Submitted, at two days on, with Listed
    // still the mark.
    EXPECT_EQ(entry.Step, S::Submitted);
    EXPECT_EQ(entry.StepAt, December10 + 2 * Day);
    EXPECT_EQ(entry.Mark, S::Listed);
    ASSERT_TRUE(log->SetMark("Bakery", "Open Web Index", "http://owi.example/add", S::None));
    EXPECT_EQ(log->Entry("Bakery", "Open Web Index").Shown(), S::Submitted);
    EXPECT_EQ(log->Entry("Garage", "Open Web Index").Shown(), S::Rejected);

    // With the mark cleared, the row carries Submitted and its date in local time, as
    // QDateTime::fromSecsSinceEpoch gives it, with each line ending in CR LF.
    const std::string csv = SubmissionsToCsv(log->Records("Bakery"));
    const std::string date = QDateTime::fromSecsSinceEpoch(December10 + 2 * Day)
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                 .toStdString();
    EXPECT_EQ(csv, "Directory,URL,Step,Date\r\nOpen Web Index,http://owi.example/add,Submitted," + date + "\r\n");
}

TEST(SubmissionLog, HistoryFollowsRenamesAndLeavesWithItsProject)
{
    TLogFixture f;
    {
        auto log = f.Open();
        ASSERT_TRUE(log->RecordStep("Bakery", "Linkstar", "http://linkstar.example/", S::Filled));
        ASSERT_TRUE(log->SetMark("Bakery", "QuickList", "http://ql.example/", S::Listed));
        ASSERT_TRUE(log->SetMark("Cakes", "QuickList", "http://ql.example/", S::Rejected));
        ASSERT_TRUE(log->RecordStep("Cakes", "Open Web Index", "http://owi.example/", S::Opened));

        // A project renamed keeps its history under the new name only.
        ASSERT_TRUE(log->RenameProject("Bakery", "Bakery & Sons"));
        EXPECT_EQ(log->Entry("Bakery & Sons", "Linkstar").Shown(), S::Filled);
        EXPECT_TRUE(log->Entries("Bakery").empty());
        // A new address, then a new title: still the same directory's history.
        ASSERT_TRUE(log->UpdateDirectory("Linkstar", "Linkstar", "https://www.linkstar.example/submit"));
        ASSERT_TRUE(log->UpdateDirectory("Linkstar", "Linkstar Directory", "https://www.linkstar.example/submit"));
        EXPECT_EQ(log->Entry("Bakery & Sons", "Linkstar Directory").Shown(), S::Filled);
        EXPECT_EQ(log->Entry("Bakery & Sons", "Linkstar").Shown(), S::None);
        // Renamed onto a name with a history of its own: the two merge and that one's entries win.
        ASSERT_TRUE(log->RenameProject("Cakes", "bakery & sons"));
        EXPECT_EQ(log->Entry("Bakery & Sons", "QuickList").Shown(), S::Listed);
        EXPECT_EQ(log->Entry("Bakery & Sons", "Open Web Index").Shown(), S::Opened);
        EXPECT_TRUE(log->Entries("Cakes").empty());
        // Names without a history change nothing.
        ASSERT_TRUE(log->RenameProject("Nobody", "Somebody"));
        ASSERT_TRUE(log->UpdateDirectory("Unknown", "Other", "http://other.example/"));
        EXPECT_TRUE(log->Entries("Somebody").empty());
    }
    auto log = f.Open();
    ASSERT_TRUE(log->IsOpen()) << log->Problem().toStdString();
    const auto records = log->Records("Bakery & Sons");
    // Three records: Linkstar Directory, QuickList and Open Web Index.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Title, "Linkstar Directory");
    EXPECT_EQ(records[0].URL, "https://www.linkstar.example/submit");
    EXPECT_TRUE(log->HasHistory("BAKERY & SONS"));
    ASSERT_TRUE(log->DeleteProject("Bakery & Sons"));
    EXPECT_FALSE(log->HasHistory("Bakery & Sons"));
    log.reset();
    // The deletion was written to disk, since a log opened afresh finds no records.
    EXPECT_TRUE(f.Open()->Records("Bakery & Sons").empty());
}

TEST(SubmissionLog, FilesItCannotUseAreLeftAsTheyAreWithOneReason)
{
    struct TCase {
        const char* Name;
        TLogState State;
        const char* Says;
        std::function<void(const QString&)> Make;
    };
    // Builds a database with the log's application id, the given schema version and a table the
    // log does not use.
    const auto ours = [](int version) {
        return std::vector<QString>{QStringLiteral("PRAGMA application_id=%1").arg(TSubmissionLog::ApplicationId),
                                    QStringLiteral("PRAGMA user_version=%1").arg(version),
                                    QStringLiteral("CREATE TABLE future(x)")};
    };
    const TCase cases[] = {
        {"a text file", TLogState::NotOurs, "is not a submission log",
         [](const QString& path) { WriteFileBytes(path, std::string(3000, 'x') + "\r\n"); }},
        {"another program's database", TLogState::NotOurs, "is not a submission log",
         [](const QString& path) { MakeDatabase(path, {QStringLiteral("CREATE TABLE notes(text)")}); }},
        {"a newer version's log", TLogState::Newer, "newer version",
         [&](const QString& path) { MakeDatabase(path, ours(TSubmissionLog::SchemaVersion + 1)); }},
        {"a log with a damaged page", TLogState::Damaged, "is damaged",
         [](const QString& path) {
             {
                 TSubmissionLog log;
                 log.Open(path);
                 // 150 entries make the file larger than four 4096-byte pages, so a later page
                 // exists to damage.
                 for (int i = 0; i < 150; ++i)
                     ASSERT_TRUE(log.RecordStep("P", "Directory " + std::to_string(i), "http://x.example/",
                                                TSubmissionStep::Opened));
             }
             std::string bytes = ReadFileBytes(path);
             ASSERT_GT(bytes.size(), 4 * 4096u);
             // Keeps the first 8 bytes of the third 4096-byte page and overwrites the rest of that
             // page with 0xA5.
             for (size_t i = 2 * 4096 + 8; i < 3 * 4096; ++i)
                 bytes[i] = '\xA5';
             WriteFileBytes(path, bytes);
         }},
        {"a log with a damaged header", TLogState::Damaged, "is damaged",
         [](const QString& path) {
             // SQLite's 16-byte header string followed only by 0xFF bytes, so the file opens like
             // a database but its contents are wrong.
             std::string bytes(std::string("SQLite format 3") + '\0' + std::string(4080, '\xFF'));
             WriteFileBytes(path, bytes);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own folder, and SCOPED_TRACE puts the case's name on any failure.
        TLogFixture f;
        c.Make(f.Path());
        const std::string before = ReadFileBytes(f.Path());
        const QStringList filesBefore = FilesIn(f.Dir);

        auto log = f.Open();
        EXPECT_FALSE(log->CheckPages());
        EXPECT_EQ(log->State(), c.State);
        EXPECT_FALSE(log->IsOpen());
        EXPECT_TRUE(log->Problem().contains(QLatin1String(TSubmissionLog::FileName)));
        EXPECT_TRUE(log->Problem().contains(QLatin1String(c.Says))) << log->Problem().toStdString();
        // Commands that need the log say why, and write nothing.
        EXPECT_FALSE(log->RecordStep("P", "D", "http://d.example/", S::Opened));
        EXPECT_FALSE(log->SetMark("P", "D", "http://d.example/", S::Listed));
        // A refused command reports the same text the failed open did.
        EXPECT_EQ(log->LastError(), log->Problem());
        EXPECT_TRUE(log->Entries("P").empty());
        log.reset();
        // After the log is gone, the file's bytes and the folder's listing are as before: nothing
        // was repaired, created or left behind.
        EXPECT_EQ(ReadFileBytes(f.Path()), before);
        EXPECT_EQ(FilesIn(f.Dir), filesBefore);
    }
}

TEST(SubmissionLog, AKilledWriterLosesNoCommittedStepAndAHolderKeepsOthersOut)
{
    TLogFixture f;
    {
        QProcess writer;
        // Runs the helper program named by TARNWICK_LOG_WRITER in "write" mode on the same file.
        // It prints one number per line, and the loop keeps the latest as last.
        writer.start(QStringLiteral(TARNWICK_LOG_WRITER), {f.Path(), QStringLiteral("write")});
        ASSERT_TRUE(writer.waitForStarted());
        int last = 0;
        // Reads until the count reaches 200, or until 20 seconds pass with no output.
        while (last < 200 && writer.waitForReadyRead(20000))
            while (writer.canReadLine())
                last = writer.readLine().trimmed().toInt();
        ASSERT_GE(last, 200) << writer.readAllStandardError().toStdString();
        // SIGKILL in the middle of its changes: nothing runs after it.
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished());
        // Lines printed before the kill may still be waiting, and draining them moves last up to
        // the highest number the writer printed.
        while (writer.canReadLine())
            last = writer.readLine().trimmed().toInt();

        auto log = f.Open();
        ASSERT_EQ(log->State(), TLogState::Ready) << log->Problem().toStdString();
        ASSERT_TRUE(log->CheckPages()) << log->Problem().toStdString();
        const auto& entries = log->Entries("Killed");
        // last is only a lower bound, since the writer may have committed more than it got to
        // print.
        EXPECT_GE(entries.size(), static_cast<size_t>(last));
        for (int i = 1; i <= last; ++i) {
            const TSubmissionEntry entry = log->Entry("Killed", "Directory " + std::to_string(i));
            // Odd-numbered directories end at Filled and even ones at Submitted.
            ASSERT_EQ(entry.Shown(), i % 2 ? S::Filled : S::Submitted) << i;
        }
        // The log takes new changes after the killed writer's file is opened.
        EXPECT_TRUE(log->RecordStep("Killed", "Directory 1", "http://d1.example/", S::Submitted));
    }

    QProcess holder;
    holder.start(QStringLiteral(TARNWICK_LOG_WRITER), {f.Path(), QStringLiteral("hold")});
    // In "hold" mode the helper prints "ready" once it holds the log, and the open below waits for
    // that line.
    ASSERT_TRUE(holder.waitForReadyRead(20000)) << holder.readAllStandardError().toStdString();
    ASSERT_EQ(holder.readLine().trimmed(), "ready");
    {
        auto log = f.Open();
        EXPECT_EQ(log->State(), TLogState::Locked);
        EXPECT_TRUE(log->Problem().contains(QLatin1String("another running copy"))) << log->Problem().toStdString();
        EXPECT_FALSE(log->RecordStep("Killed", "Directory 2", "http://d2.example/", S::Opened));
    }
    // Closing the helper's input lets it finish. It must exit with 0, after which the Held entry
    // it wrote is visible to a new log.
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(20000));
    EXPECT_EQ(holder.exitCode(), 0);
    auto log = f.Open();
    ASSERT_EQ(log->State(), TLogState::Ready) << log->Problem().toStdString();
    EXPECT_EQ(log->Entry("Held", "Held directory").Shown(), S::Opened);
    EXPECT_EQ(log->Entry("Killed", "Directory 1").Shown(), S::Submitted);
}

TEST(SubmissionLog, AWriteThatFailsClosesTheLogWithItsReasonAndKeepsWhatWasCommitted)
{
    TLogFixture f;
    {
        auto log = f.Open();
        ASSERT_TRUE(log->RecordStep("Bakery", "Linkstar", "http://linkstar.example/", S::Filled));
        QSignalSpy lost(log.get(), &TSubmissionLog::Lost);
        {
            // No file may grow: the next change fails as on a full disk.
            const TNoFileGrowth full;
            // With no file allowed to grow, this change fails as it would on a full disk.
            EXPECT_FALSE(log->RecordStep("Bakery", "QuickList", "http://ql.example/", S::Opened));
        }
        // Lost fires once, and the log is Failed and closed, with a Problem that names the file
        // and contains LastError.
        EXPECT_EQ(lost.count(), 1);
        EXPECT_EQ(log->State(), TLogState::Failed);
        EXPECT_FALSE(log->IsOpen());
        EXPECT_FALSE(log->LastError().isEmpty());
        EXPECT_TRUE(log->Problem().contains(QLatin1String(TSubmissionLog::FileName))) << log->Problem().toStdString();
        EXPECT_TRUE(log->Problem().contains(log->LastError())) << log->Problem().toStdString();
        // Closed from then on: later changes say so and write nothing.
        EXPECT_FALSE(log->SetMark("Bakery", "Linkstar", "http://linkstar.example/", S::Listed));
        EXPECT_EQ(lost.count(), 1);
    }
    auto log = f.Open();
    // Reopened after the limit is lifted: the step committed earlier is there, and the failed one
    // is absent.
    ASSERT_EQ(log->State(), TLogState::Ready) << log->Problem().toStdString();
    EXPECT_EQ(log->Entry("Bakery", "Linkstar").Shown(), S::Filled);
    EXPECT_EQ(log->Entry("Bakery", "QuickList").Shown(), S::None);
}
