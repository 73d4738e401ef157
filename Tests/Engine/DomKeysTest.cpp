/*
 * Tables of browser input values are run through three conversions: a physical key code to a Key,
 * a key string to the text it types, and wheel deltas to notches. The tests share no state, and a
 * failing row prints its own input.
 */
#include "Engine/Platform/DomKeys.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Platform;

TEST(DomKeysTest, PhysicalCodesMapLikeTheDesktopsScanCodes)
{
    // A known prefix is not enough: exactly one capital must follow "Key", so "Keya" and "KeyAB"
    // give Key::None, as does "Digit" without its digit.
    const std::pair<const char*, Key> cases[] = {
        {"Escape", Key::Escape},     {"Enter", Key::Return},         {"NumpadEnter", Key::Return},
        {"KeyA", Key::A},            {"KeyZ", Key::Z},               {"Digit1", Key::Alpha1},
        {"Digit9", Key::Alpha9},     {"Digit0", Key::Alpha0},        {"Backspace", Key::Backspace},
        {"ArrowDown", Key::DownArrow}, {"Space", Key::Space},        {"F5", Key::None},
        {"Keya", Key::None},         {"KeyAB", Key::None},           {"Digit", Key::None},
        {"", Key::None},             {"BrowserBack", Key::None},
    };
    for (const auto& [code, key] : cases)
        EXPECT_EQ(KeyForDomCode(code), key) << code;
}

TEST(DomKeysTest, OnlyOneCharacterWithoutAShortcutModifierIsTyped)
{
    struct Case
    {
        const char* key;
        bool ctrlOrMeta;
        const char* typed;
    };
    // Length is judged in characters, not bytes: 关 takes three bytes in UTF-8 and 😀 four, yet both
    // are typed. Named keys have several letters, and 0x7f and 0x1b are single control characters.
    const Case cases[] = {
        {"a", false, "a"},        {"A", false, "A"},   {"关", false, "关"}, {"😀", false, "😀"},
        {"c", true, ""},          {"Enter", false, ""}, {"Shift", false, ""}, {"", false, ""},
        {"\x7f", false, ""},      {"\x1b", false, ""},  {"\xe5\x85", false, ""}, // a cut-off character
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypedText(c.key, c.ctrlOrMeta), c.typed) << c.key;
}

TEST(DomKeysTest, WheelDeltasBecomeNotchesUpAndRightPositive)
{
    struct Case
    {
        double x, y;
        unsigned long mode;
        glm::vec2 notches;
    };
    const Case cases[] = {
        {0, 100, 0, {0, -1}},    // a mouse wheel's notch down, in pixels
        {0, -300, 0, {0, 3}},    // three up
        {4, 12, 0, {0.04f, -0.12f}}, // a touchpad's few pixels
        {0, 3, 1, {0, -1}},      // in lines
        {1, 0, 2, {8, 0}},       // a page to the right
    };
    for (const Case& c : cases)
    {
        // Pixels divide by 100, lines by 3, and a page counts as 8. Only y changes sign.
        const glm::vec2 notches = WheelNotches(c.x, c.y, c.mode);
        EXPECT_NEAR(notches.x, c.notches.x, 1e-5f) << c.x << " " << c.y << " mode " << c.mode;
        EXPECT_NEAR(notches.y, c.notches.y, 1e-5f) << c.x << " " << c.y << " mode " << c.mode;
    }
}
