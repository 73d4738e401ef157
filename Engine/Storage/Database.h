#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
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

// One SQLite file. A file that cannot be read, or that belongs to something else, is moved
// aside (never deleted) and play goes on with a fresh database; when even that is impossible,
// or the file cannot be written, the data lives in memory for this run. Each fault is logged
// once.
class Database
{
public:
    static std::unique_ptr<Database> Open(const std::filesystem::path& file);
    // Moves the file of `current` aside for `problem` and opens a fresh one in its place.
    static std::unique_ptr<Database> SetAside(std::unique_ptr<Database> current, const std::string& problem);
    ~Database();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // For fixed SQL text only; anything that comes from outside goes through Prepare + Bind.
    bool Execute(std::string_view sql);
    // The statement is cached and reset, so calling this every frame is cheap.
    Statement Prepare(std::string_view sql);
    // Makes the tables of "CREATE TABLE name (...)" statements that are missing. False, with
    // nothing changed, when a table of one of those names is laid out otherwise, which this
    // code cannot use.
    bool EnsureTables(std::initializer_list<std::string_view> createStatements);
    // Logs a failure of this database, once for each kind of failure.
    void ReportError(std::string_view what);
    // What the last failing call met, in SQLite's words.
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

    const std::filesystem::path& File() const { return file; }
    bool IsInMemory() const { return file.empty(); }

private:
    Database(sqlite3* handle, std::filesystem::path file);
    static std::unique_ptr<Database> InMemory();

    sqlite3* handle;
    std::filesystem::path file;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements;
    std::set<std::string, std::less<>> checkedTables;
    std::set<std::string, std::less<>> reported;
    std::string lastError;
    bool tuned = false;
};

} // namespace Engine
