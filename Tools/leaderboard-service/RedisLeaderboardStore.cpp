/*
 * Keeps the board in Redis, on a fixed server or on the primary that sentinels name. Each piece of
 * work goes through OnPrimary, which leases a connection, runs the commands on it and tries once
 * more when the connection turns out stale. Changes and table reads are Lua scripts, so each
 * happens as one step for all processes sharing the board. The mutex guards the idle connections,
 * the known primary and the cached snapshot, and is not held during network calls.
 */
#include "Tools/leaderboard-service/RedisLeaderboardStore.h"

#include <charconv>
#include <cstdlib>
#include <hiredis/hiredis.h>

namespace
{
// RANK is a sorted set of members, each an arrival key followed by the name; MEMBERS maps a name
// to its member; ARRIVALS and VERSION are counters.
constexpr const char* RANK = "rail:lb:rank";
constexpr const char* MEMBERS = "rail:lb:members";
constexpr const char* ARRIVALS = "rail:lb:arrivals";
constexpr const char* VERSION = "rail:lb:version";
// Has to match the %015d and the fifteen nines in ADD_SCRIPT. The first arrival gets
// 999999999999998 and the second 999999999999997, so the first sorts higher at equal scores.
constexpr int KEY_DIGITS = 15;
// Shorter than TIMEOUT, so that WAIT can answer before the socket gives up on it.
constexpr int WAIT_MS = 1000;
constexpr timeval TIMEOUT{2, 0};

// A name keeps the higher of its scores; a new best takes the next arrival, whose key counts
// down so that, among equal scores, the earlier is the greater member and comes first. The
// version moves only when the best entries change.
constexpr const char* ADD_SCRIPT = R"(
local old = redis.call('HGET', KEYS[2], ARGV[1])
local score = tonumber(ARGV[2])
if old then
  if tonumber(redis.call('ZSCORE', KEYS[1], old)) >= score then return 0 end
  redis.call('ZREM', KEYS[1], old)
end
local member = string.format('%015d', 999999999999999 - redis.call('INCR', KEYS[3])) .. ARGV[1]
redis.call('ZADD', KEYS[1], score, member)
redis.call('HSET', KEYS[2], ARGV[1], member)
if redis.call('ZREVRANK', KEYS[1], member) < tonumber(ARGV[3]) then redis.call('INCR', KEYS[4]) end
return 1
)";

// Version and rows are read in one script, so no add can fall between them. ZREVRANGE includes its
// end index, hence the - 1.
constexpr const char* READ_SCRIPT = R"(
return {redis.call('GET', KEYS[2]) or '0', redis.call('ZREVRANGE', KEYS[1], 0, tonumber(ARGV[1]) - 1, 'WITHSCORES')}
)";

struct ReplyDeleter
{
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

// Null when the connection broke; the connection is then of no further use.
Reply Command(redisContext* context, const std::vector<std::string>& words)
{
    // The pointers lead into `words`, which lives until the call returns. The lengths go along, so
    // spaces or quotes in a name need no escaping.
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const std::string& word : words)
    {
        argv.push_back(word.data());
        lengths.push_back(word.size());
    }
    return Reply(static_cast<redisReply*>(
        redisCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data())));
}

std::string Text(const redisReply* reply)
{
    return reply->type == REDIS_REPLY_STRING || reply->type == REDIS_REPLY_STATUS || reply->type == REDIS_REPLY_ERROR
               ? std::string(reply->str, reply->len)
               : std::to_string(reply->integer);
}

// The connection is to another role than it should be, or gone: try a fresh one.
struct Stale
{
};

bool ParseServer(std::string_view text, RedisLeaderboardStore::Server& server)
{
    // The last colon is the port's: "[::1]:6379" gives the host "::1" and port 6379. `server` is
    // written only when the whole text is valid.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string_view host = text.substr(0, colon);
    if (host.starts_with("[") && host.ends_with("]")) host = host.substr(1, host.size() - 2);
    const std::string_view port = text.substr(colon + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (error != std::errc() || end != port.data() + port.size() || value <= 0 || value > 65535 || host.empty())
        return false;
    server = {std::string(host), value};
    return true;
}
} // namespace

