/*
 * Binds a graphic to its object's rectangle at construction, for its whole life.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/SceneObject.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI
{

Graphic::Graphic(const Engine::Color& color) : rect_(RectTransform::Ensure(Object())), color_(color) {}

} // namespace Engine::UI
