#pragma once

#include "Engine/Render/Text/GlyphAtlas.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace Engine
{

// A typeface rasterised on demand into a shared atlas, at whole pixel sizes. Either a font file
// through FreeType or, when no file could be opened, a small built-in ASCII face so text stays
// readable. Characters a face lacks come out as the face's empty box.
class Font
{
public:
    struct Glyph
    {
        int atlasX = 0;
        int atlasY = 0;
        int width = 0;
        int height = 0;
        int bearingX = 0; // left edge from the pen position
        int bearingY = 0; // top edge above the baseline
        float advance = 0.0f;
        int generation = -1; // atlas generation the position belongs to
    };

    struct Metrics
    {
        float ascender = 0.0f;
        float lineHeight = 0.0f;
    };

    // Opens a font file (face index for collections); null with the reason in `error`.
    static std::unique_ptr<Font> OpenFile(const std::filesystem::path& file, int faceIndex,
                                          std::string& error);
    static std::unique_ptr<Font> BuiltIn();
    ~Font();

    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    // Whether the face draws this character rather than its empty box.
    bool HasGlyph(char32_t codepoint) const;
    Metrics GetMetrics(int pixelSize);
    GlyphAtlas& Atlas() { return atlas_; }
    bool IsBuiltIn() const { return face_ == nullptr; }
    const std::string& Source() const { return source_; }

private:
    Font();
    Glyph Rasterise(char32_t codepoint, int pixelSize);
    Glyph Store(int width, int height, const std::uint8_t* coverage, int pitch);

    void* library_ = nullptr; // FT_Library
    void* face_ = nullptr;    // FT_Face
    std::string source_;
    GlyphAtlas atlas_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

// The game's one typeface, found at run time: the file named by SetFile() if any, else a CJK
// font of the usual Debian packages. When none opens, one log line says so and the built-in face
// is used instead.
class Fonts
{
public:
    static void SetFile(std::filesystem::path file, int faceIndex = 0);
    static Font& Default();
    // Forget the opened face (tests switch files).
    static void Reset();
};

} // namespace Engine
