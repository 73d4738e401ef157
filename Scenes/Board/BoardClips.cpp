/*
 * Builds the keyframed clips that move, scale and light the board's pieces. Each builder gets a
 * writable clip from Make, adds tracks for the object at a path, and returns it as a pointer to
 * const, so its tracks are fixed from then on. An empty path means the animator's own object.
 * AddTriggered then registers a clip under its own name, which makes that name the string that
 * fires it.
 */
#include "Scenes/Board/BoardClips.h"

#include "Engine/Animator.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/SceneObject.h"

namespace Scenes::BoardClips
{

namespace
{
std::shared_ptr<Engine::AnimationClip> Make(const std::string& name)
{
    return std::make_shared<Engine::AnimationClip>(name);
}
} // namespace

ClipPtr Slide(const std::string& name, glm::ivec2 step)
{
    // The grid's y becomes the world's z, so a step of {0, 1} moves the tile by (0, 0, 1). The
    // track is an offset because a tile starts from whichever cell it is in, not from the origin.
    const glm::vec3 to(static_cast<float>(step.x), 0.0f, static_cast<float>(step.y));
    auto clip = Make(name);
    // Eases out: most of the way in the first half.
    clip->LocalOffset("", {{0.0f, glm::vec3(0.0f)}, {kSlideTime * 0.5f, to * 0.75f}, {kSlideTime, to}});
    // Pins the full size while sliding, since other clips on the same tile scale this object too
    // and one cut short could leave it small.
    clip->LocalScale("", {{0.0f, glm::vec3(1.0f)}});
    // Raised at the last key's time, so that whoever listens hears of the end only when the whole
    // step has been made.
    clip->AddEvent(kSlideTime, kSlideEnd);
    return clip;
}

ClipPtr PopIn(const std::string& name, const std::string& path, float time, float from)
{
    auto clip = Make(name);
    // The peak is 1.15 of full size whatever `from` is. With a time of 0.25 and `from` 0.3, the
    // size goes from 0.3 to 1.15 at 0.175 s and to 1 at 0.25 s.
    clip->LocalScale(path,
                     {{0.0f, glm::vec3(from)}, {time * 0.7f, glm::vec3(1.15f)}, {time, glm::vec3(1.0f)}});
    return clip;
}

ClipPtr ArriveLate(const std::string& name, const std::string& path, float hold, float time)
{
    auto clip = Make(name);
    // The second zero key keeps the object unseen through the wait; without it the growth would
    // start at once. A hold of 0.35 and a time of 0.25 peak at 0.525 s and end at 0.6 s.
    clip->LocalScale(path, {{0.0f, glm::vec3(0.0f)},
                            {hold, glm::vec3(0.0f)},
                            {hold + time * 0.7f, glm::vec3(1.15f)},
                            {hold + time, glm::vec3(1.0f)}});
    return clip;
}

ClipPtr ShrinkAway(const std::string& name, const std::string& path, float time)
{
    auto clip = Make(name);
    clip->LocalScale(path,
                     {{0.0f, glm::vec3(1.0f)}, {time * 0.3f, glm::vec3(1.1f)}, {time, glm::vec3(0.0f)}});
    return clip;
}

ClipPtr Sink(const std::string& name, const std::string& path, float time, const char* shrinkPath)
{
    auto clip = Make(name);
    // The test is for null, not for emptiness: "" is a real choice that scales the clip's own
    // object, as the cart does, while the sinking below stays on `path`.
    clip->LocalScale(shrinkPath ? std::string(shrinkPath) : path,
                     {{0.0f, glm::vec3(1.0f)}, {time * 0.2f, glm::vec3(1.12f)}, {time, glm::vec3(0.0f)}});
    clip->LocalPosition(path, {{0.0f, glm::vec3(0.0f)},
                               {time * 0.2f, glm::vec3(0.0f, 0.05f, 0.0f)},
                               {time, glm::vec3(0.0f, -0.35f, 0.0f)}});
    return clip;
}

ClipPtr AsModelled(const std::string& name, const std::string& path)
{
    auto clip = Make(name);
    // Both objects are reset because Sink may have left either one at zero scale, depending on its
    // `shrinkPath`.
    clip->LocalScale("", {{0.0f, glm::vec3(1.0f)}});
    clip->LocalPosition(path, {{0.0f, glm::vec3(0.0f)}});
    clip->LocalScale(path, {{0.0f, glm::vec3(1.0f)}});
    return clip;
}

ClipPtr Celebrate(const std::string& name, const std::string& glowPath)
{
    auto clip = Make(name);
    // Wider, never taller: the tile's top stays where the rails and the gold bars rest.
    clip->LocalScale("", {{0.0f, glm::vec3(1.0f)},
                          {0.1f, glm::vec3(1.09f, 1.0f, 1.09f)},
                          {0.22f, glm::vec3(0.97f, 1.0f, 0.97f)},
                          {0.34f, glm::vec3(1.0f)}});
    const auto glow = [](Engine::SceneObject& target, glm::vec4 colour)
    {
        Engine::MeshRenderer* renderer = target.GetComponent<Engine::MeshRenderer>();
        if (!renderer) return;
        Engine::MaterialPropertyBlock block;
        // The current block is read first so that its other values survive the write. The colour
        // goes into the block, not the material, because tiles share their material and all of
        // them would glow.
        renderer->GetPropertyBlock(block);
        block.SetColor(Engine::Material::EmissionProperty,
                       Engine::Color(colour.r, colour.g, colour.b, colour.a));
        renderer->SetPropertyBlock(block);
    };
    clip->Color(glowPath, glow,
                {{0.0f, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)},
                 {0.1f, glm::vec4(0.32f, 0.27f, 0.12f, 1.0f)},
                 {0.4f, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)}});
    return clip;
}

