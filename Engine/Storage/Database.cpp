#include "Engine/Storage/Database.h"

#include "Engine/Log.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>

namespace Engine
{
namespace
{
namespace fs = std::filesystem;

// Marks a database file as ours ("Rail"), so that a foreign SQLite file is never mistaken for saves.
constexpr std::int64_t applicationId = 0x5261696C;

const char* const COMPANIONS[] = {"-journal", "-wal", "-shm"};
const char* const NOT_KEPT = "; this run's progress will not be kept";

// What a failure means for the saves, when it is one of the causes a player can act on.
const char* Kind(sqlite3* handle, int rc)
{
    const int primary = rc & 0xff;
    // The system's error tells what SQLite calls an I/O error or a file it cannot open.
    const int system = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN ? sqlite3_system_errno(handle) : 0;
    if (primary == SQLITE_FULL || system == ENOSPC || system == EFBIG || system == EDQUOT) return "disk full";
    if (primary == SQLITE_READONLY || system == EROFS || system == EACCES || system == EPERM) return "read-only";
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return "busy";
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return "damaged";
    return nullptr;
}

// What a failing call met, led by what it means for the saves; SQLite's own words follow.
std::string Cause(sqlite3* handle, int rc)
{
    const char* kind = Kind(handle, rc);
    const std::string words = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
    return kind ? std::string(kind) + ": " + words : words;
}

bool IsBusy(int rc)
{
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

std::string BusyMessage(const fs::path& file)
{
    return file.string() + " is busy: another program has held it for more than " +
           std::to_string(Database::OPEN_WAIT_MS / 1000) + " s; close it and start the game again";
}

struct Finding
{
    enum Verdict
    {
        Ours,
        NotOurs, // foreign or damaged: kept aside
        Busy,
        Unreadable, // any other failure to read: the file is left alone
        Unwritable, // brand new, and it cannot be claimed
    } verdict;
    std::string why;
    // Unreadable only for want of room or of the right to write what reading needs beside it.
    bool forWantOfWriting = false;
};

// Whether the file is ours. A brand new (empty) file is claimed unless `claim` is false.
Finding Examine(sqlite3* handle, bool claim)
{
    sqlite3_stmt* statement = nullptr;
    std::string text;
    auto single = [&](const char* sql) -> int
    {
        int rc = sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW)
        {
            const unsigned char* value = sqlite3_column_text(statement, 0);
            text = value ? reinterpret_cast<const char*>(value) : "";
        }
        else
            text.clear();
        sqlite3_finalize(statement);
        // The step's error, not the finalize's, is what sqlite3_errmsg tells.
        return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
    };
    auto failed = [&](int rc) -> Finding
    {
        const int primary = rc & 0xff;
        if (IsBusy(rc)) return {Finding::Busy, Cause(handle, rc)};
        if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return {Finding::NotOurs, Cause(handle, rc)};
        const char* kind = Kind(handle, rc);
        const bool unwritable = kind && (std::strcmp(kind, "disk full") == 0 || std::strcmp(kind, "read-only") == 0);
        return {Finding::Unreadable, Cause(handle, rc), unwritable};
    };

    if (int rc = single("PRAGMA application_id"); rc != SQLITE_OK) return failed(rc);
    const std::int64_t id = std::strtoll(text.c_str(), nullptr, 10);
    if (id == applicationId)
    {
        if (int rc = single("PRAGMA quick_check"); rc != SQLITE_OK) return failed(rc);
        return text == "ok" ? Finding{Finding::Ours, ""} : Finding{Finding::NotOurs, "damaged: " + text};
    }
    if (id != 0) return {Finding::NotOurs, "written by another program"};

    if (int rc = single("SELECT count(*) FROM sqlite_master"); rc != SQLITE_OK) return failed(rc);
    if (text != "0") return {Finding::NotOurs, "written by another program"};
    if (!claim) return {Finding::Unwritable, "nothing saved yet"};
    const std::string sql = "PRAGMA application_id = " + std::to_string(applicationId);
    if (int rc = single(sql.c_str()); rc != SQLITE_OK)
        return {IsBusy(rc) ? Finding::Busy : Finding::Unwritable, Cause(handle, rc)};
    return {Finding::Ours, ""};
}

fs::path AsideName(const fs::path& file)
{
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path aside = file.string() + ".unreadable-" + stamp;
    for (int n = 2; fs::exists(aside); ++n)
        aside = file.string() + ".unreadable-" + stamp + "-" + std::to_string(n);
    return aside;
}

bool MoveAside(const fs::path& file, const fs::path& aside)
{
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) return false;
    // What SQLite keeps beside the file belongs to it, and goes with it.
    for (const char* companion : COMPANIONS)
    {
        fs::path path = file.string() + companion;
        if (fs::exists(path, error)) fs::rename(path, aside.string() + companion, error);
    }
    return true;
}

// Null, with the reason, when the file cannot be opened at all.
sqlite3* OpenFile(const std::string& name, int flags, std::string& reason)
{
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &handle, flags, nullptr);
    if (rc == SQLITE_OK) return handle;
    reason = Cause(handle, rc);
    sqlite3_close(handle);
    return nullptr;
}

