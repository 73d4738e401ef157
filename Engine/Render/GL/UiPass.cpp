/*
 * Turns a frame's interface items into textured quads on the CPU, works out which pixels differ
 * from the frame before, and draws the quads inside a given area. Prepare() lays out text, fills
 * the vertex and batch lists through Build(), sends new glyph rows to the GPU and compares each
 * item's footprint with the kept ones. Draw() then sends those vertices and issues one call a
 * batch, so it has to follow a Prepare() of the same size. Layouts and texture coordinates hold
 * good for one generation of the glyph atlas, which is why the generation is checked at several
 * steps.
 */
#include "Engine/Render/GL/UiPass.h"

#include "Engine/Render/GL/Shaders.h"
#include "Engine/Render/ShownFrame.h"
#include "Engine/Render/GL/TextureStorage.h"
#include "Engine/Render/Text/TextLayout.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Engine::GL
{

namespace
{
// The fragment shader splits the first two modes at 0.5: below it the whole texel multiplies the
// colour, above it the red channel scales the alpha. The third mode makes Append() pick the shadow
// program.
constexpr float ModeTexture = 0.0f;
constexpr float ModeGlyph = 1.0f;
constexpr float ModeGlyphShadow = 2.0f;
// Stands for no limit: as a clip it lies far outside a frame, and as a glyph's half size it puts
// every fragment deep inside the rounded rectangle, where the edge fade is 1.
constexpr float NoClipEdge = 1e6f;
} // namespace

// The vertex array remembers the attribute layout and the index buffer bound while it is current,
// so Draw() gets both back by binding it. It is unbound at the end so that later index buffer
// bindings elsewhere do not replace the one it holds.
UiPass::UiPass()
    : program_(Shaders::UiVertex, Shaders::UiFragment), shadowProgram_(Shaders::UiVertex, Shaders::UiShadowFragment)
{
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    constexpr GLsizei stride = sizeof(Vertex);
    auto attribute = [&](GLuint index, GLint size, std::size_t offset)
    {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, x));
    attribute(1, 2, offsetof(Vertex, u));
    attribute(2, 4, offsetof(Vertex, r));
    attribute(3, 2, offsetof(Vertex, localX));
    attribute(4, 4, offsetof(Vertex, halfWidth));
    attribute(5, 1, offsetof(Vertex, mode));
    attribute(6, 4, offsetof(Vertex, dropU));
    glBindVertexArray(0);

    // Plain rectangles sample this single white texel, which leaves their colour as it is, so they
    // need no shader of their own.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with the one level given here the texture
    // would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

UiPass::~UiPass()
{
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteTextures(1, &white_);
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
    if (colorAtlasTexture_) glDeleteTextures(1, &colorAtlasTexture_);
}

// The vertex part is counted from the capacity of the CPU list, which is at least as large as the
// buffer last sent from it.
std::size_t UiPass::Bytes() const
{
    return atlasBytes_ + vertices_.capacity() * sizeof(Vertex) + indexCapacity_ * sizeof(std::uint32_t);
}

// Adds four vertices, opening a new batch when texture, program or clip differ from the last
// one's. Only the last batch is ever extended: items are painted back to front, and joining an
// earlier batch would put a quad under things it should cover.
void UiPass::Append(GLuint texture, const UiDraw& item, const Vertex (&quad)[4])
{
    const glm::vec4 clip =
        item.clipped ? item.clip : glm::vec4(-NoClipEdge, -NoClipEdge, NoClipEdge, NoClipEdge);
    const bool shadow = quad[0].mode == ModeGlyphShadow;
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().shadow != shadow ||
        batches_.back().clipped != item.clipped || batches_.back().clip != clip)
        batches_.push_back({texture, shadow, item.clipped, clip, vertices_.size(), 0});
    vertices_.insert(vertices_.end(), std::begin(quad), std::end(quad));
    batches_.back().count += 4;
}

