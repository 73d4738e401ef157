#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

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

    explicit Statement(sqlite3_stmt* statement = nullptr) : statement(statement) {}
    // Resets the statement, so that an unfinished query holds no lock.
    ~Statement();
    Statement(Statement&& other) noexcept : statement(other.statement) { other.statement = nullptr; }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    bool IsValid() const { return statement != nullptr; }

    // Parameters count from 1, as in SQL.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view value);

    // True while a row is available; false when done or on an error (which is logged).
    bool Step();
    // Runs the statement to its end; false on an error.
    bool Run();

    Type ColumnType(int column) const;
    std::int64_t ColumnInteger(int column) const;
    double ColumnReal(int column) const;
    std::string ColumnText(int column) const;

private:
    sqlite3_stmt* statement;
};

// One SQLite file. A file that cannot be read, or that belongs to something else, is moved
// aside (never deleted) and play goes on with a fresh database; when even that is impossible
// the data lives in memory for this run.
class Database
{
public:
    static std::unique_ptr<Database> Open(const std::filesystem::path& file);
    ~Database();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // For fixed SQL text only; anything that comes from outside goes through Prepare + Bind.
    bool Execute(std::string_view sql);
    // The statement is cached and reset, so calling this every frame is cheap.
    Statement Prepare(std::string_view sql);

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

    sqlite3* handle;
    std::filesystem::path file;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements;
};

} // namespace Engine
