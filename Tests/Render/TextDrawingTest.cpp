/*
 * Checks text from bytes to pixels: decoding UTF-8, finding glyphs, breaking and aligning lines,
 * and drawing a label on screen. The drawing tests share a fixture that puts one label on a black
 * canvas and counts bright pixels inside and outside its rectangle. The layout and decoding tests
 * need neither a scene nor a renderer; layout uses the built-in face so that results do not depend
 * on installed fonts. The font choice is global, so the fixture resets it after each test.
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
    HeadlessHost host{HostOptions{.width = 256, .height = 128}};
    Scene& scene = host.CurrentScene();

    // One test points the default font at a file that does not exist; without this reset the next
    // test would inherit that choice.
    ~TextDrawingTest() override { Fonts::Reset(); }

    // White text in the middle of a dark screen; returns how many pixels came out bright, and
    // how many of those lie outside the text's rectangle.
    std::pair<int, int> DrawLabel(const std::string& text, GL::OffscreenRenderer& renderer)
    {
        // Each call adds another canvas and leaves it in the scene, so a test calls this once and
        // can draw the same label again afterwards.
        auto& canvas = scene.CreateObject("Canvas").AddComponent<UI::Canvas>();
        canvas.SetReferenceResolution({256, 128});
        auto& back =
            scene.CreateObject("Back", &canvas.Object()).AddComponent<UI::Image>(nullptr, Color::Black());
        back.GetRectTransform().Stretch();
        SceneObject& labelObject = scene.CreateObject("Label", &canvas.Object());
        auto& rect = labelObject.AddComponent<UI::RectTransform>();
        rect.SetSizeDelta({200, 60});
        auto& label = labelObject.AddComponent<UI::Text>(text, 36, Color::White());
        label.SetAlignment(UI::TextAnchor::MiddleCenter);
        renderer.Draw(scene);
        const Picture picture = Capture(renderer);
        int bright = 0, outside = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 256; ++x)
                if (picture.At(x, y).r > 0.5f)
                {
                    ++bright;
                    // The 200 by 60 rectangle centred on a 256 by 128 screen covers x from 28 to
                    // 227 and y from 34 to 93.
                    outside += (x < 28 || x >= 228 || y < 34 || y >= 94) ? 1 : 0;
                }
        return {bright, outside};
    }
};
} // namespace

TEST_F(TextDrawingTest, EveryGameTextHasItsGlyphsInTheFontFoundAtRunTime)
{
    Font& font = Fonts::Default();
    // Stops here if only the built-in face was found, rather than reporting every Chinese
    // character as missing.
    ASSERT_FALSE(font.IsBuiltIn()) << "no CJK font installed (fonts-wqy-microhei)";
    for (const char* text : GameTexts)
        for (char32_t c : DecodeUtf8(text))
            EXPECT_TRUE(c == U'\n' || font.HasGlyph(c))
                << text << " lacks U+" << std::hex << static_cast<int>(c);
}

TEST_F(TextDrawingTest, ChineseTextDrawsInsideItsRectangle)
{
    REQUIRE_OFFSCREEN(renderer, 256, 128);
    const auto [bright, outside] = DrawLabel("关卡 12", *renderer);
    EXPECT_GT(bright, 300);
    EXPECT_EQ(outside, 0);
    renderer->SavePng(PictureFolder() / "text-label.png");
}

TEST_F(TextDrawingTest, AMissingFontIsSaidOnceAndTextStillDraws)
{
    REQUIRE_OFFSCREEN(renderer, 256, 128);
    // Has to come before the label is drawn, as that is when the font is needed.
    Fonts::SetFile("/nonexistent/font.ttf");
    const auto [bright, outside] = DrawLabel("关卡 3", *renderer);
    EXPECT_GT(bright, 100);
    EXPECT_EQ(outside, 0);
    // A second draw of the same text gives the message a chance to repeat; the count below must
    // still be one.
    renderer->Draw(scene);
    int said = 0;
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

TEST(TextLayoutTest, LinesBreakAtSpacesOrBetweenChineseCharactersAndFollowAlignment)
{
    const auto builtIn = Font::BuiltIn(); // fixed metrics: every character advances the same
    Font& font = *builtIn;
    // Box widths are given in multiples of this advance, so the cases hold whatever the font's
    // real size is.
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
    // Guards the calls to back and front below, which are undefined on an empty list.
    ASSERT_FALSE(layout.quads.empty());
    // Allows one advance of slack, because a glyph's quad may be narrower than the space it takes
    // up in the line.
    EXPECT_NEAR(layout.quads.back().x1, 200.0f, advance);
    EXPECT_GT(layout.quads.front().x0, 150.0f);
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters)
{
    EXPECT_EQ(DecodeUtf8("关a"), std::u32string(U"关a"));
    // A lead byte of a three-byte sequence with only one continuation byte: each of the two bytes
    // yields its own replacement character.
    EXPECT_EQ(DecodeUtf8("\xE5\x85"), std::u32string(U"\uFFFD\uFFFD")); // cut short
    // 0xFF never occurs in valid UTF-8. It costs one replacement character, and decoding resumes
    // with the very next byte.
    EXPECT_EQ(DecodeUtf8("a\xFFz"), std::u32string(U"a\uFFFDz"));
    std::string encoded;
    // These characters take two, three and four bytes, so the round trip covers each multi-byte
    // length.
    for (char32_t c : std::u32string(U"ω关😀"))
        AppendUtf8(encoded, c);
    EXPECT_EQ(DecodeUtf8(encoded), std::u32string(U"ω关😀"));
}
