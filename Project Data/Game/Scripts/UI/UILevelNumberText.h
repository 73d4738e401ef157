#pragma once

#include "Core/UI/UIScalableObject.h"
#include "Engine/Behaviour.h"

namespace Engine::UI
{
class Text;
}

namespace Pomora
{

// The "level N" label over the start screen; follows every change of the level index.
class UILevelNumberText : public Engine::Behaviour
{
public:
    static constexpr const char* LEVEL_LABEL = "level.label";

    static UILevelNumberText* instance;
    // Editor-set.
    Core::UIScalableObject uIScalableObject;
    static Engine::UI::Text* levelNumberText;
    static bool IsDisplayed;

    static void Show(bool immediately);
    static void Hide(bool immediately);
    void UpdateLevelNumber();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace Pomora
