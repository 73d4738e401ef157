#pragma once

#include "Engine/Render/Texture.h"
#include "Engine/UI/Graphic.h"

#include <memory>

namespace Engine::UI
{

// A picture (or, with none, a plain colour) filling its rectangle, tinted by its colour, with
// optionally rounded corners.
class Image : public Graphic
{
public:
    explicit Image(std::shared_ptr<const Engine::Sprite> sprite = nullptr,
                   const Engine::Color& color = Engine::Color::White())
        : Graphic(color), sprite_(std::move(sprite))
    {
    }

    const std::shared_ptr<const Engine::Sprite>& Sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Engine::Sprite> sprite) { sprite_ = std::move(sprite); }
    // In canvas units; clamped to half the shorter side when drawn.
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = radius; }
    // Canvas units of blur at the edge: a soft drop shadow rather than a panel.
    float Softness() const { return softness_; }
    void SetSoftness(float softness) { softness_ = softness; }

private:
    std::shared_ptr<const Engine::Sprite> sprite_;
    float cornerRadius_ = 0.0f;
    float softness_ = 0.0f;
};

// Shows a texture as it is: a downloaded picture or a camera's render texture.
class RawImage : public Graphic
{
public:
    explicit RawImage(std::shared_ptr<Engine::Texture> texture = nullptr)
        : Graphic(Engine::Color::White()), texture_(std::move(texture))
    {
    }

    const std::shared_ptr<Engine::Texture>& Texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Engine::Texture> texture) { texture_ = std::move(texture); }

private:
    std::shared_ptr<Engine::Texture> texture_;
};

} // namespace Engine::UI
