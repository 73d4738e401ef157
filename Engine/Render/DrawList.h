#pragma once

#include "Engine/Color.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/Text/TextLayout.h"
#include "Engine/Render/Texture.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

// What one frame draws, gathered from the scene: the drawing backend needs nothing else, so it can
// be fed by hand in tests and benchmarks.
struct MeshDraw
{
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 model{1.0f};
    Engine::Color color = Engine::Color::White();
    Engine::Color emission = Engine::Color::Clear();
    Engine::Color specular = Engine::Color::Clear(); // rgb strength, a glossiness in [0, 1]
    bool transparent = false;
    bool unlit = false;
    bool castShadows = true;
};

struct LightSetup
{
    glm::vec3 towardsLight{0.3f, 0.9f, -0.3f}; // unit vector pointing at the sun
    Engine::Color color = Engine::Color(1.0f, 0.97f, 0.92f);
    float intensity = 0.62f;
    Engine::Color ambientSky = Engine::Color(0.5f, 0.52f, 0.6f);
    Engine::Color ambientGround = Engine::Color(0.34f, 0.32f, 0.38f);
    float shadowStrength = 0.45f; // 0 turns shadows off
};

struct CameraView
{
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    Engine::Color background = Engine::Color(0.55f, 0.75f, 0.9f);
    std::shared_ptr<RenderTexture> target; // null: the frame itself
};

// One UI element, already placed in frame pixels (origin bottom-left).
struct UiDraw
{
    enum class Kind
    {
        Rect, // plain or textured rectangle, optionally rounded
        Text, // a laid-out string
    };
    Kind kind = Kind::Rect;
    std::array<glm::vec2, 4> corners{}; // bottom-left, top-left, top-right, bottom-right
    Engine::Color color = Engine::Color::White();
    float cornerRadius = 0.0f; // pixels
    float softness = 0.0f;     // pixels of blur at the edge (soft shadows); 0 is a crisp edge
    std::shared_ptr<Texture> texture;
    std::string text;
    int pixelSize = 16;
    int minPixelSize = 0; // shrunk to fit the box down to this; 0 keeps pixelSize
    float alignX = 0.0f;
    float alignY = 0.0f;
    bool wrap = true;
    Engine::Color shadow = Engine::Color::Clear(); // a soft rim and a drop under text; clear for none
    bool clipped = false;
    glm::vec4 clip{0.0f}; // x0, y0, x1, y1 in pixels
};

// How a text item is laid out in its box.
inline TextLayoutRequest TextRequestOf(const UiDraw& item)
{
    TextLayoutRequest request;
    request.text = item.text;
    request.pixelSize = item.pixelSize;
    request.minPixelSize = item.minPixelSize;
    request.boxWidth = glm::length(item.corners[3] - item.corners[0]);
    request.boxHeight = glm::length(item.corners[1] - item.corners[0]);
    request.alignX = item.alignX;
    request.alignY = item.alignY;
    request.wrap = item.wrap;
    return request;
}

struct DrawList
{
    std::vector<CameraView> cameras; // render-texture cameras first, the frame's camera last
    LightSetup light;
    std::vector<MeshDraw> meshes;
    std::vector<UiDraw> ui;
    Engine::Color clearColor = Engine::Color(0.55f, 0.75f, 0.9f); // when no camera draws the frame
};

} // namespace Engine
