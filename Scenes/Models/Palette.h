/*
 * Compile-time colour constants for the model code, each made from one hex literal, so a shade is
 * picked by name where a primitive is coloured. Changing a value here recolours every use of that
 * name once its users are rebuilt.
 */
#pragma once

#include "Engine/Color.h"

// The soft colours the models share, so the board reads as one set.
namespace Scenes::Models::Palette
{
using Engine::Color;
// Each literal packs red, green and blue from the high byte down: CartRed, 0xE86A5C, is red 232,
// green 106, blue 92. Being inline, a constant stays one object however many sources include the
// header.
inline constexpr Color Steel = Color::Hex(0x9AA3B5);
inline constexpr Color SteelTop = Color::Hex(0xD5DBE6);
inline constexpr Color Wood = Color::Hex(0xA8734F);
inline constexpr Color WoodDark = Color::Hex(0x7E5238);
inline constexpr Color Gold = Color::Hex(0xFFC94A);
inline constexpr Color GoldLight = Color::Hex(0xFFE690);
inline constexpr Color Rock = Color::Hex(0x9C95A3);
inline constexpr Color RockDark = Color::Hex(0x7D7686);
inline constexpr Color Cave = Color::Hex(0x231C2B);
inline constexpr Color Leaf = Color::Hex(0x6CC488);
inline constexpr Color LeafDark = Color::Hex(0x4FA673);
inline constexpr Color LeafLight = Color::Hex(0x9BD979);
inline constexpr Color Bark = Color::Hex(0x8C6246);
inline constexpr Color Snow = Color::Hex(0xF4F7FF);
inline constexpr Color Ice = Color::Hex(0x9FE3F5);
inline constexpr Color Amethyst = Color::Hex(0xC49BF0);
inline constexpr Color CartRed = Color::Hex(0xE86A5C);
inline constexpr Color CartRim = Color::Hex(0xB94E47);
inline constexpr Color Rubber = Color::Hex(0x4A4453);
inline constexpr Color Cream = Color::Hex(0xFFF3DC);
inline constexpr Color Berry = Color::Hex(0xFF8FA8);
inline constexpr Color Cactus = Color::Hex(0x7FC77A);
inline constexpr Color Sand = Color::Hex(0xF1D39B);
inline constexpr Color Carrot = Color::Hex(0xFF9A4D);
inline constexpr Color White = Color::White();
} // namespace Scenes::Models::Palette
