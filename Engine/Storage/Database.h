#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine
{

// A prepared statement owned by its database; values only ever reach SQL through Bind.
class Statement
{
public:
    enum class Type
    {
        Integer,
        Real,
        Text,
        Null
    };

    explicit Statement(sqlite3_stmt* statement = nullptr, class Database* owner = nullptr)
        : statement(statement), owner(owner)
    {
    }
    // Resets the statement, so that an unfinished query holds no lock.
    ~Statement();
    Statement(Statement&& other) noexcept : statement(other.statement), owner(other.owner)
    {
        other.statement = nullptr;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    bool IsValid() const { return statement != nullptr; }

    // Parameters count from 1, as in SQL.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view value);

    // True while a row is available; false when done or on an error (which is logged once).
    bool Step();
    // Runs the statement to its end; false on an error, which the caller tells (see LastError).
    bool Run();

    Type ColumnType(int column) const;
    std::int64_t ColumnInteger(int column) const;
    double ColumnReal(int column) const;
    std::string ColumnText(int column) const;

private:
    sqlite3_stmt* statement;
    class Database* owner;
};

// The saves are held by another game, or by another program for longer than the game waits:
// two writers at once would overwrite each other's progress, so the game stops untouched.
class StorageInUseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One SQLite file. A file that is damaged, or that belongs to something else, is moved aside
// (never deleted) and play goes on with a fresh database. A file where nothing can be written
// beside it (a read-only place, a full disk) is read into memory and played there. When the file
// cannot be read at all (an I/O error), or a fresh one cannot be made, the data lives in memory
// for this run and the file is left as it was. Each fault is logged once, with its cause.
class Database
{
public:
    // Waits up to OPEN_WAIT_MS for another program to let go of the file, then throws
    // StorageInUseError.
    static std::unique_ptr<Database> Open(const std::filesystem::path& file);
    // Moves the file of `current` aside for `problem` and opens a fresh one in its place.
    static std::unique_ptr<Database> SetAside(std::unique_ptr<Database> current, const std::string& problem);
    // Gives up on the file of `current`, which cannot be written (`cause`), for memory; a file
    // this run made is removed again.
    static std::unique_ptr<Database> Unkept(std::unique_ptr<Database> current, const std::string& cause);

    static constexpr int OPEN_WAIT_MS = 5000;
    // Once open, a write finding the file busy gives up within this and is tried again a frame
    // later, so that a frame never stalls for long.
    static constexpr int PLAY_WAIT_MS = 100;
    ~Database();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // For fixed SQL text only; anything that comes from outside goes through Prepare + Bind.
    bool Execute(std::string_view sql);
    // The statement is cached and reset, so calling this every frame is cheap.
    Statement Prepare(std::string_view sql);
    enum class Layout
    {
        Ready,
        // A table of one of those names is laid out otherwise, which this code cannot use;
        // nothing was changed.
        Otherwise,
        // A missing table could not be made (LastError says why).
        Unmade,
    };
    // Makes the tables of "CREATE TABLE name (...)" statements that are missing. Throws
    // StorageInUseError when the file stays busy while it opens.
    Layout EnsureTables(std::initializer_list<std::string_view> createStatements);
    // The file is open and its tables are made: from now on a busy file is not waited for.
    void FinishOpening();
    // Logs a failure of this database, once for each kind of failure.
    void ReportError(std::string_view what);
    // What the last failing call met: its cause (disk full, read-only, busy, damaged) and
    // SQLite's words.
    const std::string& LastError() const { return lastError; }
    // Keeps what the call that just failed met.
    void NoteError();

    // Commits when Commit() is called, rolls back when it goes out of scope without.
    class Transaction
    {
    public:
        explicit Transaction(Database& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        bool IsOpen() const { return open; }
        bool Commit();

    private:
        Database& database;
        bool open;
    };

    // The file the data came from; empty for fresh data in memory.
    const std::filesystem::path& File() const { return file; }
    // In memory: nothing reaches the file, if there is one (a read-only place).
    bool IsInMemory() const { return inMemory; }
    // Made by this run and still opening, so holding nothing yet.
    bool IsFresh() const { return fresh; }

private:
    Database(sqlite3* handle, std::filesystem::path file, bool inMemory);
    static std::unique_ptr<Database> InMemory();
    // The file's data copied into memory, for a place where it can be read but not written
    // (`why`).
    static std::unique_ptr<Database> OpenReadOnly(const std::filesystem::path& file, const std::string& why);
    // Rolls back what is still open, keeping the error that made it necessary.
    void RollBack();

    sqlite3* handle;
    std::filesystem::path file;
    bool inMemory;
    bool fresh = false;
    // The file (when fresh) and the companions SQLite keeps beside it that this run made.
    std::vector<std::filesystem::path> made;
    bool opening = true;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements;
    std::set<std::string, std::less<>> checkedTables;
    std::set<std::string, std::less<>> reported;
    std::string lastError;
    bool tuned = false;
};

} // namespace Engine
