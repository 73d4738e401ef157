#pragma once

#include "Project Data/Game/Scripts/GamePlay/Game/EnvironmentBehaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Pomora::Orevane
{

class CellBehaviour;

// A mine entrance standing in for its tile. The board knows one pair of them: the first two
// ever created.
class MineBehaviour : public EnvironmentBehaviour
{
public:
    static MineBehaviour* mineOneRef;
    static MineBehaviour* mineTwoRef;

    CellBehaviour* cellRef = nullptr;

    glm::ivec2 IndexPosition() const;
    // Local Euler degrees; at 0 the entrance opens downwards.
    void UpdateRotation(glm::vec3 rotation);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnMineHide();
};

} // namespace Pomora::Orevane
