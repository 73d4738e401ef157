#pragma once

#include "Engine/Color.h"

// Colours of the interface.
namespace Scenes::Palette
{
inline constexpr Engine::Color CREAM = Engine::Color::Hex(0xFFF8EA, 0.94f);
inline constexpr Engine::Color INK = Engine::Color::Hex(0x3D3A4B);
inline constexpr Engine::Color ORANGE = Engine::Color::Hex(0xFF9F43);
inline constexpr Engine::Color GREEN = Engine::Color::Hex(0x2ECC71);
inline constexpr Engine::Color BLUE = Engine::Color::Hex(0x54A0FF);
inline constexpr Engine::Color SHADE = Engine::Color::Hex(0x1E1B2E, 0.6f);
inline constexpr Engine::Color GOLD = Engine::Color::Hex(0xF7B731);
// Windows that open over the start screen hide what is under them; a switch that is off; the
// shadow under floating windows.
inline constexpr Engine::Color CARD = Engine::Color::Hex(0xFFF8EA);
inline constexpr Engine::Color MUTED = Engine::Color::Hex(0xC4C0D2);
inline constexpr Engine::Color DROP = Engine::Color::Hex(0x1E1B2E, 0.35f);
} // namespace Scenes::Palette
