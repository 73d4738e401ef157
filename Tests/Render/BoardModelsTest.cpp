/*
 * Builds the board's meshes and checks their vertices, triangles and bounds directly, without
 * drawing a frame. Arms turns a mesh and reduces its vertices at rail height or above to a set of
 * named cell edges, which the track and mine tests compare with the sets they expect. The other
 * tests check that models fit a one-unit cell, can be found by name after registration, and have
 * triangles and normals that face outwards.
 */
#include "Scenes/Models/BoardModels.h"
#include "Scenes/Models/Decorations.h"
#include "Scenes/Models/MeshBuilder.h"
#include "Scenes/Models/Palette.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using namespace Scenes::Models;

namespace
{
// The cell edges a track model's rails reach, after turning it by `angle` about y the way the
// engine turns objects (+90 takes +z to +x).
std::set<std::string> Arms(const Engine::Mesh& mesh, float angle)
{
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(angle), {0, 1, 0});
    std::set<std::string> arms;
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i)
    {
        if (mesh.positions[i].y < RailTop - 1e-4f) continue; // rail tops only, not sleepers
        const glm::vec3 p = glm::vec3(turn * glm::vec4(mesh.positions[i], 1.0f));
        // A cell spans -0.5 to 0.5, so a vertex counts as on an edge from 0.499 outwards. It must
        // also lie within 0.3 of the centre line, which keeps corner vertices from naming an edge.
        // Two rails ending on one edge still give one name, since the result is a set.
        const float along = 0.5f - 1e-3f, across = 0.3f;
        if (p.z > along && std::abs(p.x) < across) arms.insert("up");
        if (p.z < -along && std::abs(p.x) < across) arms.insert("down");
        if (p.x > along && std::abs(p.z) < across) arms.insert("right");
        if (p.x < -along && std::abs(p.z) < across) arms.insert("left");
    }
    return arms;
}
} // namespace

TEST(BoardModelsTest, TrackShapesReachTheEdgesTheAutoTilingExpects)
{
    using Arms_ = std::set<std::string>;
    struct Case
    {
        Engine::Mesh (*model)();
        float angle;
        Arms_ arms;
    };
    // A quarter turn takes up to right, right to down, down to left and left to up, so RailTurn's
    // {up, right} becomes {right, down} at 90.
    const Case cases[] = {
        {RailStraight, 0, {"up", "down"}},
        {RailStraight, 90, {"left", "right"}},
        {RailTurn, 0, {"up", "right"}},
        {RailTurn, 90, {"right", "down"}},
        {RailTurn, 180, {"down", "left"}},
        {RailTurn, 270, {"left", "up"}},
        {RailCross3, 0, {"up", "right", "down"}},
        {RailCross3, 90, {"right", "down", "left"}},
        {RailCross3, 180, {"down", "left", "up"}},
        {RailCross3, 270, {"left", "up", "right"}},
        {RailCross4, 0, {"up", "right", "down", "left"}},
    };
    for (const Case& c : cases)
    {
        const Engine::Mesh mesh = c.model();
        EXPECT_EQ(Arms(mesh, c.angle), c.arms) << mesh.name << " at " << c.angle;
    }
}

TEST(BoardModelsTest, TheMineOpensDownwardsAndItsTrackLeavesThatWay)
{
    const Engine::Mesh mine = MineEntrance();
    // The dark mouth faces -z: its vertices sit on the front of the model.
    float mouthZ = 1.0f, frontZ = 1.0f;
    for (std::size_t i = 0; i < mine.VertexCount(); ++i)
    {
        frontZ = std::min(frontZ, mine.positions[i].z);
        if (mine.colors[i] == Palette::Cave && mine.positions[i].y > 0.05f)
            mouthZ = std::min(mouthZ, mine.positions[i].z);
    }
    EXPECT_LT(mouthZ, -0.25f);
    // Arms sees the whole mine, not just its track, so rock at rail height near the middle of
    // another edge would add a name and fail this.
    EXPECT_EQ(Arms(mine, 0), std::set<std::string>{"down"});
    EXPECT_EQ(Arms(mine, 180), std::set<std::string>{"up"});
}

