#pragma once

#include "Engine/Color.h"
#include "Engine/Render/ColorProperties.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine
{

// A shared look: renderers hold materials by pointer, so changing a colour here recolours every
// renderer using it at once. Per-renderer differences go through a MaterialPropertyBlock.
class Material
{
public:
    static constexpr std::string_view ColorProperty = "_Color";
    static constexpr std::string_view EmissionProperty = "_EmissionColor";
    // Highlight colour; its alpha is the glossiness (0 broad and dull, 1 small and sharp).
    static constexpr std::string_view SpecularProperty = "_SpecColor";

    enum class RenderMode
    {
        Opaque,
        // Alpha-blended, drawn after every opaque mesh, far to near.
        Transparent,
    };

    explicit Material(std::string name, const Engine::Color& color = Engine::Color::White(),
                      RenderMode mode = RenderMode::Opaque);

    static std::shared_ptr<Material> Create(std::string name,
                                            const Engine::Color& color = Engine::Color::White(),
                                            RenderMode mode = RenderMode::Opaque)
    {
        return std::make_shared<Material>(std::move(name), color, mode);
    }

    const std::string& Name() const { return name_; }

    // The main colour, "_Color".
    Engine::Color Color() const { return GetColor(ColorProperty); }
    void SetColor(const Engine::Color& value) { SetColor(ColorProperty, value); }

    // A property never set reads as transparent black, like an unset shader input.
    Engine::Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Engine::Color& value) { properties_.Set(property, value); }
    bool HasProperty(std::string_view property) const { return properties_.Find(property).has_value(); }

    RenderMode Mode() const { return mode_; }
    void SetMode(RenderMode mode) { mode_ = mode; }

    // Unlit materials ignore the light: for glows, sky and flat decals.
    bool Unlit() const { return unlit_; }
    void SetUnlit(bool unlit) { unlit_ = unlit; }

    // A tinted emission glows in the surface's own colour: "_EmissionColor" scales "_Color"
    // (as an emission map of the surface would) instead of adding its own grey or hue.
    bool EmissionTinted() const { return emissionTinted_; }
    void SetEmissionTinted(bool tinted) { emissionTinted_ = tinted; }

private:
    std::string name_;
    ColorProperties properties_;
    RenderMode mode_;
    bool unlit_ = false;
    bool emissionTinted_ = false;
};

// Per-renderer overrides of named colour properties, read and written back as a whole.
class MaterialPropertyBlock
{
public:
    void SetColor(std::string_view property, const Engine::Color& value) { properties_.Set(property, value); }
    // The override, or transparent black when the block has none for this property.
    Engine::Color GetColor(std::string_view property) const
    {
        return properties_.Find(property).value_or(Engine::Color::Clear());
    }
    bool HasProperty(std::string_view property) const { return properties_.Find(property).has_value(); }
    bool IsEmpty() const { return properties_.Empty(); }
    void Clear() { properties_.Clear(); }

    // The override if present, otherwise the material's value.
    Engine::Color Resolve(const Material& material, std::string_view property) const
    {
        return properties_.Find(property).value_or(material.GetColor(property));
    }

private:
    ColorProperties properties_;
};

} // namespace Engine
