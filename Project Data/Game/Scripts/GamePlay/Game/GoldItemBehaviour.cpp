#include "Project Data/Game/Scripts/GamePlay/Game/GoldItemBehaviour.h"

#include "Engine/Animator.h"
#include "Engine/SceneObject.h"
#include "Engine/TriggerVolume.h"

#include <glm/geometric.hpp>

namespace Pomora::Orevane
{

void GoldItemBehaviour::Awake()
{
    animator = GetComponent<Engine::Animator>();
    collectParameter = Engine::Animator::StringToHash("Collect");
    highlightParameter = Engine::Animator::StringToHash("Highlight");
}

void GoldItemBehaviour::OnTriggerEnter(Engine::TriggerVolume& other)
{
    if (other.CompareTag("Player")) StartSequence(PickUp(other.Object()));
}

// The bar follows its pick-up animation while the cart closes in, and holds on from the first
// frame after the cart stopped getting closer.
Engine::Sequence GoldItemBehaviour::PickUp(Engine::SceneObject& cart)
{
    animator->SetTrigger(collectParameter);
    bool decreasing = true;
    float previous = 1000.0f;
    while (decreasing)
    {
        const glm::vec3 offset = Object().Position() - cart.Position();
        const float distance = glm::dot(offset, offset);
        decreasing = distance < previous;
        previous = distance;
        co_await Engine::NextFrame{};
    }
    Object().SetParent(&cart, true);
}

} // namespace Pomora::Orevane
