#pragma once

#include "Engine/AnimationClip.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace Engine
{
class Animator;
}

namespace Scenes::BoardClips
{

using ClipPtr = std::shared_ptr<const Engine::AnimationClip>;

// The event a slide raises at its end.
inline constexpr const char* kSlideEnd = "SlideEnd";
// A slide and its event both finish at this time; the board waits for it after every move.
inline constexpr float kSlideTime = 0.12f;

// A tile slides one cell along `step` (moving its own object) at its full size, then raises
// kSlideEnd.
ClipPtr Slide(const std::string& name, glm::ivec2 step);
// Clips below animate a child resting at the origin of its parent, so they use absolute
// local placements and start from rest whatever ran before.

// The object at `path` grows from `from` of its size (nothing by default), overshooting a little.
ClipPtr PopIn(const std::string& name, const std::string& path, float time, float from = 0.0f);
// The object at `path` grows from nothing after waiting `hold` seconds unseen.
ClipPtr ArriveLate(const std::string& name, const std::string& path, float hold, float time);
// The object at `path` shrinks away.
ClipPtr ShrinkAway(const std::string& name, const std::string& path, float time);
// The object at `path` swells, then shrinks as it sinks into the ground. With `shrinkPath` the
// object there swells and shrinks instead, taking along whatever rides on it.
ClipPtr Sink(const std::string& name, const std::string& path, float time, const char* shrinkPath = nullptr);
// The clip's object and the one at `path` stand as modelled, at once.
ClipPtr AsModelled(const std::string& name, const std::string& path);
// The clip's object swells once at its own height, carrying its children, while the mesh at
// `glowPath` glows warm and fades back.
ClipPtr Celebrate(const std::string& name, const std::string& glowPath);
// Holds the object at `path` at `size` (no size by default): a pooled piece waits, unseen or
// small, until it appears.
ClipPtr Hidden(const std::string& path, float size = 0.0f);
// The object at `path` rises, spins once and settles smaller.
ClipPtr Collect(const std::string& path);
// The object at `path` swells and settles back.
ClipPtr Pulse(const std::string& name, const std::string& path);
// The object at `path` travels from one local position to another, scaling as it goes.
ClipPtr Shift(const std::string& name, const std::string& path, glm::vec3 from, glm::vec3 to, float fromScale,
              float toScale, float time);

// Wires a trigger to the clip of the same name.
void AddTriggered(Engine::Animator& animator, const ClipPtr& clip);

} // namespace Scenes::BoardClips
