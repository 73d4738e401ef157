/*
 * Builds keyframe tracks and timed events, then samples them onto scene objects. The typed
 * builders pass their keys as vec4 through Add, which sorts them and extends the clip's length;
 * each returns the clip so calls can be chained. Apply asks Evaluate for the value at a time and
 * converts it back according to the track's property. Neither keeps playback state, so the caller
 * supplies the time and the start position.
 */
#include "Engine/AnimationClip.h"

#include "Engine/Math.h"
#include "Engine/SceneObject.h"

#include <algorithm>

namespace Engine
{
namespace
{
// One key type lets Track, Evaluate and Apply serve vectors, rotations and colours alike.
template <class T, class F>
std::vector<Keyframe<glm::vec4>> Widen(const std::vector<Keyframe<T>>& keys, F widen)
{
    std::vector<Keyframe<glm::vec4>> wide;
    wide.reserve(keys.size());
    for (const Keyframe<T>& k : keys)
        wide.push_back({k.time, widen(k.value)});
    return wide;
}

glm::vec4 FromVec3(glm::vec3 v)
{
    return glm::vec4(v, 0.0f);
}
// Stored as x, y, z, w, while glm's constructor in ToQuat takes w first; the two must stay a
// matched pair.
glm::vec4 FromQuat(glm::quat q)
{
    return glm::vec4(q.x, q.y, q.z, q.w);
}
glm::quat ToQuat(glm::vec4 v)
{
    return glm::quat(v.w, v.x, v.y, v.z);
}
} // namespace

AnimationClip& AnimationClip::SetLoop(bool loop)
{
    loop_ = loop;
    return *this;
}

AnimationClip& AnimationClip::Add(Property property, std::string path, std::vector<Keyframe<glm::vec4>> keys,
                                  ColorSetter color)
{
    // Evaluate's binary search needs keys in time order. The stable sort keeps keys of equal time
    // as given, so two keys at one inner time make a jump from the first value to the second.
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    if (!keys.empty()) length_ = std::max(length_, keys.back().time);
    tracks_.push_back({property, std::move(path), std::move(keys), std::move(color)});
    return *this;
}

AnimationClip& AnimationClip::LocalPosition(std::string path, std::vector<Keyframe<glm::vec3>> keys)
{
    return Add(Property::LocalPosition, std::move(path), Widen(keys, FromVec3));
}

AnimationClip& AnimationClip::LocalOffset(std::string path, std::vector<Keyframe<glm::vec3>> keys)
{
    return Add(Property::LocalOffset, std::move(path), Widen(keys, FromVec3));
}

AnimationClip& AnimationClip::LocalRotation(std::string path, std::vector<Keyframe<glm::quat>> keys)
{
    return Add(Property::LocalRotation, std::move(path), Widen(keys, FromQuat));
}

AnimationClip& AnimationClip::LocalEulerAngles(std::string path, std::vector<Keyframe<glm::vec3>> keys)
{
    return Add(Property::LocalEulerAngles, std::move(path), Widen(keys, FromVec3));
}

AnimationClip& AnimationClip::LocalScale(std::string path, std::vector<Keyframe<glm::vec3>> keys)
{
    return Add(Property::LocalScale, std::move(path), Widen(keys, FromVec3));
}

AnimationClip& AnimationClip::Color(std::string path, ColorSetter setter,
                                    std::vector<Keyframe<glm::vec4>> keys)
{
    return Add(Property::Color, std::move(path), std::move(keys), std::move(setter));
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name)
{
    // Inserted after events of the same time, so they are raised in the order added.
    auto at = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const Event& e) { return t < e.time; });
    events_.insert(at, {time, std::move(name)});
    length_ = std::max(length_, time);
    return *this;
}

glm::vec4 AnimationClip::Evaluate(const Track& track, float time)
{
    const auto& keys = track.keys;
    if (keys.empty()) return glm::vec4(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time; the end checks above guarantee that it and a key before
    // it exist. With keys at 0 and 2, time 0.5 gives f = 0.25.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float f = span > 0 ? (time - prev->time) / span : 1.0f;
    if (track.property == Property::LocalRotation)
    {
        // Mixing the components would not keep a unit quaternion.
        const glm::quat q = glm::slerp(ToQuat(prev->value), ToQuat(next->value), f);
        return FromQuat(q);
    }
    return glm::mix(prev->value, next->value, f);
}

void AnimationClip::Apply(const Track& track, SceneObject& target, float time, glm::vec3 start)
{
    // Evaluate gives zero for an empty track, which would move or flatten the target.
    if (track.keys.empty()) return;
    const glm::vec4 v = Evaluate(track, time);
    switch (track.property)
    {
    case Property::LocalPosition:
        target.SetLocalPosition(glm::vec3(v));
        break;
    case Property::LocalOffset:
        target.SetLocalPosition(start + glm::vec3(v));
        break;
    case Property::LocalRotation:
        target.SetLocalRotation(ToQuat(v));
        break;
    case Property::LocalEulerAngles:
        target.SetLocalRotation(Euler(glm::vec3(v)));
        break;
    case Property::LocalScale:
        target.SetLocalScale(glm::vec3(v));
        break;
    case Property::Color:
        if (track.color) track.color(target, v);
        break;
    }
}

} // namespace Engine
