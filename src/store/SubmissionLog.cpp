/*
 * Keeps each project's progress per directory in an SQLite file and a cache in memory. Open checks
 * the file's header with plain reads, then Connect opens it and takes its lock. EnsureFile makes a
 * missing file at the first change. Every change runs through Change as one transaction, with
 * ProjectId and DirectoryId turning names into row ids; after the commit, the per-project cache of
 * entries keyed by TitleKey (filled by LoadEntries) is updated in place. Refuse and Fail drop the
 * connection and every cache together. TLogConnection and TStatement wrap the C interface, and
 * each failing call records its error on the connection.
 */
#include "store/SubmissionLog.h"

#include "store/DirectoriesCsv.h"
#include "store/RecordText.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <limits>

namespace {

// Numbers read from the database that lie outside 1..5 read as None, so a stored 7 shows as no
// step at all.
TSubmissionStep StepFromNumber(int number)
{
    return number >= 1 && number <= 5 ? static_cast<TSubmissionStep>(number) : TSubmissionStep::None;
}

// The steps the program records by itself; RecordStep accepts only these three.
bool IsAutomatic(TSubmissionStep step)
{
    return step == TSubmissionStep::Opened || step == TSubmissionStep::Filled || step == TSubmissionStep::Submitted;
}

// The marks a user may set; None is among them because it clears the mark.
bool IsMark(TSubmissionStep step)
{
    return step == TSubmissionStep::None || step == TSubmissionStep::Submitted || step == TSubmissionStep::Listed
           || step == TSubmissionStep::Rejected;
}

// Keys hold the upper-cased name or title and are UNIQUE, so lookups ignore ASCII case. BLOB
// columns compare bytes exactly, and steps holds at most one row per project and directory pair.
const char* const Schema[] = {
    "CREATE TABLE projects(id INTEGER PRIMARY KEY, key BLOB NOT NULL UNIQUE, name BLOB NOT NULL)",
    "CREATE TABLE directories(id INTEGER PRIMARY KEY, key BLOB NOT NULL UNIQUE, title BLOB NOT NULL,"
    " url BLOB NOT NULL)",
    "CREATE TABLE steps(project INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,"
    " directory INTEGER NOT NULL REFERENCES directories(id) ON DELETE CASCADE,"
    " step INTEGER NOT NULL DEFAULT 0, step_at INTEGER NOT NULL DEFAULT 0,"
    " mark INTEGER NOT NULL DEFAULT 0, mark_at INTEGER NOT NULL DEFAULT 0,"
    " PRIMARY KEY(project, directory)) WITHOUT ROWID",
};

} // namespace

