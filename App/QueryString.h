#pragma once

#include <string>
#include <string_view>
#include <vector>

// The page's address carries the game's options: "?autoplay=3&fresh" is `--autoplay 3` on
// fresh saves.
struct PageQuery
{
    std::vector<std::string> arguments; // as the command line would give them, without the program
    bool fresh = false;                 // start from empty saves
};

// Values are percent-decoded ('+' is a space); a name without a value is a flag.
PageQuery ParsePageQuery(std::string_view query);
