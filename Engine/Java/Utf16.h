#pragma once

#include <string>
#include <string_view>

// Java strings are UTF-16; the engine's are UTF-8. Malformed input becomes U+FFFD, so a bad
// byte or a lone surrogate never cuts a string short.
namespace Engine::Java
{
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
} // namespace Engine::Java
