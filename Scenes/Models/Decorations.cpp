/*
 * Builds small scenery meshes from overlapping primitives and lists their builder functions in one
 * table by name. Each builder makes its own MeshBuilder, adds shapes in local coordinates with y =
 * 0 as the ground, and moves the finished mesh out through Build, so builders share no state.
 * Parts are sunk into each other instead of being welded, so moving or resizing one can open a gap
 * beside its neighbour. Decorations() exposes the table, and a mesh is made only when a caller
 * runs an entry's function pointer.
 */
#include "Scenes/Models/Decorations.h"

#include "Scenes/Models/MeshBuilder.h"
#include "Scenes/Models/Palette.h"

#include <array>
#include <cmath>

namespace Scenes::Models
{

namespace
{
namespace P = Palette;
using Engine::Color;

Engine::Mesh PineTree()
{
    MeshBuilder b("");
    b.Cylinder({0, 0, 0}, 0.07f, 0.06f, 0.2f, 7, P::Bark, false);
    // Each higher cone starts below the tip of the one under it: the three span 0.14 to 0.50, 0.32
    // to 0.64 and 0.50 to 0.78. The trunk's top, at 0.2, ends inside the lowest cone.
    b.Cylinder({0, 0.14f, 0}, 0.34f, 0.0f, 0.36f, 8, P::LeafDark, false);
    b.Cylinder({0, 0.32f, 0}, 0.27f, 0.0f, 0.32f, 8, P::Leaf, false);
    b.Cylinder({0, 0.5f, 0}, 0.19f, 0.0f, 0.28f, 8, P::LeafLight, false);
    return std::move(b).Build();
}

Engine::Mesh SnowPine()
{
    MeshBuilder b("");
    b.Cylinder({0, 0, 0}, 0.07f, 0.06f, 0.2f, 7, P::Bark, false);
    b.Cylinder({0, 0.14f, 0}, 0.34f, 0.0f, 0.36f, 8, P::LeafDark, false);
    // The snow must be wider than the green cone at the same height or it would vanish inside it.
    // At y = 0.3 the green has narrowed to 0.34 * (1 - 0.16 / 0.36), about 0.19, so a radius of
    // 0.2 just covers it.
    b.Cylinder({0, 0.3f, 0}, 0.2f, 0.0f, 0.2f, 8, P::Snow, false);
    b.Cylinder({0, 0.36f, 0}, 0.26f, 0.0f, 0.3f, 8, P::LeafDark, false);
    b.Cylinder({0, 0.53f, 0}, 0.15f, 0.0f, 0.17f, 8, P::Snow, false);
    return std::move(b).Build();
}

Engine::Mesh RoundTree()
{
    MeshBuilder b("");
    b.Cylinder({0, 0, 0}, 0.07f, 0.05f, 0.32f, 7, P::Bark, false);
    b.Ball({0, 0.48f, 0}, {0.3f, 0.28f, 0.3f}, 1, P::Leaf);
    b.Ball({0.12f, 0.62f, -0.06f}, {0.17f, 0.16f, 0.17f}, 1, P::LeafLight);
    return std::move(b).Build();
}

Engine::Mesh Rock()
{
    MeshBuilder b("");
    // The stones reach below y = 0, which leaves a broad footprint on the ground instead of a
    // single point of contact.
    b.Ball({0, 0.06f, 0}, {0.28f, 0.22f, 0.24f}, 1, P::Rock);
    b.Ball({0.2f, 0.02f, 0.14f}, {0.14f, 0.12f, 0.13f}, 1, P::RockDark);
    b.Ball({-0.18f, 0.0f, -0.12f}, {0.1f, 0.08f, 0.1f}, 1, P::Rock);
    return std::move(b).Build();
}

Engine::Mesh Bush()
{
    MeshBuilder b("");
    b.Ball({0, 0.12f, 0}, {0.24f, 0.2f, 0.24f}, 1, P::LeafDark);
    b.Ball({0.16f, 0.1f, 0.08f}, {0.16f, 0.15f, 0.16f}, 1, P::Leaf);
    b.Ball({-0.15f, 0.09f, 0.06f}, {0.15f, 0.13f, 0.15f}, 1, P::Leaf);
    // Beads keep the berries cheap: 12 triangles each, against 32 for a ball of detail 1.
    for (const glm::vec3 berry : {glm::vec3(0.05f, 0.3f, -0.1f), glm::vec3(-0.12f, 0.2f, -0.15f),
                                  glm::vec3(0.2f, 0.2f, -0.06f), glm::vec3(-0.02f, 0.26f, 0.14f)})
        b.Bead(berry, glm::vec3(0.035f), P::Berry);
    return std::move(b).Build();
}

Engine::Mesh Crystal()
{
    MeshBuilder b("");
    auto shard = [&](glm::vec3 base, float tiltX, float tiltZ, float height, float radius, Color color)
    {
        // The shard tilts about its own foot first and is then moved to its base; both cylinders
        // are drawn before Pop, so the point stays in line with the shaft. The tilts below lean
        // each outer shard away from the middle.
        b.Push(Translate(base) * RotateX(tiltX) * RotateZ(tiltZ));
        b.Cylinder({0, 0, 0}, radius, radius, height, 6, color, false);
        b.Cylinder({0, height, 0}, radius, 0.0f, radius * 1.6f, 6, color, false);
        b.Pop();
    };
    b.Ball({0, 0.0f, 0}, {0.24f, 0.08f, 0.22f}, 1, P::RockDark);
    shard({0, 0, 0}, 0, 0, 0.42f, 0.09f, P::Amethyst);
    shard({0.1f, 0, 0.06f}, 12, -22, 0.26f, 0.06f, P::Ice);
    shard({-0.1f, 0, -0.04f}, -15, 20, 0.3f, 0.065f, P::Amethyst);
    shard({0.02f, 0, -0.12f}, -25, -5, 0.2f, 0.05f, P::Ice);
    return std::move(b).Build();
}

Engine::Mesh Mushroom()
{
    MeshBuilder b("");
    // Every offset and radius is multiplied by size but the base is not, so a smaller copy keeps
    // its proportions and still stands where it is placed. The stem ends at 0.2 and the cap is
    // centred at 0.22, which hides the stem's top.
    auto mushroom = [&](glm::vec3 base, float size)
    {
        b.Cylinder(base, 0.06f * size, 0.05f * size, 0.2f * size, 8, P::Cream, true);
        b.Ball(base + glm::vec3(0, 0.22f * size, 0), glm::vec3(0.17f, 0.1f, 0.17f) * size, 2, P::CartRed,
               false);
        for (const glm::vec3 spot : {glm::vec3(0.08f, 0.29f, 0.05f), glm::vec3(-0.07f, 0.3f, -0.04f),
                                     glm::vec3(0.0f, 0.31f, -0.09f), glm::vec3(-0.04f, 0.28f, 0.11f)})
            b.Bead(base + spot * size, glm::vec3(0.028f * size), P::Snow);
    };
    mushroom({0, 0, 0}, 1.2f);
    mushroom({0.2f, 0, 0.12f}, 0.7f);
    return std::move(b).Build();
}

Engine::Mesh Cactus()
{
    MeshBuilder b("");
    b.Ball({0, 0.0f, 0}, {0.22f, 0.05f, 0.22f}, 1, P::Sand);
    b.Cylinder({0, 0, 0}, 0.09f, 0.09f, 0.5f, 8, P::Cactus, true);
    b.Ball({0, 0.5f, 0}, glm::vec3(0.09f), 2, P::Cactus, false);
    // A short upright stub bridges trunk and arm: the trunk ends at x = 0.09 and the arm begins at
    // 0.11. The other arm has its own stub, added after its Pop because it is placed in the
    // trunk's coordinates.
    b.Cylinder({0.09f, 0.2f, 0}, 0.05f, 0.05f, 0.04f, 6, P::Cactus, true);
    b.Push(Translate({0.16f, 0.18f, 0}));
    b.Cylinder({0, 0, 0}, 0.05f, 0.05f, 0.16f, 8, P::Cactus, true);
    b.Ball({0, 0.16f, 0}, glm::vec3(0.05f), 1, P::Cactus, false);
    b.Pop();
    b.Push(Translate({-0.15f, 0.28f, 0}));
    b.Cylinder({0, 0, 0}, 0.045f, 0.045f, 0.12f, 8, P::Cactus, true);
    b.Ball({0, 0.12f, 0}, glm::vec3(0.045f), 1, P::Cactus, false);
    b.Pop();
    b.Cylinder({-0.1f, 0.3f, 0}, 0.04f, 0.04f, 0.03f, 6, P::Cactus, true);
    b.Bead({0, 0.6f, 0}, glm::vec3(0.04f), P::Berry);
    return std::move(b).Build();
}

Engine::Mesh Flowers()
{
    MeshBuilder b("");
    const std::array<Color, 3> petals{P::Berry, P::GoldLight, P::Snow};
    const std::array<glm::vec3, 6> spots{glm::vec3(0.0f, 0, 0.0f),     glm::vec3(0.18f, 0, 0.1f),
                                         glm::vec3(-0.16f, 0, 0.14f),  glm::vec3(0.1f, 0, -0.18f),
                                         glm::vec3(-0.12f, 0, -0.12f), glm::vec3(0.24f, 0, -0.04f)};
    b.Dome({0, 0.0f, 0}, {0.32f, 0.04f, 0.3f}, 1, P::LeafDark);
    for (std::size_t i = 0; i < spots.size(); ++i)
    {
        // Heights and petal colours both repeat every three flowers, so each colour has one
        // height: 0.12, 0.16 and 0.20 in the order of petals.
        const float height = 0.12f + 0.04f * static_cast<float>(i % 3);
        b.Stalk(spots[i], 0.012f, height, P::LeafDark);
        b.Bead(spots[i] + glm::vec3(0, height, 0), glm::vec3(0.05f, 0.03f, 0.05f), petals[i % petals.size()]);
    }
    return std::move(b).Build();
}

Engine::Mesh Stump()
{
    MeshBuilder b("");
    b.Cylinder({0, 0, 0}, 0.16f, 0.14f, 0.16f, 9, P::Bark, false);
    // This thin disc rises 0.005 above the bark's top face; lying in the same plane, the two would
    // fight for the same depth.
    b.Cylinder({0, 0.16f, 0}, 0.13f, 0.13f, 0.005f, 9, P::Sand, false);
    // The log's centre is raised by its own radius, 0.07, so it rests on the ground.
    b.Push(Translate({0.1f, 0.07f, 0.22f}) * RotateY(25));
    b.CylinderX({0, 0, 0}, 0.07f, 0.34f, 8, P::Wood);
    b.Pop();
    return std::move(b).Build();
}

Engine::Mesh Snowman()
{
    MeshBuilder b("");
    b.Ball({0, 0.14f, 0}, glm::vec3(0.17f), 2, P::Snow, false);
    b.Ball({0, 0.38f, 0}, glm::vec3(0.12f), 2, P::Snow, false);
    // Turning by -90 degrees about x sends the cone's +y axis to -z, the side where the eyes are.
    b.Push(Translate({0, 0.39f, -0.11f}) * RotateX(-90));
    b.Cylinder({0, 0, 0}, 0.025f, 0.0f, 0.1f, 6, P::Carrot, false);
    b.Pop();
    for (float x : {-0.045f, 0.045f})
        b.Bead({x, 0.43f, -0.1f}, glm::vec3(0.018f), P::Rubber);
    b.Cylinder({0, 0.48f, 0}, 0.09f, 0.09f, 0.1f, 10, P::CartRed, false);
    return std::move(b).Build();
}

Engine::Mesh PalmTree()
{
    MeshBuilder b("");
    // A trunk of stacked, leaning rings, then a crown of drooping leaves.
    glm::vec3 p(0, 0, 0);
    for (int i = 0; i < 5; ++i)
    {
        // Each ring begins with the radius the last one ended with, 0.055 for the second, while
        // the sideways step of 0.025 makes the trunk lean.
        b.Cylinder(p, 0.06f - 0.005f * i, 0.055f - 0.005f * i, 0.12f, 7, i % 2 ? P::Wood : P::Bark, false);
        p += glm::vec3(0.025f, 0.12f, 0);
    }
    for (int k = 0; k < 6; ++k)
    {
        // After the loop above, p is the trunk's top, (0.125, 0.6, 0). The leaf reaches along +z,
        // so it must droop about x before it is spun about y; in the other order the leaves would
        // not all droop outwards.
        b.Push(Translate(p) * RotateY(60.0f * k) * RotateX(28));
        b.TaperedBox({0, 0, 0.14f}, {0.1f, 0.28f}, {0.02f, 0.2f}, 0.02f, k % 2 ? P::Leaf : P::LeafDark);
        b.Pop();
    }
    b.Ball(p, glm::vec3(0.05f), 1, P::WoodDark);
    return std::move(b).Build();
}

// The size must match the number of entries: a larger one would leave entries with an empty name
// and a null build pointer.
constexpr std::array<Decoration, 12> All{{
    {"Decoration/PineTree", PineTree},
    {"Decoration/SnowPine", SnowPine},
    {"Decoration/RoundTree", RoundTree},
    {"Decoration/Rock", Rock},
    {"Decoration/Bush", Bush},
    {"Decoration/Crystal", Crystal},
    {"Decoration/Mushroom", Mushroom},
    {"Decoration/Cactus", Cactus},
    {"Decoration/Flowers", Flowers},
    {"Decoration/Stump", Stump},
    {"Decoration/Snowman", Snowman},
    {"Decoration/PalmTree", PalmTree},
}};
} // namespace

// The span refers to an array with static storage, so it stays valid for the whole run.
std::span<const Decoration> Decorations()
{
    return All;
}

} // namespace Scenes::Models
