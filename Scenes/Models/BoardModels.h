#pragma once

#include "Engine/Render/Mesh.h"

#include <array>
#include <string_view>

namespace Scenes::Models
{

// Registry names of the board's models. Board models sit on a one-unit cell centred on the origin
// with the cell's top at y = 0; the track shapes have their arms at rotation 0 as the auto-tiling
// expects (Straight: up and down; Turn: up and right; Cross3: up, right, down; Cross4: all four),
// up being +z. The mine opens towards -z.
namespace Names
{
inline constexpr std::string_view Tile = "Tile";
inline constexpr std::string_view RailStraight = "Rails/Straight";
inline constexpr std::string_view RailTurn = "Rails/Turn";
inline constexpr std::string_view RailCross3 = "Rails/Cross3";
inline constexpr std::string_view RailCross4 = "Rails/Cross4";
inline constexpr std::string_view GoldBar = "GoldBar";
inline constexpr std::string_view MineEntrance = "MineEntrance";
inline constexpr std::string_view Cart = "Cart";
// A unit cube centred on the origin, to be scaled into a ground slab.
inline constexpr std::string_view GroundSlab = "GroundSlab";
// The same with its top reaching past its left and right sides, for a slab laid between two
// others: their tops overlap it instead of meeting it along a line, where a rasteriser may leave
// hairline gaps.
inline constexpr std::string_view GroundSlabBetween = "GroundSlab/Between";
// A flat rounded square just above the cell top, for path highlights.
inline constexpr std::string_view HighlightPlate = "HighlightPlate";
} // namespace Names

inline constexpr float TileHeight = 0.6f;
inline constexpr float RailTop = 0.085f; // where a cart's wheels run

Engine::Mesh Tile();
Engine::Mesh RailStraight();
Engine::Mesh RailTurn();
Engine::Mesh RailCross3();
Engine::Mesh RailCross4();
Engine::Mesh GoldBar();
Engine::Mesh MineEntrance();
Engine::Mesh Cart();
Engine::Mesh GroundSlab();
Engine::Mesh GroundSlabBetween();
// A ground slab along one side of the board, its wall facing the board (at x = `wallX`, ±0.5) only
// from z = `wallFrom` to `wallTo`, where the board's rows lie. Further on, the wall would stand
// under the top or bottom slab, meeting the ground's top along a line some rasterisers show as a
// hairline, or bare where the side runs on past their ends.
Engine::Mesh GroundSlabBeside(float wallX, float wallFrom, float wallTo);
Engine::Mesh HighlightPlate();

// Binds every board and decoration model name to its builder in the mesh registry.
void RegisterModels();

} // namespace Scenes::Models
