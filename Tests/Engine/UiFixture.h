#pragma once

#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

inline void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A 540x960 screen with a canvas authored at the same size, so canvas units are pixels.
// Making one resets the engine.
struct UiStage
{
    Engine::HeadlessHost host;
    Engine::Scene& scene = host.CurrentScene();
    Engine::UI::Canvas& canvas = MakeCanvas();

    Engine::UI::Canvas& MakeCanvas()
    {
        auto& made = scene.CreateObject("Canvas").AddComponent<Engine::UI::Canvas>();
        made.SetReferenceResolution({540, 960});
        return made;
    }

    // A rectangle centred at `centre` (canvas units from the canvas centre) under `parent`.
    Engine::UI::RectTransform& Rect(const std::string& name, glm::vec2 centre, glm::vec2 size,
                                    Engine::SceneObject* parent = nullptr)
    {
        Engine::SceneObject& object = scene.CreateObject(name, parent ? parent : &canvas.Object());
        auto& rect = object.AddComponent<Engine::UI::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(centre);
        return rect;
    }

    Engine::UI::Image& Panel(const std::string& name, glm::vec2 centre, glm::vec2 size,
                             Engine::SceneObject* parent = nullptr)
    {
        return Rect(name, centre, size, parent).Object().AddComponent<Engine::UI::Image>();
    }

    // An image with a button that counts its clicks.
    Engine::UI::Button& CountingButton(const std::string& name, glm::vec2 centre, glm::vec2 size, int& clicks,
                                       Engine::SceneObject* parent = nullptr)
    {
        auto& button = Panel(name, centre, size, parent).Object().AddComponent<Engine::UI::Button>();
        button.onClick.Add(&clicks, [&clicks] { ++clicks; });
        return button;
    }

    // Screen pixels of a point given from the canvas centre.
    static glm::vec2 Screen(glm::vec2 fromCentre) { return fromCentre + glm::vec2(270, 480); }
};
