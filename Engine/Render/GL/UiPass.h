#pragma once

#include "Engine/Render/DrawList.h"
#include "Engine/Render/GL/GpuCache.h"
#include "Engine/Render/GL/PixelRect.h"
#include "Engine/Render/GL/ShaderProgram.h"
#include "Engine/Render/Text/Font.h"
#include "Engine/Render/Text/TextLayout.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Engine::GL
{

// The interface on top of a frame, in the order given, batched by texture and clip rectangle.
// It is laid out first, which tells where it differs from the frame before, then drawn, within
// that part only when the picture under it is kept.
class UiPass
{
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool Valid() const { return program_.Valid() && shadowProgram_.Valid(); }
    std::string Error() const { return program_.Error() + shadowProgram_.Error(); }

    // Lays out this frame's interface; returns the part of the frame where it draws differently
    // from the interface laid out before (render textures differ whenever `targetsDrawn`).
    PixelRect Prepare(const std::vector<UiDraw>& items, int width, int height, Font& font, GpuCache& cache,
                      bool targetsDrawn);
    // Draws what was laid out into the bound framebuffer, inside `area` only.
    void Draw(int width, int height, const PixelRect& area);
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

    void Build(const std::vector<UiDraw>& items, Font& font, GpuCache& cache, int width, int height);
    // Where each item drew this frame and the frame before, and what it drew then.
    struct Footprint
    {
        UiDraw item;
        PixelRect pixels;
        std::uint64_t version; // of its picture
    };
    // The pixels the quads from `first` on cover.
    PixelRect Covered(std::size_t first, const UiDraw& item, int width, int height) const;
    PixelRect Changed(bool targetsDrawn) const;
    void Add(const UiDraw& item, Font& font, GpuCache& cache);
    void AddRect(const UiDraw& item, GLuint texture, bool bottomUp);
    void AddText(const UiDraw& item, Font& font);
    // Text is laid out again only when it, its size or its box changes.
    const TextLayout& Layout(const TextLayoutRequest& request, Font& font);
    void Append(GLuint texture, const UiDraw& item, const Vertex (&quad)[4]);
    // The font's atlases into their textures, the rows that changed (the whole in-use part first).
    void UploadAtlases(Font& font);
    static void UploadAtlas(GlyphAtlas& atlas, GLuint& texture, std::size_t& bytes);

    ShaderProgram program_;
    ShaderProgram shadowProgram_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    GLuint white_ = 0;
    GLuint atlasTexture_ = 0;
    GLuint colorAtlasTexture_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<Footprint> footprints_, keptFootprints_;
    int keptGeneration_ = -1;
    glm::ivec2 keptSize_{0};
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
