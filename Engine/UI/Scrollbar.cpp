#include "Engine/UI/Scrollbar.h"

#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"

#include <algorithm>

namespace Engine::UI
{

void Scrollbar::LateUpdate()
{
    if (!scrollRect || !handle) return;
    const float share = scrollRect->VisibleShare().y;
    // 1 is the top of the content, where the handle sits at the top of the bar.
    const float foot = (1.0f - share) * std::clamp(scrollRect->VerticalNormalizedPosition(), 0.0f, 1.0f);
    handle->SetAnchors({0.0f, foot}, {1.0f, foot + share});
    handle->SetSizeDelta({0.0f, 0.0f});
    handle->SetAnchoredPosition({0.0f, 0.0f});
}

} // namespace Engine::UI
