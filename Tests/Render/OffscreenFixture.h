#pragma once

#include "Engine/Color.h"
#include "Engine/Render/GL/OffscreenRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

// Offscreen drawing with the GL ES 3.0 a phone has (Mesa would offer more), or a skipped test
// on a machine without EGL.
inline std::unique_ptr<Engine::GL::OffscreenRenderer> MakeOffscreen(int width, int height, std::string& error)
{
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    return Engine::GL::OffscreenRenderer::Create(width, height, error);
}

#define REQUIRE_OFFSCREEN(renderer, width, height)                                                           \
    std::string offscreenError;                                                                              \
    auto renderer = MakeOffscreen(width, height, offscreenError);                                            \
    if (!renderer) GTEST_SKIP() << "no offscreen GL ES 3.0: " << offscreenError

// One frame's pixels, read by screen position (origin bottom-left, like the engine's input).
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows from the top

    Engine::Color At(int x, int y) const
    {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) *
                              4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1.0f};
    }
};

inline Picture Capture(Engine::GL::OffscreenRenderer& renderer)
{
    return {renderer.Width(), renderer.Height(), renderer.ReadPixels()};
}

// Red, green and blue within a tolerance (frames keep no meaningful alpha).
inline ::testing::AssertionResult SameColour(const Engine::Color& actual, const Engine::Color& expected,
                                             float tolerance = 0.04f)
{
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "drew (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected (" << expected.r
           << ", " << expected.g << ", " << expected.b << ")";
}

// Colour with the light taken out: each channel over the brightest one.
inline Engine::Color Hue(const Engine::Color& c)
{
    const float top = std::max({c.r, c.g, c.b, 1e-3f});
    return {c.r / top, c.g / top, c.b / top};
}

// Where drawing tests leave their pictures for a person to look at.
inline std::filesystem::path PictureFolder()
{
    const char* set = std::getenv("RAIL_TEST_PICTURES");
    std::filesystem::path folder = set ? set : std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(folder);
    return folder;
}
