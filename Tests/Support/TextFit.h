#pragma once

#include "Engine/Render/DrawList.h"
#include "Engine/Render/SceneDrawList.h"
#include "Engine/Render/Text/Font.h"
#include "Engine/Render/Text/TextLayout.h"
#include "Engine/Scene.h"

#include <string>
#include <vector>

// Every text the frame would draw, laid out in its box as it is drawn: one line for each that
// runs past its box or cuts a word, even at its smallest size. Texts scaled to nothing are
// left out.
inline std::vector<std::string> TextsPastTheirBoxes(const Engine::Scene& scene, int width, int height)
{
    std::vector<std::string> faults;
    const Engine::DrawList list = Engine::CollectDrawList(scene, width, height);
    for (const Engine::UiDraw& item : list.ui)
    {
        if (item.kind != Engine::UiDraw::Kind::Text || item.text.empty()) continue;
        const Engine::TextLayoutRequest request = Engine::TextRequestOf(item);
        if (request.boxWidth < 1.0f || request.boxHeight < 1.0f) continue;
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
