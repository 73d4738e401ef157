/*
 * Forwards each pointer press straight to GameController's static tap handler, keeping no state.
 */
#include "Project Data/Game/Scripts/GamePlay/Game/TapToPlayButton.h"

#include "Project Data/Game/Scripts/GamePlay/Controllers/GameController.h"

namespace Pomora::Orevane
{

void TapToPlayButton::OnPointerDown()
{
    GameController::OnTapPerformed();
}

} // namespace Pomora::Orevane
