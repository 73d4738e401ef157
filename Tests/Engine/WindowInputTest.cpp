/*
 * Checks how raw window input becomes engine input: scan codes to keys, window and touch positions
 * to screen pixels, and long finger ids to small ones. The first two are plain functions of their
 * arguments; only FingerIds keeps state between calls.
 */
#include "Engine/Platform/WindowInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Platform;

TEST(WindowInputTest, KeysMapByScanCodeWithBothBackKeys)
{
    // Several scan codes may share one key, as Escape and the Android back key do; a code without
    // a mapping gives Key::None.
    const std::pair<int, Key> cases[] = {
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_AC_BACK, Key::Escape},
        {SDL_SCANCODE_RETURN, Key::Return},
        {SDL_SCANCODE_KP_ENTER, Key::Return},
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_1, Key::Alpha1},
        {SDL_SCANCODE_9, Key::Alpha9},
        {SDL_SCANCODE_0, Key::Alpha0},
        {SDL_SCANCODE_BACKSPACE, Key::Backspace},
        {SDL_SCANCODE_DOWN, Key::DownArrow},
        {SDL_SCANCODE_F5, Key::None},
    };
    for (const auto& [scancode, key] : cases)
        EXPECT_EQ(KeyForScancode(scancode), key) << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}

TEST(WindowInputTest, PointsLandInDrawablePixelsFromTheBottomLeft)
{
    // A high-density window: 540 x 960 points, 1080 x 1920 pixels.
    const glm::ivec2 window(540, 960), drawable(1080, 1920);
    EXPECT_EQ(WindowPointToScreen({0, 0}, window, drawable), glm::vec2(0, 1920));
    EXPECT_EQ(WindowPointToScreen({540, 960}, window, drawable), glm::vec2(1080, 0));
    // Twice the pixels per point and y flipped: x is 135 * 2 = 270, y is 1920 - 720 * 2 = 480.
    EXPECT_EQ(WindowPointToScreen({135, 720}, window, drawable), glm::vec2(270, 480));
    EXPECT_EQ(WindowPointToScreen({10, 10}, {0, 0}, {0, 0}), glm::vec2(10, -10)); // a window not shown yet
    // Touches come as fractions from the top left: 0.25 * 1080 = 270 and (1 - 0.75) * 1920 = 480.
    EXPECT_EQ(TouchPointToScreen({0.25f, 0.75f}, drawable), glm::vec2(270, 480));
}

TEST(WindowInputTest, FingersGetTheLowestFreeSmallId)
{
    FingerIds fingers;
    EXPECT_EQ(fingers.IndexOf(9001), 0);
    EXPECT_EQ(fingers.IndexOf(42), 1);
    EXPECT_EQ(fingers.IndexOf(9001), 0); // the same finger keeps its id while down
    EXPECT_EQ(fingers.IndexOf(7), 2);
    fingers.Release(9001);
    // Id 0 is free again while 1 and 2 are held, so the next new finger takes 0 and the one after
    // it 3.
    EXPECT_EQ(fingers.IndexOf(123456789012LL), 0);
    EXPECT_EQ(fingers.IndexOf(5), 3);
}
