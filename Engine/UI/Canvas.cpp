/*
 * Fits root canvases to the screen and lists them in drawing order. Setters, Awake and the
 * per-frame Update all lead to Refresh(), which does work only when the screen size or scale
 * differs from the last fit.
 */
#include "Engine/UI/Canvas.h"

#include "Engine/Input.h"
#include "Engine/Scene.h"
#include "Engine/UI/PointerRouter.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI
{

Canvas::Canvas() : rect_(RectTransform::Ensure(Object()))
{
    rect_.driver_ = this;
}

void Canvas::SetReferenceResolution(glm::vec2 value)
{
    // The reference sizes are divisors, so neither may reach zero.
    referenceResolution_ = glm::max(value, glm::vec2(1.0f));
    Refresh();
}

void Canvas::SetMatchWidthOrHeight(float value)
{
    match_ = std::clamp(value, 0.0f, 1.0f);
    Refresh();
}

void Canvas::SetExpand(bool value)
{
    expand_ = value;
    Refresh();
}

// The smaller ratio wins: a 1080x1920 layout on a 1920x1080 screen scales by 0.5625. The argument
// is used as given, so both sides must be above zero.
float Canvas::ExpandFactor(glm::vec2 referenceResolution)
{
    const float width = static_cast<float>(std::max(Screen::Width(), 1));
    const float height = static_cast<float>(std::max(Screen::Height(), 1));
    return std::min(width / referenceResolution.x, height / referenceResolution.y);
}

float Canvas::ScaleFactor() const
{
    if (expand_) return ExpandFactor(referenceResolution_);
    const float width = static_cast<float>(std::max(Screen::Width(), 1));
    const float height = static_cast<float>(std::max(Screen::Height(), 1));
    // Blend in log space, so halving one side and doubling the other cancel out.
    const float logWidth = std::log2(width / referenceResolution_.x);
    const float logHeight = std::log2(height / referenceResolution_.y);
    // With match 0.5, a screen twice as wide and half as high as the layout has logs 1 and -1,
    // which blend to 0 and a scale of 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

bool Canvas::IsRoot() const
{
    return rect_.ParentRect() == nullptr;
}

void Canvas::Refresh()
{
    // The flag stops a nested call while the rectangle is being set. A nested canvas takes no fit
    // of its own.
    if (refreshing_ || !IsRoot()) return;
    const glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    const float scale = ScaleFactor();
    if (screen == fittedScreen_ && scale == fittedScale_) return;
    refreshing_ = true;
    fittedScreen_ = screen;
    fittedScale_ = scale;
    rect_.driver_ = this;
    rect_.SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect_.SetPivot(glm::vec2(0.5f));
    // Size times scale gives back the screen: 540x960 at scale 0.5 makes 1080x1920 units.
    rect_.SetSizeDelta(screen / scale);
    // With the pivot in the middle, this puts the bottom-left corner at the origin.
    rect_.SetAnchoredPosition(screen * 0.5f);
    Object().SetLocalScale({scale, scale, 1.0f});
    refreshing_ = false;
}

void Canvas::Awake()
{
    PointerRouter::Install();
    Refresh();
}

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene)
{
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>())
        if (canvas->IsActiveAndEnabled() && canvas->IsRoot()) canvases.push_back(canvas);
    // Stable, so canvases of equal order keep the order in which the scene lists them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return canvases;
}

} // namespace Engine::UI