ClipPtr Hidden(const std::string& path, float size)
{
    // The name is fixed, so a default clip set by name must ask for "Hidden".
    auto clip = Make("Hidden");
    clip->LocalScale(path, {{0.0f, glm::vec3(size)}});
    return clip;
}

ClipPtr Collect(const std::string& path)
{
    auto clip = Make("Collect");
    clip->LocalPosition(
        path,
        {{0.0f, glm::vec3(0.0f)}, {0.2f, glm::vec3(0.0f, 0.6f, 0.0f)}, {0.4f, glm::vec3(0.0f, 0.3f, 0.0f)}});
    // A whole turn ends facing the way it began.
    clip->LocalEulerAngles(path, {{0.0f, glm::vec3(0.0f)}, {0.4f, glm::vec3(0.0f, 360.0f, 0.0f)}});
    clip->LocalScale(path, {{0.0f, glm::vec3(1.0f)}, {0.2f, glm::vec3(1.2f)}, {0.4f, glm::vec3(0.6f)}});
    return clip;
}

ClipPtr Pulse(const std::string& name, const std::string& path)
{
    auto clip = Make(name);
    clip->LocalScale(path, {{0.0f, glm::vec3(1.0f)}, {0.15f, glm::vec3(1.2f)}, {0.3f, glm::vec3(1.0f)}});
    return clip;
}

ClipPtr Shift(const std::string& name, const std::string& path, glm::vec3 from, glm::vec3 to, float fromScale,
              float toScale, float time)
{
    auto clip = Make(name);
    // Both ends are absolute, so the object jumps to `from` at the start; swapping the ends gives
    // the return trip, as with the cart's EnterMine and ExitMine.
    clip->LocalPosition(path, {{0.0f, from}, {time, to}});
    clip->LocalScale(path, {{0.0f, glm::vec3(fromScale)}, {time, glm::vec3(toScale)}});
    return clip;
}

void AddTriggered(Engine::Animator& animator, const ClipPtr& clip)
{
    // The clip must not be null, as its name is read next.
    animator.AddClip(clip);
    animator.AddTrigger(clip->Name(), clip->Name());
}

} // namespace Scenes::BoardClips
