#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace Engine
{

class SceneObject;

template <class T> struct Keyframe
{
    float time;
    T value;
};

// A procedural animation: keyframe tracks on objects found by a path below the animated
// object (empty path: the object itself), sampled with linear interpolation, plus named
// events at given times. Clips are shared read-only between animators.
class AnimationClip
{
public:
    using ColorSetter = std::function<void(SceneObject& target, glm::vec4 colour)>;

    struct Event
    {
        float time;
        std::string name;
    };

    enum class Property
    {
        LocalPosition,
        // Added to the local position the target had when the clip started.
        LocalOffset,
        LocalRotation,
        LocalEulerAngles,
        LocalScale,
        Color
    };

    struct Track
    {
        Property property;
        std::string path;
        std::vector<Keyframe<glm::vec4>> keys;
        ColorSetter color;
    };

    explicit AnimationClip(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    bool Loops() const { return loop_; }
    AnimationClip& SetLoop(bool loop);

    AnimationClip& LocalPosition(std::string path, std::vector<Keyframe<glm::vec3>> keys);
    AnimationClip& LocalOffset(std::string path, std::vector<Keyframe<glm::vec3>> keys);
    // Quaternion keys turn the short way; Euler keys interpolate each angle, so 0 to 360 spins.
    AnimationClip& LocalRotation(std::string path, std::vector<Keyframe<glm::quat>> keys);
    AnimationClip& LocalEulerAngles(std::string path, std::vector<Keyframe<glm::vec3>> keys);
    AnimationClip& LocalScale(std::string path, std::vector<Keyframe<glm::vec3>> keys);
    // Colour goes wherever the setter puts it (a material property, a UI colour).
    AnimationClip& Color(std::string path, ColorSetter setter, std::vector<Keyframe<glm::vec4>> keys);
    AnimationClip& AddEvent(float time, std::string name);

    const std::vector<Track>& Tracks() const { return tracks_; }
    const std::vector<Event>& Events() const { return events_; }

    // The track's value at `time`, held at the ends.
    static glm::vec4 Evaluate(const Track& track, float time);
    // Writes the track's value into `target`; `start` is the target's local position when
    // the clip started (used by offset tracks).
    static void Apply(const Track& track, SceneObject& target, float time, glm::vec3 start);

private:
    AnimationClip& Add(Property property, std::string path, std::vector<Keyframe<glm::vec4>> keys,
                       ColorSetter color = {});

    std::string name_;
    std::vector<Track> tracks_;
    std::vector<Event> events_;
    float length_ = 0;
    bool loop_ = false;
};

} // namespace Engine
