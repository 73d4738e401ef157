/*
 * Turns characters into bitmaps on demand and caches them by character and pixel size, together
 * with their place in an atlas. A cache miss or an outdated atlas generation leads to rasterising:
 * the first face that has the character draws it, and the pixels are packed into the coverage or
 * the colour atlas. When either atlas is full both are cleared, so a position holds only as long
 * as its generation. Without a font file the pixels come from stb_easy_font quads. The shared font
 * at the end is opened on first use and dropped whenever its setting changes.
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
// Colour glyphs are few (emoji in names): a smaller atlas of four bytes a pixel.
constexpr int ColorAtlasSize = 1024;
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

// The size fills the upper 32 bits and the character the lower, so no two pairs collide: 'A'
// (0x41) at 16 pixels gives 0x1000000041.
std::uint64_t Key(char32_t codepoint, int pixelSize)
{
    return (static_cast<std::uint64_t>(pixelSize) << 32) | static_cast<std::uint64_t>(codepoint);
}

// Coverage of one built-in character at a pixel size, drawn from the quads of the bitmap face.
std::vector<std::uint8_t> BuiltInBitmap(char32_t codepoint, int pixelSize, int& width, int& height,
                                        float& advance)
{
    const float scale = pixelSize / BuiltInUnitsPerLine;
    // Anything outside printable ASCII leaves an empty string, which the code below takes as the
    // sign to draw a box 6 units wide.
    char text[2] = {codepoint >= 32 && codepoint < 127 ? static_cast<char>(codepoint) : '\0', '\0'};
    // Room for 1200 vertices of 16 bytes, or 300 quads, far more than one character needs.
    std::vector<char> vertices(1200 * 16);
    int quads =
        text[0] ? stb_easy_font_print(0, 0, text, nullptr, vertices.data(), static_cast<int>(vertices.size()))
                : 0;
    const float units = text[0] ? static_cast<float>(stb_easy_font_width(text)) : 6.0f;
    // The advance is one unit wider than the bitmap, which makes the gap between letters. At 24
    // pixels the scale is 2, so a 6-unit character is 12 pixels wide and advances 14.
    advance = std::round(units * scale + scale);
    width = std::max(1, static_cast<int>(std::ceil(units * scale)));
    height = pixelSize;
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width * height), 0);
    // Rounds the rectangle outwards to whole pixels and cuts it to the bitmap, so thin strokes
    // never vanish and nothing is written outside the buffer.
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
        // Corners 0 and 2 lie opposite each other, so floats 0, 1 and 8, 9 span the whole quad.
        // The quarter of the size added to y moves the letter down inside the bitmap, 6 pixels at
        // size 24.
        const float* v = reinterpret_cast<const float*>(&vertices[static_cast<std::size_t>(q) * 64]);
        // four vertices of 16 bytes: x, y, z, colour
        const float x0 = v[0] * scale, y0 = v[1] * scale, x1 = v[8] * scale, y1 = v[9] * scale;
        fill(std::min(x0, x1), std::min(y0, y1) + pixelSize * 0.25f, std::max(x0, x1),
             std::max(y0, y1) + pixelSize * 0.25f);
    }
    return coverage;
}

// Characters that only steer others (joiners, variation selectors, tags): nothing to draw, no
// room taken, and no box for a face that lacks them.
bool Invisible(char32_t c)
{
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x2060 && c <= 0x2064) || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0xFEFF || (c >= 0xE0000 && c <= 0xE0FFF);
}

// The strike of a bitmap face nearest above the size, else its largest.
int NearestStrike(FT_Face face, int pixelSize)
{
    // A strike below the size gives way to any larger one, and one at or above it only to a
    // smaller one that still reaches the size. With strikes of 20, 40 and 32 and a size of 30 the
    // choice goes from 20 to 40 to 32. The strike sizes are in 1/64 pixel, hence the division.
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i)
    {
        const int size = face->available_sizes[i].y_ppem / 64, bestSize = face->available_sizes[best].y_ppem / 64;
        if ((bestSize < pixelSize && size > bestSize) || (size >= pixelSize && size < bestSize)) best = i;
    }
    return best;
}

// A colour bitmap (premultiplied BGRA) averaged down, or picked up, by `scale` into straight RGBA.
std::vector<std::uint8_t> ScaledRgba(const FT_Bitmap& bitmap, float scale, int& width, int& height)
{
    const int w0 = static_cast<int>(bitmap.width), h0 = static_cast<int>(bitmap.rows);
    width = std::max(1, static_cast<int>(std::lround(w0 * scale)));
    height = std::max(1, static_cast<int>(std::lround(h0 * scale)));
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y)
    {
        // The source rows behind this output row, at least one, so the count below is not zero.
        // Shrinking 10 rows to 4, output row 1 averages rows 2 to 4; enlarging 2 rows to 4, output
        // rows 0 and 1 both read row 0.
        const int y0 = y * h0 / height, y1 = std::max(y0 + 1, (y + 1) * h0 / height);
        for (int x = 0; x < width; ++x)
        {
            const int x0 = x * w0 / width, x1 = std::max(x0 + 1, (x + 1) * w0 / width);
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                {
                    // Rows are stepped by the pitch, not by the width, since FreeType may pad
                    // them.
                    const std::uint8_t* p = bitmap.buffer + sy * bitmap.pitch + sx * 4;
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c];
                }
            const std::uint32_t count = static_cast<std::uint32_t>((y1 - y0) * (x1 - x0));
            // The average alpha is rounded down, so a colour divided by it can come out slightly
            // above 255 and is capped. A single pixel with red 100 and alpha 200 becomes red 127.
            // Index 2 - c swaps blue and red on the way.
            const std::uint32_t alpha = sum[3] / count;
            std::uint8_t* q = &out[static_cast<std::size_t>((y * width + x) * 4)];
            // Blending takes straight colour: undo the premultiplication.
            for (int c = 0; c < 3; ++c)
                q[c] = alpha ? static_cast<std::uint8_t>(std::min<std::uint32_t>(255, sum[2 - c] * 255 / (alpha * count)))
                             : 0;
            q[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    return out;
}
} // namespace

Font::Font() : atlas_(AtlasSize) {}

// Faces go before the library: FT_Done_FreeType() frees the faces it still owns, so releasing one
// afterwards would free it twice. Null checks let this also clean up a font whose opening failed
// halfway.
Font::~Font()
{
    for (void* fallback : fallbacks_)
        FT_Done_Face(Face(fallback));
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
    // Handed to the font before the face is opened, so the early return below releases the library
    // through the destructor.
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

bool Font::AddFallback(const std::filesystem::path& file, int faceIndex, std::string& error)
{
    FT_Face face = nullptr;
    if (!library_)
    {
        error = "the built-in face takes no fallback";
        return false;
    }
    if (FT_New_Face(Library(library_), file.string().c_str(), faceIndex, &face) != 0)
    {
        error = "cannot open font " + file.string();
        return false;
    }
    // The order of adding is the order of lookup. Emptying the cache below also ends the life of
    // references GetGlyph() has returned.
    fallbacks_.push_back(face);
    // Boxes drawn for characters the new face has are stale.
    glyphs_.clear();
    return true;
}

std::unique_ptr<Font> Font::BuiltIn()
{
    std::unique_ptr<Font> font(new Font());
    font->source_ = "built-in";
    return font;
}

Font::Metrics Font::GetMetrics(int pixelSize)
{
    // The built-in face has fixed proportions: at 20 pixels an ascender of 16 and a line of 24.
    // Rasterise() uses the same 0.8 for the top edge, so the two have to change together.
    if (!face_) return {pixelSize * 0.8f, pixelSize * 1.2f};
    FT_Face face = Face(face_);
    // FreeType keeps the size as state of the face, so it is set before the metrics are read; they
    // come in 1/64 pixel.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    return {face->size->metrics.ascender / 64.0f, face->size->metrics.height / 64.0f};
}

bool Font::HasGlyph(char32_t codepoint) const
{
    // The same range BuiltInBitmap() draws; outside it that function makes a box.
    if (!face_) return codepoint >= 32 && codepoint < 127;
    if (FT_Get_Char_Index(Face(face_), codepoint) != 0) return true;
    return std::any_of(fallbacks_.begin(), fallbacks_.end(),
                       [codepoint](void* face) { return FT_Get_Char_Index(Face(face), codepoint) != 0; });
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize)
{
    // Clamped before the key is made, so a size of 0 or 600 shares the entry of 1 or 512.
    pixelSize = std::clamp(pixelSize, 1, 512);
    // A new entry and one from before the last clearing are both drawn again in place. The map
    // does not move its elements when it grows, so the reference outlives later lookups, but its
    // content may be rewritten by them.
    auto [it, inserted] = glyphs_.try_emplace(Key(codepoint, pixelSize));
    if (inserted || it->second.generation != atlas_.Generation())
        it->second = Rasterise(codepoint, pixelSize);
    return it->second;
}

// Both are cleared even if one is full, because glyphs record only the coverage atlas's
// generation. Clearing the colour atlas alone would leave its old glyphs looking current.
void Font::ClearAtlases()
{
    atlas_.Clear();
    if (colorAtlas_) colorAtlas_->Clear();
}

Font::Glyph Font::Store(int width, int height, const std::uint8_t* pixels, int pitch, bool color)
{
    Glyph glyph;
    glyph.width = width;
    glyph.height = height;
    glyph.generation = atlas_.Generation();
    glyph.color = color;
    // A glyph without pixels takes no room but carries the current generation, so it is cached
    // like the others.
    if (width <= 0 || height <= 0) return glyph;
    if (color && !colorAtlas_) colorAtlas_ = std::make_unique<GlyphAtlas>(ColorAtlasSize, 4);
    GlyphAtlas& atlas = color ? *colorAtlas_ : atlas_;
    std::optional<GlyphAtlas::Slot> slot = atlas.Allocate(width, height);
    if (!slot)
    {
        // Full: start over. Glyphs placed earlier this frame are stale now and get placed again.
        ClearAtlases();
        // The clearing has moved the generation on; with the old number this glyph would count as
        // stale at the next lookup.
        glyph.generation = atlas_.Generation();
        slot = atlas.Allocate(width, height);
        // Too large even for an empty atlas: it gets no pixels, while the caller still fills in
        // its bearings and advance.
        if (!slot)
        {
            glyph.width = glyph.height = 0;
            return glyph;
        }
    }
    atlas.Write(*slot, width, height, pixels, pitch);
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
        // A space takes no atlas room. The default glyph's generation of -1 would never match, so
        // the next line sets the current one to keep the space cached.
        Glyph glyph = codepoint == U' ' ? Glyph{} : Store(width, height, coverage.data(), width);
        glyph.generation = atlas_.Generation();
        glyph.bearingY = static_cast<int>(std::round(pixelSize * 0.8f));
        glyph.advance = advance;
        return glyph;
    }
    // Zero size and zero advance, but the current generation, so the empty result is cached too.
    const Glyph nothing{.generation = atlas_.Generation()};
    if (Invisible(codepoint)) return nothing;
    FT_Face face = Face(face_);
    FT_UInt index = FT_Get_Char_Index(face, codepoint);
    // FreeType returns index 0 for a character the face lacks. The first fallback with another
    // index wins, and `face` stays on it for everything below.
    for (std::size_t i = 0; index == 0 && i < fallbacks_.size(); ++i)
    {
        face = Face(fallbacks_[i]);
        index = FT_Get_Char_Index(face, codepoint);
    }
    if (index == 0) return Box(pixelSize);
    // A bitmap face (colour emoji) is drawn from its nearest strike, scaled to the text's size.
    float scale = 1.0f;
    if (FT_IS_SCALABLE(face))
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    else if (face->num_fixed_sizes > 0 && FT_Select_Size(face, NearestStrike(face, pixelSize)) == 0)
        scale = static_cast<float>(pixelSize) / static_cast<float>(face->size->metrics.y_ppem);
    else
        return Box(pixelSize);
    // FT_LOAD_COLOR lets FreeType deliver BGRA bitmaps where the face has them; other faces get
    // light hinting.
    const FT_Int32 flags = FT_LOAD_RENDER | (FT_HAS_COLOR(face) ? FT_LOAD_COLOR : FT_LOAD_TARGET_LIGHT);
    if (FT_Load_Glyph(face, index, flags) != 0) return nothing;
    // This bitmap belongs to the face and is overwritten by the next load, so its pixels are
    // copied into the atlas before returning.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    Glyph glyph;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA)
    {
        int width = 0, height = 0;
        const std::vector<std::uint8_t> rgba = ScaledRgba(bitmap, scale, width, height);
        glyph = Store(width, height, rgba.data(), width * 4, true);
    }
    else if (scale == 1.0f)
        glyph = Store(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), bitmap.buffer, bitmap.pitch);
    else
        return Box(pixelSize); // a strike of grey bitmaps, not worth scaling
    // Measurements of a strike shrink with its pixels: a strike of 100 used at 25 pixels has a
    // scale of 0.25, so a top edge of 80 becomes 20. These are set after Store(), which fills only
    // size, position, generation and the colour flag.
    glyph.bearingX = static_cast<int>(std::lround(face->glyph->bitmap_left * scale));
    glyph.bearingY = static_cast<int>(std::lround(face->glyph->bitmap_top * scale));
    const float advance = face->glyph->advance.x / 64.0f;
    // A scaled advance is rounded to whole pixels; an unscaled one keeps the fraction FreeType
    // gives.
    glyph.advance = scale == 1.0f ? advance : std::round(advance * scale);
    return glyph;
}

Font::Glyph Font::Box(int pixelSize)
{
    // An outline standing on the baseline, about as tall as a capital.
    const int width = std::max(3, static_cast<int>(std::lround(pixelSize * 0.5f)));
    const int height = std::max(3, static_cast<int>(std::lround(pixelSize * 0.7f)));
    const int line = std::max(1, pixelSize / 16);
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width * height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x < line || y < line || x >= width - line || y >= height - line)
                coverage[static_cast<std::size_t>(y * width + x)] = 255;
    Glyph glyph = Store(width, height, coverage.data(), width);
    glyph.bearingX = std::max(1, pixelSize / 10);
    glyph.bearingY = height;
    glyph.advance = static_cast<float>(width + 2 * glyph.bearingX);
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

// Emoji in colour, then the symbols and scripts a CJK face leaves out.
void AddFallbacks(Font& font)
{
    const FontSetting fallbacks[] = {{"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 0},
                                     {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0}};
    // A missing fallback is only logged and the next one still tried, since the main face works
    // without it.
    for (const FontSetting& fallback : fallbacks)
    {
        std::string error;
        if (!font.AddFallback(fallback.file, fallback.faceIndex, error))
            Log::Info("Font: " + error + "; what only it draws shows as a box");
    }
}

std::unique_ptr<Font> OpenFirstAvailable()
{
    std::vector<FontSetting> candidates;
    // The chosen file goes first, so when it fails its error is the one kept as `firstError`.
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
            // Warns only if a file was asked for and another one opened. With no file set, passing
            // over missing candidates is normal and stays silent.
            if (!Setting().file.empty() && candidate.file != Setting().file)
                Log::Warning("Font: " + firstError + "; using " + candidate.file.string());
            AddFallbacks(*font);
            return font;
        }
        if (firstError.empty()) firstError = error;
    }
    Log::Warning("Font: no font file found (" + firstError +
                 "); install fonts-wqy-microhei for Chinese text. Using the built-in ASCII face.");
    // The built-in face needs no file, so the caller gets a font in every case.
    return Font::BuiltIn();
}
} // namespace

// Opens nothing yet; the next Default() does. Dropping the font ends references from earlier
// Default() calls, so callers must fetch it again.
void Fonts::SetFile(std::filesystem::path file, int faceIndex)
{
    Setting() = {std::move(file), faceIndex};
    Opened().reset();
}

Font& Fonts::Default()
{
    // Opened once and then kept, so the files are searched and the warnings logged only on the
    // first call after a change.
    if (!Opened()) Opened() = OpenFirstAvailable();
    return *Opened();
}

void Fonts::Reset()
{
    Setting() = {};
    Opened().reset();
}

} // namespace Engine
