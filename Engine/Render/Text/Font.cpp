/*
 * Turns characters into glyph bitmaps in an atlas, through FreeType or a built-in face. GetGlyph
 * looks in the cache first; on a miss Rasterise makes the bitmap and Store places it in the atlas.
 * A cached glyph holds only while its generation equals the atlas's, since a full atlas is cleared
 * and refilled. The FreeType face has one current pixel size, so each method that depends on it
 * sets it first. Fonts opens the shared font on first use, and SetFile and Reset destroy it, which
 * ends any reference taken from Default().
 */
#include "Engine/Render/Text/Font.h"

#include "Engine/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <stb_easy_font.h>

namespace Engine
{

namespace
{
constexpr int AtlasSize = 2048;
// The built-in face is drawn from quads on a grid of this many units per line.
constexpr float BuiltInUnitsPerLine = 12.0f;

FT_Library Library(void* p)
{
    return static_cast<FT_Library>(p);
}
FT_Face Face(void* p)
{
    return static_cast<FT_Face>(p);
}

std::uint64_t Key(char32_t codepoint, int pixelSize)
{
    // The size fills the upper 32 bits and the character the lower, so no two pairs collide: 'A'
    // at 16 pixels is 16 * 2^32 + 65.
    return (static_cast<std::uint64_t>(pixelSize) << 32) | static_cast<std::uint64_t>(codepoint);
}

// Coverage of one built-in character at a pixel size, drawn from the quads of the bitmap face.
std::vector<std::uint8_t> BuiltInBitmap(char32_t codepoint, int pixelSize, int& width, int& height,
                                        float& advance)
{
    const float scale = pixelSize / BuiltInUnitsPerLine;
    // Anything outside printable ASCII becomes an empty string, which selects the box further
    // down.
    char text[2] = {codepoint >= 32 && codepoint < 127 ? static_cast<char>(codepoint) : '\0', '\0'};
    std::vector<char> vertices(1200 * 16);
    int quads =
        text[0] ? stb_easy_font_print(0, 0, text, nullptr, vertices.data(), static_cast<int>(vertices.size()))
                : 0;
    // The advance adds one unit of spacing. At 24 pixels the scale is 2, so an unknown character
    // of 6 units is 12 pixels wide and advances by 14.
    const float units = text[0] ? static_cast<float>(stb_easy_font_width(text)) : 6.0f;
    advance = std::round(units * scale + scale);
    width = std::max(1, static_cast<int>(std::ceil(units * scale)));
    height = pixelSize;
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width * height), 0);
    // Edges are rounded outwards and clipped to the bitmap, so a partly covered pixel becomes
    // fully opaque and thin strokes don't vanish at small sizes.
    auto fill = [&](float x0, float y0, float x1, float y1)
    {
        // stb's y grows downwards from the cap line; the bitmap's top row is one line above the baseline.
        for (int y = std::max(0, int(std::floor(y0))); y < std::min(height, int(std::ceil(y1))); ++y)
            for (int x = std::max(0, int(std::floor(x0))); x < std::min(width, int(std::ceil(x1))); ++x)
                coverage[static_cast<std::size_t>(y * width + x)] = 255;
    };
    if (!text[0]) // unknown character: an empty box
    {
        const float t = std::max(1.0f, scale);
        fill(0, height * 0.25f, width, height * 0.25f + t);
        fill(0, height - t, width, height);
        fill(0, height * 0.25f, t, height);
        fill(width - t, height * 0.25f, width, height);
    }
    for (int q = 0; q < quads; ++q)
    {
        // A quad takes 64 bytes. Floats 0 and 1 are its first corner; 8 and 9 belong to the third
        // vertex, which lies diagonally opposite, so the two span the rectangle.
        const float* v = reinterpret_cast<const float*>(&vertices[static_cast<std::size_t>(q) * 64]);
        // four vertices of 16 bytes: x, y, z, colour
        const float x0 = v[0] * scale, y0 = v[1] * scale, x1 = v[8] * scale, y1 = v[9] * scale;
        fill(std::min(x0, x1), std::min(y0, y1) + pixelSize * 0.25f, std::max(x0, x1),
             std::max(y0, y1) + pixelSize * 0.25f);
    }
    return coverage;
}
} // namespace

Font::Font() : atlas_(AtlasSize) {}

Font::~Font()
{
    // The face goes before the library that owns it. Either may be null, for the built-in face or
    // after a failed open.
    if (face_) FT_Done_Face(Face(face_));
    if (library_) FT_Done_FreeType(Library(library_));
}

std::unique_ptr<Font> Font::OpenFile(const std::filesystem::path& file, int faceIndex, std::string& error)
{
    std::unique_ptr<Font> font(new Font());
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        error = "FreeType did not start";
        return nullptr;
    }
    // Handing over each handle as soon as it exists lets the destructor release it on the early
    // returns below.
    font->library_ = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.string().c_str(), faceIndex, &face) != 0)
    {
        error = "cannot open font " + file.string();
        return nullptr;
    }
    font->face_ = face;
    font->source_ = file.string();
    return font;
}

std::unique_ptr<Font> Font::BuiltIn()
{
    std::unique_ptr<Font> font(new Font());
    font->source_ = "built-in";
    return font;
}

