#pragma once

#include "Engine/UI/Graphic.h"
#include "Engine/UI/TextAnchor.h"

#include <string>

namespace Engine::UI
{

// A UTF-8 string drawn in its rectangle in the game's typeface. Font size is in canvas units.
class Text : public Graphic
{
public:
    explicit Text(std::string text = "", int fontSize = 14,
                  const Engine::Color& color = Engine::Color::Hex(0x323232))
        : Graphic(color), text_(std::move(text)), fontSize_(fontSize)
    {
    }

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    // A text too long for its rectangle at its size is drawn smaller, down to this size (three
    // fifths of the font size unless set).
    int MinFontSize() const { return minFontSize_ > 0 ? minFontSize_ : (fontSize_ * 3 + 4) / 5; }
    void SetMinFontSize(int size) { minFontSize_ = size; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    // Lines wider than the rectangle break at spaces or between Chinese characters.
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    // A darker copy drawn slightly below, so light text reads on bright backgrounds.
    bool HasShadow() const { return shadow_; }
    Engine::Color ShadowColor() const { return shadowColor_; }
    void SetShadow(bool on, const Engine::Color& color = Engine::Color(0, 0, 0, 0.25f))
    {
        shadow_ = on;
        shadowColor_ = color;
    }

private:
    std::string text_;
    int fontSize_;
    int minFontSize_ = 0;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool shadow_ = false;
    Engine::Color shadowColor_;
};

} // namespace Engine::UI