TEST(BoardModelsTest, EveryModelIsWholeAndStandsInItsCell)
{
    struct Entry
    {
        std::string name;
        Engine::Mesh mesh;
    };
    std::vector<Entry> models;
    for (auto build :
         {Tile, RailStraight, RailTurn, RailCross3, RailCross4, GoldBar, MineEntrance, Cart, HighlightPlate})
    {
        Engine::Mesh mesh = build();
        // A braced list is evaluated left to right, so the name is taken before the mesh is moved
        // away.
        models.push_back({mesh.name, std::move(mesh)});
    }
    // A short list stops the test here; an empty one would otherwise pass the loops below
    // unchecked.
    ASSERT_GE(Decorations().size(), 6u);
    for (const Decoration& d : Decorations())
        models.push_back({std::string(d.name), d.build()});
    for (const Entry& m : models)
    {
        SCOPED_TRACE(m.name);
        EXPECT_TRUE(m.mesh.IsValid());
        EXPECT_GT(m.mesh.TriangleCount(), 0u);
        const Engine::Mesh::Bounds b = m.mesh.GetBounds();
        EXPECT_GE(b.min.x, -0.5f - 1e-3f);
        EXPECT_LE(b.max.x, 0.5f + 1e-3f);
        EXPECT_GE(b.min.z, -0.5f - 1e-3f);
        EXPECT_LE(b.max.z, 0.5f + 1e-3f);
        // Models may reach below y = 0, but no deeper than the tile's own thickness.
        EXPECT_GE(b.min.y, -TileHeight - 1e-3f);
        EXPECT_LT(b.max.y, 1.0f);
    }
    // The ground slab is the unit cube the level builder scales.
    const Engine::Mesh::Bounds slab = GroundSlab().GetBounds();
    EXPECT_EQ(slab.min, glm::vec3(-0.5f));
    EXPECT_EQ(slab.max, glm::vec3(0.5f));
}

TEST(BoardModelsTest, ModelsAreFoundByNameOnceRegistered)
{
    RegisterModels();
    for (std::string_view name :
         {Names::Tile, Names::RailTurn, Names::GoldBar, Names::Cart, Names::GroundSlab})
        EXPECT_NE(Engine::MeshRegistry::Find(name), nullptr) << name;
    for (const Decoration& d : Decorations())
        EXPECT_NE(Engine::MeshRegistry::Find(d.name), nullptr) << d.name;
}

TEST(BoardModelsTest, CheapPrimitivesFaceOutwardsLikeTheBallTheyStandIn)
{
    // Inward faces would be culled: the part would vanish from the camera's side.
    const glm::vec3 centre(0.1f, 0.2f, -0.1f);
    const struct
    {
        const char* name;
        std::function<void(MeshBuilder&)> build;
        std::size_t triangles;
        bool roundAnAxis; // faces away from the upright axis through `centre`, not from the point
        bool aboveOnly;   // nothing under `centre`
    } parts[] = {
        {"ball",
         [&](MeshBuilder& b) {
             b.Ball(centre, {0.05f, 0.03f, 0.05f}, 1, Palette::Berry);
         },
         32, false, false},
        {"bead",
         [&](MeshBuilder& b) {
             b.Bead(centre, {0.05f, 0.03f, 0.05f}, Palette::Berry);
         },
         12, false, false},
        {"dome",
         [&](MeshBuilder& b) {
             b.Dome(centre, {0.3f, 0.04f, 0.3f}, 1, Palette::Leaf);
         },
         16, false, true},
        {"stalk", [&](MeshBuilder& b) { b.Stalk(centre, 0.012f, 0.15f, Palette::Leaf); }, 6, true, true},
    };
    for (const auto& part : parts)
    {
        SCOPED_TRACE(part.name);
        MeshBuilder builder("");
        part.build(builder);
        const Engine::Mesh mesh = std::move(builder).Build();
        EXPECT_EQ(mesh.TriangleCount(), part.triangles);
        for (std::size_t t = 0; t < mesh.TriangleCount(); ++t)
        {
            const glm::vec3 a = mesh.positions[mesh.indices[3 * t]],
                            b = mesh.positions[mesh.indices[3 * t + 1]],
                            c = mesh.positions[mesh.indices[3 * t + 2]];
            // Points to the side from which a, b, c run anticlockwise. Its length is twice the
            // triangle's area, so a collapsed triangle gives zero and fails the strict checks
            // below.
            const glm::vec3 facing = glm::cross(b - a, c - a);
            glm::vec3 out = (a + b + c) / 3.0f - centre;
            // Must come before the height is dropped: the stalk sets both flags, and with y
            // already zero this would pass whatever its shape.
            if (part.aboveOnly) EXPECT_GE(out.y, 0.0f) << "triangle " << t;
            // High on a stalk the offset from the centre is mostly upwards while the wall faces
            // sideways; without y it points straight away from the axis.
            if (part.roundAnAxis) out.y = 0.0f;
            EXPECT_GT(glm::dot(facing, out), 0.0f) << "triangle " << t;
            // Culling goes by winding and lighting by the stored normals, so the two must agree;
            // the first corner's normal stands for the triangle.
            EXPECT_GT(glm::dot(facing, mesh.normals[mesh.indices[3 * t]]), 0.0f) << "triangle " << t;
        }
    }
}
