/*
 * Splits the head of an HTTP request into the fields the service needs, or picks the status to
 * refuse it with. Parse checks the size limits first, then the request line, then the headers one
 * by one, and stops at the first fault, so fields may be partly filled after a refusal.
 */
#include "Tools/leaderboard-service/HttpHead.h"

#include <algorithm>
#include <charconv>
#include <strings.h>

namespace
{
bool Same(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view Trim(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

bool Token(std::string_view text)
{
    // Taken as unsigned, bytes from 0x80 up fail the upper bound instead of turning negative.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return c > ' ' && c < 0x7F; });
}
} // namespace

int HttpHead::Parse(std::string_view head, const ServiceSettings& settings)
{
    const std::size_t lineEnd = std::min(head.find("\r\n"), head.size());
    if (lineEnd > static_cast<std::size_t>(settings.maxRequestLine)) return 414;
    if (head.size() > static_cast<std::size_t>(settings.maxHeaderBytes)) return 431;
    const std::string_view line = head.substr(0, lineEnd);
    const std::size_t first = line.find(' ');
    // Without a first space the second is not looked for: npos + 1 wraps to 0 and would search
    // from the start again. A third space ends up in the version, which then matches neither
    // accepted text.
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos) return 400;
    const std::string_view version = line.substr(second + 1);
    method = line.substr(0, first);
    target = line.substr(first + 1, second - first - 1);
    if (!Token(method) || !Token(target) || (version != "HTTP/1.1" && version != "HTTP/1.0")) return 400;
    keepAlive = version == "HTTP/1.1";
    bool sized = false;
    int headers = 0;
    for (std::size_t at = lineEnd; at < head.size();)
    {
        // Steps over the CRLF that ended the line before; the last header has none and runs to the
        // end of the head.
        at += 2;
        const std::size_t end = std::min(head.find("\r\n", at), head.size());
        const std::string_view header = head.substr(at, end - at);
        at = end;
        if (++headers > settings.maxHeaders) return 431;
        const std::size_t colon = header.find(':');
        if (colon == std::string_view::npos || colon == 0 || !Token(header.substr(0, colon))) return 400;
        const std::string_view name = header.substr(0, colon);
        const std::string_view value = Trim(header.substr(colon + 1));
        if (Same(name, "Connection"))
            keepAlive = Same(value, "close") ? false : Same(value, "keep-alive") ? true : keepAlive;
        else if (Same(name, "X-Forwarded-For"))
            forwardedFor = value;
        // A body in chunks has no size to check before it comes, and no request here has one.
        else if (Same(name, "Transfer-Encoding"))
            return 501;
        else if (Same(name, "Content-Length"))
        {
            std::size_t length = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
            // The number must fill the value: "12x", "+5" and one too large for size_t are
            // refused. A repeated Content-Length passes if it gives the same number.
            if (error != std::errc() || end != value.data() + value.size() || value.empty() || (sized && length != contentLength))
                return 400;
            sized = true;
            contentLength = length;
        }
    }
    return contentLength > static_cast<std::size_t>(settings.maxBodyBytes) ? 413 : 0;
}