// Why this process may not write the file, or the folder where it (and the companions SQLite
// makes beside it) would be made; empty when it may. Other failures are the open's to tell.
std::string ReadOnlyPlace(const fs::path& file, bool exists)
{
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (const fs::path& path : {exists ? file : folder, folder})
        if (::access(path.c_str(), W_OK) != 0 && (errno == EROFS || errno == EACCES || errno == EPERM))
            return std::strerror(errno);
    return {};
}

void Remove(const std::vector<fs::path>& files)
{
    std::error_code error;
    for (const fs::path& path : files)
        fs::remove(path, error);
}

// An SQLite URI naming the file, every character outside the plain ones escaped.
std::string FileUri(const fs::path& file, const char* query)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(file).string())
    {
        if (std::isalnum(c) || std::strchr("/-._~", c))
            uri += static_cast<char>(c);
        else
            uri.append({'%', digits[c >> 4], digits[c & 15]});
    }
    return uri + "?" + query;
}
} // namespace

std::unique_ptr<Database> Database::Open(const fs::path& file)
{
    std::error_code error;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    const bool exists = fs::exists(file, error);
    if (const std::string readOnly = ReadOnlyPlace(file, exists); !readOnly.empty())
    {
        if (exists) return OpenReadOnly(file, "is in a read-only place");
        Log::Error("[Storage] Cannot write " + file.string() + " (read-only: " + readOnly + ")" + NOT_KEPT);
        return InMemory();
    }
    std::vector<fs::path> made;
    if (!exists) made.push_back(file);
    for (const char* companion : COMPANIONS)
        if (!fs::exists(file.string() + companion, error)) made.push_back(file.string() + companion);

    std::string reason;
    sqlite3* handle = OpenFile(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, reason);
    if (!handle)
    {
        Log::Error("[Storage] Cannot open " + file.string() + " (" + reason + ")" + NOT_KEPT);
        return InMemory();
    }
    sqlite3_busy_timeout(handle, OPEN_WAIT_MS);
    const Finding found = Examine(handle, true);
    std::unique_ptr<Database> database(new Database(handle, file, false));
    database->fresh = !exists;
    database->made = made;
    switch (found.verdict)
    {
    case Finding::Ours:
        return database;
    case Finding::NotOurs:
        return SetAside(std::move(database), found.why);
    case Finding::Busy:
        throw StorageInUseError(BusyMessage(file));
    case Finding::Unreadable:
        // Nothing of this try is left beside a file that stays as it was.
        database.reset();
        Remove(made);
        if (found.forWantOfWriting && exists) return OpenReadOnly(file, "cannot be written (" + found.why + ")");
        Log::Error("[Storage] Cannot read " + file.string() + " (" + found.why + "); it is left as it is" + NOT_KEPT);
        return InMemory();
    case Finding::Unwritable:
        break;
    }
    return Unkept(std::move(database), found.why);
}

