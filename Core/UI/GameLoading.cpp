#include "Core/UI/GameLoading.h"

#include "Engine/SceneObject.h"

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
    Object().SetActive(false);
}

} // namespace Core
