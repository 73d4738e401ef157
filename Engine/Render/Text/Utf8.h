#pragma once

#include <string>
#include <string_view>

namespace Engine
{

// Decodes UTF-8; a malformed byte becomes U+FFFD instead of swallowing the rest of the text.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& text, char32_t character);

} // namespace Engine
