/*
 * Turns a raw request target into a status, body and content type. Mount puts one handler ahead of
 * httplib's routing; it passes each GET to Answer, which splits the path and then picks Add, Table
 * or the avatar picture. Splitting comes before percent-decoding, so a slash sent as %2F stays
 * inside its name. Add and Table compare their code before they look at anything else or touch the
 * store.
 */
#include "Tools/leaderboard-service/LeaderboardService.h"

#include "Tools/leaderboard-service/Avatar.h"

#include <charconv>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace
{

// Cuts at each slash and keeps empty pieces: "/lb/X/json" gives "", "lb", "X" and "json". The
// pieces are views into path, which must outlive them.
std::vector<std::string_view> Segments(std::string_view path)
{
    std::vector<std::string_view> segments;
    for (std::size_t start = 0;;)
    {
        const std::size_t slash = path.find('/', start);
        // Without a further slash the count is far too large, and substr cuts it down to the rest
        // of the text.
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
        // Both digits must lie inside the segment: "%41" gives 4 * 16 + 1 = 65, the letter A,
        // while "%4" at the end is refused.
        const int high = i + 2 < segment.size() ? HexDigit(segment[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(segment[i + 2]) : -1;
        if (low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own step passes the percent sign.
        i += 2;
    }
    return out;
}

// Characters of well-formed UTF-8 with no control character in it; -1 for anything else.
int PrintableLength(std::string_view text)
{
    // The smallest code point that needs 0, 1, 2 or 3 further bytes. A lower one is an overlong
    // form, such as C0 80 for zero, and is refused.
    static constexpr unsigned LEAST[] = {0, 0x80, 0x800, 0x10000};
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        unsigned code = lead;
        if (lead >= 0x80)
        {
            extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
            // Refuses a stray continuation byte, an impossible lead byte and a sequence cut short
            // by the end of the text.
            if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra)) return -1;
            // Keeps the payload bits of the lead byte: masks 0x1F, 0x0F and 0x07 for 1, 2 and 3
            // further bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
            code = lead & (0x7Fu >> (extra + 1));
            for (int k = 1; k <= extra; ++k)
            {
                const auto next = static_cast<unsigned char>(text[i + k]);
                if ((next >> 6) != 0x2) return -1;
                code = code << 6 | (next & 0x3Fu);
            }
        }
        const bool control = code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0);
        // Surrogates and values past 0x10FFFF are no characters in UTF-8, even when their bytes
        // are well shaped.
        if (control || code < LEAST[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return -1;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return characters;
}

// Compares in time that does not depend on where the texts differ.
bool SameCode(std::string_view given, const std::string& code)
{
    // The loop below indexes both texts by one length, so unequal lengths have to leave here.
    if (given.size() != code.size()) return false;
    // Collects differing bits over the whole text instead of stopping at the first mismatch.
    unsigned char difference = 0;
    for (std::size_t i = 0; i < code.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ code[i]);
    return difference == 0;
}

} // namespace

LeaderboardService::LeaderboardService(LeaderboardStore& store, std::string writeCode, std::string readCode)
    : store_(store), writeCode_(std::move(writeCode)), readCode_(std::move(readCode))
{
}

LeaderboardService::Reply LeaderboardService::Answer(std::string_view target) const
{
    // With no question mark, find gives npos and the whole target is kept.
    const std::vector<std::string_view> parts = Segments(target.substr(0, target.find('?')));
    // The leading slash makes the first piece empty. An unencoded slash in a name would add a
    // seventh piece and end in the 404.
    if (parts.size() == 6 && parts[0].empty() && parts[1] == "lb" && parts[3] == "add")
        return Add(parts[2], parts[4], parts[5]);
    if (parts.size() == 4 && parts[0].empty() && parts[1] == "lb" && parts[3] == "json") return Table(parts[2]);
    if (parts.size() == 3 && parts[0].empty() && parts[1] == "avatars" && parts[2].ends_with(".png"))
    {
        // Drops the four characters of ".png"; a bare ".png" leaves an empty name, which the
        // length check refuses.
        const std::optional<std::string> name = Decode(parts[2].substr(0, parts[2].size() - 4));
        if (!name || PrintableLength(*name) < 1 || PrintableLength(*name) > MAX_NAME_LENGTH)
            return {400, "bad avatar name\n"};
        return {200, AvatarPng(*name), "image/png"};
    }
    return {404, "no such request\n"};
}

LeaderboardService::Reply LeaderboardService::Add(std::string_view code, std::string_view name,
                                                  std::string_view score) const
{
    if (!SameCode(code, writeCode_)) return {403, "wrong write code\n"};
    const std::optional<std::string> decoded = Decode(name);
    const int length = decoded ? PrintableLength(*decoded) : -1;
    if (length < 1 || length > MAX_NAME_LENGTH)
        return {400, "a name is 1 to " + std::to_string(MAX_NAME_LENGTH) + " characters of UTF-8 text\n"};
    long long value = 0;
    // from_chars takes a minus but no plus or spaces, and reports overflow as an error. The end
    // check below refuses trailing text such as "12x".
    const auto [end, error] = std::from_chars(score.data(), score.data() + score.size(), value);
    if (score.empty() || error != std::errc() || end != score.data() + score.size() || value < -MAX_SCORE ||
        value > MAX_SCORE)
        return {400, "a score is a whole number from -" + std::to_string(MAX_SCORE) + " to " +
                         std::to_string(MAX_SCORE) + "\n"};
    store_.Add(*decoded, value);
    return {200, "OK\n"};
}

LeaderboardService::Reply LeaderboardService::Table(std::string_view code) const
{
    if (!SameCode(code, readCode_)) return {403, "wrong read code\n"};
    // Always a list, also for one entry or none, so every reader walks it the same way.
    nlohmann::json entries = nlohmann::json::array();
    // Scores go out as JSON strings, not numbers.
    for (const LeaderboardStore::Entry& entry : store_.Best(MAX_ENTRIES))
        entries.push_back({{"name", entry.name}, {"score", std::to_string(entry.score)}});
    const nlohmann::json reply = {{"dreamlo", {{"leaderboard", {{"entry", std::move(entries)}}}}}};
    return {200, reply.dump(), "application/json; charset=utf-8"};
}

void LeaderboardService::Mount(httplib::Server& server) const
{
    // Ahead of the routes, which match the decoded path and would miss names holding a new line.
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        // target is the path as sent, which Answer needs because it decodes each name itself. The
        // handler holds this, so the service must outlive the server's use of it.
        const Reply reply = request.method == "GET" ? Answer(request.target) : Reply{405, "only GET\n"};
        response.status = reply.status;
        response.set_content(reply.body, reply.type);
        return httplib::Server::HandlerResponse::Handled;
    });
}
