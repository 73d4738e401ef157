/*
 * Packs bitmaps left to right into shelves, each as high as its tallest glyph, and starts the next
 * shelf below when a row is full. Space is never given back singly; only a clearing frees it.
 * Writing widens one range of dirty rows, which the reader takes and resets to upload just those
 * rows.
 */
#include "Engine/Render/Text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace Engine
{

namespace
{
constexpr int Gutter = 1; // keeps bilinear sampling from bleeding between neighbours
}

GlyphAtlas::GlyphAtlas(int size, int channels)
    : size_(size), channels_(channels),
      pixels_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * static_cast<std::size_t>(channels), 0),
      dirtyBegin_(size)
{
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::Allocate(int width, int height)
{
    const int w = width + Gutter;
    const int h = height + Gutter;
    if (w > size_ || h > size_) return std::nullopt;
    // With 100 columns, glyphs 30 wide take 31 each: three reach column 93 and the fourth opens a
    // new shelf.
    if (cursorX_ + w > size_)
    {
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    if (shelfY_ + h > size_) return std::nullopt;
    Slot slot{cursorX_, shelfY_};
    cursorX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return slot;
}

void GlyphAtlas::Write(Slot slot, int width, int height, const std::uint8_t* pixels, int pitch)
{
    const auto channels = static_cast<std::size_t>(channels_);
    for (int row = 0; row < height; ++row)
        std::memcpy(&pixels_[(static_cast<std::size_t>(slot.y + row) * static_cast<std::size_t>(size_) +
                              static_cast<std::size_t>(slot.x)) *
                             channels],
                    pixels + static_cast<std::ptrdiff_t>(row) * pitch, static_cast<std::size_t>(width) * channels);
    dirtyBegin_ = std::min(dirtyBegin_, slot.y);
    // The clear gutter row below too: filtering reads it.
    dirtyEnd_ = std::min(size_, std::max(dirtyEnd_, slot.y + height + Gutter));
}

void GlyphAtlas::Clear()
{
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelfY_ = shelfHeight_ = cursorX_ = 0;
    ++generation_;
    // The whole atlas is dirty, so the zeroed pixels replace old glyphs in the copy too.
    dirtyBegin_ = 0;
    dirtyEnd_ = size_;
}

std::pair<int, int> GlyphAtlas::TakeDirtyRows()
{
    std::pair<int, int> rows{dirtyBegin_, dirtyEnd_};
    if (rows.first >= rows.second) rows = {0, 0};
    // Begin at the size and end at 0 is the empty range, from which the min and max in Write()
    // grow correctly.
    dirtyBegin_ = size_;
    dirtyEnd_ = 0;
    return rows;
}

} // namespace Engine
