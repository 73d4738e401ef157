#pragma once

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>

// Another program's connection to the save file, holding it with BEGIN EXCLUSIVE until let go.
class SaveHolder
{
public:
    // With `rollbackJournal` the file is first turned to the journal older saves and other tools
    // use, under which a held file cannot even be read.
    SaveHolder(const std::filesystem::path& file, bool rollbackJournal)
    {
        sqlite3_open(file.c_str(), &db);
        if (rollbackJournal) sqlite3_exec(db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
        held = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~SaveHolder()
    {
        LetGo();
        if (later.joinable()) later.join();
    }
    bool Held() const { return held; }
    void LetGo()
    {
        if (db) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }
    void LetGoAfter(std::chrono::milliseconds wait)
    {
        later = std::thread(
            [this, wait]
            {
                std::this_thread::sleep_for(wait);
                LetGo();
            });
    }

private:
    sqlite3* db = nullptr;
    bool held = false;
    std::thread later;
};
