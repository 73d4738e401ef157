/*
 * Opens the SQLite file that holds the saves, checks it, and runs SQL through cached prepared
 * statements. Open falls back to an in-memory database when the file cannot be opened or claimed,
 * and to SetAside when it is foreign or damaged, so the caller gets an object either way. Prepare
 * keeps one sqlite3_stmt per SQL text; a Statement only borrows it and resets it when destroyed,
 * so it must go before its Database. EnsureTables checks or creates the schema, and Transaction
 * groups writes.
 */
#include "Engine/Storage/Database.h"

#include "Engine/Log.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <sqlite3.h>
#include <system_error>

namespace Engine
{
namespace
{
// Marks a database file as ours ("Rail"), so that a foreign SQLite file is never mistaken for saves.
constexpr std::int64_t applicationId = 0x5261696C;

// A brand new file that cannot be claimed: the folder is read-only, full, or not a folder.
struct Unwritable
{
    std::string reason;
};

// Empty when the file is ours (or brand new, and now claimed); otherwise why it is not.
std::string Examine(sqlite3* handle)
{
    sqlite3_stmt* statement = nullptr;
    // Runs one statement and keeps the first column of its first row. Without a row, text is left
    // as it was, and finishing normally counts as success.
    auto single = [&](const char* sql, std::string& text) -> int
    {
        if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK)
            return sqlite3_errcode(handle);
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW)
        {
            const unsigned char* value = sqlite3_column_text(statement, 0);
            text = value ? reinterpret_cast<const char*>(value) : "";
            rc = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    };

    std::string text;
    if (single("PRAGMA application_id", text) != SQLITE_OK) return sqlite3_errmsg(handle);
    // SQLite reports zero when no id was ever set, so zero alone cannot tell a new file from a
    // foreign one; the table count below decides.
    std::int64_t id = std::strtoll(text.c_str(), nullptr, 10);
    if (id == applicationId)
    {
        std::string check;
        if (single("PRAGMA quick_check", check) != SQLITE_OK) return sqlite3_errmsg(handle);
        return check == "ok" ? "" : "damaged: " + check;
    }
    if (id != 0) return "written by another program";

    std::string tables;
    if (single("SELECT count(*) FROM sqlite_master", tables) != SQLITE_OK) return sqlite3_errmsg(handle);
    if (tables != "0") return "written by another program";
    std::string ignored;
    std::string claim = "PRAGMA application_id = " + std::to_string(applicationId);
    // Thrown, not returned, so the caller does not move a file aside merely because it cannot be
    // written. The handle stays open for the catcher to close.
    if (single(claim.c_str(), ignored) != SQLITE_OK) throw Unwritable{sqlite3_errmsg(handle)};
    return "";
}

// Adds a local timestamp to the file name, then -2, -3 and so on while that name is taken, so
// earlier files set aside are not overwritten.
std::filesystem::path AsideName(const std::filesystem::path& file)
{
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path aside = file.string() + ".unreadable-" + stamp;
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = file.string() + ".unreadable-" + stamp + "-" + std::to_string(n);
    return aside;
}

// Only the main file decides the result; a companion that cannot be moved is passed over.
bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside)
{
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) return false;
    // What SQLite keeps beside the file belongs to it, and goes with it.
    for (const char* companion : {"-journal", "-wal", "-shm"})
    {
        std::filesystem::path path = file.string() + companion;
        if (std::filesystem::exists(path, error))
            std::filesystem::rename(path, aside.string() + companion, error);
    }
    return true;
}

// Null, with the reason, when the file cannot be opened at all.
sqlite3* OpenFile(const std::filesystem::path& file, std::string& reason)
{
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) return handle;
    reason = sqlite3_errstr(rc);
    sqlite3_close(handle);
    return nullptr;
}

const char* const NOT_KEPT = "; this run's progress will not be kept";
} // namespace

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file)
{
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);

    std::string reason;
    sqlite3* handle = OpenFile(file, reason);
    if (!handle)
    {
        Log::Error("[Storage] Cannot open " + file.string() + " (" + reason + ")" + NOT_KEPT);
        return InMemory();
    }
    std::string problem;
    try
    {
        problem = Examine(handle);
    }
    catch (const Unwritable& unwritable)
    {
        sqlite3_close(handle);
        Log::Error("[Storage] Cannot write " + file.string() + " (" + unwritable.reason + ")" + NOT_KEPT);
        return InMemory();
    }
    std::unique_ptr<Database> database(new Database(handle, file));
    return problem.empty() ? std::move(database) : SetAside(std::move(database), problem);
}

