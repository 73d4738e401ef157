/*
 * Holds one open database for the whole process, together with the lock on its folder. A first use
 * takes the lock, opens the file and, when asked for tables, may swap the database for a fresh one
 * or one in memory. References handed out earlier end with such a swap or a close, so callers
 * fetch the database anew.
 */
#include "Engine/Storage/Storage.h"

#include "Engine/Log.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace Engine
{
namespace
{
std::optional<std::filesystem::path> folderOverride;
std::unique_ptr<Engine::Database> database;
// -1 while no lock is held, also when play goes on without one.
int lockFile = -1;

std::filesystem::path UserDataFolder()
{
    // A variable set to an empty string counts as unset, or the path would become relative.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "rail-puzzle";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "rail-puzzle";
    return "saves";
}

// An advisory lock on a file beside the saves, holding the holder's process id for the message.
// A folder where no lock file can be made holds no saves either, so play goes on without one.
void Lock(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path path = folder / Storage::LockName;
    // Opened without O_TRUNC, since the lock is not ours yet and the holder's process id must
    // survive. O_CLOEXEC keeps a program started by exec from inheriting the descriptor and
    // holding the lock on.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        // Read before close, which may change errno.
        const bool held = errno == EWOULDBLOCK;
        char holder[32] = {};
        const ssize_t read = held ? ::pread(fd, holder, sizeof holder - 1, 0) : 0;
        ::close(fd);
        if (!held) return;
        const std::string pid(holder, read > 0 ? static_cast<std::size_t>(read) : 0);
        throw StorageInUseError("another game is playing on the saves in " + folder.string() +
                                (pid.find_first_not_of("0123456789") == std::string::npos && !pid.empty()
                                     ? " (process " + pid + ")"
                                     : std::string()) +
                                "; close it, or give this one --save-dir");
    }
    const std::string pid = std::to_string(::getpid());
    // Emptied first: 812 written over 40213 would otherwise read 81213.
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0)
        Log::Warning("[Storage] Cannot note this game in " + path.string());
    lockFile = fd;
}

// The lock file itself stays, as removing it could let two games lock different files of the same
// name.
void Unlock()
{
    if (lockFile < 0) return;
    ::close(lockFile);
    lockFile = -1;
}
} // namespace

void Storage::SetFolder(const std::filesystem::path& folder)
{
    Close();
    folderOverride = folder;
}

std::filesystem::path Storage::Folder()
{
    return folderOverride ? *folderOverride : UserDataFolder();
}

Engine::Database& Storage::Database()
{
    if (!database)
    {
        Lock(Folder());
        try
        {
            database = Engine::Database::Open(File());
        }
        catch (...)
        {
            // A later try opens a new descriptor, which a lock still held here would refuse even
            // within this process.
            Unlock();
            throw;
        }
    }
    return *database;
}

Engine::Database& Storage::Tables(std::initializer_list<std::string_view> createStatements)
{
    Engine::Database& opened = Database();
    try
    {
        switch (opened.EnsureTables(createStatements))
        {
        case Engine::Database::Layout::Ready:
            break;
        case Engine::Database::Layout::Otherwise:
            database = Engine::Database::SetAside(std::move(database), "its tables are laid out otherwise");
            database->EnsureTables(createStatements);
            break;
        case Engine::Database::Layout::Unmade:
            // A file this run made holds nothing yet: memory serves as well and leaves nothing
            // behind. A file found keeps what it holds, and what lacks the table is told.
            if (opened.IsFresh())
            {
                // Copied, because LastError refers into the database that is handed over next.
                const std::string cause = opened.LastError();
                database = Engine::Database::Unkept(std::move(database), cause);
                database->EnsureTables(createStatements);
            }
            else
                opened.ReportError("Cannot make a table");
            break;
        }
    }
    catch (...)
    {
        Close();
        throw;
    }
    database->FinishOpening();
    // Not `opened`, which may refer to a database already replaced.
    return *database;
}

void Storage::Close()
{
    // The database goes first, so that no other game gets the lock while the file is still open
    // here.
    database.reset();
    Unlock();
}

} // namespace Engine
