/*
 * Draws short labels offscreen and judges them by counting pixels, then tests glyph lookup, line
 * breaking and UTF-8 decoding without drawing. The drawing tests share a fixture: DrawText builds
 * a canvas, a black backdrop and a white label in the host's scene, the renderer draws it, and
 * Count sorts the captured pixels by whether they lie inside the label's rectangle. The default
 * font is shared by the whole process, so a test that changes it has to put it back. Glyph tests
 * fail with a package name when their font is absent, while drawing tests are skipped where no
 * offscreen renderer can be made.
 */
#include "OffscreenFixture.h"

#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Log.h"
#include "Engine/Render/Text/Font.h"
#include "Engine/Render/Text/TextLayout.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

using namespace Engine;

namespace
{
// Every Chinese text the game shows, formats included.
const char* const GameTexts[] = {
    "关卡 {0}",
    "关卡 ",
    "获取\n",
    "我是返回键￣ω￣",
    "初始化成功",
    "初始化失败 code:",
    "登录失败 code:",
    "登出成功",
    "登出失败 code:",
    "加载成功",
    "加载失败 code = ",
    "加载成功: value.Count = ",
    "搜索成功: value.Count = ",
    "搜索失败 code = ",
    "操作失败 code = ",
    "添加好友 code = ",
    "添加好友成功",
    "删除好友成功",
    "同意好友申请成功",
    "拒绝好友申请成功",
    "对方同意邀请：invitee =",
    "对方拒绝邀请：invitee =",
    "邀请弹窗",
    "一起来开黑吧",
    "一眼相中你",
    "请输入合法的用户ID",
    "userId 不能为空",
    "关键词 不能为空",
};

struct TextDrawingTest : ::testing::Test
{
    // The same 256 by 128 appears in the canvas resolution, the renderers and the loops of Count;
    // change them together.
    HeadlessHost host{HostOptions{.width = 256, .height = 128}};
    // Bound from host, so it has to stay declared after it.
    Scene& scene = host.CurrentScene();

    // Undoes Fonts::SetFile as well, so a test that names a missing font doesn't pass it on to the
    // next.
    ~TextDrawingTest() override { Fonts::Reset(); }

    // White text in the middle of a dark screen, 200 by 60.
    Picture DrawText(const std::string& text, GL::OffscreenRenderer& renderer)
    {
        auto& canvas = scene.CreateObject("Canvas").AddComponent<UI::Canvas>();
        // Equal to the host's size, so one canvas unit is one pixel and the label's 200 by 60 can
        // be compared with pixel positions.
        canvas.SetReferenceResolution({256, 128});
        auto& back =
            scene.CreateObject("Back", &canvas.Object()).AddComponent<UI::Image>(nullptr, Color::Black());
        back.GetRectTransform().Stretch();
        // Created after the backdrop, so that it is drawn over it.
        SceneObject& labelObject = scene.CreateObject("Label", &canvas.Object());
        auto& rect = labelObject.AddComponent<UI::RectTransform>();
        rect.SetSizeDelta({200, 60});
        auto& label = labelObject.AddComponent<UI::Text>(text, 36, Color::White());
        label.SetAlignment(UI::TextAnchor::MiddleCenter);
        renderer.Draw(scene);
        return Capture(renderer);
    }
    // How many pixels of the picture are so, and how many of those lie outside the text's rectangle.
    template <class Test> static std::pair<int, int> Count(const Picture& picture, Test test)
    {
        int found = 0, outside = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 256; ++x)
                if (test(picture.At(x, y)))
                {
                    ++found;
                    // The centred rectangle: (256 - 200) / 2 = 28 up to 228 across, (128 - 60) / 2
                    // = 34 up to 94 in height. The lower bounds belong to it and the upper ones
                    // don't: x = 28 is inside, x = 228 outside.
                    outside += (x < 28 || x >= 228 || y < 34 || y >= 94) ? 1 : 0;
                }
        return {found, outside};
    }
    // How many pixels came out bright, and how many of those lie outside the text's rectangle.
    std::pair<int, int> DrawLabel(const std::string& text, GL::OffscreenRenderer& renderer)
    {
        // White on black has equal channels, so red alone tells brightness; above 0.5 it takes in
        // the edge pixels that are more than half covered.
        return Count(DrawText(text, renderer), [](const Color& c) { return c.r > 0.5f; });
    }
};
} // namespace