// Corners may be rotated, so the size comes from the edge lengths and the quad grows along its own
// axes. The shader gets the true half size while the local coordinates span the grown quad: with
// softness 4 the quad grows by 2, and the fade runs from full at 2 pixels inside the edge to
// nothing at 2 outside.
void UiPass::AddRect(const UiDraw& item, GLuint texture, bool bottomUp)
{
    const auto& c = item.corners; // bottom-left, top-left, top-right, bottom-right
    const glm::vec2 right = c[3] - c[0], up = c[1] - c[0];
    const float width = glm::length(right), height = glm::length(up);
    if (width <= 0.0f || height <= 0.0f) return;
    // Soft edges blur outwards as much as inwards: grow the quad so the outer half shows.
    const float grow = item.softness * 0.5f;
    const glm::vec2 ex = right / width * grow, ey = up / height * grow;
    const glm::vec2 corners[4] = {c[0] - ex - ey, c[1] - ex + ey, c[2] + ex + ey, c[3] + ex - ey};
    const float hw = width * 0.5f, hh = height * 0.5f;
    // A radius above half the shorter side would break the distance formula: a 100 by 20 rectangle
    // asking for 30 gets 10, a full round end.
    const float radius = std::min(item.cornerRadius, std::min(hw, hh));
    const float gx = hw + grow, gy = hh + grow;
    const float localX[4] = {-gx, -gx, gx, gx}, localY[4] = {-gy, gy, gy, -gy};
    // Pictures: first row at the top; render targets: first row at the bottom.
    const float u[4] = {0, 0, 1, 1};
    const float v[4] = {bottomUp ? 0.0f : 1.0f, bottomUp ? 1.0f : 0.0f, bottomUp ? 1.0f : 0.0f,
                        bottomUp ? 0.0f : 1.0f};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i)
        quad[i] = {corners[i].x, corners[i].y, u[i],         v[i],          item.color.r,
                   item.color.g, item.color.b, item.color.a, localX[i],     localY[i],
                   hw,           hh,           radius,       item.softness, ModeTexture,
                   0,            0,            0,            0};
    Append(texture, item, quad);
}

// Returns the cached layout, or makes one. The reference survives later insertions into the map
// but not a clear or Prepare()'s pruning, so use it before asking for another layout.
const TextLayout& UiPass::Layout(const TextLayoutRequest& request, Font& font)
{
    if (layoutGeneration_ != font.Atlas().Generation()) layouts_.clear();
    // The key is the text followed by the raw bytes of seven floats. That tail has a fixed length,
    // so two different requests cannot run together into one key.
    std::string key(request.text);
    for (float number : {static_cast<float>(request.pixelSize), static_cast<float>(request.minPixelSize),
                         request.boxWidth, request.boxHeight, request.alignX, request.alignY, request.wrap ? 1.0f : 0.0f})
        key.append(reinterpret_cast<const char*>(&number), sizeof number);
    auto found = layouts_.find(key);
    if (found == layouts_.end())
    {
        TextLayout layout = LayoutText(font, request);
        // Laying out may have filled and cleared the atlas: what was kept is stale then.
        if (layoutGeneration_ != font.Atlas().Generation()) layouts_.clear();
        // Recorded after laying out, since that step can itself move the atlas on. The new layout
        // enters the map after any clearing, so it is not thrown out with the stale ones.
        layoutGeneration_ = font.Atlas().Generation();
        found = layouts_.emplace(std::move(key), CachedLayout{std::move(layout)}).first;
    }
    // Build() resets this mark and Prepare() drops the entries still without it, so the cache
    // holds what the current frame shows.
    found->second.used = true;
    return found->second.layout;
}

