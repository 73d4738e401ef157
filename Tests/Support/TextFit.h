#pragma once

#include "Core/Localization/Language.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/SceneDrawList.h"
#include "Engine/Render/Text/Font.h"
#include "Engine/Render/Text/TextLayout.h"
#include "Engine/Scene.h"
#include "Tests/Render/OffscreenFixture.h"

#include <glm/common.hpp>

#include <string>
#include <tuple>
#include <vector>

// Every text the frame would draw, laid out in its box as it is drawn: one line for each that
// runs past its box or cuts a word, even at its smallest size, and for each the screen's edge
// cuts. Texts scaled to nothing are left out.
inline std::vector<std::string> TextsPastTheirBoxes(const Engine::Scene& scene, int width, int height)
{
    std::vector<std::string> faults;
    const Engine::DrawList list = Engine::CollectDrawList(scene, width, height);
    for (const Engine::UiDraw& item : list.ui)
    {
        if (item.kind != Engine::UiDraw::Kind::Text || item.text.empty()) continue;
        const Engine::TextLayoutRequest request = Engine::TextRequestOf(item);
        if (request.boxWidth < 1.0f || request.boxHeight < 1.0f) continue;
        // Half on the screen is cut by its edge; wholly off it (a page slid away) is not shown.
        glm::vec2 low = item.corners[0], high = item.corners[0];
        for (const glm::vec2& corner : item.corners)
        {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
        const bool inside = low.x >= -0.5f && low.y >= -0.5f && high.x <= width + 0.5f && high.y <= height + 0.5f;
        const bool outside = high.x <= 0.0f || high.y <= 0.0f || low.x >= width || low.y >= height;
        if (!item.clipped && !inside && !outside)
            faults.push_back("\"" + item.text + "\" runs off the screen");
        const Engine::TextLayout layout = Engine::LayoutText(Engine::Fonts::Default(), request);
        if (layout.Fits(request.boxWidth, request.boxHeight)) continue;
        faults.push_back("\"" + item.text + "\" at " + std::to_string(layout.pixelSize) + " px needs " +
                         std::to_string(static_cast<int>(layout.width)) + "x" +
                         std::to_string(static_cast<int>(layout.height)) + (layout.brokeWord ? " (a word cut)" : "") +
                         " in a box of " + std::to_string(static_cast<int>(request.boxWidth)) + "x" +
                         std::to_string(static_cast<int>(request.boxHeight)));
    }
    return faults;
}

// Each language at the default and at the smallest phone size.
using LanguageAndSize = std::tuple<Core::Language, int, int>;

inline auto LanguagesAndSizes()
{
    using Core::Language;
    return ::testing::Values(LanguageAndSize{Language::Chinese, 540, 960}, LanguageAndSize{Language::Chinese, 360, 800},
                             LanguageAndSize{Language::English, 540, 960}, LanguageAndSize{Language::English, 360, 800});
}

inline std::string LanguageAndSizeName(const ::testing::TestParamInfo<LanguageAndSize>& info)
{
    const auto [language, width, height] = info.param;
    return std::string(language == Core::Language::English ? "English" : "Chinese") + std::to_string(width) + "x" +
           std::to_string(height);
}

// Fails on every text of the scene past its box; the picture (when one is drawn) is kept as
// english-WxH-SCREEN.png.
inline void ExpectTextsFit(const Engine::Scene& scene, const LanguageAndSize& setting, const std::string& screen,
                           Engine::GL::OffscreenRenderer* renderer)
{
    const auto [language, width, height] = setting;
    for (const std::string& fault : TextsPastTheirBoxes(scene, width, height))
        ADD_FAILURE() << screen << ": " << fault;
    if (!renderer) return;
    renderer->Draw(scene);
    renderer->SavePng(PictureFolder() /
                      ("english-" + std::to_string(width) + "x" + std::to_string(height) + "-" + screen + ".png"));
}
