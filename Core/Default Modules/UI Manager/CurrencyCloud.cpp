/*
 * Flies pooled icons from a source to a target label and shows one shared floating text.
 * Initialise has to run first: it records the live component and maps each cloud's name hash to
 * its case. SpawnCurrency then builds a CloudSpawn, which the case owns and the tween callbacks
 * only watch, and chains burst, pause and flight for each icon. Every landing calls Hit, which
 * pays the caller the first time and pulses the target. A new spawn of the same cloud takes over
 * from the one before.
 */
#include "Core/Default Modules/UI Manager/CurrencyCloud.h"

#include "Core/Audio/AudioController.h"
#include "Core/Utils/StringHash.h"
#include "Engine/Log.h"
#include "Engine/Random.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Pomora
{

CurrencyCloud* CurrencyCloud::currencyCloud = nullptr;
// Points into the component's floatingCloudCases, so that vector must not grow or shrink after
// Initialise.
std::map<int, CurrencyCloud::FloatingCloudCase*> CurrencyCloud::floatingCloudCasesLink;

namespace
{

// The floating text's running tweens, so that a new text restarts it.
std::vector<Core::TweenCase> floatingTextTweens;

glm::vec2 InsideUnitCircle()
{
    // The square root spreads points evenly over the disc: a draw of 0.25 gives radius 0.5, which
    // encloses a quarter of the area. Without it the icons would crowd the centre.
    float radius = std::sqrt(Engine::Random::Value());
    float angle = Engine::Random::Value() * glm::two_pi<float>();
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

} // namespace

void CurrencyCloud::FloatingCloudCase::Init()
{
    // Ten icons are made up front and more when a burst needs them; with no container, idle ones
    // wait at the scene's root.
    pool =
        std::make_unique<Core::Pool>(Core::PoolSettings{"FloatingCloud_" + name, prefab, 10, true, nullptr});
}

void CurrencyCloud::Initialise()
{
    currencyCloud = this;
    floatingCloudCasesLink.clear();
    for (FloatingCloudCase& cloudCase : floatingCloudCases)
    {
        int key = StringToHash(cloudCase.name);
        if (floatingCloudCasesLink.contains(key))
        {
            // The first case keeps the name; the later one gets no pool and cannot be spawned.
            Engine::Log::Error("Cloud " + cloudCase.name + " already registered!");
            continue;
        }
        cloudCase.Init();
        floatingCloudCasesLink[key] = &cloudCase;
    }
}

CurrencyCloud::~CurrencyCloud()
{
    // If another component has since taken over through Initialise, the shared links are its own
    // and must stay.
    if (currencyCloud != this) return;
    for (FloatingCloudCase& cloudCase : floatingCloudCases)
        if (cloudCase.current) cloudCase.current->tweens.clear();
    currencyCloud = nullptr;
    floatingCloudCasesLink.clear();
    floatingTextTweens.clear();
}

int CurrencyCloud::StringToHash(std::string_view cloudName)
{
    return Core::StringHash(cloudName);
}

void CurrencyCloud::SpawnCurrency(const std::string& key, Engine::UI::RectTransform& rectTransform,
                                  Engine::UI::RectTransform& targetTransform, int elementsAmount,
                                  const std::string& text, std::function<void()> onCurrencyHittedTarget)
{
    SpawnCurrency(StringToHash(key), rectTransform, targetTransform, elementsAmount, text,
                  std::move(onCurrencyHittedTarget));
}

// Runs once per landed icon, but the callback is tied to the first landing only; sound and pulse
// follow each one.
void CloudSpawn::Hit()
{
    if (!called)
    {
        // Set before the call, so that a callback which spawns the same cloud again is not paid a
        // second time by the takeover.
        called = true;
        if (onCurrencyHittedTarget) onCurrencyHittedTarget();
    }
    if (cloudCase->collectAudioClip)
        Core::AudioController::PlayOneShot(cloudCase->collectAudioClip, 1.0f, pitch);
    // The first icon sounds at 0.9, the second at 0.91, the eleventh at about 1.0.
    pitch += 0.01f;
    Engine::SceneObject& pulsed = target->Object();
    // Up to 1.2 in 0.15 s, then back to 1.0 in 0.1 s. The sizes are absolute, so quick landings
    // don't add up to an ever larger label.
    tweens.push_back(
        Core::Tween::Scale(pulsed, 1.2f, 0.15f)
            .SetUnscaled()
            .SetTarget(pulsed)
            .OnComplete([&pulsed]
                        { Core::Tween::Scale(pulsed, 1.0f, 0.1f).SetUnscaled().SetTarget(pulsed); }));
}

void CurrencyCloud::SpawnCurrency(int hash, Engine::UI::RectTransform& rectTransform,
                                  Engine::UI::RectTransform& targetTransform, int elementsAmount,
                                  const std::string& text, std::function<void()> onCurrencyHittedTarget)
{
    // An icon bursts for 0.6 to 0.8 s, pauses 0.1 s and flies 0.5 s, so the first landing, and
    // with it the callback, comes about 1.2 to 1.4 s after the spawn. With no icons the callback
    // is not run.
    auto found = floatingCloudCasesLink.find(hash);
    if (found == floatingCloudCasesLink.end())
    {
        Engine::Log::Error("Cloud with hash " + std::to_string(hash) + " isn't registered!");
        return;
    }
    FloatingCloudCase& cloudCase = *found->second;
    // The icons of a cloud still flying are taken back; what they were flying for is paid now
    // rather than lost. A cloud that flew no icons was never going to pay.
    if (std::shared_ptr<CloudSpawn> previous = std::move(cloudCase.current))
    {
        // Has to be read before the list is cleared below. Finished tweens stay in the list, which
        // is why the payment also checks called.
        const bool flew = !previous->tweens.empty();
        for (Core::TweenCase& tween : previous->tweens)
            tween.Kill();
        previous->tweens.clear();
        if (flew && !previous->called && previous->onCurrencyHittedTarget) previous->onCurrencyHittedTarget();
    }
    // Landed icons are switched off but still sit under their old target; resetting the parent
    // takes them out of it before they are reused.
    cloudCase.pool->ReturnToPoolEverything(true);
    if (cloudCase.appearAudioClip) Core::AudioController::PlayOneShot(cloudCase.appearAudioClip, 1.0f, 1.0f);

    float radius = cloudCase.cloudRadius;
    glm::vec3 source = rectTransform.Object().Position();
    auto spawn = std::make_shared<CloudSpawn>();
    spawn->onCurrencyHittedTarget = std::move(onCurrencyHittedTarget);
    spawn->cloudCase = &cloudCase;
    spawn->target = &targetTransform;
    cloudCase.current = spawn;
    // Callbacks hold the spawn weakly, leaving the cloud case as its lasting owner. Once a new
    // spawn replaces it, a late callback finds nothing and adds no tweens or hits.
    std::weak_ptr<CloudSpawn> weak = spawn;

    for (int i = 0; i < elementsAmount; ++i)
    {
        Engine::SceneObject* icon = cloudCase.pool->GetPooledObject();
        // A pool that may not grow can run out; the burst then goes on with the icons it already
        // has.
        if (!icon) break;
        // Parented to the target so that local position zero, where the flight ends, is the target
        // itself. The world position is set afterwards, to put the icon back at the source.
        icon->SetParent(&targetTransform.Object());
        icon->SetPosition(source);
        icon->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // A reused icon comes back shrunk to 0.3 by its last flight.
        icon->SetLocalScale(glm::vec3(1.0f));
        // The prefab must carry an Image on its root object.
        auto* image = icon->GetComponent<Engine::UI::Image>();
        image->SetColor(Engine::Color::White().WithAlpha(0.0f));
        float burstTime = Engine::Random::Range(0.6f, 0.8f);
        spawn->tweens.push_back(Core::Tween::Alpha(*image, 1.0f, 0.2f).SetUnscaled());

        auto& rect = Engine::UI::RectTransform::Ensure(*icon);
        // Measured after the icon is placed at the source, so the offset, at most cloudRadius
        // long, starts from there.
        glm::vec2 burstTo = rect.AnchoredPosition() + radius * InsideUnitCircle();
        auto fly = [weak, icon]
        {
            auto shared = weak.lock();
            if (!shared) return;
            // Shrinking and moving both take 0.5 s, so the icon is smallest just as it arrives.
            shared->tweens.push_back(Core::Tween::Scale(*icon, 0.3f, 0.5f)
                                         .SetEasing(Core::Ease::ExpoIn)
                                         .SetUnscaled()
                                         .SetTarget(*icon));
            shared->tweens.push_back(Core::Tween::LocalPosition(*icon, glm::vec3(0.0f), 0.5f)
                                         .SetEasing(Core::Ease::SineIn)
                                         .SetUnscaled()
                                         .SetTarget(*icon)
                                         .OnComplete(
                                             [weak, icon]
                                             {
                                                 // Being switched off is what makes the icon free
                                                 // again in the pool.
                                                 icon->SetActive(false);
                                                 if (auto landed = weak.lock()) landed->Hit();
                                             }));
        };
        spawn->tweens.push_back(
            Core::Tween::AnchoredPosition(rect, burstTo, burstTime)
                .SetEasing(Core::Ease::CubicOut)
                .SetUnscaled()
                .OnComplete(
                    [weak, icon, fly]
                    {
                        if (auto shared = weak.lock())
                            shared->tweens.push_back(
                                Core::Tween::DelayedCall(0.1f, fly, true).SetTarget(*icon));
                    }));
    }
    if (!text.empty()) ShowFloatingText(text, targetTransform, source, 0.5f);
}

void CurrencyCloud::FloatingText(const std::string& text, Engine::UI::RectTransform& targetRectTransform,
                                 glm::vec3 position, int fontSize)
{
    if (text.empty() || !currencyCloud || !currencyCloud->floatingText) return;
    // The label is shared and ShowFloatingText does not set the size, so this one also holds for
    // texts of later spawns.
    currencyCloud->floatingText->SetFontSize(fontSize);
    ShowFloatingText(text, targetRectTransform, position, 1.2f);
}

void CurrencyCloud::ShowFloatingText(const std::string& text, Engine::UI::RectTransform& target,
                                     glm::vec3 position, float driftDuration)
{
    // The text grows for 0.3 s, then drifts and fades for driftDuration: 0.8 s in all for a spawn,
    // 1.5 s through FloatingText.
    if (!currencyCloud || !currencyCloud->floatingText) return;
    Engine::UI::Text& label = *currencyCloud->floatingText;
    Engine::SceneObject& object = label.Object();
    // An older text's tweens would otherwise go on fading the label and switch it off in the
    // middle of the new text.
    for (Core::TweenCase& tween : floatingTextTweens)
        tween.Kill();
    floatingTextTweens.clear();

    object.SetActive(true);
    label.SetText(text);
    object.SetLocalScale(glm::vec3(0.0f));
    object.SetParent(&target.Object());
    object.SetAsLastSibling();
    // Set after the parent changes, so the text starts at the given world position whatever the
    // target's own transform is.
    object.SetPosition(position);
    // The previous fade may have left the label transparent.
    label.SetColor(label.Color().WithAlpha(1.0f));
    floatingTextTweens.push_back(
        Core::Tween::Scale(object, 1.0f, 0.3f)
            .SetEasing(Core::Ease::CubicOut)
            .SetUnscaled()
            .SetTarget(object)
            .OnComplete(
                [&label, &object, position, driftDuration]
                {
                    floatingTextTweens.push_back(Core::Tween::Alpha(label, 0.0f, driftDuration)
                                                     .SetEasing(Core::Ease::ExpoIn)
                                                     .SetUnscaled());
                    floatingTextTweens.push_back(
                        Core::Tween::Position(object, position + glm::vec3(0.0f, 0.1f, 0.0f), driftDuration)
                            .SetEasing(Core::Ease::QuadIn)
                            .SetUnscaled()
                            .SetTarget(object)
                            .OnComplete([&object] { object.SetActive(false); }));
                }));
}

} // namespace Pomora
