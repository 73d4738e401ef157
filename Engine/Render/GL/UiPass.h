#pragma once

#include "Engine/Render/DrawList.h"
#include "Engine/Render/GL/GpuCache.h"
#include "Engine/Render/GL/ShaderProgram.h"
#include "Engine/Render/Text/Font.h"
#include "Engine/Render/Text/TextLayout.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Engine::GL
{

// The interface on top of a frame, in the order given, batched by texture and clip rectangle.
class UiPass
{
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool Valid() const { return program_.Valid() && shadowProgram_.Valid(); }
    std::string Error() const { return program_.Error() + shadowProgram_.Error(); }

    void Draw(const std::vector<UiDraw>& items, int width, int height, Font& font, GpuCache& cache);
    int DrawCalls() const { return drawCalls_; }
    std::size_t Bytes() const;

private:
    struct Vertex
    {
        float x, y, u, v;
        float r, g, b, a;
        float localX, localY;
        float halfWidth, halfHeight, radius, softness;
        float mode;
        float dropU, dropV, rimU, rimV;
    };
    struct Batch
    {
        GLuint texture;
        bool shadow; // glyph shadows, drawn by their own program
        bool clipped;
        glm::vec4 clip;
        std::size_t first;
        std::size_t count;
    };

    void Build(const std::vector<UiDraw>& items, Font& font, GpuCache& cache);
    void AddRect(const UiDraw& item, GLuint texture, bool bottomUp);
    void AddText(const UiDraw& item, Font& font);
    // Text is laid out again only when it, its size or its box changes.
    const TextLayout& Layout(const TextLayoutRequest& request, Font& font);
    void Append(GLuint texture, const UiDraw& item, const Vertex (&quad)[4]);
    void UploadAtlas(GlyphAtlas& atlas);

    ShaderProgram program_;
    ShaderProgram shadowProgram_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    GLuint white_ = 0;
    GLuint atlasTexture_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::size_t indexCapacity_ = 0;
    struct CachedLayout
    {
        TextLayout layout;
        bool used = false;
    };
    std::unordered_map<std::string, CachedLayout> layouts_;
    int layoutGeneration_ = -1;
    std::size_t atlasBytes_ = 0;
    int drawCalls_ = 0;
};

} // namespace Engine::GL
