/*
 * Fades the current loading screen out on a static call from the game. Awake registers the
 * component as the shared instance, and MarkAsReadyToHide sets the flag, then starts the fade on
 * that instance.
 */
#include "Core/UI/GameLoading.h"

#include "Core/Tween/Tween.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/CanvasGroup.h"

namespace Core
{

GameLoading* GameLoading::instance = nullptr;
bool GameLoading::readyToHide = false;

void GameLoading::Awake()
{
    // Every scene's screen waits to be told again.
    instance = this;
    readyToHide = false;
}

void GameLoading::OnDestroy()
{
    if (instance == this) instance = nullptr;
}

void GameLoading::MarkAsReadyToHide()
{
    readyToHide = true;
    if (instance) instance->HideScreen();
}

void GameLoading::HideScreen()
{
    // Repeated ready calls must not start a second fade.
    if (hiding) return;
    hiding = true;
    auto* group = GetComponent<Engine::UI::CanvasGroup>();
    if (!group) group = &Object().AddComponent<Engine::UI::CanvasGroup>();
    // Presses reach what lies beneath as soon as the fade begins, not once it ends.
    group->SetBlocksRaycasts(false);
    Engine::SceneObject* screen = &Object();
    Tween::Alpha(*group, 0.0f, 0.25f).SetUnscaled().OnComplete([screen] { screen->SetActive(false); });
}

} // namespace Core