TEST_F(TextDrawingTest, EveryGameTextHasItsGlyphsInTheFontFoundAtRunTime)
{
    Font& font = Fonts::Default();
    ASSERT_FALSE(font.IsBuiltIn()) << "no CJK font installed (fonts-wqy-microhei)";
    // Decoded to code points first, since one Chinese character is several bytes. The line feed is
    // exempt: it breaks the line and needs no glyph.
    for (const char* text : GameTexts)
        for (char32_t c : DecodeUtf8(text))
            EXPECT_TRUE(c == U'\n' || font.HasGlyph(c))
                << text << " lacks U+" << std::hex << static_cast<int>(c);
}

TEST_F(TextDrawingTest, ChineseTextDrawsInsideItsRectangle)
{
    REQUIRE_OFFSCREEN(renderer, 256, 128);
    const auto [bright, outside] = DrawLabel("关卡 12", *renderer);
    // The lower bound keeps the next check from passing on an empty picture, where nothing lies
    // outside either.
    EXPECT_GT(bright, 300);
    EXPECT_EQ(outside, 0);
    renderer->SavePng(PictureFolder() / "text-label.png");
}

TEST_F(TextDrawingTest, AMissingFontIsSaidOnceAndTextStillDraws)
{
    REQUIRE_OFFSCREEN(renderer, 256, 128);
    // Set before the label exists, so the first draw already has to cope with the missing file.
    Fonts::SetFile("/nonexistent/font.ttf");
    const auto [bright, outside] = DrawLabel("关卡 3", *renderer);
    EXPECT_GT(bright, 100);
    EXPECT_EQ(outside, 0);
    // A second frame gives the warning another chance to appear; the count below must still be
    // one.
    renderer->Draw(scene);
    int said = 0;
    // Counts log lines that hold the path, whatever the wording around it.
    for (const LogLine& line : Log::Lines())
        said += line.text.find("/nonexistent/font.ttf") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 1);

    // With no font file at all, the built-in face still draws Latin text.
    const auto builtIn = Font::BuiltIn();
    EXPECT_TRUE(builtIn->HasGlyph(U'7'));
    const Font::Glyph& seven = builtIn->GetGlyph(U'7', 24);
    EXPECT_GT(seven.width, 0);
    EXPECT_GT(seven.advance, 0.0f);
}

// A name with an emoji: the letters in the text's white, the emoji in its own colours.
TEST_F(TextDrawingTest, EmojiDrawInTheirOwnColoursBesideTheText)
{
    REQUIRE_OFFSCREEN(renderer, 256, 128);
    // Without a fallback the emoji would have no colour, so the test stops here with the package
    // to install.
    ASSERT_GT(Fonts::Default().FallbackCount(), 0) << "no emoji font installed (fonts-noto-color-emoji)";
    const Picture picture = DrawText("Zoë 🚂", *renderer);
    renderer->SavePng(PictureFolder() / "text-emoji.png");
    // Colour shows as a gap between the strongest and weakest channel. White letters and their
    // grey edges have almost none, while a pixel of (0.9, 0.2, 0.2) has 0.7 and counts.
    const auto [coloured, colouredOutside] = Count(
        picture, [](const Color& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.3f; });
    EXPECT_GT(coloured, 60);
    EXPECT_EQ(colouredOutside, 0);
    // All three channels must be high, which leaves out strong colours and the darker edge pixels
    // of the letters.
    const auto [white, whiteOutside] =
        Count(picture, [](const Color& c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; });
    EXPECT_GT(white, 100) << "the letters";
    EXPECT_EQ(whiteOutside, 0);
}

