/*
 * Drives an input field through simulated clicks, text and keys, and records what its two events
 * report. A click inside starts editing, typed text arrives with the next step, and Return or a
 * press elsewhere ends editing. The fixture wires the field to a text and a placeholder and
 * collects each notification in order.
 */
#include "UiFixture.h"

#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::UI;
using ::testing::ElementsAre;

namespace
{
struct InputFieldTest : ::testing::Test, UiStage
{
    // Built in declaration order: the field and both texts hang under the box, so it has to come
    // first.
    Image& box = Panel("Field", {0, 0}, {300, 60});
    InputField& field = box.Object().AddComponent<InputField>();
    Text& shown = Rect("Text", {0, 0}, {280, 50}, &box.Object()).Object().AddComponent<Text>();
    Text& hint = Rect("Hint", {0, 0}, {280, 50}, &box.Object()).Object().AddComponent<Text>("名字");
    std::vector<std::string> changes, ends;

    InputFieldTest()
    {
        field.SetTextComponent(&shown);
        field.SetPlaceholder(&hint);
        field.onValueChanged.Add(this, [this](const std::string& s) { changes.push_back(s); });
        field.onEndEdit.Add(this, [this](const std::string& s) { ends.push_back(s); });
    }
};
} // namespace

TEST_F(InputFieldTest, ClickingEditsTypingAppendsAndReturnEnds)
{
    host.Type("ab");
    host.Step();
    EXPECT_TRUE(changes.empty()); // not editing yet

    host.Click(Screen({0, 0}));
    EXPECT_TRUE(field.IsFocused());
    host.Type("矿工");
    // Stepping before the next key gives the typed text a frame, and so a notification, of its
    // own.
    host.Step();
    host.PressKey(Key::Backspace);
    host.Type("x");
    host.Step();
    host.PressKey(Key::Return);
    EXPECT_FALSE(field.IsFocused());
    // Two characters typed in one frame make one change, and Backspace takes off a whole
    // character, not one of its UTF-8 bytes.
    EXPECT_THAT(changes, ElementsAre("矿工", "矿", "矿x"));
    EXPECT_THAT(ends, ElementsAre("矿x"));
    host.Step();
    EXPECT_EQ(shown.GetText(), "矿x");
    EXPECT_FALSE(hint.Enabled());
}

TEST_F(InputFieldTest, APressElsewhereEndsEditingAndTheLimitCountsCharacters)
{
    field.SetCharacterLimit(3);
    host.Click(Screen({0, 0}));
    host.Type("金矿小车");
    host.Step();
    // Four characters were typed; the fourth is dropped and the first three stay.
    EXPECT_EQ(field.GetText(), "金矿小");
    host.Click(Screen({0, 300}));
    EXPECT_FALSE(field.IsFocused());
    EXPECT_THAT(ends, ElementsAre("金矿小"));

    // Setting the text from code notifies; the quiet form does not.
    field.SetText("");
    field.SetTextWithoutNotify("a");
    EXPECT_THAT(changes, ElementsAre("金矿小", ""));
}
