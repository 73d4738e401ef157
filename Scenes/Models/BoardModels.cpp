#include "Scenes/Models/BoardModels.h"

#include "Scenes/Models/Decorations.h"
#include "Scenes/Models/MeshBuilder.h"
#include "Scenes/Models/Palette.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <numbers>
#include <vector>

namespace Scenes::Models
{

namespace
{
namespace P = Palette;

constexpr float Gauge = 0.36f; // distance between the two rails
constexpr float RailWidth = 0.055f;
constexpr float RailBottom = 0.035f;
constexpr float SleeperLength = 0.56f;
constexpr float SleeperWidth = 0.1f;
constexpr float SleeperHeight = 0.04f;
constexpr float SleeperSpacing = 0.2f; // five per cell, so neighbouring cells continue the rhythm

// A point on a track's centre line, in (x, z), with its direction of travel.
struct TrackSample
{
    glm::vec2 point;
    glm::vec2 tangent;
};

glm::vec2 Across(glm::vec2 tangent)
{
    return {tangent.y, -tangent.x};
}

glm::vec3 At(glm::vec2 p, float y)
{
    return {p.x, y, p.y};
}

void Rails(MeshBuilder& b, const std::vector<TrackSample>& samples)
{
    for (float side : {-0.5f, 0.5f})
        for (std::size_t i = 0; i + 1 < samples.size(); ++i)
        {
            const TrackSample& s0 = samples[i];
            const TrackSample& s1 = samples[i + 1];
            const glm::vec2 n0 = Across(s0.tangent), n1 = Across(s1.tangent);
            const glm::vec2 c0 = s0.point + n0 * (side * Gauge), c1 = s1.point + n1 * (side * Gauge);
            const glm::vec2 l0 = c0 - n0 * (RailWidth * 0.5f), r0 = c0 + n0 * (RailWidth * 0.5f);
            const glm::vec2 l1 = c1 - n1 * (RailWidth * 0.5f), r1 = c1 + n1 * (RailWidth * 0.5f);
            b.QuadFacing(At(l0, RailTop), At(r0, RailTop), At(r1, RailTop), At(l1, RailTop), {0, 1, 0},
                         P::SteelTop);
            b.QuadFacing(At(l0, RailBottom), At(l1, RailBottom), At(l1, RailTop), At(l0, RailTop), At(-n0, 0),
                         P::Steel);
            b.QuadFacing(At(r0, RailBottom), At(r1, RailBottom), At(r1, RailTop), At(r0, RailTop), At(n0, 0),
                         P::Steel);
        }
}

void Sleeper(MeshBuilder& b, const TrackSample& s, float length = SleeperLength)
{
    const float degrees = glm::degrees(std::atan2(s.tangent.x, s.tangent.y));
    b.Push(Translate(At(s.point, 0.0f)) * RotateY(degrees));
    b.Box({0, SleeperHeight * 0.5f, 0}, {length, SleeperHeight, SleeperWidth}, P::Wood);
    b.Pop();
}

// Straight run from `from` to the cell edge at `to`; sleepers keep the rhythm counted from that
// edge (so neighbouring cells continue it), skipping any closer than `clearRadius` to the cell
// centre, where another run already lays them.
void StraightRun(MeshBuilder& b, glm::vec2 from, glm::vec2 to, float clearRadius = -1.0f)
{
    const glm::vec2 t = glm::normalize(to - from);
    Rails(b, {{from, t}, {to, t}});
    const float length = glm::length(to - from);
    for (float back = SleeperSpacing * 0.5f; back < length; back += SleeperSpacing)
    {
        const glm::vec2 p = to - t * back;
        if (glm::length(p) > clearRadius) Sleeper(b, {p, t});
    }
}

// Quarter circle from the top edge's middle to the right edge's middle, around the top-right corner.
void QuarterTurn(MeshBuilder& b)
{
    constexpr int Steps = 12;
    const glm::vec2 corner(0.5f, 0.5f);
    const float start = std::numbers::pi_v<float>, end = 1.5f * std::numbers::pi_v<float>;
    auto sample = [&](float a) -> TrackSample
    {
        // Travelling from the top edge towards the right edge, the angle grows.
        return {corner + 0.5f * glm::vec2(std::cos(a), std::sin(a)), glm::vec2(-std::sin(a), std::cos(a))};
    };
    std::vector<TrackSample> samples;
    for (int i = 0; i <= Steps; ++i)
        samples.push_back(sample(start + (end - start) * static_cast<float>(i) / Steps));
    Rails(b, samples);
    const float length = 0.25f * std::numbers::pi_v<float>; // quarter of a circle of radius 0.5
    // Four shorter sleepers, spread evenly about the middle of the bend so their corners stay
    // inside the cell.
    for (int k = 0; k < 4; ++k)
    {
        const float s = length * 0.5f + (static_cast<float>(k) - 1.5f) * SleeperSpacing * 0.9f;
        Sleeper(b, sample(start + (end - start) * s / length), SleeperLength - 0.06f);
    }
}

const glm::vec2 Up(0, 0.5f), Down(0, -0.5f), Right(0.5f, 0), Left(-0.5f, 0);
constexpr float MainSleeperReach = SleeperLength * 0.5f + SleeperWidth;
// Steps round a cell block's bevel: at a phone's size a third step shades no smoother, and
// would double the triangles of the board's most drawn model.
constexpr int BevelSteps = 2;
} // namespace

Engine::Mesh Tile()
{
    MeshBuilder b{std::string(Names::Tile)};
    b.RoundedBox({0, -TileHeight * 0.5f, 0}, {0.95f, TileHeight, 0.95f}, 0.11f, P::White, BevelSteps);
    return std::move(b).Build();
}

Engine::Mesh RailStraight()
{
    MeshBuilder b{std::string(Names::RailStraight)};
    StraightRun(b, Down, Up);
    return std::move(b).Build();
}

Engine::Mesh RailTurn()
{
    MeshBuilder b{std::string(Names::RailTurn)};
    QuarterTurn(b);
    return std::move(b).Build();
}

Engine::Mesh RailCross3()
{
    MeshBuilder b{std::string(Names::RailCross3)};
    StraightRun(b, Down, Up);
    StraightRun(b, {Gauge * 0.5f, 0}, Right, MainSleeperReach);
    return std::move(b).Build();
}

Engine::Mesh RailCross4()
{
    MeshBuilder b{std::string(Names::RailCross4)};
    StraightRun(b, Down, Up);
    StraightRun(b, Left, Right, MainSleeperReach);
    return std::move(b).Build();
}

Engine::Mesh GoldBar()
{
    MeshBuilder b{std::string(Names::GoldBar)};
    // A little stack of ingots standing proud of the rails: two side by side, one across on top.
    auto ingot = [&](glm::vec3 base, float yaw)
    {
        b.Push(Translate(base) * RotateY(yaw));
        b.TaperedBox({0, 0, 0}, {0.46f, 0.25f}, {0.36f, 0.17f}, 0.15f, P::Gold);
        b.TaperedBox({0, 0.15f, 0}, {0.36f, 0.17f}, {0.33f, 0.14f}, 0.01f, P::GoldLight);
        b.Pop();
    };
    ingot({0, 0.0f, -0.135f}, 0);
    ingot({0, 0.0f, 0.135f}, 0);
    ingot({0, 0.16f, 0}, 90);
    return std::move(b).Build();
}

Engine::Mesh MineEntrance()
{
    MeshBuilder b{std::string(Names::MineEntrance)};
    // The cell's own block, in rock, then a hill with a timbered mouth facing -z.
    b.RoundedBox({0, -TileHeight * 0.5f, 0}, {0.95f, TileHeight, 0.95f}, 0.11f, P::RockDark, BevelSteps);
    b.Ball({0.0f, 0.0f, 0.12f}, {0.47f, 0.5f, 0.38f}, 2, P::Rock);
    b.Ball({-0.28f, 0.0f, 0.2f}, {0.22f, 0.26f, 0.22f}, 1, P::RockDark);
    b.Ball({0.3f, 0.0f, 0.24f}, {0.2f, 0.22f, 0.2f}, 1, P::Rock);
    // Mouth: a dark arch slightly proud of the hill's face, framed by posts and a lintel.
    const float mouthZ = -0.27f;
    const float archY = 0.12f;
    b.Push(Translate({0, archY, mouthZ}) * RotateX(-90.0f));
    b.Cylinder({0, -0.02f, 0}, 0.17f, 0.17f, 0.04f, 16, P::Cave, false);
    b.Pop();
    b.Box({0, archY * 0.5f, mouthZ - 0.005f}, {0.34f, archY, 0.04f}, P::Cave);
    b.Box({-0.2f, 0.16f, mouthZ - 0.02f}, {0.06f, 0.32f, 0.07f}, P::Wood);
    b.Box({0.2f, 0.16f, mouthZ - 0.02f}, {0.06f, 0.32f, 0.07f}, P::Wood);
    b.Box({0, 0.34f, mouthZ - 0.025f}, {0.52f, 0.07f, 0.08f}, P::WoodDark);
    // Track running out of the mouth to the down edge.
    StraightRun(b, Down, {0, mouthZ});
    return std::move(b).Build();
}

Engine::Mesh Cart()
{
    MeshBuilder b{std::string(Names::Cart)};
    const float wheelRadius = 0.075f;
    const float axleY = RailTop + wheelRadius;
    for (float z : {-0.15f, 0.15f})
    {
        for (float x : {-Gauge * 0.5f, Gauge * 0.5f})
            b.CylinderX({x, axleY, z}, wheelRadius, 0.05f, 12, P::Rubber);
        b.CylinderX({0, axleY, z}, 0.02f, Gauge, 6, P::Steel);
    }
    const float bodyY = axleY + 0.02f;
    b.TaperedBox({0, bodyY, 0}, {0.36f, 0.46f}, {0.48f, 0.58f}, 0.24f, P::CartRed);
    b.TaperedBox({0, bodyY + 0.24f, 0}, {0.5f, 0.6f}, {0.5f, 0.6f}, 0.04f, P::CartRim);
    // Load of ore showing over the rim.
    b.Box({0, bodyY + 0.27f, 0}, {0.42f, 0.02f, 0.52f}, P::Cave);
    b.Ball({-0.08f, bodyY + 0.28f, 0.06f}, {0.1f, 0.08f, 0.1f}, 1, P::Gold);
    b.Ball({0.1f, bodyY + 0.28f, -0.08f}, {0.09f, 0.07f, 0.09f}, 1, P::GoldLight);
    b.Ball({0.05f, bodyY + 0.27f, 0.14f}, {0.08f, 0.06f, 0.08f}, 1, P::Rock);
    return std::move(b).Build();
}

Engine::Mesh GroundSlab()
{
    MeshBuilder b{std::string(Names::GroundSlab)};
    b.Box({0, 0, 0}, {1, 1, 1}, P::White);
    return std::move(b).Build();
}

Engine::Mesh GroundSlabBetween()
{
    MeshBuilder b{std::string(Names::GroundSlabBetween)};
    b.Box({0, 0, 0}, {1, 1, 1}, P::White);
    // A tenth of the width: well past a hairline on the narrowest board, within the neighbours'
    // three units on the widest.
    constexpr float lip = 0.1f;
    for (float side : {-1.0f, 1.0f})
    {
        const float edge = side * 0.5f, outer = side * (0.5f + lip);
        b.QuadFacing({edge, 0.5f, -0.5f}, {outer, 0.5f, -0.5f}, {outer, 0.5f, 0.5f}, {edge, 0.5f, 0.5f},
                     {0, 1, 0}, P::White);
    }
    return std::move(b).Build();
}

Engine::Mesh GroundSlabBeside(float wallX, float wallFrom, float wallTo)
{
    MeshBuilder b{"GroundSlab/Beside"};
    constexpr float h = 0.5f;
    const auto face = [&](glm::vec3 p, glm::vec3 q, glm::vec3 r, glm::vec3 s, glm::vec3 outward)
    { b.QuadFacing(p, q, r, s, outward, P::White); };
    face({-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    face({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    for (float z : {-h, h})
        face({-h, -h, z}, {h, -h, z}, {h, h, z}, {-h, h, z}, {0, 0, z});
    face({-wallX, -h, -h}, {-wallX, -h, h}, {-wallX, h, h}, {-wallX, h, -h}, {-wallX, 0, 0});
    if (wallFrom < wallTo)
        face({wallX, -h, wallFrom}, {wallX, -h, wallTo}, {wallX, h, wallTo}, {wallX, h, wallFrom},
             {wallX, 0, 0});
    return std::move(b).Build();
}

Engine::Mesh HighlightPlate()
{
    MeshBuilder b{std::string(Names::HighlightPlate)};
    // A rounded pad of light under the rails, clear of the tile's edges.
    b.RoundedBox({0, 0.01f, 0}, {0.76f, 0.02f, 0.76f}, 0.009f, P::White, 1);
    return std::move(b).Build();
}

void RegisterModels()
{
    Engine::MeshRegistry::RegisterBuilder(std::string(Names::Tile), Tile);
    Engine::MeshRegistry::RegisterBuilder(std::string(Names::RailStraight), RailStraight);
    Engine::MeshRegistry::RegisterBuilder(std::string(Names::RailTurn), RailTurn);
    Engine::MeshRegistry::RegisterBuilder(std::string(Names::RailCross3), RailCross3);
    Engine::MeshRegistry::RegisterBuilder(std::string(Names::RailCross4), RailCross4);
    Engine::MeshRegistry::RegisterBuilder(std::string(Names::GoldBar), GoldBar);
    Engine::MeshRegistry::RegisterBuilder(std::string(Names::MineEntrance), MineEntrance);
    Engine::MeshRegistry::RegisterBuilder(std::string(Names::Cart), Cart);
    Engine::MeshRegistry::RegisterBuilder(std::string(Names::GroundSlab), GroundSlab);
    Engine::MeshRegistry::RegisterBuilder(std::string(Names::GroundSlabBetween), GroundSlabBetween);
    Engine::MeshRegistry::RegisterBuilder(std::string(Names::HighlightPlate), HighlightPlate);
    for (const Decoration& decoration : Decorations())
        Engine::MeshRegistry::RegisterBuilder(std::string(decoration.name), decoration.build);
}

} // namespace Scenes::Models
