#include "Scenes/SaveNotice.h"

#include "Core/Save/SaveController.h"
#include "Engine/Scene.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "Scenes/GameUi.h"
#include "Scenes/Palette.h"

#include <algorithm>

namespace Scenes
{

void SaveNotice::Update()
{
    if (Core::SaveController::TakeNotKeptNotice())
    {
        left = SECONDS;
        pill->SetActive(true);
    }
    if (!pill->ActiveSelf()) return;
    left -= Engine::Time::UnscaledDeltaTime();
    group->SetAlpha(std::clamp(left / FADE_SECONDS, 0.0f, 1.0f));
    if (left <= 0.0f) Hide();
}

void SaveNotice::Hide()
{
    pill->SetActive(false);
}

void BuildSaveNotice(Engine::Scene& scene, Engine::SceneObject& canvas)
{
    Engine::SceneObject& holder = Ui::Stretch(scene, "SaveNotice", canvas);
    auto& notice = holder.AddComponent<SaveNotice>();
    // Where the tutorials' pills are: under the level number, clear of the board.
    Engine::SceneObject& pill =
        Ui::Rect(scene, "Notice", holder, {{0.5f, 1.0f}, {0.0f, -345.0f}, {900.0f, 140.0f}});
    Ui::Panel(pill, Palette::SHADE, 55.0f);
    // Kept off the rounded ends, and room for two lines where the language needs them.
    Ui::Caption(scene, pill, {{0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 124.0f}}, "save.notKept", 44,
                Engine::Color::White());
    notice.group = &pill.AddComponent<Engine::UI::CanvasGroup>();
    pill.AddComponent<Engine::UI::Button>().onClick.Add(&notice, &SaveNotice::Hide);
    pill.SetActive(false);
    notice.pill = &pill;
}

} // namespace Scenes