// Places the glyph quads along the item's own axes, so rotated text follows its box. All shadows
// are appended before any letter.
void UiPass::AddText(const UiDraw& item, Font& font)
{
    const auto& c = item.corners;
    const glm::vec2 right = c[3] - c[0], up = c[1] - c[0];
    const float width = glm::length(right), height = glm::length(up);
    if (width <= 0.0f || height <= 0.0f || item.text.empty()) return;
    const glm::vec2 ux = right / width, uy = up / height;
    const TextLayout& layout = Layout(TextRequestOf(item), font);
    // The first colour glyph made the colour atlas: its texture must exist before quads name it.
    if (font.ColorAtlas() && !colorAtlasTexture_) UploadAtlases(font);
    const float scale = 1.0f / static_cast<float>(font.Atlas().Size());
    const float colorScale = font.ColorAtlas() ? 1.0f / static_cast<float>(font.ColorAtlas()->Size()) : 0.0f;
    const glm::vec2 topLeft = c[1];
    // Layout space runs down from the top-left corner.
    auto at = [&](float x, float y) { return topLeft + ux * x - uy * y; };
    // Adds one glyph's quad, corners in the same order as AddRect(). Position and atlas
    // coordinates widen by the same amount, counting one texel as one pixel, so a grown shadow
    // quad gains margin without enlarging the letter.
    auto glyph = [&](const TextLayout::Quad& g, float grow, const Engine::Color& color, float mode,
                     const glm::vec4& shadow)
    {
        const glm::vec2 p[4] = {at(g.x0 - grow, g.y1 + grow), at(g.x0 - grow, g.y0 - grow),
                                at(g.x1 + grow, g.y0 - grow), at(g.x1 + grow, g.y1 + grow)};
        // Pixel coordinates in the atlas become 0 to 1: in an atlas 1024 wide, a glyph at 256 that
        // is 32 wide spans 0.25 to 0.28125.
        const float s = g.color ? colorScale : scale;
        const float u0 = g.atlasX * s, u1 = (g.atlasX + g.width) * s;
        const float v0 = g.atlasY * s, v1 = (g.atlasY + g.height) * s;
        const float gu = grow * s;
        const float u[4] = {u0 - gu, u0 - gu, u1 + gu, u1 + gu}, v[4] = {v1 + gu, v0 - gu, v0 - gu, v1 + gu};
        // Fill quads never reach the rounding below; shadow quads read their glyph's box.
        const glm::vec4 shape = mode == ModeGlyphShadow ? glm::vec4(u0, v0, u1, v1)
                                                        : glm::vec4(NoClipEdge, NoClipEdge, 0, 0);
        Vertex quad[4];
        for (int i = 0; i < 4; ++i)
            quad[i] = {p[i].x,  p[i].y,  u[i],     v[i],     color.r,  color.g,  color.b,  color.a,
                       0,       0,       shape.x,  shape.y,  shape.z,  shape.w,  mode,     shadow.x,
                       shadow.y, shadow.z, shadow.w};
        Append(g.color ? colorAtlasTexture_ : atlasTexture_, item, quad);
    };
    if (item.shadow.a > 0.0f)
    {
        // A rim round the letters and a drop below them, in screen pixels, turned into the atlas.
        const float rim = std::max(1.0f, 0.045f * static_cast<float>(layout.pixelSize));
        // The drop points straight down the screen even when the text is turned, so it is
        // projected on the text's axes before scaling to the atlas. The sign of the second part
        // flips because atlas rows run downwards.
        const glm::vec2 drop(0.0f, -0.08f * static_cast<float>(layout.pixelSize));
        auto toAtlas = [&](glm::vec2 offset) { return glm::vec2(glm::dot(offset, ux), -glm::dot(offset, uy)) * scale; };
        const glm::vec2 dropUv = toAtlas(drop);
        const glm::vec4 shadow(dropUv.x, dropUv.y, rim * scale, rim * scale);
        // The quad must hold the furthest reach of rim and drop together. At 20 pixels the rim is
        // held at its minimum of 1 and the drop is 1.6, so the quad grows by 3.
        const float grow = std::ceil(rim + glm::length(drop));
        // Colour glyphs carry their own outlines.
        for (const TextLayout::Quad& g : layout.quads)
            if (!g.color) glyph(g, grow, item.shadow, ModeGlyphShadow, shadow);
    }
    // A colour glyph keeps its colours and fades with the text.
    const Engine::Color asDrawn(1.0f, 1.0f, 1.0f, item.color.a);
    // The letters come in a second pass over the quads, so one letter's shadow never darkens the
    // letter before it.
    for (const TextLayout::Quad& g : layout.quads)
        glyph(g, 0.0f, g.color ? asDrawn : item.color, g.color ? ModeTexture : ModeGlyph, glm::vec4(0.0f));
}

void UiPass::UploadAtlases(Font& font)
{
    std::size_t coverageBytes = 0, colorBytes = 0;
    UploadAtlas(font.Atlas(), atlasTexture_, coverageBytes);
    if (font.ColorAtlas()) UploadAtlas(*font.ColorAtlas(), colorAtlasTexture_, colorBytes);
    atlasBytes_ = std::max(atlasBytes_, coverageBytes + colorBytes);
}

// Creates the texture on first use and afterwards sends the changed rows alone. The byte count is
// set on both paths, even when nothing is sent.
void UiPass::UploadAtlas(GlyphAtlas& atlas, GLuint& texture, std::size_t& bytes)
{
    const bool color = atlas.Channels() == 4;
    const GLenum format = color ? GL_RGBA : GL_RED;
    const std::size_t row = static_cast<std::size_t>(atlas.Size()) * static_cast<std::size_t>(atlas.Channels());
    bytes = row * static_cast<std::size_t>(atlas.Size());
    // One-channel rows are tightly packed; the default alignment of 4 would skew an atlas whose
    // width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!texture)
    {
        // Only the rows in use: copying all of a large, mostly empty atlas would hold up the first
        // frame. Rows below are sent as glyphs fill them, before anything samples them.
        texture = CreateTexture(color ? GL_RGBA8 : GL_R8, atlas.Size(), atlas.Size());
        // The range is discarded because every used row is sent just below.
        atlas.TakeDirtyRows();
        if (atlas.UsedRows() > 0)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.Size(), atlas.UsedRows(), format, GL_UNSIGNED_BYTE,
                            atlas.Pixels().data());
        return;
    }
    // Strips span the full width, so the source pointer only skips whole rows: for rows 100 to 120
    // of a one-channel atlas 512 wide, 20 rows go up from byte 51200.
    const auto [begin, end] = atlas.TakeDirtyRows();
    if (begin >= end) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, atlas.Size(), end - begin, format, GL_UNSIGNED_BYTE,
                    atlas.Pixels().data() + static_cast<std::size_t>(begin) * row);
}

