/*
 * Walks the interface tree depth first, handing each visited object the fade, pointer blocking and
 * clipping gathered on the way down. The context is passed by value, so what one branch adds never
 * reaches its siblings.
 */
#include "Engine/UI/CanvasWalk.h"

#include "Engine/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI
{

namespace
{
void Walk(SceneObject& object, UiNode context, const std::function<void(const UiNode&)>& visit)
{
    // An inactive object hides its whole subtree.
    if (!object.ActiveSelf()) return;
    UiNode node{object, context.alpha, context.blocksRaycasts, context.clipped, context.clip};
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
        if (group->Enabled())
        {
            node.alpha *= group->Alpha();
            node.blocksRaycasts = node.blocksRaycasts && group->BlocksRaycasts();
        }
    // Visited before its own mask applies, so a mask clips its descendants but not itself.
    visit(node);
    const Mask* mask = object.GetComponent<Mask>();
    if (mask && mask->Enabled())
        if (const RectTransform* rect = object.GetComponent<RectTransform>())
        {
            const Rect area = rect->WorldRect();
            // Nested masks narrow the area to what they share.
            node.clip = node.clipped ? Rect::Intersect(node.clip, area) : area;
            node.clipped = true;
        }
    for (SceneObject* child : object.Children())
        Walk(*child, node, visit);
}
} // namespace

void WalkCanvases(const Scene& scene, const std::function<void(const UiNode&)>& visit)
{
    for (Canvas* canvas : Canvas::RootCanvases(scene))
    {
        // Fitted first, so that the rectangles read below match the current screen.
        canvas->Refresh();
        SceneObject& root = canvas->Object();
        Walk(root, UiNode{root, 1.0f, true, false, {}}, visit);
    }
}

} // namespace Engine::UI
