/*
 * Translates what a browser reports for wheel, key and text input into the engine's units, using
 * pure functions without state. A physical key code and the text typed are handled separately, so
 * one key press can yield both a Key and a character.
 */
#include "Engine/Platform/DomKeys.h"

#include <array>
#include <utility>

namespace Engine::Platform
{

glm::vec2 WheelNotches(double deltaX, double deltaY, unsigned long deltaMode)
{
    constexpr double pixelsPerNotch = 100.0, linesPerNotch = 3.0, notchesPerPage = 8.0;
    // In pixel mode a deltaY of 100 gives -1 notch, in line mode 3 gives -1, and one page gives
    // -8; y is negated because the engine counts up as positive.
    const double notch = deltaMode == 0 ? 1.0 / pixelsPerNotch : deltaMode == 1 ? 1.0 / linesPerNotch : notchesPerPage;
    return {static_cast<float>(deltaX * notch), static_cast<float>(-deltaY * notch)};
}

Key KeyForDomCode(std::string_view code)
{
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return code[5] == '0' ? Key::Alpha0 : static_cast<Key>(static_cast<int>(Key::Alpha1) + (code[5] - '1'));
    static constexpr std::array<std::pair<std::string_view, Key>, 11> named{{
        {"Escape", Key::Escape},
        {"Enter", Key::Return},
        {"NumpadEnter", Key::Return},
        {"Space", Key::Space},
        {"Backspace", Key::Backspace},
        {"Tab", Key::Tab},
        {"Delete", Key::Delete},
        {"ArrowLeft", Key::LeftArrow},
        {"ArrowRight", Key::RightArrow},
        {"ArrowUp", Key::UpArrow},
        {"ArrowDown", Key::DownArrow},
    }};
    for (const auto& [name, key] : named)
        if (name == code) return key;
    return Key::None;
}

std::string_view TypedText(std::string_view key, bool ctrlOrMeta)
{
    if (ctrlOrMeta || key.empty()) return {};
    // One UTF-8 character: a lead byte and exactly its continuation bytes.
    const auto lead = static_cast<unsigned char>(key[0]);
    // "Enter" starts with an ASCII byte, so length is 1 against a size of 5 and it is rejected; a
    // two-byte "é" passes. A stray continuation byte gives 0, which no non-empty key matches.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length != key.size() || lead < 0x20 || lead == 0x7F) return {};
    return key;
}

} // namespace Engine::Platform
