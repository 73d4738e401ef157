#pragma once

#include "Engine/Behaviour.h"
#include "Engine/Color.h"

namespace Engine
{

// The sun: shines along its object's forward axis. Ambient light comes from a sky colour above
// and a ground colour below; shadow strength 0 casts none.
class Light : public Behaviour
{
public:
    Engine::Color Color() const { return color_; }
    void SetColor(const Engine::Color& color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    Engine::Color AmbientSky() const { return ambientSky_; }
    Engine::Color AmbientGround() const { return ambientGround_; }
    void SetAmbient(const Engine::Color& sky, const Engine::Color& ground)
    {
        ambientSky_ = sky;
        ambientGround_ = ground;
    }
    float ShadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float strength) { shadowStrength_ = strength; }

private:
    Engine::Color color_{1.0f, 0.97f, 0.92f};
    float intensity_ = 0.62f;
    Engine::Color ambientSky_{0.5f, 0.52f, 0.6f};
    Engine::Color ambientGround_{0.34f, 0.32f, 0.38f};
    float shadowStrength_ = 0.45f;
};

} // namespace Engine