std::unique_ptr<Database> Database::OpenReadOnly(const fs::path& file, const std::string& why)
{
    std::error_code error;
    std::vector<fs::path> made;
    for (const char* companion : COMPANIONS)
        if (!fs::exists(file.string() + companion, error)) made.push_back(file.string() + companion);
    std::string reason;
    sqlite3* source = OpenFile(file.string(), SQLITE_OPEN_READONLY, reason);
    Finding found = source ? Examine(source, false) : Finding{Finding::Unreadable, reason};
    // A file kept with a write-ahead log needs a writable place for the log's index; with no
    // log beside it, nothing is missing when it is read as it lies.
    const fs::path log = file.string() + "-wal";
    if (found.verdict == Finding::Unreadable && (!fs::exists(log, error) || fs::file_size(log, error) == 0))
    {
        sqlite3_close(source);
        source = OpenFile(FileUri(file, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, reason);
        found = source ? Examine(source, false) : Finding{Finding::Unreadable, reason};
    }
    sqlite3* copy = nullptr;
    if (found.verdict == Finding::Ours)
    {
        sqlite3_open(":memory:", &copy);
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
        const int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE)
        {
            found = {IsBusy(rc) ? Finding::Busy : Finding::Unreadable, Cause(source, rc)};
            sqlite3_close(copy);
            copy = nullptr;
        }
    }
    sqlite3_close(source);
    Remove(made);
    const std::string where = file.string();
    switch (found.verdict)
    {
    case Finding::Ours:
        Log::Error("[Storage] " + where + " " + why + ": playing on its saves" + NOT_KEPT);
        return std::unique_ptr<Database>(new Database(copy, file, true));
    case Finding::NotOurs:
        Log::Error("[Storage] " + where + " is unreadable (" + found.why + ") and " + why + ", so it stays as it is" +
                   NOT_KEPT);
        break;
    case Finding::Busy:
        throw StorageInUseError(BusyMessage(file));
    case Finding::Unreadable:
        Log::Error("[Storage] Cannot read " + where + " (" + found.why + "); it " + why + NOT_KEPT);
        break;
    case Finding::Unwritable:
        Log::Error("[Storage] " + where + " " + why + " and holds no saves yet" + NOT_KEPT);
        break;
    }
    return InMemory();
}

std::unique_ptr<Database> Database::SetAside(std::unique_ptr<Database> current, const std::string& problem)
{
    const fs::path file = current->file;
    const bool copied = current->inMemory;
    current.reset();
    if (file.empty()) return InMemory();
    if (copied)
    {
        Log::Error("[Storage] " + file.string() + " is unreadable (" + problem +
                   ") and stays as it is, where nothing can be written" + NOT_KEPT);
        return InMemory();
    }
    const fs::path aside = AsideName(file);
    if (!MoveAside(file, aside))
    {
        Log::Error("[Storage] " + file.string() + " is unreadable (" + problem + ") and cannot be moved aside" +
                   NOT_KEPT);
        return InMemory();
    }
    Log::Error("[Storage] " + file.string() + " is unreadable (" + problem + "); kept as " + aside.string() +
               ", starting with fresh saves");
    std::string reason;
    sqlite3* handle = OpenFile(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, reason);
    if (handle) sqlite3_busy_timeout(handle, OPEN_WAIT_MS);
    const Finding again = handle ? Examine(handle, true) : Finding{Finding::Unreadable, reason};
    std::unique_ptr<Database> fresh(new Database(handle, file, handle == nullptr));
    fresh->fresh = true;
    fresh->made = {file};
    for (const char* companion : COMPANIONS)
        fresh->made.push_back(file.string() + companion);
    if (again.verdict == Finding::Ours) return fresh;
    if (!handle)
    {
        Log::Error("[Storage] Cannot open a fresh " + file.string() + " (" + again.why + ")" + NOT_KEPT);
        return InMemory();
    }
    return Unkept(std::move(fresh), again.why);
}

std::unique_ptr<Database> Database::Unkept(std::unique_ptr<Database> current, const std::string& cause)
{
    const fs::path file = current->file;
    const std::vector<fs::path> made = current->fresh ? std::move(current->made) : std::vector<fs::path>{};
    current.reset();
    Remove(made);
    Log::Error("[Storage] Cannot write " + file.string() + " (" + cause + ")" + NOT_KEPT);
    return InMemory();
}

std::unique_ptr<Database> Database::InMemory()
{
    sqlite3* handle = nullptr;
    sqlite3_open(":memory:", &handle);
    return std::unique_ptr<Database>(new Database(handle, {}, true));
}

Database::Database(sqlite3* handle, fs::path file, bool inMemory)
    : handle(handle), file(std::move(file)), inMemory(inMemory)
{
}

Database::~Database()
{
    // sqlite3_close refuses to close while prepared statements remain, so they go first.
    for (auto& [sql, statement] : statements)
        sqlite3_finalize(statement);
    sqlite3_close(handle);
}

bool Database::Execute(std::string_view sql)
{
    return Prepare(sql).Run();
}

// Equal SQL text shares one statement, so preparing it again while an earlier Statement is being
// read restarts that one too. A failure yields an empty Statement, whose Step and Run return
// false.
Statement Database::Prepare(std::string_view sql)
{
    auto found = statements.find(sql);
    if (found != statements.end())
    {
        sqlite3_reset(found->second);
        sqlite3_clear_bindings(found->second);
        return Statement(found->second, this);
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK)
    {
        NoteError();
        ReportError("Cannot prepare a statement");
        return Statement();
    }
    statements.emplace(std::string(sql), statement);
    return Statement(statement, this);
}

