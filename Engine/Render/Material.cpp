/*
 * Stores a material's main colour as one named property among the rest, read back through the same
 * lookup.
 */
#include "Engine/Render/Material.h"

namespace Engine
{

Material::Material(std::string name, const Engine::Color& color, RenderMode mode)
    : name_(std::move(name)), mode_(mode)
{
    properties_.Set(ColorProperty, color);
}

Engine::Color Material::GetColor(std::string_view property) const
{
    return properties_.Find(property).value_or(Engine::Color::Clear());
}

} // namespace Engine
