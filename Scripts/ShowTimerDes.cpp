/*
 * Runs a one-shot coroutine from Start that swaps two objects, both of which must be set.
 */
#include "Scripts/ShowTimerDes.h"

#include "Engine/SceneObject.h"

void ShowTimerDes::Start()
{
    StartSequence(closeMyPanel());
}

Engine::Sequence ShowTimerDes::closeMyPanel()
{
    OpenGo->SetActive(true);
    ClosewGo->SetActive(false);
    co_await Engine::WaitSeconds(timer);
    OpenGo->SetActive(false);
    ClosewGo->SetActive(true);
}
