#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Where the board is kept: a SQLite file of this process's own, or Redis shared by many
// processes. Safe to call from the server's threads.
class LeaderboardStore
{
public:
    struct Entry
    {
        std::string name;
        long long score;
        bool operator==(const Entry&) const = default;
    };
    // The best entries, best first; equal scores in the order they were first reached.
    using Snapshot = std::vector<Entry>;

    // Thrown when the store cannot be reached or cannot vouch for a write; the request fails
    // and nothing is acknowledged.
    struct Unavailable : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };

    static constexpr int MAX_ENTRIES = 1000;

    virtual ~LeaderboardStore() = default;

    // A name added again keeps the higher of its scores. Returns once the store holds the
    // score as durably as it promises; throws Unavailable otherwise.
    virtual void Add(const std::string& name, long long score) = 0;
    // At most MAX_ENTRIES. The same object until the board changes, so a reader can keep
    // what it built from it.
    virtual std::shared_ptr<const Snapshot> Best() = 0;
};