void UiPass::Add(const UiDraw& item, Font& font, GpuCache& cache)
{
    if (item.kind == UiDraw::Kind::Text)
        AddText(item, font);
    else if (item.texture)
    {
        const GpuCache::GpuTexture texture = cache.Texture(item.texture);
        AddRect(item, texture.id, texture.bottomUp);
    }
    else
        AddRect(item, white_, false);
}

// Starts from empty lists, so Prepare() can run it twice in a frame.
void UiPass::Build(const std::vector<UiDraw>& items, Font& font, GpuCache& cache, int width, int height)
{
    vertices_.clear();
    batches_.clear();
    footprints_.clear();
    for (auto& [key, cached] : layouts_)
        cached.used = false;
    // Batches store the texture's id, so it must exist before the first glyph is appended.
    if (!atlasTexture_) UploadAtlases(font);
    for (const UiDraw& item : items)
    {
        const std::size_t first = vertices_.size();
        // A fully transparent item adds no quads but still gets a footprint with an empty area,
        // which keeps footprints and items in step for Changed().
        if (item.color.a > 0.0f) Add(item, font, cache);
        const auto* picture = dynamic_cast<const Texture2D*>(item.texture.get());
        footprints_.push_back({item, Covered(first, item, width, height), picture ? picture->Version() : 0});
    }
}

// Measures the vertices appended since `first`, so soft edges and shadow margins are counted in.
// Unclipped vertices from 10.4 to 20.2 give columns 9 up to, not including, 22. An item that added
// nothing covers nothing.
PixelRect UiPass::Covered(std::size_t first, const UiDraw& item, int width, int height) const
{
    if (first == vertices_.size()) return {};
    glm::vec2 low(vertices_[first].x, vertices_[first].y), high = low;
    for (std::size_t i = first; i < vertices_.size(); ++i)
    {
        low = glm::min(low, glm::vec2(vertices_[i].x, vertices_[i].y));
        high = glm::max(high, glm::vec2(vertices_[i].x, vertices_[i].y));
    }
    if (item.clipped)
    {
        low = glm::max(low, glm::vec2(item.clip.x, item.clip.y));
        high = glm::min(high, glm::vec2(item.clip.z, item.clip.w));
    }
    return PixelRect::Around(low, high, width, height);
}

PixelRect UiPass::Changed(bool targetsDrawn) const
{
    const auto same = [&](const Footprint& now, const Footprint& was)
    {
        // A render texture can show a new picture while the item naming it stays equal, so it
        // counts as changed whenever targets were drawn this frame.
        const bool target = dynamic_cast<const RenderTexture*>(now.item.texture.get()) != nullptr;
        return SameUiDraw(now.item, was.item) && now.version == was.version && !(target && targetsDrawn);
    };
    PixelRect changed;
    const auto add = [&](const Footprint& footprint) { changed.Add(footprint.pixels); };
    // With equal counts, items are compared place by place. A changed one adds both its old and
    // its new area, as the old spot must be painted over too.
    if (footprints_.size() == keptFootprints_.size())
    {
        for (std::size_t i = 0; i < footprints_.size(); ++i)
            if (!same(footprints_[i], keptFootprints_[i]))
            {
                add(footprints_[i]);
                add(keptFootprints_[i]);
            }
        return changed;
    }
    // Items came or went: what stands the same before and after them is drawn as it was, each
    // item between is drawn again where it was and where it is.
    const std::size_t shorter = std::min(footprints_.size(), keptFootprints_.size());
    // Matching runs at both ends are skipped. Going from A B C D to A X B C D gives head 1 and
    // tail 3, which leaves just X to draw.
    std::size_t head = 0, tail = 0;
    while (head < shorter && same(footprints_[head], keptFootprints_[head]))
        ++head;
    // The limit keeps head and tail from claiming the same item: going from A A to A, head is 1
    // and tail must stay 0, or the ranges below would end before they begin.
    while (tail < shorter - head &&
           same(footprints_[footprints_.size() - 1 - tail], keptFootprints_[keptFootprints_.size() - 1 - tail]))
        ++tail;
    const auto skip = [](std::size_t count) { return static_cast<std::ptrdiff_t>(count); };
    std::for_each(footprints_.begin() + skip(head), footprints_.end() - skip(tail), add);
    std::for_each(keptFootprints_.begin() + skip(head), keptFootprints_.end() - skip(tail), add);
    return changed;
}

