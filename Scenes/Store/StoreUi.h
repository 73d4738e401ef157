#pragma once

#include <string_view>

namespace Engine
{
class ObjectTemplate;
class Scene;
class SceneObject;
} // namespace Engine

namespace Pomora::Store
{
class UIStorePage;
}

namespace Scenes
{

// The store page, one page below the UI controller's object: the preview at the top, the
// panel of tabs, product cells and the coins-for-a-video button sliding up from below.
Pomora::Store::UIStorePage& BuildStorePage(Engine::Scene& scene, Engine::SceneObject& ui);

// Templates the catalogue names besides the skins: "StorePreviewStage" (the turning stage of
// the environment tab), "DummyStorePreviewStage" (the same under the other stage type) and
// "Diorama/" + a loaded skin's name (its model on that stage). Null for any other name.
const Engine::ObjectTemplate* StoreTemplate(std::string_view name);

} // namespace Scenes
