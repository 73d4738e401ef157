#pragma once

#include "Engine/Behaviour.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Engine
{
class Scene;
}

namespace Engine::UI
{

class RectTransform;

// The root of a screen interface. Layouts are authored at a reference resolution; the canvas
// scales them to the screen (by width, by height, or in between, as `match` says) so the same
// layout fits every phone. Its world space is screen pixels, origin bottom-left.
class Canvas : public Behaviour
{
public:
    Canvas();

    glm::vec2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(glm::vec2 value);
    // 0 follows the width, 1 the height.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float value);
    // Follows whichever side keeps the whole reference layout on screen, so a phone narrower
    // than the layout or a landscape window cuts nothing off; `match` is then unused.
    bool Expand() const { return expand_; }
    void SetExpand(bool value);
    // Canvases with a higher order are drawn over, and hit before, lower ones.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int value) { sortingOrder_ = value; }

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // What an expanding canvas of that reference resolution scales by on the current screen.
    static float ExpandFactor(glm::vec2 referenceResolution);
    // Fits the canvas to the screen if the screen or the settings changed.
    void Refresh();
    bool IsRoot() const;

    void Awake() override;
    void Update() override { Refresh(); }

    // The active root canvases of a scene, lowest sorting order first.
    static std::vector<Canvas*> RootCanvases(const Scene& scene);

private:
    RectTransform& rect_;
    glm::vec2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.5f;
    bool expand_ = false;
    int sortingOrder_ = 0;
    glm::vec2 fittedScreen_{-1.0f};
    float fittedScale_ = -1.0f;
    bool refreshing_ = false;
};

} // namespace Engine::UI