// What the CJK face lacks comes from the fallbacks: an emoji in colour at about the text's size,
// a steering character as nothing; what no face has, as an empty box.
TEST(FontFallbackTest, CharactersTheFaceLacksComeFromAFallbackOrAsABox)
{
    const std::filesystem::path emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    const Font& found = Fonts::Default();
    ASSERT_FALSE(found.IsBuiltIn()) << "no CJK font installed (fonts-wqy-microhei)";
    std::string error;
    // A separate font from the same source, opened without fallbacks, so that the test decides
    // when one is added.
    const auto font = Font::OpenFile(found.Source(), 0, error);
    ASSERT_TRUE(font) << error;
    // The source has been read by now, and found isn't used again after the shared fonts are
    // reset.
    Fonts::Reset();
    // What a character should come out as: a plain glyph of the face, a colour glyph of a
    // fallback, the outlined box for a missing character, or no picture and no advance.
    enum class Drawn
    {
        Face,
        Colour,
        Box,
        Nothing
    };
    struct Case
    {
        char32_t character;
        Drawn withoutFallback, withFallback;
    };
    // Each character is looked up twice, before and after the emoji font is added. Only the two
    // emoji may change, from box to colour.
    const Case cases[] = {
        {U'ë', Drawn::Face, Drawn::Face},
        {U'关', Drawn::Face, Drawn::Face},
        {U'🚂', Drawn::Box, Drawn::Colour}, // 🚂
        {U'🍎', Drawn::Box, Drawn::Colour}, // 🍎
        {U'️', Drawn::Nothing, Drawn::Nothing}, // emoji presentation selector
        {U'‍', Drawn::Nothing, Drawn::Nothing}, // zero-width joiner
        {U'􏿽', Drawn::Box, Drawn::Box},     // private use: no face has it
    };
    const int size = 32;
    auto check = [&](Font& face, char32_t c, Drawn expected)
    {
        const Font::Glyph& g = face.GetGlyph(c, size);
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<int>(c));
        // Holds for all four outcomes: a box or a plain glyph flagged as colour fails too.
        EXPECT_EQ(g.color, expected == Drawn::Colour);
        if (expected == Drawn::Nothing)
        {
            EXPECT_EQ(g.width, 0);
            EXPECT_EQ(g.advance, 0.0f);
            // The checks below demand a width and an advance, which an invisible character must
            // not have.
            return;
        }
        EXPECT_GT(g.width, 0);
        EXPECT_GT(g.advance, 0.0f);
        if (expected == Drawn::Colour)
        {
            // Scaled from the 109-pixel strike to the text: about as tall as the size.
            EXPECT_GE(g.height, size * 3 / 4);
            // At size 32 the height has to be between 24 and 48, and the advance at most 48.
            EXPECT_LE(g.height, size * 3 / 2);
            EXPECT_LE(g.advance, size * 1.5f);
            // Colour glyphs are kept in an atlas of their own, with four bytes to a pixel; the
            // other glyphs use one byte in Atlas().
            const GlyphAtlas& atlas = *face.ColorAtlas();
            int vivid = 0;
            for (int y = g.atlasY; y < g.atlasY + g.height; ++y)
                for (int x = g.atlasX; x < g.atlasX + g.width; ++x)
                {
                    const std::uint8_t* p = &atlas.Pixels()[static_cast<std::size_t>((y * atlas.Size() + x) * 4)];
                    // A pixel is vivid when it is more than half opaque and its channels differ by
                    // more than 60 of 255, so greys and faint edges don't count.
                    vivid += p[3] > 128 && std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60;
                }
            // An eighth is enough: a 32 by 32 glyph needs more than 128 vivid pixels.
            EXPECT_GT(vivid, g.width * g.height / 8) << "in colour";
        }
        if (expected == Drawn::Box)
        {
            // An outline: edges drawn, middle clear.
            const auto at = [&](int x, int y)
            { return face.Atlas().Pixels()[static_cast<std::size_t>((g.atlasY + y) * face.Atlas().Size() + g.atlasX + x)]; };
            // Three samples tell a box from a filled block or a blank: middle of the left edge,
            // middle of the top edge, and the centre.
            EXPECT_EQ(at(0, g.height / 2), 255);
            EXPECT_EQ(at(g.width / 2, 0), 255);
            EXPECT_EQ(at(g.width / 2, g.height / 2), 0);
        }
    };
    // Runs before the fallback is added. The second pass asks the same font for the same size, so
    // a box handed out here must not stick to an emoji.
    for (const Case& c : cases)
        check(*font, c.character, c.withoutFallback);
    ASSERT_TRUE(font->AddFallback(emoji, 0, error)) << error << " (install fonts-noto-color-emoji)";
    // A file that can't be opened is refused, and the pass after it shows that the fallback added
    // before still works.
    EXPECT_FALSE(font->AddFallback("/nonexistent/emoji.ttf", 0, error));
    for (const Case& c : cases)
        check(*font, c.character, c.withFallback);
    // HasGlyph answers for the fallbacks too, yet a character drawn as a box still counts as
    // lacking.
    EXPECT_TRUE(font->HasGlyph(U'🚂'));
    EXPECT_FALSE(font->HasGlyph(U'􏿽'));
}

