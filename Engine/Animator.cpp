/*
 * Plays one clip at a time on its object and the children named by track paths. Play, reached
 * directly, through a trigger or from OnEnable, ends in Begin, which records start positions and
 * poses time zero. While a clip plays, Advance moves the clock, poses the targets and raises the
 * events passed since the last call. Handlers may start or stop clips, so generation_ changes in
 * Begin and Stop to tell Advance that its clip is no longer current.
 */
#include "Engine/Animator.h"

#include "Engine/Log.h"
#include "Engine/Scene.h"

#include <cmath>

namespace Engine
{
namespace
{
// Fixed steps rarely sum exactly to a key time; this much short still counts as there.
constexpr float kTimeSlack = 1e-5f;
} // namespace

Animator::Animator()
{
    OwnerScene().Animators().Add(this);
}

Animator::~Animator()
{
    OwnerScene().Animators().Remove(this);
}

int Animator::StringToHash(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (char c : name)
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::AddClip(std::shared_ptr<const AnimationClip> clip)
{
    if (clip) clips_[clip->Name()] = std::move(clip);
}

void Animator::AddTrigger(std::string_view trigger, const std::string& clipName)
{
    triggers_[StringToHash(trigger)] = clipName;
}

void Animator::OnEvent(const std::string& eventName, std::function<void()> handler)
{
    handlers_[eventName] = std::move(handler);
}

void Animator::SetTrigger(std::string_view trigger)
{
    SetTrigger(StringToHash(trigger));
}

void Animator::SetTrigger(int triggerId)
{
    auto it = triggers_.find(triggerId);
    if (it != triggers_.end()) Play(it->second);
}

void Animator::Play(const std::string& clipName)
{
    auto it = clips_.find(clipName);
    if (it == clips_.end())
    {
        Log::Warning("Animator on '" + Name() + "' has no clip '" + clipName + "'");
        return;
    }
    Begin(it->second);
}

void Animator::Begin(std::shared_ptr<const AnimationClip> clip)
{
    clip_ = std::move(clip);
    starts_.clear();
    // Positions are read before Pose moves anything, one per track, so starts_ and the tracks
    // share an index.
    for (const auto& track : clip_->Tracks())
    {
        SceneObject* target = track.path.empty() ? &Object() : Object().Find(track.path);
        starts_.push_back(target ? target->LocalPosition() : glm::vec3(0.0f));
    }
    time_ = 0;
    // Below zero, so that events at time 0 are raised on the first Advance.
    eventsDoneUpTo_ = -1;
    playing_ = true;
    ++generation_;
    Pose(0);
}

void Animator::Stop()
{
    playing_ = false;
    clip_.reset();
    ++generation_;
}

void Animator::Pose(float time)
{
    // Targets are looked up each time: a child may have gone since the clip started.
    const auto& tracks = clip_->Tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i)
    {
        SceneObject* target = tracks[i].path.empty() ? &Object() : Object().Find(tracks[i].path);
        if (target) AnimationClip::Apply(tracks[i], *target, time, starts_[i]);
    }
}

void Animator::Advance(float dt)
{
    if (!playing_ || !clip_) return;
    // A handler may call Stop, which drops clip_; this copy keeps the events alive while they are
    // walked.
    const std::shared_ptr<const AnimationClip> clip = clip_;
    const unsigned generation = generation_;
    const float length = clip->Length();
    float from = eventsDoneUpTo_;
    time_ += dt * speed_;

    // Raises the events in (from, to]; false when a handler started or stopped a clip.
    auto raise = [&](float to)
    {
        for (const auto& e : clip->Events())
        {
            // With a step ending at 0.499995, an event at 0.5 is raised now and skipped by the
            // next step.
            if (e.time <= from + kTimeSlack || e.time > to + kTimeSlack) continue;
            Raise(e.name);
            if (generation != generation_) return false;
        }
        return true;
    };

    if (clip->Loops() && length > 0 && time_ >= length - kTimeSlack)
    {
        eventsDoneUpTo_ = length;
        if (!raise(length)) return;
        // With length 1, time 1.05 wraps to 0.05; from is then -1, so events at 0 are raised again
        // in the new round.
        time_ = std::fmod(std::max(time_ - length, 0.0f), length);
        from = -1;
    }
    else if (!clip->Loops() && time_ >= length - kTimeSlack)
    {
        time_ = length;
        // Cleared before the events, so a handler that plays a clip at the end leaves it playing.
        playing_ = false;
    }
    Pose(time_);
    eventsDoneUpTo_ = time_;
    raise(time_);
}

void Animator::Raise(const std::string& eventName)
{
    if (auto it = handlers_.find(eventName); it != handlers_.end())
    {
        // The copy survives a handler that replaces itself through OnEvent.
        const std::function<void()> handler = it->second;
        handler();
        return;
    }
    if (!Object().SendMessage(eventName))
        Log::Warning("Animation event '" + eventName + "' on '" + Name() + "' has no receiver");
}

void Animator::OnEnable()
{
    if (!defaultClip_.empty()) Play(defaultClip_);
}

void Animator::OnDisable()
{
    Stop();
}

} // namespace Engine