Font::Metrics Font::GetMetrics(int pixelSize)
{
    // The built-in ascender of 0.8 matches the bearing Rasterise gives its glyphs, which keeps
    // them on the baseline.
    if (!face_) return {pixelSize * 0.8f, pixelSize * 1.2f};
    FT_Face face = Face(face_);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    // FreeType reports these in 64ths of a pixel: 1216 means 19 pixels.
    return {face->size->metrics.ascender / 64.0f, face->size->metrics.height / 64.0f};
}

bool Font::HasGlyph(char32_t codepoint) const
{
    if (!face_) return codepoint >= 32 && codepoint < 127;
    // Index 0 is the face's glyph for missing characters.
    return FT_Get_Char_Index(Face(face_), codepoint) != 0;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize)
{
    // Clamping before the key is made lets size 600 share the entries of size 512.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto [it, inserted] = glyphs_.try_emplace(Key(codepoint, pixelSize));
    // A stale entry is overwritten in place, so a reference returned earlier shows the new
    // position. Rasterise doesn't touch the map, which keeps the iterator valid.
    if (inserted || it->second.generation != atlas_.Generation())
        it->second = Rasterise(codepoint, pixelSize);
    return it->second;
}

Font::Glyph Font::Store(int width, int height, const std::uint8_t* coverage, int pitch)
{
    Glyph glyph;
    glyph.width = width;
    glyph.height = height;
    glyph.generation = atlas_.Generation();
    // An empty bitmap needs no slot, but it carries the current generation and so counts as
    // cached.
    if (width <= 0 || height <= 0) return glyph;
    std::optional<GlyphAtlas::Slot> slot = atlas_.Allocate(width, height);
    if (!slot)
    {
        // Full: start over. Glyphs placed earlier this frame are stale now and get placed again.
        atlas_.Clear();
        // Clear() has raised the generation; with the old number the new glyph would look stale at
        // once.
        glyph.generation = atlas_.Generation();
        slot = atlas_.Allocate(width, height);
        if (!slot)
        {
            // Too large even for an empty atlas. With no size it isn't drawn, though its advance
            // still moves the pen.
            glyph.width = glyph.height = 0;
            return glyph;
        }
    }
    atlas_.Write(*slot, width, height, coverage, pitch);
    glyph.atlasX = slot->x;
    glyph.atlasY = slot->y;
    return glyph;
}

Font::Glyph Font::Rasterise(char32_t codepoint, int pixelSize)
{
    if (!face_)
    {
        int width = 0, height = 0;
        float advance = 0;
        std::vector<std::uint8_t> coverage = BuiltInBitmap(codepoint, pixelSize, width, height, advance);
        Glyph glyph = codepoint == U' ' ? Glyph{} : Store(width, height, coverage.data(), width);
        // A space bypasses Store and would keep generation -1, so it would be made anew on every
        // call.
        glyph.generation = atlas_.Generation();
        glyph.bearingY = static_cast<int>(std::round(pixelSize * 0.8f));
        glyph.advance = advance;
        return glyph;
    }
    FT_Face face = Face(face_);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    // A failed load gives an empty glyph without advance. Its current generation prevents another
    // try until the atlas is cleared.
    if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return Glyph{.generation = atlas_.Generation()};
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // The bitmap belongs to the face and lasts only until its next load, so Store copies it now.
    Glyph glyph =
        Store(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), bitmap.buffer, bitmap.pitch);
    glyph.bearingX = face->glyph->bitmap_left;
    glyph.bearingY = face->glyph->bitmap_top;
    glyph.advance = face->glyph->advance.x / 64.0f;
    return glyph;
}

namespace
{
struct FontSetting
{
    std::filesystem::path file;
    int faceIndex = 0;
};

FontSetting& Setting()
{
    static FontSetting setting;
    return setting;
}

std::unique_ptr<Font>& Opened()
{
    static std::unique_ptr<Font> font;
    return font;
}

std::unique_ptr<Font> OpenFirstAvailable()
{
    std::vector<FontSetting> candidates;
    if (!Setting().file.empty()) candidates.push_back(Setting());
    candidates.push_back({"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0});
    candidates.push_back({"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2}); // Simplified Chinese
    candidates.push_back({"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc", 0});
    candidates.push_back({"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", 0});
    std::string firstError;
    for (const FontSetting& candidate : candidates)
    {
        std::string error;
        if (auto font = Font::OpenFile(candidate.file, candidate.faceIndex, error))
        {
            // A requested file is tried first, so if another one opened, firstError is the reason
            // the requested one failed.
            if (!Setting().file.empty() && candidate.file != Setting().file)
                Log::Warning("Font: " + firstError + "; using " + candidate.file.string());
            return font;
        }
        if (firstError.empty()) firstError = error;
    }
    Log::Warning("Font: no font file found (" + firstError +
                 "); install fonts-wqy-microhei for Chinese text. Using the built-in ASCII face.");
    return Font::BuiltIn();
}
} // namespace

void Fonts::SetFile(std::filesystem::path file, int faceIndex)
{
    Setting() = {std::move(file), faceIndex};
    // The next Default() searches again with the new setting.
    Opened().reset();
}

Font& Fonts::Default()
{
    // The built-in face is kept like any other result, so a failed search isn't repeated on each
    // call.
    if (!Opened()) Opened() = OpenFirstAvailable();
    return *Opened();
}

void Fonts::Reset()
{
    Setting() = {};
    Opened().reset();
}

} // namespace Engine
