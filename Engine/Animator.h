#pragma once

#include "Engine/AnimationClip.h"
#include "Engine/Behaviour.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine
{

// Plays clips on its object. Named triggers start clips; clip events call handlers
// registered here, or else the invokable of that name on the object's behaviours.
// Clips advance once a frame, after the sequences, by game time unless told otherwise;
// a finished clip holds its last pose.
class Animator : public Behaviour
{
public:
    Animator();
    ~Animator() override;

    static int StringToHash(std::string_view name);

    void AddClip(std::shared_ptr<const AnimationClip> clip);
    // SetTrigger(trigger) plays the clip of that name.
    void AddTrigger(std::string_view trigger, const std::string& clipName);
    // Played whenever the animator is switched on.
    void SetDefaultClip(const std::string& clipName) { defaultClip_ = clipName; }
    void OnEvent(const std::string& eventName, std::function<void()> handler);

    // Triggers without a clip are ignored, as are unknown clip names (logged).
    void SetTrigger(std::string_view trigger);
    void SetTrigger(int triggerId);
    void Play(const std::string& clipName);
    void Stop();

    bool IsPlaying() const { return playing_; }
    const AnimationClip* CurrentClip() const { return clip_.get(); }
    float ClipTime() const { return time_; }
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    bool UsesUnscaledTime() const { return unscaled_; }
    void SetUsesUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

    // Moves the current clip on by `dt` seconds: pose first, then the events passed.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Begin(std::shared_ptr<const AnimationClip> clip);
    void Pose(float time);
    void Raise(const std::string& eventName);

    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::unordered_map<int, std::string> triggers_;
    std::unordered_map<std::string, std::function<void()>> handlers_;
    std::string defaultClip_;

    std::shared_ptr<const AnimationClip> clip_;
    std::vector<SceneObject*> targets_;
    std::vector<glm::vec3> starts_;
    float time_ = 0;
    float eventsDoneUpTo_ = -1;
    bool playing_ = false;
    unsigned generation_ = 0;
    float speed_ = 1;
    bool unscaled_ = false;
};

} // namespace Engine
