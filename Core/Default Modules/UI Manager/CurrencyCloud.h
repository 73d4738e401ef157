#pragma once

#include "Core/Pool/Pool.h"
#include "Core/Tween/Tween.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Component.h"
#include "Engine/ObjectTemplate.h"

#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI
{
class RectTransform;
class Text;
} // namespace Engine::UI

namespace Pomora
{

// The reward burst: currency icons pop out around a source rectangle, then fly one by one into
// a balance label, which pulses and plays a rising sound per icon. The caller is told once,
// when the first icon lands. Everything runs on unscaled time.
class CurrencyCloud : public Engine::Component
{
public:
    class FloatingCloudCase
    {
    public:
        std::string name;
        Engine::ObjectTemplate prefab;
        Engine::AudioClipPtr appearAudioClip;
        Engine::AudioClipPtr collectAudioClip;
        float cloudRadius = 120.0f;

        const std::string& Name() const { return name; }
        const Engine::ObjectTemplate& Prefab() const { return prefab; }
        const Engine::AudioClipPtr& AppearAudioClip() const { return appearAudioClip; }
        const Engine::AudioClipPtr& CollectAudioClip() const { return collectAudioClip; }
        float CloudRadius() const { return cloudRadius; }
        Core::Pool* Pool() const { return pool.get(); }
        void SetPool(std::unique_ptr<Core::Pool> newPool) { pool = std::move(newPool); }

        void Init();

    private:
        friend class CurrencyCloud;
        std::unique_ptr<Core::Pool> pool;
        // The spawn whose icons are flying, so that a new one can take over from it.
        std::shared_ptr<struct CloudSpawn> current;
    };

    static CurrencyCloud* currencyCloud;
    // Editor-set.
    std::vector<FloatingCloudCase> floatingCloudCases;
    Engine::UI::Text* floatingText = nullptr;
    static std::map<int, FloatingCloudCase*> floatingCloudCasesLink;

    void Initialise();
    ~CurrencyCloud() override;

    static int StringToHash(std::string_view cloudName);
    static void SpawnCurrency(const std::string& key, Engine::UI::RectTransform& rectTransform,
                              Engine::UI::RectTransform& targetTransform, int elementsAmount,
                              const std::string& text, std::function<void()> onCurrencyHittedTarget);
    static void SpawnCurrency(int hash, Engine::UI::RectTransform& rectTransform,
                              Engine::UI::RectTransform& targetTransform, int elementsAmount,
                              const std::string& text, std::function<void()> onCurrencyHittedTarget);
    static void FloatingText(const std::string& text, Engine::UI::RectTransform& targetRectTransform,
                             glm::vec3 position, int fontSize);

private:
    static void ShowFloatingText(const std::string& text, Engine::UI::RectTransform& target,
                                 glm::vec3 position, float driftDuration);
};

// What the icons of one spawn share.
struct CloudSpawn
{
    std::function<void()> onCurrencyHittedTarget;
    bool called = false;
    CurrencyCloud::FloatingCloudCase* cloudCase = nullptr;
    float pitch = 0.9f;
    Engine::UI::RectTransform* target = nullptr;
    std::vector<Core::TweenCase> tweens;

    void Hit();
};

} // namespace Pomora