std::optional<RedisLeaderboardStore::Address> RedisLeaderboardStore::Address::Parse(const std::string& text)
{
    Address address;
    Server server;
    if (text.starts_with("redis://"))
    {
        std::string_view rest = std::string_view(text).substr(8);
        if (rest.ends_with("/")) rest.remove_suffix(1);
        if (!ParseServer(rest, server)) return std::nullopt;
        address.servers.push_back(server);
        return address;
    }
    if (!text.starts_with("sentinel://")) return std::nullopt;
    const std::string_view rest = std::string_view(text).substr(11);
    const std::size_t slash = rest.find('/');
    // The primary's name is required; a non-empty primaryName is what later marks the address as
    // one of sentinels.
    if (slash == std::string_view::npos || slash + 1 == rest.size()) return std::nullopt;
    address.primaryName = rest.substr(slash + 1);
    // For "a:1,b:2/main" the slash is at 7: the pieces are 0 to 3 and 4 to 7, then start is 8 and
    // the loop ends. With <=, a trailing comma as in "a:1,/main" still yields an empty piece,
    // which ParseServer refuses.
    for (std::size_t start = 0; start <= slash;)
    {
        const std::size_t comma = std::min(rest.find(',', start), slash);
        if (!ParseServer(rest.substr(start, comma - start), server)) return std::nullopt;
        address.servers.push_back(server);
        start = comma + 1;
    }
    return address;
}

