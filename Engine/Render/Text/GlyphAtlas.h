#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace Engine
{

// Pixels of rasterised glyphs, packed in shelves: one channel of coverage, or four (straight
// RGBA) for colour glyphs. The GPU copy follows the dirty rows; when the atlas is full the caller
// clears it and rasterises again.
class GlyphAtlas
{
public:
    explicit GlyphAtlas(int size, int channels = 1);

    struct Slot
    {
        int x = 0;
        int y = 0;
    };
    // Room for a bitmap of that size (plus a one-pixel gutter), or nothing when full.
    std::optional<Slot> Allocate(int width, int height);
    // `pitch` bytes from one row of `pixels` to the next, each pixel `Channels()` bytes.
    void Write(Slot slot, int width, int height, const std::uint8_t* pixels, int pitch);
    void Clear();

    int Size() const { return size_; }
    int Channels() const { return channels_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Grows with every Clear(): glyph positions from an older generation are stale.
    int Generation() const { return generation_; }
    // Rows from the top that hold glyphs and their gutters; those below are still clear.
    int UsedRows() const { return std::min(size_, shelfY_ + shelfHeight_); }
    // Rows [begin, end) changed since the last TakeDirtyRows(); empty range when clean.
    std::pair<int, int> TakeDirtyRows();

private:
    int size_;
    int channels_;
    std::vector<std::uint8_t> pixels_;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    int cursorX_ = 0;
    int generation_ = 0;
    int dirtyBegin_;
    int dirtyEnd_ = 0;
};

} // namespace Engine
