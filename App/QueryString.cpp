/*
 * Turns a page's query into the arguments a command line would give, so ParseOptions can read
 * them: size=540x960 becomes --size and 540x960. The text is split at & and = before it is
 * decoded, so an escaped %26 or %3D stays inside its name or value.
 */
#include "App/QueryString.h"

namespace
{
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A malformed escape stays as it was written, so the option parser names it in its message.
std::string Decode(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '+')
            out += ' ';
        else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0)
        {
            // %41 gives 4 * 16 + 1 = 65, the letter A. The loop's own step passes the percent
            // sign, so two more pass the digits.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}
} // namespace

PageQuery ParsePageQuery(std::string_view query)
{
    PageQuery result;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty())
    {
        const std::size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        const std::string name = Decode(pair.substr(0, equals));
        // Just the bare word sets the flag; fresh=1 goes on as --fresh and 1, which ParseOptions
        // refuses.
        if (name == "fresh" && equals == std::string_view::npos)
        {
            result.fresh = true;
            continue;
        }
        result.arguments.push_back("--" + name);
        if (equals != std::string_view::npos) result.arguments.push_back(Decode(pair.substr(equals + 1)));
    }
    return result;
}
