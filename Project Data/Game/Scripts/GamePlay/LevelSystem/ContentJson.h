#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace Pomora::Orevane
{

// At most `limit` bytes of outside text for a message: one line, cut at a character boundary
// and marked "..." when cut.
std::string Excerpt(std::string_view text, std::size_t limit = 40);

// Authored JSON (level files, the levels database). Anything that is not plain JSON of a
// sensible depth, a number past what a double holds, or a member given twice in one object is
// a LevelFileError that names the file and the member and index where reading stopped.
nlohmann::json ParseContentJson(std::string_view text, const std::string& file);

// The whole of an authored file, refused past `limit` bytes: no level or database comes close.
std::string ReadContentFile(const std::string& file, std::size_t limit);

} // namespace Pomora::Orevane