TEST(TextLayoutTest, LinesBreakAtSpacesOrBetweenChineseCharactersAndFollowAlignment)
{
    const auto builtIn = Font::BuiltIn(); // fixed metrics: every character advances the same
    Font& font = *builtIn;
    // Box widths are given in characters: five advances hold "abcde", so the eight letters of
    // "abcdefgh" need two lines.
    const float advance = font.GetGlyph(U'a', 12).advance;
    struct Case
    {
        const char* text;
        float boxWidth;
        int lines;
    };
    const Case cases[] = {
        {"abc def", advance * 20, 1},
        {"abc def", advance * 5, 2},   // breaks at the space
        {"abcdefgh", advance * 5, 2},  // no space: breaks inside the word
        {"one\ntwo", advance * 20, 2}, // explicit break
    };
    for (const Case& c : cases)
    {
        TextLayoutRequest request{.text = c.text, .pixelSize = 12, .boxWidth = c.boxWidth, .boxHeight = 100};
        EXPECT_EQ(LayoutText(font, request).lines, c.lines) << c.text;
    }
    // Right-aligned text ends at the box's right edge.
    TextLayoutRequest right{.text = "abc", .pixelSize = 12, .boxWidth = 200, .boxHeight = 50, .alignX = 1.0f};
    const TextLayout layout = LayoutText(font, right);
    ASSERT_FALSE(layout.quads.empty());
    // The quad may stop short of the advance, so the edge is allowed one character of slack.
    EXPECT_NEAR(layout.quads.back().x1, 200.0f, advance);
    // Left-aligned text would start near 0 and centred text near 100, so a start past 150 shows
    // that the alignment was applied.
    EXPECT_GT(layout.quads.front().x0, 150.0f);
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters)
{
    EXPECT_EQ(DecodeUtf8("关a"), std::u32string(U"关a"));
    // The first two bytes of a three-byte character: each turns into its own replacement, not one
    // for the pair.
    EXPECT_EQ(DecodeUtf8("\xE5\x85"), std::u32string(U"\uFFFD\uFFFD")); // cut short
    // 0xFF can't occur in UTF-8; the letters on both sides of it must survive.
    EXPECT_EQ(DecodeUtf8("a\xFFz"), std::u32string(U"a\uFFFDz"));
    std::string encoded;
    // Two, three and four bytes long in UTF-8, so the round trip covers each multi-byte length.
    for (char32_t c : std::u32string(U"ω关😀"))
        AppendUtf8(encoded, c);
    EXPECT_EQ(DecodeUtf8(encoded), std::u32string(U"ω关😀"));
}