void Database::ReportError(std::string_view what)
{
    std::string line = std::string("[Storage] ") + std::string(what) + ": " + LastError();
    // The set lets each distinct line through once, so a failure repeated every frame does not
    // flood the log.
    if (reported.insert(line).second) Log::Error(std::move(line));
}

void Database::NoteError()
{
    lastError = Cause(handle, sqlite3_extended_errcode(handle));
}

Database::Layout Database::EnsureTables(std::initializer_list<std::string_view> createStatements)
{
    std::vector<std::string_view> missing;
    for (std::string_view create : createStatements)
    {
        if (checkedTables.count(create)) continue;
        // "CREATE TABLE name (...)": SQLite keeps the statement as given, so a table made by it
        // reads back the same.
        const std::string_view rest = create.substr(std::string_view("CREATE TABLE ").size());
        Statement existing = Prepare("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?");
        existing.Bind(1, rest.substr(0, rest.find(' ')));
        if (!existing.Step())
            missing.push_back(create);
        else if (existing.ColumnText(0) != create)
            return Layout::Otherwise;
        else
            checkedTables.emplace(create);
    }
    // Only a file found fit for use is changed, so that one set aside stays as it was.
    if (!tuned && !inMemory)
    {
        // Commits then cost no disk flush, which would stall a frame; a crash of the game still
        // loses nothing committed, and nothing can leave the file half written.
        const int rc =
            sqlite3_exec(handle, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        if (opening && IsBusy(rc)) throw StorageInUseError(BusyMessage(file));
    }
    tuned = true;
    for (std::string_view create : missing)
    {
        if (!Execute(create))
        {
            if (opening && IsBusy(sqlite3_errcode(handle))) throw StorageInUseError(BusyMessage(file));
            return Layout::Unmade;
        }
        checkedTables.emplace(create);
    }
    return Layout::Ready;
}

void Database::FinishOpening()
{
    if (!opening) return;
    opening = false;
    // From now on it holds what this run keeps.
    fresh = false;
    if (!inMemory) sqlite3_busy_timeout(handle, PLAY_WAIT_MS);
}

void Database::RollBack()
{
    // A failed commit may have rolled back already; the error that caused it is the one to tell.
    if (!sqlite3_get_autocommit(handle)) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

// A BEGIN that fails, as it does inside another transaction, leaves open false, so this object
// will not roll back the outer one.
Database::Transaction::Transaction(Database& database) : database(database), open(database.Execute("BEGIN"))
{
}

Database::Transaction::~Transaction()
{
    if (open) database.RollBack();
}

bool Database::Transaction::Commit()
{
    if (!open) return false;
    open = false;
    if (database.Execute("COMMIT")) return true;
    database.RollBack();
    return false;
}

// Resetting ends a half-read query and releases its read lock, while the compiled statement stays
// cached.
Statement::~Statement()
{
    if (statement) sqlite3_reset(statement);
}

// Parameters count from 1, while the columns read below count from 0.
Statement& Statement::Bind(int index, std::int64_t value)
{
    if (statement) sqlite3_bind_int64(statement, index, value);
    return *this;
}

Statement& Statement::Bind(int index, double value)
{
    if (statement) sqlite3_bind_double(statement, index, value);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
    if (statement)
        sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

// False means either no more rows or a failure; only the failure is logged.
bool Statement::Step()
{
    if (!statement) return false;
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE && owner)
    {
        owner->NoteError();
        owner->ReportError("A statement failed");
    }
    return false;
}

bool Statement::Run()
{
    if (!statement) return false;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
    {
    }
    if (rc == SQLITE_DONE) return true;
    // A write that fails is the caller's to tell, with what it meant to keep.
    if (owner) owner->NoteError();
    return false;
}

Statement::Type Statement::ColumnType(int column) const
{
    switch (sqlite3_column_type(statement, column))
    {
    case SQLITE_INTEGER:
        return Type::Integer;
    case SQLITE_FLOAT:
        return Type::Real;
    case SQLITE_NULL:
        return Type::Null;
    default:
        // Blobs also land here and are reported as text.
        return Type::Text;
    }
}

std::int64_t Statement::ColumnInteger(int column) const
{
    return sqlite3_column_int64(statement, column);
}

double Statement::ColumnReal(int column) const
{
    return sqlite3_column_double(statement, column);
}

std::string Statement::ColumnText(int column) const
{
    // The text call comes first because it may convert the value, and the byte count must be that
    // of the converted text. Using the count keeps embedded zero bytes.
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column));
}

} // namespace Engine