std::uint64_t TSubmissionLog::TitleKey(std::string_view title)
{
    // The FNV-1a 64-bit offset basis; each byte is xor-ed in, then the hash is multiplied by the
    // FNV prime.
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : title) {
        // Only a to z are upper-cased, so "abc" and "ABC" hash alike, while bytes outside ASCII
        // pass through unchanged.
        const auto byte = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

QString StepName(TSubmissionStep step)
{
    switch (step) {
    case TSubmissionStep::Opened: return QStringLiteral("Opened");
    case TSubmissionStep::Filled: return QStringLiteral("Filled");
    case TSubmissionStep::Submitted: return QStringLiteral("Submitted");
    case TSubmissionStep::Listed: return QStringLiteral("Listed");
    case TSubmissionStep::Rejected: return QStringLiteral("Rejected");
    case TSubmissionStep::None: break;
    }
    // None, and any value outside the enumeration, gives an empty string.
    return {};
}

bool TSubmissionEntry::Done() const
{
    // Goes by Shown, so a mark wins: Step Filled with no mark is not done, while the same entry
    // marked Rejected is done.
    const TSubmissionStep shown = Shown();
    return shown == TSubmissionStep::Submitted || shown == TSubmissionStep::Listed
           || shown == TSubmissionStep::Rejected;
}

// The log's SQLite connection, through SQLite's own interface: the error of
// the statement that failed is kept where it happened, for the user.
class TLogConnection {
public:
    // The path is passed to SQLite as UTF-8. A failed open may still leave a handle, so Note takes
    // SQLite's message from it when there is one.
    explicit TLogConnection(const QString& path)
    {
        // One thread uses a log: no mutex around every call into SQLite.
        FCode = sqlite3_open_v2(path.toUtf8().constData(), &FDb,
                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (FCode != SQLITE_OK)
            Note(FCode);
        else
            sqlite3_busy_timeout(FDb, 0); // another copy's lock is an answer, not something to wait for
    }
    ~TLogConnection() { sqlite3_close_v2(FDb); }
    TLogConnection(const TLogConnection&) = delete;
    TLogConnection& operator=(const TLogConnection&) = delete;

    // Both are needed: a handle can exist after a failed open.
    bool Opened() const { return FDb && FCode == SQLITE_OK; }
    sqlite3* Db() const { return FDb; }
    // SQL of this file's own, never data.
    bool Exec(const char* sql)
    {
        const int code = sqlite3_exec(FDb, sql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK)
            Note(code);
        return code == SQLITE_OK;
    }
    // Keeps the full code, so Code can reduce it; the message comes from the handle, or from the
    // code alone when there is no handle.
    void Note(int code)
    {
        FCode = code;
        FMessage = FDb ? QString::fromUtf8(sqlite3_errmsg(FDb)) : QString::fromUtf8(sqlite3_errstr(code));
    }
    // SQLite's primary result code and message of the last failure.
    int Code() const { return FCode & 0xff; }
    const QString& Message() const { return FMessage; }

private:
    sqlite3* FDb = nullptr;
    int FCode = SQLITE_OK;
    QString FMessage;
};

namespace {

// One prepared statement; values are bound in order, rows read with Next.
class TStatement {
public:
    // A failed prepare leaves FCode set and FStatement null; every Bind, Next and Run after it
    // then does nothing and reports failure.
    TStatement(TLogConnection& db, std::string_view sql)
        : FDb(db)
    {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(FDb.Db(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr));
        FStatement.reset(statement);
    }

    // Parameters are numbered from 1 in the order of the Bind calls; after a failure, later binds
    // are skipped so the first error stays the one noted.
    TStatement& Bind(std::int64_t value)
    {
        if (FCode == SQLITE_OK)
            Check(sqlite3_bind_int64(FStatement.get(), ++FBound, value));
        return *this;
    }
    TStatement& Bind(std::string_view blob)
    {
        if (FCode == SQLITE_OK)
            Check(sqlite3_bind_blob64(FStatement.get(), ++FBound, blob.data(), blob.size(), SQLITE_TRANSIENT));
        return *this;
    }
    // True while there is a row; after the last, Done() tells the end from a failure.
    bool Next()
    {
        // After SQLITE_DONE or a failure, Next does not step again; it just returns false.
        if (FCode != SQLITE_OK && FCode != SQLITE_ROW)
            return false;
        FCode = sqlite3_step(FStatement.get());
        if (FCode != SQLITE_ROW && FCode != SQLITE_DONE)
            FDb.Note(FCode);
        return FCode == SQLITE_ROW;
    }
    // Runs the statement to its end.
    bool Run()
    {
        while (Next()) {
        }
        return Done();
    }
    bool Done() const { return FCode == SQLITE_DONE; }

    std::int64_t Int(int column) const { return sqlite3_column_int64(FStatement.get(), column); }
    // The view points into SQLite's memory and is valid only until the next step; NULL or an empty
    // blob gives an empty view.
    std::string_view Blob(int column) const
    {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(FStatement.get(), column));
        const auto size = static_cast<size_t>(sqlite3_column_bytes(FStatement.get(), column));
        return bytes ? std::string_view(bytes, size) : std::string_view();
    }

private:
    void Check(int code)
    {
        FCode = code;
        if (code != SQLITE_OK)
            FDb.Note(code);
    }

    struct TFinalize {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    TLogConnection& FDb;
    std::unique_ptr<sqlite3_stmt, TFinalize> FStatement;
    int FCode = SQLITE_OK;
    int FBound = 0;
};

// A rename onto a name the log already holds: the steps of `oldId` move to
// `newId` where it has none of its own for the same partner, and `oldId` goes.
// `column` and `table` are this file's own names, never data.
bool MergeSteps(TLogConnection& db, const std::string& column, const std::string& table,
                qint64 oldId, qint64 newId)
{
    // OR IGNORE skips each row whose move would collide with a row newId already has for the same
    // partner, so newId's own entries win. The second statement deletes the rows left behind, and
    // the third deletes the old row itself.
    return TStatement(db, "UPDATE OR IGNORE steps SET " + column + " = ? WHERE " + column + " = ?")
               .Bind(newId)
               .Bind(oldId)
               .Run()
           && TStatement(db, "DELETE FROM steps WHERE " + column + " = ?").Bind(oldId).Run()
           && TStatement(db, "DELETE FROM " + table + " WHERE id = ?").Bind(oldId).Run();
}

} // namespace

// The default clock is wall time in seconds; SetClock replaces it.
TSubmissionLog::TSubmissionLog(QObject* parent)
    : QObject(parent)
    , FClock([] { return QDateTime::currentSecsSinceEpoch(); })
{
}

TSubmissionLog::~TSubmissionLog() = default;

// FPath and FLastError survive a close; Open resets the error itself.
void TSubmissionLog::Close()
{
    FConnection.reset();
    FEntries.clear();
    FKeyOfId.clear();
    FKeysLoaded = false;
    FState = TLogState::Closed;
    FProblem.clear();
}

TLogState TSubmissionLog::Open(const QString& path)
{
    // Starts from a clean state, so reopening drops any earlier connection and caches.
    Close();
    FPath = path;
    FLastError.clear();
    // A missing or empty file is made into a log by the first change, so
    // that starting the program writes nothing.
    if (!QFileInfo::exists(path) || QFileInfo(path).size() == 0) {
        FState = TLogState::NotCreated;
        return FState;
    }
    // CheckHeader has already refused on failure, so FState holds its reason.
    if (!CheckHeader())
        return FState;
    const TProblem problem = Connect(false);
    if (problem.State != TLogState::Ready)
        return Refuse(problem.State, problem.Detail);
    // Schema 1 is the first; a log of an older schema is migrated here, in
    // one transaction, when there is one.
    FState = TLogState::Ready;
    return FState;
}

bool TSubmissionLog::CheckPages()
{
    if (FState != TLogState::Ready)
        return IsOpen();
    TProblem problem;
    {
        TStatement check(*FConnection, "PRAGMA quick_check(1)");
        // quick_check(1) reports at most one problem; a healthy log gives the single row "ok", and
        // anything else is the problem's text.
        if (!check.Next())
            problem = ProblemOf(*FConnection);
        else if (check.Blob(0) != "ok")
            problem = {TLogState::Damaged, QString::fromUtf8(check.Blob(0).data(), static_cast<qsizetype>(check.Blob(0).size()))};
    }
    if (problem.State == TLogState::Ready)
        return true;
    Refuse(problem.State, problem.Detail);
    return false;
}

// Reads the database header with plain file reads: a file that is not this
// program's log, or is of a newer version, is refused before SQLite opens it,
// so not a byte of it (nor a journal beside it) is written.
bool TSubmissionLog::CheckHeader()
{
    QFile file(FPath);
    if (!file.open(QIODevice::ReadOnly)) {
        Refuse(TLogState::Failed, file.errorString());
        return false;
    }
    // Reads SQLite's 100-byte database header; a shorter file gets page size 0 below and is
    // refused as damaged.
    const QByteArray header = file.read(100);
    if (!header.startsWith(QByteArray("SQLite format 3\0", 16))) {
        Refuse(TLogState::NotOurs);
        return false;
    }
    auto number = [&](int offset, int size) {
        quint32 value = 0;
        for (int i = 0; i < size; ++i)
            value = value << 8 | static_cast<quint8>(header[offset + i]);
        return value;
    };
    // Offset 16 holds the page size in two big-endian bytes, and the value 1 stands for 65536.
    const quint32 pageSize = header.size() < 100 ? 0 : number(16, 2) == 1 ? 65536 : number(16, 2);
    // A power of two from 512 to 65536: 4096 & 4095 is 0 and passes, while 3000 fails.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
        Refuse(TLogState::Damaged, QStringLiteral("its header is not readable"));
        return false;
    }
    // Offset 68 holds application_id and offset 60 holds user_version. A plain SQLite file, whose
    // user_version is 0, is refused as not ours.
    if (static_cast<std::int32_t>(number(68, 4)) != ApplicationId || number(60, 4) < 1) {
        Refuse(TLogState::NotOurs);
        return false;
    }
    // The file's version goes into the message, e.g. a log of version 2 read by this version 1.
    if (number(60, 4) > SchemaVersion) {
        Refuse(TLogState::Newer, QString::number(number(60, 4)));
        return false;
    }
    return true;
}

TSubmissionLog::TProblem TSubmissionLog::ProblemOf(const TConnection& connection)
{
    // BUSY or LOCKED means another copy holds the file; busy_timeout 0 makes SQLite report that at
    // once instead of waiting.
    switch (connection.Code()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return {TLogState::Locked, {}};
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return {TLogState::Damaged, connection.Message()};
    default: return {TLogState::Failed, connection.Message()};
    }
}

// Opens the connection with its settings, then takes the lock that keeps
// other copies out for as long as the log is open; then writes the schema of
// a new log. A rollback journal: a change killed half-way is rolled back by
// the next open. Problems are returned rather than refused here, so that no
// statement still holds the connection when it is closed.
TSubmissionLog::TProblem TSubmissionLog::Connect(bool create)
{
    FConnection = std::make_unique<TConnection>(FPath);
    TConnection& db = *FConnection;
    if (!db.Opened())
        return {TLogState::Failed, db.Message()};
    // In EXCLUSIVE locking mode, the lock taken by the first write is kept after its commit. The
    // empty BEGIN EXCLUSIVE and COMMIT take the lock now, so a second copy is refused at open and
    // not at its first change.
    const char* const settings[] = {"PRAGMA locking_mode=EXCLUSIVE", "PRAGMA journal_mode=DELETE",
                                    "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON",
                                    "BEGIN EXCLUSIVE", "COMMIT"};
    for (const char* sql : settings)
        if (!db.Exec(sql))
            return ProblemOf(db);
    if (!create)
        return {};
    // The tables and both stamps are written in one transaction, so a failed creation leaves no
    // half-made log.
    bool ok = db.Exec("BEGIN");
    for (const char* sql : Schema)
        ok = ok && db.Exec(sql);
    const std::string stamps = "PRAGMA application_id=" + std::to_string(ApplicationId)
                               + "; PRAGMA user_version=" + std::to_string(SchemaVersion);
    ok = ok && db.Exec(stamps.c_str()) && db.Exec("COMMIT");
    if (ok)
        return {};
    // The message is taken before ROLLBACK, which would replace it with its own result.
    const QString error = db.Message();
    sqlite3_exec(db.Db(), "ROLLBACK", nullptr, nullptr, nullptr);
    return {TLogState::Failed, error};
}

// The file is made by the first change, so that starting the program writes nothing.
bool TSubmissionLog::EnsureFile()
{
    // Called for NotCreated logs; a Ready log already has its file.
    if (FState == TLogState::Ready)
        return true;
    const TProblem problem = Connect(true);
    if (problem.State != TLogState::Ready) {
        Refuse(problem.State, problem.Detail);
        return false;
    }
    FState = TLogState::Ready;
    return true;
}

TLogState TSubmissionLog::Refuse(TLogState state, const QString& detail)
{
    // Drops the connection and every cache, so nothing read from a refused file stays in use;
    // FPath is kept for the message.
    FConnection.reset();
    FEntries.clear();
    FKeyOfId.clear();
    FKeysLoaded = false;
    FState = state;
    const QString name = QFileInfo(FPath).fileName();
    QString why;
    switch (state) {
    case TLogState::NotOurs: why = QStringLiteral("%1 is not a submission log of Tarnwick.").arg(name); break;
    case TLogState::Damaged: why = QStringLiteral("%1 is damaged (%2).").arg(name, detail); break;
    case TLogState::Locked:
        why = QStringLiteral("%1 is in use by another running copy of Tarnwick.").arg(name);
        break;
    case TLogState::Newer:
        why = QStringLiteral("%1 was written by a newer version of Tarnwick (log version %2, this one reads %3).")
                  .arg(name, detail)
                  .arg(SchemaVersion);
        break;
    default: why = QStringLiteral("%1 could not be opened or written: %2.").arg(name, detail); break;
    }
    FProblem = why + QStringLiteral("\r\nThe file is left as it is, and Tarnwick keeps no submission log"
                                    " until it is started again.");
    // Returned so Open can hand the state straight back.
    return state;
}

void TSubmissionLog::Fail(const QString& error, int nativeCode)
{
    FLastError = error;
    // nativeCode is the primary code from TLogConnection::Code, so extended variants are already
    // folded in.
    const bool damaged = nativeCode == SQLITE_CORRUPT || nativeCode == SQLITE_NOTADB;
    const bool locked = nativeCode == SQLITE_BUSY || nativeCode == SQLITE_LOCKED;
    Refuse(damaged ? TLogState::Damaged : locked ? TLogState::Locked : TLogState::Failed, error);
    emit Lost();
}

bool TSubmissionLog::NotOpen()
{
    // Returns false so callers can write return NotOpen().
    FLastError = FProblem.isEmpty() ? QStringLiteral("The submission log is not open.") : FProblem;
    return false;
}

bool TSubmissionLog::Change(const std::function<bool(TConnection&)>& body)
{
    // Closed and refused logs record nothing; NotCreated passes, and EnsureFile creates its file.
    if (!IsOpen())
        return NotOpen();
    if (!EnsureFile()) {
        FLastError = FProblem;
        emit Lost();
        return false;
    }
    TConnection& db = *FConnection;
    // The body returns false on any failed statement, and the statement has already noted its
    // error on the connection, so the message read next is that statement's.
    if (db.Exec("BEGIN") && body(db) && db.Exec("COMMIT"))
        return true;
    // The failure first: the rollback has a result of its own.
    const QString error = db.Message();
    const int code = db.Code();
    sqlite3_exec(db.Db(), "ROLLBACK", nullptr, nullptr, nullptr);
    // Failing closes the connection.
    Fail(error, code);
    return false;
}

qint64 TSubmissionLog::ProjectId(TConnection& db, const std::string& name, bool create)
{
    // The key is the ASCII upper-cased name. The stored name is compared byte for byte, so a new
    // spelling of the same key is written back even when create is false.
    const std::string key = AsciiUpper(name);
    TStatement find(db, "SELECT id, name FROM projects WHERE key = ?");
    find.Bind(key);
    if (find.Next()) {
        const qint64 id = find.Int(0);
        if (find.Blob(1) == name)
            return id;
        // The latest spelling of the name, for the export.
        return TStatement(db, "UPDATE projects SET name = ? WHERE id = ?").Bind(name).Bind(id).Run() ? id : -1;
    }
    // Returns -1 on a database failure, 0 when the name is unknown and create is false, and
    // otherwise the row's id.
    if (!find.Done())
        return -1;
    if (!create)
        return 0;
    if (!TStatement(db, "INSERT INTO projects(key, name) VALUES(?, ?)").Bind(key).Bind(name).Run())
        return -1;
    return sqlite3_last_insert_rowid(db.Db());
}

qint64 TSubmissionLog::DirectoryId(TConnection& db, const std::string& title, const std::string& url, bool create)
{
    // Same contract as ProjectId, with a changed title spelling or address rewritten onto the
    // existing row.
    const std::string key = AsciiUpper(title);
    TStatement find(db, "SELECT id, title, url FROM directories WHERE key = ?");
    find.Bind(key);
    if (find.Next()) {
        const qint64 id = find.Int(0);
        if (find.Blob(1) == title && find.Blob(2) == url)
            return id;
        return TStatement(db, "UPDATE directories SET title = ?, url = ? WHERE id = ?")
                       .Bind(title)
                       .Bind(url)
                       .Bind(id)
                       .Run()
                   ? id
                   : -1;
    }
    if (!find.Done())
        return -1;
    if (!create)
        return 0;
    if (!TStatement(db, "INSERT INTO directories(key, title, url) VALUES(?, ?, ?)").Bind(key).Bind(title).Bind(url).Run())
        return -1;
    const qint64 id = sqlite3_last_insert_rowid(db.Db());
    // Should the transaction fail, the log closes and this is dropped with it.
    if (FKeysLoaded && id > 0) {
        if (static_cast<size_t>(id) >= FKeyOfId.size())
            FKeyOfId.resize(static_cast<size_t>(id) + 1, 0);
        FKeyOfId[static_cast<size_t>(id)] = TitleKey(title);
    }
    return id;
}

const TSubmissionLog::TEntries& TSubmissionLog::Entries(const std::string& project)
{
    // Returned when the log is closed, or when loading just closed it.
    static const TEntries None;
    if (!IsOpen())
        return None;
    const std::string key = AsciiUpper(project);
    auto it = FEntries.find(key);
    if (it == FEntries.end()) {
        auto entries = std::make_unique<TEntries>();
        LoadEntries(key, *entries);
        // LoadEntries can fail and close the log; the half-filled map is then dropped, not cached.
        if (!IsOpen())
            return None;
        it = FEntries.emplace(key, std::move(entries)).first;
    }
    return *it->second;
}

// A project of 100,000 entries reads in tens of milliseconds. The
// directories' keys are read once (their index holds them, a narrow scan);
// joining them per entry instead reads the whole directories table.
void TSubmissionLog::LoadEntries(const std::string& projectKey, TEntries& entries)
{
    // A NotCreated log has no file, so its projects are cached as empty.
    if (FState != TLogState::Ready)
        return;
    TConnection& db = *FConnection;
    if (!FKeysLoaded) {
        FKeyOfId.clear();
        TStatement keys(db, "SELECT id, key FROM directories");
        while (keys.Next()) {
            const sqlite3_int64 id = keys.Int(0);
            // Ids outside 1 up to the largest int are skipped, which keeps the vector index in
            // range.
            if (id <= 0 || id > std::numeric_limits<int>::max())
                continue;
            if (static_cast<size_t>(id) >= FKeyOfId.size())
                FKeyOfId.resize(static_cast<size_t>(id) + 1, 0);
            // The stored key is the upper-cased title, and TitleKey upper-cases too, so it gives
            // the same hash as the title itself.
            FKeyOfId[static_cast<size_t>(id)] = TitleKey(keys.Blob(1));
        }
        if (!keys.Done()) {
            Fail(db.Message(), db.Code());
            return;
        }
        FKeysLoaded = true;
    }
    // Room for every directory the log knows up front: growing the table
    // row by row touches fresh memory again and again.
    entries.reserve(FKeyOfId.size());
    TStatement steps(db, "SELECT directory, step, step_at, mark, mark_at FROM steps"
                         " WHERE project = (SELECT id FROM projects WHERE key = ?1)");
    steps.Bind(projectKey);
    while (steps.Next()) {
        const sqlite3_int64 id = steps.Int(0);
        // Rows whose directory id has no cached key are skipped.
        if (id <= 0 || static_cast<size_t>(id) >= FKeyOfId.size())
            continue;
        TSubmissionEntry entry;
        entry.Step = StepFromNumber(static_cast<int>(steps.Int(1)));
        entry.StepAt = steps.Int(2);
        entry.Mark = StepFromNumber(static_cast<int>(steps.Int(3)));
        entry.MarkAt = steps.Int(4);
        entries.insert_or_assign(FKeyOfId[static_cast<size_t>(id)], entry);
    }
    if (!steps.Done()) {
        // A partial read is not kept; Fail closes the log, and Entries then returns its empty map.
        entries.clear();
        Fail(db.Message(), db.Code());
    }
}

TSubmissionEntry TSubmissionLog::Entry(const std::string& project, const std::string& title)
{
    const TEntries& entries = Entries(project);
    const auto it = entries.find(TitleKey(title));
    // An unknown directory or project gives a default entry: no step, no mark, times 0.
    return it == entries.end() ? TSubmissionEntry{} : it->second;
}

bool TSubmissionLog::WriteEntry(const std::string& project, const std::string& title, const std::string& url,
                                const TSubmissionEntry& entry)
{
    const bool ok = Change([&](TConnection& db) {
        const qint64 projectId = ProjectId(db, project, true);
        // The directory is looked up only after the project succeeded; -1 then rolls the whole
        // change back.
        const qint64 directoryId = projectId > 0 ? DirectoryId(db, title, url, true) : -1;
        if (projectId <= 0 || directoryId <= 0)
            return false;
        // An entry with neither step nor mark is deleted instead of stored, so steps holds no
        // empty rows.
        if (entry.Step == TSubmissionStep::None && entry.Mark == TSubmissionStep::None)
            return TStatement(db, "DELETE FROM steps WHERE project = ? AND directory = ?")
                .Bind(projectId)
                .Bind(directoryId)
                .Run();
        return TStatement(db, "INSERT INTO steps(project, directory, step, step_at, mark, mark_at)"
                              " VALUES(?, ?, ?, ?, ?, ?)"
                              " ON CONFLICT(project, directory) DO UPDATE SET step = excluded.step,"
                              " step_at = excluded.step_at, mark = excluded.mark, mark_at = excluded.mark_at")
            .Bind(projectId)
            .Bind(directoryId)
            .Bind(static_cast<std::int64_t>(entry.Step))
            .Bind(entry.StepAt)
            .Bind(static_cast<std::int64_t>(entry.Mark))
            .Bind(entry.MarkAt)
            .Run();
    });
    if (!ok)
        return false;
    const std::string projectKey = AsciiUpper(project);
    const std::uint64_t directoryKey = TitleKey(title);
    // The cache is updated only after the commit, so it never holds a change the database lacks.
    TEntries& entries = *FEntries.try_emplace(projectKey, std::make_unique<TEntries>()).first->second;
    if (entry.Step == TSubmissionStep::None && entry.Mark == TSubmissionStep::None)
        entries.erase(directoryKey);
    else
        entries.insert_or_assign(directoryKey, entry);
    // Carries the same keys the cache uses: the upper-cased project name and the title's TitleKey.
    emit EntryChanged(projectKey, directoryKey);
    return true;
}

bool TSubmissionLog::RecordStep(const std::string& project, const std::string& title, const std::string& url,
                                TSubmissionStep step)
{
    // Marks and None are rejected here, without touching LastError.
    if (!IsAutomatic(step))
        return false;
    // Entry may load the project and fail; the open check after it catches that.
    TSubmissionEntry entry = Entry(project, title);
    if (!IsOpen())
        return NotOpen();
    // Only raises: with Filled reached, recording Opened (1 < 2) writes nothing and still
    // succeeds.
    if (entry.Step >= step)
        return true;
    entry.Step = step;
    entry.StepAt = FClock();
    return WriteEntry(project, title, url, entry);
}

bool TSubmissionLog::SetMark(const std::string& project, const std::string& title, const std::string& url,
                             TSubmissionStep mark)
{
    if (!IsMark(mark))
        return false;
    TSubmissionEntry entry = Entry(project, title);
    if (!IsOpen())
        return NotOpen();
    if (entry.Mark == mark)
        return true;
    entry.Mark = mark;
    // Clearing also zeroes the time; when no step remains, WriteEntry then deletes the row.
    entry.MarkAt = mark == TSubmissionStep::None ? 0 : FClock();
    return WriteEntry(project, title, url, entry);
}

bool TSubmissionLog::RenameProject(const std::string& oldName, const std::string& newName)
{
    // A log that has no file yet holds no history to move.
    if (FState == TLogState::NotCreated)
        return true; // no history yet
    const bool ok = Change([&](TConnection& db) {
        const qint64 oldId = ProjectId(db, oldName, false);
        // An unknown old name is a success with nothing to move; -1 fails the change.
        if (oldId <= 0)
            return oldId == 0;
        // Only the spelling differs: the lookup by the new name writes it over the stored one.
        if (AsciiUpper(oldName) == AsciiUpper(newName))
            return ProjectId(db, newName, false) > 0; // rewrites the spelling
        const qint64 newId = ProjectId(db, newName, false);
        if (newId < 0)
            return false;
        // No row holds the new name, so the old row is re-keyed and its steps keep their project
        // id.
        if (newId == 0)
            return TStatement(db, "UPDATE projects SET key = ?, name = ? WHERE id = ?")
                .Bind(AsciiUpper(newName))
                .Bind(newName)
                .Bind(oldId)
                .Run();
        return MergeSteps(db, "project", "projects", oldId, newId);
    });
    if (ok) {
        // Both names are dropped from the cache, since a merge changes the entries under the new
        // name.
        FEntries.erase(AsciiUpper(oldName));
        FEntries.erase(AsciiUpper(newName));
        emit EntriesReset();
    }
    return ok;
}

bool TSubmissionLog::DeleteProject(const std::string& name)
{
    if (FState == TLogState::NotCreated)
        return true;
    const bool ok = Change([&](TConnection& db) {
        const qint64 id = ProjectId(db, name, false);
        if (id <= 0)
            return id == 0;
        // Steps are deleted explicitly before the project row.
        return TStatement(db, "DELETE FROM steps WHERE project = ?").Bind(id).Run()
               && TStatement(db, "DELETE FROM projects WHERE id = ?").Bind(id).Run();
    });
    if (ok) {
        FEntries.erase(AsciiUpper(name));
        emit EntriesReset();
    }
    return ok;
}

bool TSubmissionLog::UpdateDirectory(const std::string& oldTitle, const std::string& newTitle,
                                     const std::string& newURL)
{
    if (FState == TLogState::NotCreated)
        return true;
    const bool ok = Change([&](TConnection& db) {
        // The lookup by the old title already writes newURL onto that row when the stored address
        // differs.
        const qint64 oldId = DirectoryId(db, oldTitle, newURL, false);
        if (oldId <= 0)
            return oldId == 0;
        if (AsciiUpper(oldTitle) == AsciiUpper(newTitle))
            return DirectoryId(db, newTitle, newURL, false) > 0;
        const qint64 newId = DirectoryId(db, newTitle, newURL, false);
        if (newId < 0)
            return false;
        if (newId == 0)
            return TStatement(db, "UPDATE directories SET key = ?, title = ?, url = ? WHERE id = ?")
                .Bind(AsciiUpper(newTitle))
                .Bind(newTitle)
                .Bind(newURL)
                .Bind(oldId)
                .Run();
        return MergeSteps(db, "directory", "directories", oldId, newId);
    });
    // When the key is unchanged, the cached TitleKeys stay valid; otherwise every project's
    // entries and the id-to-key table are read again.
    if (ok && AsciiUpper(oldTitle) != AsciiUpper(newTitle)) {
        FEntries.clear();
        FKeysLoaded = false;
        emit EntriesReset();
    }
    return ok;
}

bool TSubmissionLog::HasHistory(const std::string& project)
{
    return !Entries(project).empty();
}

std::vector<TSubmissionRecord> TSubmissionLog::Records(const std::string& project)
{
    std::vector<TSubmissionRecord> records;
    // Read straight from the database, not from the cache; a NotCreated log gives no records.
    if (FState != TLogState::Ready)
        return records;
    TStatement rows(*FConnection, "SELECT d.title, d.url, s.step, s.step_at, s.mark, s.mark_at FROM steps s"
                                  " JOIN directories d ON d.id = s.directory JOIN projects p ON p.id = s.project"
                                  " WHERE p.key = ? ORDER BY d.key");
    rows.Bind(AsciiUpper(project));
    while (rows.Next()) {
        TSubmissionRecord record;
        record.Title = std::string(rows.Blob(0));
        record.URL = std::string(rows.Blob(1));
        record.Entry.Step = StepFromNumber(static_cast<int>(rows.Int(2)));
        record.Entry.StepAt = rows.Int(3);
        record.Entry.Mark = StepFromNumber(static_cast<int>(rows.Int(4)));
        record.Entry.MarkAt = rows.Int(5);
        records.push_back(std::move(record));
    }
    // A failed read keeps the rows read so far and sets LastError, but leaves the log open.
    if (!rows.Done())
        FLastError = FConnection->Message();
    return records;
}

std::string SubmissionsToCsv(const std::vector<TSubmissionRecord>& records)
{
    const auto field = AppendCsvField;
    std::string out = "Directory,URL,Step,Date\r\n";
    for (const TSubmissionRecord& record : records) {
        field(out, record.Title);
        out += ',';
        field(out, record.URL);
        out += ',';
        // Shown and ShownAt give the mark when one is set, and the automatic step otherwise.
        out += StepName(record.Entry.Shown()).toStdString();
        out += ',';
        // Converted in local time with a 24-hour clock.
        out += QDateTime::fromSecsSinceEpoch(record.Entry.ShownAt())
                   .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                   .toStdString();
        out += "\r\n";
    }
    return out;
}