std::unique_ptr<Database> Database::SetAside(std::unique_ptr<Database> current, const std::string& problem)
{
    // Copied before the reset destroys its owner. The reset closes the database, so this
    // connection no longer holds the file when it is renamed.
    const std::filesystem::path file = current->file;
    current.reset();
    if (file.empty()) return InMemory();
    const std::filesystem::path aside = AsideName(file);
    if (!MoveAside(file, aside))
    {
        Log::Error("[Storage] " + file.string() + " is unreadable (" + problem + ") and cannot be moved aside" +
                   NOT_KEPT);
        return InMemory();
    }
    Log::Error("[Storage] " + file.string() + " is unreadable (" + problem + "); kept as " + aside.string() +
               ", starting with fresh saves");
    std::string reason;
    sqlite3* handle = OpenFile(file, reason);
    std::string again;
    try
    {
        again = handle ? Examine(handle) : reason;
    }
    catch (const Unwritable& unwritable)
    {
        again = unwritable.reason;
    }
    if (!again.empty())
    {
        sqlite3_close(handle);
        Log::Error("[Storage] Cannot open a fresh " + file.string() + " (" + again + ")" + NOT_KEPT);
        return InMemory();
    }
    return std::unique_ptr<Database>(new Database(handle, file));
}

// The empty path marks a database without a file; SetAside and EnsureTables test for it.
std::unique_ptr<Database> Database::InMemory()
{
    sqlite3* handle = nullptr;
    sqlite3_open(":memory:", &handle);
    return std::unique_ptr<Database>(new Database(handle, {}));
}

Database::Database(sqlite3* handle, std::filesystem::path file) : handle(handle), file(std::move(file))
{
    // The parameter has been moved from, hence this->file. A lock held by another connection is
    // waited on for about 100 milliseconds before a call gives up.
    if (!this->file.empty()) sqlite3_busy_timeout(handle, 100);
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
    lastError = sqlite3_errmsg(handle);
}

// Compares the wanted tables with their stored definitions and creates the missing ones only after
// the existing ones have matched, so a mismatch returns false before anything is created. Each
// string must start with exactly "CREATE TABLE " and have a space after the name.
bool Database::EnsureTables(std::initializer_list<std::string_view> createStatements)
{
    std::vector<std::string_view> missing;
    for (std::string_view create : createStatements)
    {
        if (checkedTables.count(create)) continue;
        // "CREATE TABLE name (...)": SQLite keeps the statement as given, so a table made by it
        // reads back the same.
        const std::string_view rest = create.substr(std::string_view("CREATE TABLE ").size());
        Statement existing = Prepare("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?");
        // For "CREATE TABLE saves (id INTEGER)" this binds "saves".
        existing.Bind(1, rest.substr(0, rest.find(' ')));
        if (!existing.Step())
            missing.push_back(create);
        else if (existing.ColumnText(0) != create)
            return false;
        else
            checkedTables.emplace(create);
    }
    // Only a file found fit for use is changed, so that one set aside stays as it was.
    if (!tuned && !file.empty())
        // Commits then cost no disk flush, which would stall a frame; a crash of the game still
        // loses nothing committed, and nothing can leave the file half written.
        sqlite3_exec(handle, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    tuned = true;
    for (std::string_view create : missing)
    {
        if (!Execute(create)) return false;
        checkedTables.emplace(create);
    }
    return true;
}

// A BEGIN that fails, as it does inside another transaction, leaves open false, so this object
// will not roll back the outer one.
Database::Transaction::Transaction(Database& database) : database(database), open(database.Execute("BEGIN"))
{
}

Database::Transaction::~Transaction()
{
    if (open) database.Execute("ROLLBACK");
}

bool Database::Transaction::Commit()
{
    if (!open) return false;
    open = false;
    if (database.Execute("COMMIT")) return true;
    // A failed COMMIT can leave the transaction open, which would make the next BEGIN fail.
    database.Execute("ROLLBACK");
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
