#pragma once

#include <optional>
#include <string>
#include <string_view>

constexpr int MAX_NAME_LENGTH = 32; // code points, once normalised

// The name as the board keeps it: valid UTF-8 in NFC, 1 to MAX_NAME_LENGTH code points, none of
// them a control, format (invisible joiners, bidirectional overrides), private-use, surrogate,
// noncharacter or line-breaking one, and not all blank. Null for anything else, so that no name
// shows as nothing or as someone else's.
std::optional<std::string> PlayerName(std::string_view utf8);
