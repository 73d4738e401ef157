/*
 * Turns a raw request target into a reply: the path is cut at its slashes, and the number of
 * pieces and their fixed words choose between adding a score, reading the table and drawing an
 * avatar. An add has to pass the write code, the name, the score and two rate limiters before it
 * reaches the store, so a refused one writes nothing. A read takes the store's current snapshot
 * and reuses the JSON made from it for as long as the store hands out the same object.
 */
#include "Tools/leaderboard-service/LeaderboardService.h"

#include "Tools/leaderboard-service/Avatar.h"
#include "Tools/leaderboard-service/PlayerName.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace
{

// Empty pieces are kept: "/lb/CODE/json" gives "", "lb", "CODE" and "json", and a trailing slash
// would add a fifth, empty one. The views point into `path`, which must outlive them.
std::vector<std::string_view> Segments(std::string_view path)
{
    std::vector<std::string_view> segments;
    for (std::size_t start = 0;;)
    {
        const std::size_t slash = path.find('/', start);
        segments.push_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos) return segments;
        start = slash + 1;
    }
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Null for a broken %XX triplet.
std::optional<std::string> Decode(std::string_view segment)
{
    std::string out;
    for (std::size_t i = 0; i < segment.size(); ++i)
    {
        if (segment[i] != '%')
        {
            out += segment[i];
            continue;
        }
        // Both digits must lie inside the segment: in "%41" i is 0 and 2 < 3, so the result is 4 *
        // 16 + 1 = 65, an 'A'; "%4" is refused before anything past its end is read.
        const int high = i + 2 < segment.size() ? HexDigit(segment[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(segment[i + 2]) : -1;
        if (low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Compares in time that does not depend on where the texts differ.
bool SameCode(std::string_view given, const std::string& code)
{
    // Also keeps given[i] within bounds in the loop below.
    if (given.size() != code.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < code.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ code[i]);
    return difference == 0;
}

} // namespace

// The store is held by reference and has to outlive the service.
LeaderboardService::LeaderboardService(LeaderboardStore& store, std::string writeCode, std::string readCode,
                                       const ServiceSettings& settings)
    : store_(store), writeCode_(std::move(writeCode)), readCode_(std::move(readCode)), maxScore_(settings.maxScore),
      perClient_(settings.addsPerClient, settings.addBurstPerClient),
      perName_(settings.addsPerName, settings.addBurstPerName)
{
}

LeaderboardService::Reply LeaderboardService::Answer(std::string_view target, const std::string& client) const
{
    const std::vector<std::string_view> parts = Segments(target.substr(0, target.find('?')));
    try
    {
        // An empty first piece means the path began with a slash. The codes are passed on as they
        // came, without percent-decoding.
        if (parts.size() == 6 && parts[0].empty() && parts[1] == "lb" && parts[3] == "add")
            return Add(parts[2], parts[4], parts[5], client);
        if (parts.size() == 4 && parts[0].empty() && parts[1] == "lb" && parts[3] == "json") return Table(parts[2]);
    }
    catch (const LeaderboardStore::Unavailable&)
    {
        return {503, "the board cannot be reached\n"};
    }
    if (parts.size() == 3 && parts[0].empty() && parts[1] == "avatars" && parts[2].ends_with(".png"))
    {
        // Drops the four characters of ".png". "/avatars/.png" leaves an empty name, which
        // PlayerName refuses, so it gets the 400.
        const std::optional<std::string> decoded = Decode(parts[2].substr(0, parts[2].size() - 4));
        const std::optional<std::string> name = decoded ? PlayerName(*decoded) : std::nullopt;
        if (!name) return {400, "bad avatar name\n"};
        return {200, AvatarPng(*name), "image/png"};
    }
    return {404, "no such request\n"};
}

LeaderboardService::Reply LeaderboardService::Add(std::string_view code, std::string_view name, std::string_view score,
                                                  const std::string& client) const
{
    if (!SameCode(code, writeCode_)) return {403, "wrong write code\n"};
    // Decoding comes after the split, so a %2F inside a name is a character of it and not a
    // separator.
    const std::optional<std::string> decoded = Decode(name);
    const std::optional<std::string> player = decoded ? PlayerName(*decoded) : std::nullopt;
    if (!player)
        return {400, "a name is 1 to " + std::to_string(MAX_NAME_LENGTH) + " characters of visible UTF-8 text\n"};
    long long value = 0;
    const auto [end, error] = std::from_chars(score.data(), score.data() + score.size(), value);
    // "12x" parses as 12 but leaves `end` before the x, and a number too large for long long sets
    // `error`; both are refused, as is a negative one.
    if (score.empty() || error != std::errc() || end != score.data() + score.size() || value < 0 || value > maxScore_)
        return {400, "a score is a whole number from 0 to " + std::to_string(maxScore_) + "\n"};
    // The client's bucket is asked first: when it is empty the name's bucket is not touched, so a
    // client over its limit cannot use up a name's tokens. A refusal by the name still costs the
    // client a token.
    if (!perClient_.Take(client) || !perName_.Take(*player)) return {429, "too many scores; try again later\n"};
    store_.Add(*player, value);
    return {200, "OK\n"};
}

LeaderboardService::Reply LeaderboardService::Table(std::string_view code) const
{
    if (!SameCode(code, readCode_)) return {403, "wrong read code\n"};
    const std::shared_ptr<const LeaderboardStore::Snapshot> best = store_.Best();
    std::unique_lock lock(tableMutex_);
    // Comparing pointers is enough because tableOf_ keeps its snapshot alive, so a new snapshot
    // can never appear at the old one's address.
    if (best != tableOf_)
    {
        // Always a list, also for one entry or none, so every reader walks it the same way.
        // Written as the JSON library would dump it, only without building its tree first.
        auto text = std::make_shared<std::string>(R"({"dreamlo":{"leaderboard":{"entry":[)");
        for (const LeaderboardStore::Entry& entry : *best)
            *text += (&entry == &best->front() ? R"({"name":)" : R"(,{"name":)") +
                     nlohmann::json(entry.name).dump() + R"(,"score":")" + std::to_string(entry.score) + "\"}";
        *text += "]}}}";
        // The pointer is replaced and the old text left as it is, since another reader may still
        // be copying from it.
        table_ = std::move(text);
        tableOf_ = best;
    }
    const std::shared_ptr<const std::string> table = table_;
    lock.unlock(); // the copy is made outside, so readers never queue behind one another's
    return {200, *table, "application/json; charset=utf-8"};
}