// Returns the area to draw again compared with the last call. The caller has to act on it, because
// the next call takes this frame as already shown.
PixelRect UiPass::Prepare(const std::vector<UiDraw>& items, int width, int height, Font& font, GpuCache& cache,
                          bool targetsDrawn)
{
    // A full atlas is cleared while laying out; glyphs placed before that are stale, so lay out again.
    const int generation = font.Atlas().Generation();
    Build(items, font, cache, width, height);
    if (font.Atlas().Generation() != generation) Build(items, font, cache, width, height);
    std::erase_if(layouts_, [](const auto& entry) { return !entry.second.used; });
    // Comes after the layouts, which may have added glyphs, and before Draw() samples them.
    UploadAtlases(font);
    // Glyphs that moved in a new atlas are the same letters, but not worth telling apart.
    const bool comparable = keptSize_ == glm::ivec2(width, height) && keptGeneration_ == font.Atlas().Generation();
    const PixelRect changed = comparable ? Changed(targetsDrawn) : PixelRect{0, 0, width, height};
    // Replaced only after the comparison, which needs the previous frame's footprints.
    keptFootprints_ = footprints_;
    keptGeneration_ = font.Atlas().Generation();
    keptSize_ = {width, height};
    return changed;
}

// Draws into the framebuffer the caller has bound, touching no pixel outside `area`. The call
// count is reset first, so a skipped draw reports 0.
void UiPass::Draw(int width, int height, const PixelRect& area)
{
    drawCalls_ = 0;
    if (!Valid() || vertices_.empty() || area.Empty()) return;

    const std::size_t quads = vertices_.size() / 4;
    glBindVertexArray(vao_);
    // The indices are the same for any content, so they are rebuilt only when too few, with room
    // for twice the need: 100 quads reserve 1200 indices. Quad 1 uses 4, 5, 6 and 4, 6, 7.
    if (quads * 6 > indexCapacity_)
    {
        std::vector<std::uint32_t> indices;
        indexCapacity_ = quads * 6 * 2;
        indices.reserve(indexCapacity_);
        for (std::uint32_t q = 0; q < indexCapacity_ / 6; ++q)
            indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    // The array buffer binding is not part of the vertex array's state, so it is set again before
    // the upload.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);

    // Uniforms belong to each program, so both are set. The main program comes last and stays in
    // use, which `current` below relies on.
    for (const ShaderProgram* program : {&shadowProgram_, &program_})
    {
        program->Use();
        glUniform2f(program->Uniform("uTargetSize"), static_cast<float>(width), static_cast<float>(height));
        glUniform1i(program->Uniform("uTexture"), 0);
    }
    const ShaderProgram* current = &program_;
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    // An upright quad winds clockwise, which GL counts as a back face by default, so culling would
    // remove it.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses a factor of one for the source so an opaque target stays opaque: 0.5 over 1 gives
    // 0.5 + 0.5 = 1, where the colour's factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    for (const Batch& batch : batches_)
    {
        PixelRect inside = area;
        // The clip is rounded outwards to whole pixels, so 10.6 to 20.2 becomes 10 to 21, and then
        // cut to the area being drawn.
        if (batch.clipped)
            inside = {std::max(area.x0, static_cast<int>(std::floor(batch.clip.x))),
                      std::max(area.y0, static_cast<int>(std::floor(batch.clip.y))),
                      std::min(area.x1, static_cast<int>(std::ceil(batch.clip.z))),
                      std::min(area.y1, static_cast<int>(std::ceil(batch.clip.w)))};
        // Besides saving a call, this keeps negative sizes from glScissor, which rejects them.
        if (inside.Empty()) continue;
        glScissor(inside.x0, inside.y0, inside.Width(), inside.Height());
        const ShaderProgram* program = batch.shadow ? &shadowProgram_ : &program_;
        if (program != current) program->Use();
        current = program;
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        // Batches count vertices, four a quad, while the call counts indices, six a quad: first 8
        // and count 12 draw 18 indices from index 12, byte 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count / 4 * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.first / 4 * 6 * sizeof(std::uint32_t)));
        ++drawCalls_;
    }
    // A scissor left on would also limit later clears. Depth testing and culling stay off.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace Engine::GL
