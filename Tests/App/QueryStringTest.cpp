/*
 * Tests how the query part of a page address becomes command-line arguments. ParsePageQuery splits
 * and decodes it and takes out the bare word fresh as a flag; it does not judge names or values.
 * That is left to ParseOptions, and the second test runs both in turn to show that an address is
 * refused by the same rules as a command line.
 */
#include "App/Options.h"
#include "App/QueryString.h"

#include <gtest/gtest.h>

namespace
{
using Arguments = std::vector<std::string>;

TEST(QueryStringTest, NamesBecomeOptionsAndFreshIsAFlag)
{
    struct Case
    {
        const char* query;
        Arguments arguments;
        // A bare fresh sets this and adds nothing to the arguments; the order of the parts does
        // not matter.
        bool fresh;
    };
    const Case cases[] = {
        {"", {}, false},
        {"?", {}, false},
        {"?fresh", {}, true},
        {"?autoplay=3", {"--autoplay", "3"}, false},
        {"?autoplay=3&fresh", {"--autoplay", "3"}, true},
        {"fresh&scene=GameScene", {"--scene", "GameScene"}, true},
        {"?&&autoplay=2&", {"--autoplay", "2"}, false},
        {"?scene=My%20Scene+2", {"--scene", "My Scene 2"}, false},
        {"?scene=%E5%85%B3", {"--scene", "关"}, false},
        {"?scene=%zz%4", {"--scene", "%zz%4"}, false}, // a broken escape is kept for the error message
        {"?fresh=1", {"--fresh", "1"}, false},          // a value makes it an option the parser refuses
        {"?size", {"--size"}, false},
    };
    for (const Case& c : cases)
    {
        // In "?&&autoplay=2&" the empty parts vanish and two arguments remain. "%E5%85%B3" is
        // three UTF-8 bytes that decode to one character.
        const PageQuery query = ParsePageQuery(c.query);
        EXPECT_EQ(query.arguments, c.arguments) << c.query;
        EXPECT_EQ(query.fresh, c.fresh) << c.query;
    }
}

TEST(QueryStringTest, TheGamesOwnParserJudgesWhatTheAddressAsks)
{
    auto parse = [](const char* address, std::string& message)
    {
        PageQuery query = ParsePageQuery(address);
        std::vector<char*> argv{const_cast<char*>("rail-puzzle")};
        // Taken by reference because argv points into these strings; pointers into copies would
        // dangle. For the same reason query must live until ParseOptions returns.
        for (std::string& argument : query.arguments)
            argv.push_back(argument.data());
        return ParseOptions(static_cast<int>(argv.size()), argv.data(), message);
    };
    std::string message;
    // fresh is taken out first, so the parser sees just "--autoplay" and "4".
    const auto good = parse("?autoplay=4&fresh", message);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->autoplay, 4);
    EXPECT_FALSE(parse("?autoplay=lots", message));
    EXPECT_NE(message.find("bad argument '--autoplay'"), std::string::npos) << message;
    EXPECT_FALSE(parse("?autoplay", message)); // no value
    // An unknown name still becomes an option, "--teleport" with "1", and it is the parser that
    // turns it down.
    EXPECT_FALSE(parse("?teleport=1", message));
}
} // namespace