// A connection taken from the idle ones (or a new one) for one piece of work; it goes back
// unless it broke.
class RedisLeaderboardStore::Lease
{
public:
    explicit Lease(RedisLeaderboardStore& store) : store_(store)
    {
        {
            std::lock_guard lock(store.mutex_);
            if (!store.idle_.empty())
            {
                context_ = store.idle_.back();
                store.idle_.pop_back();
            }
        }
        // Done after the lock is released, because Connect may wait on the network and locks
        // mutex_ itself. If it throws, no lease exists and nothing is put back.
        if (!context_) context_ = store.Connect();
    }
    ~Lease()
    {
        if (broken_)
        {
            redisFree(context_);
            return;
        }
        std::lock_guard lock(store_.mutex_);
        store_.idle_.push_back(context_);
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    // The reply to `words`; throws Stale when the connection broke or the server is no longer
    // the primary.
    Reply Run(const std::vector<std::string>& words)
    {
        Reply reply = Command(context_, words);
        if (!reply || context_->err) Break();
        // A replica refuses writes with READONLY, and a server still reading its data answers
        // LOADING; either way this connection is given up.
        if (reply->type == REDIS_REPLY_ERROR && (Text(reply.get()).starts_with("READONLY") ||
                                                 Text(reply.get()).starts_with("LOADING")))
            Break();
        // Any other error reply leaves the connection usable, so broken_ stays false and the
        // destructor returns it to the idle ones.
        if (reply->type == REDIS_REPLY_ERROR) throw Unavailable("leaderboard store: " + Text(reply.get()));
        return reply;
    }

private:
    [[noreturn]] void Break()
    {
        // Set before the throw, so that the destructor frees the connection as the stack unwinds.
        broken_ = true;
        throw Stale();
    }

    RedisLeaderboardStore& store_;
    redisContext* context_ = nullptr;
    bool broken_ = false;
};

RedisLeaderboardStore::RedisLeaderboardStore(Address address) : address_(std::move(address))
{
    // Connects and reads once, so an unreachable Redis fails the construction with Unavailable.
    Best();
}

RedisLeaderboardStore::~RedisLeaderboardStore()
{
    // Leased connections are not in idle_, so no lease may outlive the store.
    for (redisContext* context : idle_) redisFree(context);
}

RedisLeaderboardStore::Server RedisLeaderboardStore::Primary() const
{
    if (address_.primaryName.empty()) return address_.servers.front();
    // Sentinels are asked in the order given, each on a short-lived connection, and the first
    // usable answer wins. One that is down or does not know the name costs at most its timeouts
    // before the next is tried.
    for (const Server& sentinel : address_.servers)
    {
        redisContext* context = redisConnectWithTimeout(sentinel.first.c_str(), sentinel.second, TIMEOUT);
        if (!context) continue;
        Server primary;
        if (!context->err)
        {
            redisSetTimeout(context, TIMEOUT);
            const Reply reply = Command(context, {"SENTINEL", "get-master-addr-by-name", address_.primaryName});
            if (reply && reply->type == REDIS_REPLY_ARRAY && reply->elements == 2)
                primary = {Text(reply->element[0]), std::atoi(Text(reply->element[1]).c_str())};
        }
        redisFree(context);
        // The port is still 0 when the sentinel gave no address, and atoi gives 0 for text that is
        // no number.
        if (primary.second > 0) return primary;
    }
    throw Unavailable("leaderboard store: no sentinel knows the primary " + address_.primaryName);
}

redisContext* RedisLeaderboardStore::Connect()
{
    const Server primary = Primary();
    redisContext* context = redisConnectWithTimeout(primary.first.c_str(), primary.second, TIMEOUT);
    if (!context || context->err)
    {
        // A failed connect usually still returns a context, which holds the error and has to be
        // freed.
        if (context) redisFree(context);
        throw Unavailable("leaderboard store: cannot reach Redis at " + primary.first + ":" + std::to_string(primary.second));
    }
    // The timeout given at connecting does not cover commands; without this one a silent server
    // could block a thread for good.
    redisSetTimeout(context, TIMEOUT);
    // A sentinel may still name the old primary for a moment after it stepped down.
    if (!address_.primaryName.empty())
    {
        const Reply role = Command(context, {"ROLE"});
        if (!role || role->type != REDIS_REPLY_ARRAY || role->elements == 0 || Text(role->element[0]) != "master")
        {
            redisFree(context);
            throw Unavailable("leaderboard store: " + primary.first + ":" + std::to_string(primary.second) +
                              " is not the primary yet");
        }
    }
    std::lock_guard lock(mutex_);
    // Also true for the first connection, when there is nothing idle to free.
    if (primary_ != primary)
    {
        // Connections to the old primary are of no use, nor is what was read there.
        for (redisContext* old : idle_) redisFree(old);
        // Cleared under the same lock as the freeing, or a lease could pick up a freed connection.
        idle_.clear();
        primary_ = primary;
    }
    return context;
}

// `work` may run twice, so it has to be repeatable. The return type is deduced, so this body must
// stand above the methods that call it.
template <typename Work>
auto RedisLeaderboardStore::OnPrimary(Work work)
{
    for (int attempt = 0;; ++attempt)
    {
        try
        {
            Lease lease(*this);
            return work(lease);
        }
        catch (const Stale&)
        {
            // The lease is already gone here and its connection freed. Attempt 0 goes round again,
            // attempt 1 gives up; an Unavailable passes straight through.
            if (attempt == 1) throw Unavailable("leaderboard store: the primary went away");
        }
    }
}

void RedisLeaderboardStore::Add(const std::string& name, long long score)
{
    // Safe to send twice: the second finds the score already there.
    OnPrimary([&](Lease& lease) {
        // "4" is the number of keys; the rest are arguments. Ranks count from 0, so with
        // MAX_ENTRIES at 1000 a new best at rank 999 moves the version and one at rank 1000 does
        // not.
        lease.Run({"EVAL", ADD_SCRIPT, "4", RANK, MEMBERS, ARRIVALS, VERSION, name, std::to_string(score),
                   std::to_string(MAX_ENTRIES)});
        if (address_.primaryName.empty()) return;
        // WAIT counts the replicas that have the writes of its own connection, so it must run on
        // the same lease as the script.
        const Reply held = lease.Run({"WAIT", "1", std::to_string(WAIT_MS)});
        // Throwing does not undo the write: the primary may keep a score whose add was reported as
        // failed.
        if (held->type != REDIS_REPLY_INTEGER || held->integer < 1)
            throw Unavailable("leaderboard store: no replica holds the score yet");
    });
}

std::shared_ptr<const LeaderboardStore::Snapshot> RedisLeaderboardStore::Best()
{
    return OnPrimary([&](Lease& lease) {
        const Reply version = lease.Run({"GET", VERSION});
        // A missing version reads as "0", just as in READ_SCRIPT, so an empty board matches its
        // cached snapshot too.
        std::string current = (version->type == REDIS_REPLY_NIL ? "0" : Text(version.get()));
        {
            std::lock_guard lock(mutex_);
            // The server is part of the version, since after a change of primary the same count
            // could stand for a different board.
            current += "@" + primary_.first + ":" + std::to_string(primary_.second);
            if (snapshot_ && current == version_) return snapshot_;
        }
        const Reply read = lease.Run({"EVAL", READ_SCRIPT, "2", RANK, VERSION, std::to_string(MAX_ENTRIES)});
        auto entries = std::make_shared<Snapshot>();
        const redisReply* rows = read->element[1];
        // The rows are flat, member then score, so each entry takes two elements.
        for (std::size_t i = 0; i + 1 < rows->elements; i += 2)
        {
            const std::string member = Text(rows->element[i]);
            // Cuts off the arrival key: "999999999999998Ann" becomes "Ann".
            entries->push_back({member.substr(KEY_DIGITS), std::atoll(Text(rows->element[i + 1]).c_str())});
        }
        std::lock_guard lock(mutex_);
        // Uses the version read with the rows, not the earlier GET, as the board may have changed
        // in between.
        version_ = Text(read->element[0]) + "@" + primary_.first + ":" + std::to_string(primary_.second);
        snapshot_ = std::move(entries);
        return snapshot_;
    });
}
