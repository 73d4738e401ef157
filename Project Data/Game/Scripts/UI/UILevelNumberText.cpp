/*
 * Lets pages show and hide one shared level label through static calls, which work on the object
 * that Awake registered; Awake must therefore run before either call. Repeated calls are absorbed
 * by IsDisplayed, and the text is refreshed on level changes while the component is enabled.
 */
#include "Project Data/Game/Scripts/UI/UILevelNumberText.h"

#include "Core/Localization/LocalizedText.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/Text.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/GameController.h"

#include <string>

namespace Pomora
{

using Orevane::GameController;

UILevelNumberText* UILevelNumberText::instance = nullptr;
Engine::UI::Text* UILevelNumberText::levelNumberText = nullptr;
bool UILevelNumberText::IsDisplayed = false;

void UILevelNumberText::Awake()
{
    instance = this;
    levelNumberText = GetComponent<Engine::UI::Text>();
}

void UILevelNumberText::Start()
{
    // The event only reports changes, so the first number has to be written here.
    UpdateLevelNumber();
}

void UILevelNumberText::OnEnable()
{
    GameController::OnLevelChanged.Add(this, &UILevelNumberText::UpdateLevelNumber);
}

void UILevelNumberText::OnDisable()
{
    GameController::OnLevelChanged.Remove(this, &UILevelNumberText::UpdateLevelNumber);
}

void UILevelNumberText::OnDestroy()
{
    // An older label destroyed after a newer one has registered must not clear the newer one's
    // pointers.
    if (instance != this) return;
    instance = nullptr;
    levelNumberText = nullptr;
    IsDisplayed = false;
}

void UILevelNumberText::UpdateLevelNumber()
{
    Core::LocalizedText::Show(*levelNumberText, LEVEL_LABEL,
                              {std::to_string(GameController::CurrentLevelIndex() + 1)});
}

void UILevelNumberText::Show(bool immediately)
{
    if (IsDisplayed) return;
    IsDisplayed = true;
    // Needed before the label grows, since the end of the last hide disabled the text.
    levelNumberText->SetEnabled(true);
    instance->uIScalableObject.Show(immediately, 1.05f, 0.5f);
}

void UILevelNumberText::Hide(bool immediately)
{
    if (!IsDisplayed) return;
    // Told at once, the label is free to come back straight away, but still shrinks away.
    if (immediately) IsDisplayed = false;
    instance->uIScalableObject.Hide(false, 1.05f, 0.5f,
                                    []
                                    {
                                        IsDisplayed = false;
                                        // OnDestroy may have cleared the pointer while the label
                                        // was still shrinking.
                                        if (levelNumberText) levelNumberText->SetEnabled(false);
                                    });
}

} // namespace Pomora
